// Control events: the Enter key and the default button, the command messages
// of the controls, and what the engine does with an event's outcome.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNButton.h"
#include "controls/DialogInfo.h"

namespace
{
CNButton *FirstDefaultButton(const DialogInfo *pDialog)
{
    for (int i = 0; i < pDialog->m_arButtons.GetSize(); ++i)
    {
        if (pDialog->m_arButtons[i]->HasStyle("DEFAULT"))
            return pDialog->m_arButtons[i];
    }
    return NULL;
}

// The dialog's first DEFAULT button, else the first one of its panels.
CNButton *FindDefaultButton(const DialogInfo *pDialog)
{
    CNButton *pButton = FirstDefaultButton(pDialog);
    for (int i = 0; !pButton && i < pDialog->m_arFrames.GetSize(); ++i)
        pButton = FirstDefaultButton(pDialog->m_arFrames[i]);
    return pButton;
}
}

// The log lines that tell iOnOK and iOnDefaultButton apart.
struct CQuelmWizard::DefaultButtonLines
{
    const char *szReservedExit;
    const char *szEventExit;
    const char *szEventFailed;
};

int CQuelmWizard::iOnOK(HWND)
{
    static const DefaultButtonLines lines = {
        "EXIT: CQuelmWizard::iOnOK -> return ID_EXIT",
        "ERROR: CQuelmWizard::iOnOK -> return ID_EXIT",
        "ERROR: CQuelmWizard::iOnOK -> iDecideNextDialog -> ID_CANCEL -> return FUNCTION_ERROR"};
    if (!m_pCurrentDialog)
        return EVERYTHING_IS_OK;
    return iRunDefaultButton(FindDefaultButton(m_pCurrentDialog), lines);
}

int CQuelmWizard::iOnDefaultButton(HWND hButton)
{
    static const DefaultButtonLines lines = {
        "EXIT: CQuelmWizard::iOnDefaultButton -> return ID_EXIT",
        "ERROR: CQuelmWizard::iOnDefaultButton -> return ID_EXIT",
        "ERROR: CQuelmWizard::iOnDefaultButton -> iDecideNextDialog -> ID_CANCEL -> return FUNCTION_ERROR"};
    if (!m_pCurrentDialog)
        return EVERYTHING_IS_OK;
    if (!hButton)
        return iRunDefaultButton(FindDefaultButton(m_pCurrentDialog), lines);
    BaseControl *pControl = m_pCurrentDialog->GetBaseControl(hButton);
    if (!pControl || pControl->m_iKind != KIND_BUTTON)
        return EVERYTHING_IS_OK;
    return iRunDefaultButton(static_cast<CNButton *>(pControl), lines);
}

int CQuelmWizard::iRunDefaultButton(CNButton *pButton, const DefaultButtonLines &lines)
{
    if (!pButton)
        return EVERYTHING_IS_OK;
    switch (pButton->m_uId)
    {
    case ID_NEXT:
        iSaveVarFromCurrentDlg(m_pCurrentDialog);
        SendMessageA(m_hWnd, WM_COMMAND, ID_NEXT, 0);
        return EVERYTHING_IS_OK;
    case ID_BACK:
        SendMessageA(m_hWnd, WM_COMMAND, ID_BACK, 0);
        return EVERYTHING_IS_OK;
    case ID_CANCEL:
    case ID_EXIT:
        iLogMessage("%s", lines.szReservedExit);
        SendMessageA(m_hWnd, WM_COMMAND, ID_EXIT, 0);
        return EVERYTHING_IS_OK;
    }
    // A button without an action raises no event.
    if (pButton->m_csAction.Length() == 0)
        return EVERYTHING_IS_OK;
    CNString csCommand(pButton->m_csName.Ptr());
    csCommand.Concat("_OnClick");
    csCommand.Concat(pButton->m_csAction.Ptr());
    int iAction = ACTION_FAILED;
    iDecideNextDialog(m_iTargetDialog, FLOW_EVENT, csCommand.Ptr(), pButton, iAction);
    switch (iAction)
    {
    case ACTION_EXIT:
        iLogMessage("%s", lines.szEventExit);
        SendMessageA(m_hWnd, WM_COMMAND, ID_EXIT, 0);
        break;
    case ACTION_BACK:
        SendMessageA(m_hWnd, WM_COMMAND, ID_BACK, 0);
        break;
    case ACTION_FAILED:
        iLogMessage("%s", lines.szEventFailed);
        SendMessageA(m_hWnd, WM_COMMAND, ID_CANCEL, 0);
        return FUNCTION_ERROR;
    case ACTION_NEXT:
    case ACTION_CONTINUE:
        iSaveVarFromCurrentDlg(m_pCurrentDialog);
        SendMessageA(m_hWnd, WM_COMMAND, ID_NEXT, 0);
        break;
    case ACTION_GOTO_DIALOG:
        iSaveVarFromCurrentDlg(m_pCurrentDialog);
        SendMessageA(m_hWnd, WM_COMMAND, ID_SHOW_DIALOG, 0);
        break;
    }
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iProcessID(HWND hDlg, WPARAM wParam, HWND hControl, DialogInfo *pDialog)
{
    if (!hDlg)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CQuelmWizard::iProcessID -> !hDlg -> return PRECONDITIONS_NOT_VALID");
    UINT uId = LOWORD(wParam);
    if (!pDialog)
        pDialog = m_pCurrentDialog;
    if (!pDialog || !hControl || uId <= 499)
        return EVERYTHING_IS_OK;
    // The control's event: its name, the suffix of its kind and notification
    // code, and its action text. A control without one raises no event.
    BaseControl *pControl = GetBaseControl(hControl, pDialog);
    if (!pControl || pControl->m_csAction.Length() == 0)
        return EVERYTHING_IS_OK;
    const char *szSuffix = GetEventSuffix(pControl->m_iKind, HIWORD(wParam));
    if (!szSuffix)
        return EVERYTHING_IS_OK;
    CNString csCommand(pControl->m_csName.Ptr() ? pControl->m_csName.Ptr() : "");
    csCommand.Concat(szSuffix);
    if (!csCommand.Has('('))
        csCommand.Concat(pControl->m_csAction.Ptr());
    int iAction = ACTION_FAILED;
    iDecideNextDialog(m_iTargetDialog, FLOW_EVENT, csCommand.Ptr(), pControl, iAction);
    return iProcessDecideNextDialogAction(hDlg, iAction, pDialog);
}

int CQuelmWizard::iProcessDecideNextDialogAction(HWND, int iAction, DialogInfo *pDialog)
{
    switch (iAction)
    {
    case ACTION_EXIT:
        iLogMessage("EXIT: CQuelmWizard::iProcessDecideNextDialogAction -> return ID_EXIT");
        SendMessageA(m_hWnd, WM_COMMAND, ID_EXIT, 0);
        break;
    case ACTION_NEXT:
    case ACTION_CONTINUE:
        iSaveVarFromCurrentDlg(pDialog);
        SendMessageA(m_hWnd, WM_COMMAND, ID_NEXT, 0);
        break;
    case ACTION_BACK:
        SendMessageA(m_hWnd, WM_COMMAND, ID_BACK, 0);
        break;
    case ACTION_FAILED:
        iLogMessage("ERROR: CQuelmWizard::iProcessDecideNextDialogAction -> iDecideNextDialog -> ID_CANCEL -> return FUNCTION_ERROR");
        SendMessageA(m_hWnd, WM_COMMAND, ID_CANCEL, 0);
        return FUNCTION_ERROR;
    case ACTION_GOTO_DIALOG:
        iSaveVarFromCurrentDlg(pDialog);
        SendMessageA(m_hWnd, WM_COMMAND, ID_SHOW_DIALOG, 0);
        break;
    }
    return EVERYTHING_IS_OK;
}

BaseControl *CQuelmWizard::GetBaseControl(const char *szControlName, DialogInfo *pDlgInfo)
{
    if (!szControlName || !*szControlName)
        return LogReturn<BaseControl *>(NULL,
            "ERROR: CQuelmWizard::GetBaseControl -> !szControlName || !*szControlName  -> return PRECONDITIONS_NOT_VALID");
    if (!pDlgInfo)
        pDlgInfo = m_pCurrentDialog;
    if (!pDlgInfo)
        return LogReturn<BaseControl *>(NULL, "ERROR: CQuelmWizard::GetBaseControl -> !pDlgInfo  -> return PRECONDITIONS_NOT_VALID");
    // The dialog's own lookup searches its panels too.
    BaseControl *pControl = pDlgInfo->GetBaseControl(szControlName);
    return pControl ? pControl : m_pGlobalDialog->GetBaseControl(szControlName);
}

BaseControl *CQuelmWizard::GetBaseControl(UINT uId, DialogInfo *pDlgInfo)
{
    if (!pDlgInfo)
        pDlgInfo = m_pCurrentDialog;
    if (!pDlgInfo || !uId)
        return NULL;
    BaseControl *pControl = pDlgInfo->GetBaseControl(uId);
    return pControl ? pControl : m_pGlobalDialog->GetBaseControl(uId);
}

BaseControl *CQuelmWizard::GetBaseControl(HWND hControl, DialogInfo *pDlgInfo)
{
    if (!pDlgInfo)
        pDlgInfo = m_pCurrentDialog;
    if (!pDlgInfo || !hControl)
        return NULL;
    BaseControl *pControl = pDlgInfo->GetBaseControl(hControl);
    return pControl ? pControl : m_pGlobalDialog->GetBaseControl(hControl);
}
