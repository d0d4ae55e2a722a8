// Syntax-error reports of the script readers: a box that names the script
// file and the line of the error, with the message of the error's kind.
#include "controls/DialogInfo.h"

#include "base/CNString.h"
#include "base/MessageBoxRoute.h"
#include "controls/CNMessageBox.h"

#include <stdint.h>

namespace
{
// What SetupForErrorReport registered: a copy of the script text, in which
// the lines are counted, the address of the text itself, to which the
// readers' positions point, and the name of the script file.
struct ErrorReportState
{
    CNString csScript;
    const char *szRegistered = NULL;
    CNString csFileName;
};

ErrorReportState &Registered()
{
    static ErrorReportState state;
    return state;
}

// The messages by kind; kinds 6 and 7 name the missing word.
const char *const g_aszMessages[] = {
    "nedostaje apostrof!",
    "nedostaje navodnik!",
    "nedostaje dvotocka!",
    "nedostaje zagrada!",
    "pogresan ID, ili verzija CNControls ne podrzava taj ID",
    "nedostaje zarez!",
    "nedostaje %s!",
    "nedostaje %s!",
    "neocekivan kraj skripte!",
};
const int g_nMessages = sizeof(g_aszMessages) / sizeof(g_aszMessages[0]);

// The 1-based line of a position in the registered text, or 0 when the
// position does not lie in it (a reader working on a text of its own).
int iLineOf(const ErrorReportState &state, const char *szPosition)
{
    if (!szPosition || !state.szRegistered || !state.csScript.Ptr())
        return 0;
    uintptr_t uStart = reinterpret_cast<uintptr_t>(state.szRegistered);
    uintptr_t uPosition = reinterpret_cast<uintptr_t>(szPosition);
    if (uPosition < uStart || uPosition - uStart > static_cast<uintptr_t>(state.csScript.Length()))
        return 0;
    const char *szScript = state.csScript.Ptr();
    int iLine = 1;
    for (uintptr_t i = 0; i < uPosition - uStart; ++i)
        if (szScript[i] == '\n')
            ++iLine;
    return iLine;
}
}

void DialogInfo::SetupForErrorReport(const char *szBuffer, const char *szFileName)
{
    ErrorReportState &state = Registered();
    state.csScript = szBuffer;
    state.szRegistered = szBuffer;
    state.csFileName = szFileName;
}

void DialogInfo::ReportSyntaxError(int iKind, const char *szPosition, const char *szName)
{
    const ErrorReportState &state = Registered();
    CNString csText("U ");
    CNString csPart;
    if (state.csFileName.Ptr())
    {
        csPart.Printf("DialogInfo::ReportSyntaxError", "csPart", "datoteci %s,", state.csFileName.Ptr());
        csText.Concat(csPart.Ptr());
    }
    int iLine = iLineOf(state, szPosition);
    if (iLine)
    {
        csPart.Printf("DialogInfo::ReportSyntaxError", "csPart", " u liniji %d,", iLine);
        csText.Concat(csPart.Ptr());
    }
    if (iKind == SYNTAX_MISSING_END || iKind == SYNTAX_MISSING_MARKER)
    {
        csPart.Printf("DialogInfo::ReportSyntaxError", "csPart", g_aszMessages[iKind], szName ? szName : "");
        csText.Concat(csPart.Ptr());
    }
    else if (iKind >= 0 && iKind < g_nMessages)
        csText.Concat(g_aszMessages[iKind]);
    else
        csText.Concat("Greska je nedefinirana!");
    CNMessageBox().Create(NULL, csText.Ptr(), "syntax error", BOX_OK);
}

void DialogInfo::CloseErrorReport()
{
    ErrorReportState &state = Registered();
    state.csScript = static_cast<const char *>(NULL);
    state.szRegistered = NULL;
    state.csFileName = static_cast<const char *>(NULL);
}
