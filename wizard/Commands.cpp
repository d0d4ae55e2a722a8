// Single statements of the flow language (BREAK, EXIT, DIALOG "name",
// assignments, MESSAGE_BOX and calls of the command hook). The engine's own
// command set is in EngineCommands.cpp.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "controls/CNMessageBox.h"
#include "controls/ScriptLine.h"

#include <string.h>

namespace
{
// The caption of the box that reports an unknown dialog name: the word for
// "error" in code page 1250.
const char *const UNKNOWN_DIALOG_CAPTION = "Gre\x9a" "ka";

// The name in double quotes in szText: false when a quote is missing
// (bOpening tells which one).
bool bQuotedName(const char *szText, CNString &csName, bool &bOpening)
{
    const char *szOpen = strchr(szText, '"');
    bOpening = szOpen != NULL;
    const char *szClose = szOpen ? strchr(szOpen + 1, '"') : NULL;
    if (!szClose)
        return false;
    csName.Copy(szOpen + 1, static_cast<long>(szClose - szOpen - 1));
    return true;
}
}

void CQuelmWizard::CopyFunctionResult(char *szResult, const char *szText)
{
    if (!szResult)
        return;
    size_t nLength = szText ? strlen(szText) : 0;
    if (nLength > static_cast<size_t>(FUNCTION_RESULT_SIZE - 1))
        nLength = FUNCTION_RESULT_SIZE - 1;
    if (nLength)
        memcpy(szResult, szText, nLength);
    szResult[nLength] = 0;
}

int CQuelmWizard::iExecuteCommand(const char *szCommand, BaseControl *pControl, int &iAction)
{
    iAction = ACTION_FAILED;
    if (!szCommand)
        return LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iExecuteCommand -> !szCommand -> return FUNCTION_ERROR");
    const char *szEnd = szCommand + strlen(szCommand);
    const char *p = SkipBlanks(szCommand, szEnd);
    if (!*p)
        return LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iExecuteCommand -> !*szCommand -> return FUNCTION_ERROR");

    if (StartsWith(p, szEnd, "BREAK"))
    {
        iAction = ACTION_BREAK;
        return EVERYTHING_IS_OK;
    }
    if (StartsWith(p, szEnd, "EXIT"))
    {
        iAction = ACTION_EXIT;
        return EVERYTHING_IS_OK;
    }
    if (StartsWith(p, szEnd, "DIALOG"))
        return iGoToDialogStatement(p + strlen("DIALOG"), iAction);

    // The name of an assignment or call runs to the first blank; "=" and "("
    // end it too, so that x="a" and Func(p) read as an assignment and a call.
    const char *szNameEnd = p;
    while (*szNameEnd && !IsBlank(*szNameEnd) && *szNameEnd != '=' && *szNameEnd != '(')
        ++szNameEnd;
    CNString csName;
    csName.Copy(p, static_cast<long>(szNameEnd - p));
    const char *szAfterName = SkipBlanks(szNameEnd, szEnd);
    if (*szAfterName == '=')
        return iAssign(csName, SkipBlanks(szAfterName + 1, szEnd), iAction);
    if (*szAfterName != '(')
        return LogReturn(FUNCTION_ERROR, "EXIT: CQuelmWizard::iExecuteCommand -> return FUNCTION_ERROR");

    const char *szClose = strchr(szAfterName + 1, ')');
    if (!szClose)
        return LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iExecuteCommand -> !ptrSearch -> return FUNCTION_ERROR");
    // The parameter is passed as written, blanks included.
    CNString csParam;
    csParam.Copy(szAfterName + 1, static_cast<long>(szClose - szAfterName - 1));
    if (strncmp(csName.Ptr(), "MESSAGE_BO", 10) == 0)
        return iShowMessageBoxStatement(csParam.Ptr(), iAction);
    if (StartsWith(csParam.Ptr(), csParam.Ptr() + csParam.Length(), "DIALOG"))
        return iGoToDialogParameter(csParam.Ptr() + strlen("DIALOG"), iAction);
    if (iExecuteFunction(csName.Ptr(), csParam.Ptr(), pControl, iAction, NULL) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CQuelmWizard::iExecuteCommand -> iExecuteFunction -> return FUNCTION_ERROR");
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iAssign(const CNString &csName, const char *szValueText, int &iAction)
{
    char szValue[ASSIGNMENT_VALUE_SIZE];
    int iValueAction = ACTION_FAILED;
    if (iCalculateValue(szValueText, szValue, iValueAction) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CQuelmWizard::iExecuteCommand -> iCalculateValue -> return FUNCTION_ERROR");
    // References to variables in the value are expanded; an empty value has none.
    CNString csValue(szValue);
    if (*szValue)
    {
        char *szExpanded = new char[strlen(szValue) + 1];
        strcpy(szExpanded, szValue);
        iReplaceVarWithText(szExpanded);
        csValue = szExpanded;
        delete[] szExpanded;
    }
    if (iSetVariable(csName.Ptr(), csValue.Ptr()) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iExecuteCommand -> iSetVariable -> return FUNCTION_ERROR");
    iAction = ACTION_ASSIGNED;
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iGoToDialogStatement(const char *szText, int &iAction)
{
    CNString csName;
    bool bOpening = false;
    if (!bQuotedName(szText, csName, bOpening))
    {
        if (!bOpening)
            return LogReturn(FUNCTION_ERROR, "EXIT: CQuelmWizard::iExecuteCommand -> Missing \" -> retuirn FUNCTION_ERROR");
        return LogReturn(FUNCTION_ERROR,
                         "EXIT: CQuelmWizard::iExecuteCommand -> !szSave (missing \") -> return FUNCTION_ERROR");
    }
    int iDialogNum = iGetDialogNumberByName(csName.Ptr());
    if (iDialogNum == -1)
        return LogReturn(FUNCTION_ERROR,
                         "EXIT: CQuelmWizard::iExecuteCommand -> iGetDialogNumberByName -> return FUNCTION_ERROR");
    m_iTargetDialog = iDialogNum;
    iAction = ACTION_GOTO_DIALOG;
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iGoToDialogParameter(const char *szParam, int &iAction)
{
    CNString csName;
    bool bOpening = false;
    if (!bQuotedName(szParam, csName, bOpening))
    {
        CNMessageBox(this).Create(NULL, "missing \" in Action parametar", "Syntax Error", BOX_OK);
        if (!bOpening)
            return LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iExecuteCommand -> !ptrName-> return FUNCTION_ERROR");
        return LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iExecuteCommand -> !ptrEnd-> return FUNCTION_ERROR");
    }
    int iDialogNum = iGetDialogNumberByName(csName.Ptr());
    if (iDialogNum == -1)
    {
        // The user is told, and the statement list goes on.
        CNString csText;
        csText.Printf("CQuelmWizard::iExecuteCommand", "csText", "Dialog \"%s\" ne postoji!", csName.Ptr());
        CNMessageBox(this).Create(NULL, csText.Ptr(), UNKNOWN_DIALOG_CAPTION, BOX_OK);
        iAction = ACTION_NONE;
        return LogReturn(EVERYTHING_IS_OK,
                         "ERROR: CQuelmWizard::iExecuteCommand -> iGoToDialogByName -> return EVERYTHING_IS_OK");
    }
    m_iTargetDialog = iDialogNum;
    iAction = ACTION_GOTO_DIALOG;
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iShowMessageBoxStatement(const char *szParam, int &iAction)
{
    // The text and the caption are separated by the first "|"; a parameter
    // without one is all text, under the system's default caption.
    const char *szBar = strchr(szParam, '|');
    CNString csText;
    if (szBar)
        csText.Copy(szParam, static_cast<long>(szBar - szParam));
    else
        csText = szParam;
    int iAnswer = CNMessageBox(this).Create(m_hWnd, csText.Ptr(), szBar ? szBar + 1 : NULL, BOX_OK);
    iAction = iAnswer ? ACTION_NONE : ACTION_EXIT;
    return EVERYTHING_IS_OK;
}
