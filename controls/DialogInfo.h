// A parsed dialog body, or a nested panel (a FRAME, the inside of a
// GROUP_BOX, the pages of tab controls and property sheets): one owning list
// of controls per kind, the dialog-level blocks, the radio groups. It is
// itself a control, so a panel can be laid out, shown and hidden like one.
#pragma once

#include "base/CNArray.h"
#include "controls/BaseControl.h"

class CQuelmWizard;

// Kinds of syntax error that the readers of a script report.
enum
{
    SYNTAX_MISSING_APOSTROPHE = 0,
    SYNTAX_MISSING_QUOTE = 1,
    SYNTAX_MISSING_COLON = 2,
    SYNTAX_MISSING_PARENTHESIS = 3,
    SYNTAX_WRONG_ID = 4,
    SYNTAX_MISSING_COMMA = 5,
    SYNTAX_MISSING_END = 6,
    SYNTAX_MISSING_MARKER = 7,
    SYNTAX_UNEXPECTED_END = 8
};

class DialogInfo : public BaseControl
{
public:
    DialogInfo();
    ~DialogInfo() override;

    // Reads the lines of a body into this panel: szBody is a private,
    // writable text that the readers cut in place, read up to its
    // terminating zero. The id counter (501 for a new dialog) and the
    // radio-group flag are shared with nested panels. Then finishes the
    // panel's table layout.
    int iReadBody(char *szBody, CQuelmWizard *pEngine, int &iNewIDNum, int &bGroupCheck);

    // Writes the values of the value controls (edit fields, check boxes, and
    // the other value controls as they exist) into their variable records:
    // this panel, then its frames, and with bWithGroupBoxes the inner panels
    // of its group boxes.
    void SaveValues(bool bWithGroupBoxes);

    // Registers the script text that the readers work on (and the file it
    // came from, or NULL), so that a syntax error names the file and line.
    static void SetupForErrorReport(const char *szBuffer, const char *szFileName);
    // Shows the syntax-error box for an error of the kind at szPosition, a
    // pointer into the registered text (or NULL); szName fills the "%s" of
    // the kinds that name a missing word.
    static void ReportSyntaxError(int iKind, const char *szPosition, const char *szName);
    // Releases what SetupForErrorReport holds.
    static void CloseErrorReport();

    int m_bEnabled;               // 0 when the style list holds DISABLE
    CNString m_csTableText;       // body text from TABLE_START on, until laid out
    CNString m_csWindowKind;      // "DIALOG", "WINDOW", "DIALOG_SYS", "POPUP", "FLAT", ...
    int m_bChild;                 // 0 when the style list holds NOT_CHILD
    int m_bVisible;               // 0 when the style list holds HIDE
    CNString m_csFontName;        // the font line's face, or a null string
    int m_iFontSize;
    int m_iFontWeight;
    int m_iCharSet;               // 238 unless the header's font line gives one
    CNString m_csFlowText;        // the text after the body's END (top-level dialogs)
    CNString m_csBeforeDrawing;   // START_BEFORE_DRAWING block, or a null string
    CNString m_csAfterDrawing;    // START_AFTER_DRAWING block, or a null string
    int m_iToolTipTime;           // initial tooltip delay in ms, -1 for the default
    int m_bGroupCheck;            // set by a GROUP statement
    CNString m_csFlags;           // the header's flag text (top-level dialogs)
    int m_bCaptionAdjusted;       // the height was corrected for the caption height
    int m_iCaptionDifference;     // the system's caption height less the designed one
    int m_bFocus;                 // the FRAME line holds FOCUS
};
