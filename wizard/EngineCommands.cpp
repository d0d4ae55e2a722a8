// The engine's own command set: the answer of CQuelmWizard's command hook.
// The commands are tested in the order of the table below, so that a name
// holding link_mail_ex is taken for a mail and not for a plain mail link.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNStatic.h"
#include "controls/DialogInfo.h"
#include "wizard/CNMacroControl.h"
#include "wizard/ExternalEffects.h"
#include "wizard/FlashingWindow.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace
{
// One call of the hook, as the handlers of the table receive it.
struct CommandCall
{
    const char *szFunction;
    const char *szParam;
    BaseControl *pControl;
    int &iAction;
    char *szResult;
};

typedef int (*PFN_COMMAND)(CQuelmWizard &wizard, const CommandCall &call);

// How a row's name is compared with the command name.
enum NameMatch
{
    MATCH_IGNORE_CASE,  // the whole name, without regard to case
    MATCH_EXACT,        // the whole name, case-sensitive
    MATCH_CONTAINS      // the name holds the word (or the other word) and the suffix, case-sensitive
};

struct EngineCommand
{
    NameMatch eMatch;
    const char *szName;
    const char *szOtherName;  // MATCH_CONTAINS: a word that serves as well, or NULL
    const char *szSuffix;     // MATCH_CONTAINS: a word the name holds too
    PFN_COMMAND pfnRun;
};

std::string Trimmed(const std::string &text)
{
    size_t nFirst = text.find_first_not_of(" \t");
    if (nFirst == std::string::npos)
        return "";
    return text.substr(nFirst, text.find_last_not_of(" \t") - nFirst + 1);
}

// Every piece between separators, empty ones included.
std::vector<std::string> Pieces(const char *szText, char cSeparator)
{
    std::vector<std::string> pieces(1);
    for (const char *p = szText; *p; ++p)
        if (*p == cSeparator)
            pieces.push_back("");
        else
            pieces.back() += *p;
    return pieces;
}

// The text of an operand: a literal in double quotes (up to the next quote,
// or to the end without one), or a variable name with blanks around it.
// bLiteral tells which it was.
std::string OperandText(CQuelmWizard &wizard, const std::string &operand, bool &bLiteral)
{
    std::string trimmed = Trimmed(operand);
    bLiteral = !trimmed.empty() && trimmed[0] == '"';
    if (bLiteral)
    {
        size_t nClose = trimmed.find('"', 1);
        return trimmed.substr(1, nClose == std::string::npos ? std::string::npos : nClose - 1);
    }
    CNString csValue("");
    if (!trimmed.empty())
        wizard.iGetVariableText(trimmed.c_str(), csValue);
    return csValue.Ptr() ? csValue.Ptr() : "";
}

// The two texts of EndsWith and NotEndsWith, split at the first ";" that
// lies outside a literal, so that a literal may hold one. False without a
// ";" or when either text is empty.
bool bEndsWithOperands(CQuelmWizard &wizard, const char *szParam, std::string &first, std::string &second)
{
    const char *szSeparator = NULL;
    bool bInLiteral = false;
    for (const char *p = szParam; *p && !szSeparator; ++p)
        if (*p == '"')
            bInLiteral = !bInLiteral;
        else if (*p == ';' && !bInLiteral)
            szSeparator = p;
    if (!szSeparator)
        return false;
    bool bLiteral = false;
    first = OperandText(wizard, std::string(szParam, szSeparator), bLiteral);
    second = OperandText(wizard, szSeparator + 1, bLiteral);
    return !first.empty() && !second.empty();
}

bool bEndsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The calling control, when it is a text field, shows as a visited link.
void MarkVisited(BaseControl *pControl)
{
    if (!pControl || pControl->m_iKind != KIND_STATIC)
        return;
    static_cast<CNStatic *>(pControl)->m_bVisited = 1;
    if (pControl->m_hWnd)
        InvalidateRect(pControl->m_hWnd, NULL, TRUE);
}

void SendFrameCommand(CQuelmWizard &wizard, WPARAM wCommand)
{
    if (wizard.m_hWnd)
        SendMessageA(wizard.m_hWnd, WM_COMMAND, wCommand, 0);
}

// Runs the operation on each control of the current dialog that the
// comma-separated list names; names that name no control are passed over.
int iApplyToControls(CQuelmWizard &wizard, const char *szParam, void (BaseControl::*pfnOperation)(),
                     const char *szEmptyLine)
{
    if (!szParam || !*szParam)
        return LogReturn(PRECONDITIONS_NOT_VALID, "%s", szEmptyLine);
    if (!wizard.m_pCurrentDialog)
        return EVERYTHING_IS_OK;
    for (const std::string &piece : Pieces(szParam, ','))
    {
        std::string name = Trimmed(piece);
        BaseControl *pControl = name.empty() ? NULL : wizard.m_pCurrentDialog->GetBaseControl(name.c_str());
        if (pControl)
            (pControl->*pfnOperation)();
    }
    return EVERYTHING_IS_OK;
}

int iEnableControl(CQuelmWizard &wizard, const char *szParam)
{
    return iApplyToControls(wizard, szParam, &BaseControl::Enable,
        "ERROR: CQuelmWizard::iEnableControl -> !szParam || !*szParam -> return PRECONDITIONS_NOT_VALID");
}

int iDisableControl(CQuelmWizard &wizard, const char *szParam)
{
    return iApplyToControls(wizard, szParam, &BaseControl::Disable,
        "ERROR: CQuelmWizard::iDisableControl -> !szParam || !*szParam -> return PRECONDITIONS_NOT_VALID");
}

int iShowControl(CQuelmWizard &wizard, const char *szParam)
{
    return iApplyToControls(wizard, szParam, &BaseControl::Show,
        "ERROR: CQuelmWizard::iShowControl -> !szParam || !*szParam -> return PRECONDITIONS_NOT_VALID");
}

int iHideControl(CQuelmWizard &wizard, const char *szParam)
{
    return iApplyToControls(wizard, szParam, &BaseControl::Hide,
        "ERROR: CQuelmWizard::iHideControl -> !szParam || !*szParam -> return PRECONDITIONS_NOT_VALID");
}

// A control command fails as a whole when its own operation refused the
// parameter.
int iControlCommand(int (*pfnCommand)(CQuelmWizard &, const char *), CQuelmWizard &wizard, const CommandCall &call)
{
    if (pfnCommand(wizard, call.szParam) != EVERYTHING_IS_OK)
        return FUNCTION_ERROR;
    call.iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

// --- the handlers, in the order of the table --------------------------------

// FillRecentFiles (menu item name): the recent files for the current
// dialog's menu item of that name.
int RunFillRecentFiles(CQuelmWizard &wizard, const CommandCall &call)
{
    return wizard.iFillRecentFiles(call.szParam, call.iAction);
}

int RunOpenRecentFile(CQuelmWizard &wizard, const CommandCall &call)
{
    if (wizard.OpenRecentFile(call.szParam) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CQuelmWizard::iExecuteFunction -> iOpenRecentFile -> return FUNCTION_ERROR");
    call.iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

// A recording that starts gets the indicator round the frame, unless one
// is there already.
int RunRecordMacro(CQuelmWizard &wizard, const CommandCall &call)
{
    call.iAction = ACTION_NONE;
    CNMacroControl *pMacro = GetMacroControl();
    if (!pMacro || pMacro->iStartRecord() != EVERYTHING_IS_OK || wizard.m_pRecordingIndicator)
        return EVERYTHING_IS_OK;
    FlashingWindow *pIndicator = new FlashingWindow;
    if (pIndicator->iCreate(wizard.m_hWnd) != EVERYTHING_IS_OK)
    {
        delete pIndicator;
        return EVERYTHING_IS_OK;
    }
    pIndicator->StartFlashing();
    wizard.m_pRecordingIndicator = pIndicator;
    return EVERYTHING_IS_OK;
}

int RunPlayMacro(CQuelmWizard &, const CommandCall &call)
{
    call.iAction = ACTION_NONE;
    CNMacroControl *pMacro = GetMacroControl();
    if (pMacro)
        pMacro->iStartPlay();
    return EVERYTHING_IS_OK;
}

int RunLinkNext(CQuelmWizard &wizard, const CommandCall &call)
{
    MarkVisited(call.pControl);
    wizard.iSetVariable("link_next_var", call.szParam);
    call.iAction = ACTION_NONE;
    SendFrameCommand(wizard, ID_NEXT);
    return EVERYTHING_IS_OK;
}

// A mail that cannot be started has been logged by iStartMail; the wizard
// stays where it is.
int RunLinkMailEx(CQuelmWizard &wizard, const CommandCall &call)
{
    call.iAction = ACTION_NONE;
    wizard.iStartMail(call.szParam);
    return EVERYTHING_IS_OK;
}

// The shell opens the link's address and nothing else; an empty address
// would open the current folder, so it opens nothing.
int RunLinkOpen(CQuelmWizard &wizard, const CommandCall &call)
{
    MarkVisited(call.pControl);
    if (*call.szParam)
        ShellOpen(wizard.m_hWnd, call.szParam);
    call.iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

int RunNext(CQuelmWizard &wizard, const CommandCall &call)
{
    call.iAction = ACTION_NONE;
    SendFrameCommand(wizard, ID_NEXT);
    return EVERYTHING_IS_OK;
}

int RunBack(CQuelmWizard &wizard, const CommandCall &call)
{
    call.iAction = ACTION_NONE;
    SendFrameCommand(wizard, ID_BACK);
    return EVERYTHING_IS_OK;
}

int RunEnableControl(CQuelmWizard &wizard, const CommandCall &call)
{
    return iControlCommand(iEnableControl, wizard, call);
}

int RunDisableControl(CQuelmWizard &wizard, const CommandCall &call)
{
    return iControlCommand(iDisableControl, wizard, call);
}

int RunShowControl(CQuelmWizard &wizard, const CommandCall &call)
{
    return iControlCommand(iShowControl, wizard, call);
}

int RunHideControl(CQuelmWizard &wizard, const CommandCall &call)
{
    return iControlCommand(iHideControl, wizard, call);
}

int RunHideWizard(CQuelmWizard &wizard, const CommandCall &call)
{
    if (wizard.m_hWnd)
        ShowWindow(wizard.m_hWnd, SW_HIDE);
    call.iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

int RunShowWizard(CQuelmWizard &wizard, const CommandCall &call)
{
    if (wizard.m_hWnd)
        ShowWindow(wizard.m_hWnd, SW_SHOW);
    call.iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

int RunEndsWith(CQuelmWizard &wizard, const CommandCall &call)
{
    std::string first, second;
    call.iAction = bEndsWithOperands(wizard, call.szParam, first, second) && bEndsWith(first, second) ? 1 : 0;
    return EVERYTHING_IS_OK;
}

int RunNotEndsWith(CQuelmWizard &wizard, const CommandCall &call)
{
    std::string first, second;
    call.iAction = bEndsWithOperands(wizard, call.szParam, first, second) && !bEndsWith(first, second) ? 1 : 0;
    return EVERYTHING_IS_OK;
}

// A literal's length is written even when it is empty; a variable without
// a value writes nothing.
int RunStrlen(CQuelmWizard &wizard, const CommandCall &call)
{
    bool bLiteral = false;
    std::string text = OperandText(wizard, call.szParam, bLiteral);
    if (bLiteral || !text.empty())
    {
        char szLength[16];
        snprintf(szLength, sizeof(szLength), "%u", static_cast<unsigned>(text.size()));
        CQuelmWizard::CopyFunctionResult(call.szResult, szLength);
    }
    call.iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

int RunSetVarQuit(CQuelmWizard &wizard, const CommandCall &call)
{
    std::vector<std::string> pieces = Pieces(call.szParam, ';');
    if (pieces.size() == 2)
        wizard.iSetVariable(Trimmed(pieces[0]).c_str(), pieces[1].c_str());
    call.iAction = ACTION_EXIT;
    return EVERYTHING_IS_OK;
}

const EngineCommand g_aEngineCommands[] = {
    {MATCH_IGNORE_CASE, "FillRecentFiles", NULL, NULL, RunFillRecentFiles},
    {MATCH_IGNORE_CASE, "OpenRecentFile", NULL, NULL, RunOpenRecentFile},
    {MATCH_IGNORE_CASE, "RecordMacro", NULL, NULL, RunRecordMacro},
    {MATCH_IGNORE_CASE, "PlayMacro", NULL, NULL, RunPlayMacro},
    {MATCH_CONTAINS, "link_next", NULL, "_OnClick", RunLinkNext},
    {MATCH_CONTAINS, "link_mail_ex", NULL, "_OnClick", RunLinkMailEx},
    {MATCH_CONTAINS, "link_web", "link_mail", "_OnClick", RunLinkOpen},
    {MATCH_EXACT, "Next", NULL, NULL, RunNext},
    {MATCH_EXACT, "Back", NULL, NULL, RunBack},
    {MATCH_IGNORE_CASE, "EnableControl", NULL, NULL, RunEnableControl},
    {MATCH_IGNORE_CASE, "DisableControl", NULL, NULL, RunDisableControl},
    {MATCH_IGNORE_CASE, "ShowControl", NULL, NULL, RunShowControl},
    {MATCH_IGNORE_CASE, "HideControl", NULL, NULL, RunHideControl},
    {MATCH_IGNORE_CASE, "HideWizard", NULL, NULL, RunHideWizard},
    {MATCH_IGNORE_CASE, "ShowWizard", NULL, NULL, RunShowWizard},
    {MATCH_IGNORE_CASE, "EndsWith", NULL, NULL, RunEndsWith},
    {MATCH_IGNORE_CASE, "NotEndsWith", NULL, NULL, RunNotEndsWith},
    {MATCH_IGNORE_CASE, "Strlen", NULL, NULL, RunStrlen},
    {MATCH_IGNORE_CASE, "btn_set_var_quit_OnClick", NULL, NULL, RunSetVarQuit},
};

bool bMatches(const EngineCommand &command, const char *szFunction)
{
    switch (command.eMatch)
    {
    case MATCH_IGNORE_CASE:
        return _stricmp(szFunction, command.szName) == 0;
    case MATCH_EXACT:
        return strcmp(szFunction, command.szName) == 0;
    case MATCH_CONTAINS:
        return (strstr(szFunction, command.szName) ||
                (command.szOtherName && strstr(szFunction, command.szOtherName))) &&
               strstr(szFunction, command.szSuffix);
    }
    return false;
}

// The variables the engine itself sets: the system's name when the wizard is
// built, the position a script asks for, the target of a next-link.
const char *const g_aszEngineVariables[] = {"win_ver", "change_position", "link_next_var"};
}

bool CQuelmWizard::bKnowsCommand(const char *szName) const
{
    for (const EngineCommand &command : g_aEngineCommands)
        if (bMatches(command, szName))
            return true;
    return false;
}

bool CQuelmWizard::bCommandSetsVariable(const char *szName) const
{
    for (const char *szVariable : g_aszEngineVariables)
        if (strcmp(szName, szVariable) == 0)
            return true;
    return false;
}

const char *const *CQuelmWizard::CommandBoxes(const char *) const
{
    return NULL;
}

int CQuelmWizard::iExecuteFunction(const char *szFunction, const char *szParam, BaseControl *pControl, int &iAction,
                                   char *szResult)
{
    iAction = ACTION_FAILED;
    if (!szFunction || !*szFunction)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CQuelmWizard::iExecuteFunction -> !szFunction || !*szFunction -> return PRECONDITIONS_NOT_VALID");
    if (!szParam)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iExecuteFunction -> !szParam -> return PRECONDITIONS_NOT_VALID");
    const CommandCall call = {szFunction, szParam, pControl, iAction, szResult};
    for (const EngineCommand &command : g_aEngineCommands)
        if (bMatches(command, szFunction))
            return command.pfnRun(*this, call);
    // A command this wizard does not know does nothing.
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}
