/*
 * Holds two dialogs as wizard script text; the line breaks in them make iLoadMainList take them as
 * scripts, not as file names.
 */
#include "wizard/BuiltinScripts.h"

// ExpandStream stands in the after-drawing block so that the wait text is shown before that work
// begins.
const char g_szBootstrapScript[] =
    "DIALOG1 DIALOG \" Setup\" 200 200 500 100, CENTER, NO_LOGPIXELS\n"
    "\"Arial\" 15 500\n"
    "BEGIN\n"
    "  TEXT_FIELD 'txt1' \"Please wait while Setup prepares the Installation Wizard.\" 0 25 494 18, ACENTER, NO_LOGPIXELS\n"
    "  START_AFTER_DRAWING\n"
    "  START_ACTION\n"
    "    ExpandStream ()\n"
    "  FINISH_ACTION\n"
    "END\n"
    "END_DIALOG1\n";

// Resume carries ID_CANCEL, a close request; Exit Setup has no reserved id and is the DEFAULT
// button, which Enter runs.
const char g_szExitSetupScript[] =
    "DIALOG1 'dlg1' \" Exit Setup\" 200 200 320 200, CENTER, NO_LOGPIXELS\n"
    "\"Arial\" 15 500\n"
    "BEGIN\n"
    "  BUTTON 'b_resume' \"Resume\" ID_CANCEL 56 140 75 23, NO_LOGPIXELS\n"
    "  BUTTON 'b_exit' \"Exit Setup\" 188 140 75 23, DEFAULT, FOCUS, NO_LOGPIXELS ACTION\n"
    "  TEXT_FIELD 'txt1' \"Setup is not complete. If you quit the Setup program now, the program will not be installed.\" 15 10 300 30, NO_LOGPIXELS\n"
    "  TEXT_FIELD 'txt2' \"You may run the Setup program at a later time to complete the installation.\" 15 50 300 30\n"
    "  TEXT_FIELD 'txt3' \"To continue installing the program, click 'Resume'. To quit the Setup program, click 'Exit Setup'.\" 15 90 300 30, NO_LOGPIXELS\n"
    "END\n"
    "END_DIALOG1\n";
