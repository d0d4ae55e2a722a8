// A parsed dialog body, or a nested panel (a FRAME, the inside of a
// GROUP_BOX, the pages of tab controls and property sheets): one owning list
// of controls per kind, the dialog-level blocks, the radio groups. It is
// itself a control, so a panel can be laid out, shown and hidden like one.
#pragma once

#include "controls/BaseControl.h"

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
    // Registers the script text that the readers work on (and the file it
    // came from, or NULL), so that a syntax error names the file and line.
    static void SetupForErrorReport(const char *szBuffer, const char *szFileName);
    // Shows the syntax-error box for an error of the kind at szPosition, a
    // pointer into the registered text (or NULL); szName fills the "%s" of
    // the kinds that name a missing word.
    static void ReportSyntaxError(int iKind, const char *szPosition, const char *szName);
    // Releases what SetupForErrorReport holds.
    static void CloseErrorReport();
};
