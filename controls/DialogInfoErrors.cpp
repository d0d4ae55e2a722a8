// Syntax-error reports of the script readers: a box that names the script
// file and the line of the error, with the message of the error's kind.
#include "controls/DialogInfo.h"

#include "base/CNString.h"
#include "base/MessageBoxRoute.h"
#include "controls/CNMessageBox.h"
#include "controls/IScriptReport.h"

#include <stdint.h>
#include <string.h>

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
    IScriptReport *pReport = NULL;  // takes the reports in place of boxes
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

// The same messages in English, for a checker's report.
const char *const g_aszEnglish[] = {
    "missing apostrophe",
    "missing double quote",
    "missing colon",
    "missing parenthesis",
    "not one of the fixed ids ID_NEXT, ID_BACK, ID_CANCEL, ID_EXIT",
    "missing comma",
    "missing %s",
    "missing %s",
    "unexpected end of the script",
};
static_assert(sizeof(g_aszEnglish) / sizeof(g_aszEnglish[0]) == g_nMessages, "one English text per kind");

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
    bool bNamed = iKind == SYNTAX_MISSING_END || iKind == SYNTAX_MISSING_MARKER;
    bool bKnown = iKind >= 0 && iKind < g_nMessages;
    CNString csMessage;
    if (bNamed)
        csMessage.Printf("DialogInfo::ReportSyntaxError", "csMessage", g_aszMessages[iKind], szName ? szName : "");
    else
        csMessage = bKnown ? g_aszMessages[iKind] : "Greska je nedefinirana!";
    int iLine = iLineOf(state, szPosition);
    if (state.pReport)
    {
        CNString csEnglish;
        if (bNamed)
            csEnglish.Printf("DialogInfo::ReportSyntaxError", "csEnglish", g_aszEnglish[iKind], szName ? szName : "");
        else
            csEnglish = bKnown ? g_aszEnglish[iKind] : "undefined error";
        state.pReport->OnError(iLine, csEnglish.Ptr(), csMessage.Ptr());
        return;
    }
    CNString csText("U ");
    CNString csPart;
    if (state.csFileName.Ptr())
    {
        csPart.Printf("DialogInfo::ReportSyntaxError", "csPart", "datoteci %s,", state.csFileName.Ptr());
        csText.Concat(csPart.Ptr());
    }
    if (iLine)
    {
        csPart.Printf("DialogInfo::ReportSyntaxError", "csPart", " u liniji %d,", iLine);
        csText.Concat(csPart.Ptr());
    }
    csText.Concat(csMessage.Ptr());
    CNMessageBox().Create(NULL, csText.Ptr(), "syntax error", BOX_OK);
}

IScriptReport *DialogInfo::SetScriptReport(IScriptReport *pReport)
{
    ErrorReportState &state = Registered();
    IScriptReport *pPrevious = state.pReport;
    state.pReport = pReport;
    return pPrevious;
}

bool DialogInfo::bReportScriptError(const char *szPosition, const char *szEnglish, const char *szBoxText,
                                    const char *szCaption, unsigned int uType)
{
    const ErrorReportState &state = Registered();
    if (!state.pReport)
    {
        CNMessageBox().Create(NULL, szBoxText, szCaption, uType);
        return false;
    }
    state.pReport->OnError(iLineOf(state, szPosition), szEnglish, szBoxText);
    return true;
}

void DialogInfo::ReportUnknownLine(const char *szLine)
{
    const ErrorReportState &state = Registered();
    if (!state.pReport || !szLine)
        return;
    size_t nWord = strcspn(szLine, " \n");
    CNString csWord;
    csWord.Copy(szLine, static_cast<long>(nWord));
    CNString csText;
    csText.Printf("DialogInfo::ReportUnknownLine", "csText", "no control knows the keyword %s; the line is passed over",
                  csWord.Ptr());
    state.pReport->OnError(iLineOf(state, szLine), csText.Ptr(), NULL);
}

void DialogInfo::ReportScriptWarning(const char *szPosition, const char *szText)
{
    const ErrorReportState &state = Registered();
    if (state.pReport)
        state.pReport->OnWarning(iLineOf(state, szPosition), szText);
}

void DialogInfo::CloseErrorReport()
{
    ErrorReportState &state = Registered();
    state.csScript = static_cast<const char *>(NULL);
    state.szRegistered = NULL;
    state.csFileName = static_cast<const char *>(NULL);
}
