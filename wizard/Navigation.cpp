// Next and Back: leaving a dialog through its flow block, and returning
// along the history of the dialogs left.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"

int CQuelmWizard::iNextDialog(HWND hDlg)
{
    if (!m_pCurrentDialog || !hDlg)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iNextDialog -> !m_pCurrentDialog || !hDlg -> return PRECONDITIONS_NOT_VALID");
    bool bLeftByContinue = m_bLeftByContinue;
    m_bLeftByContinue = false;
    iSaveVarFromCurrentDlg(m_pCurrentDialog, true);
    if (m_iCurrentDialog == -1)
    {
        PostMessageA(hDlg, WM_COMMAND, ID_CANCEL, 0);
        return LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iNextDialog -> iNextDialog==-1 -> ID_CANCEL -> return FUNCTION_ERROR");
    }

    int iAction = ACTION_FAILED;
    iDecideNextDialog(m_iCurrentDialog, FLOW_LEAVE, NULL, NULL, iAction);
    if (iAction == ACTION_EXIT)
    {
        iLogMessage("EXIT: CQuelmWizard::iNextDialog -> return ID_EXIT");
        SendMessageA(hDlg, WM_COMMAND, ID_EXIT, 0);
        return EVERYTHING_IS_OK;
    }
    if (iAction == ACTION_FAILED)
    {
        // The dialog stays, so it is not on the history of the dialogs left.
        PopDialogHistory();
        return LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iNextDialog -> iDecideNextDialog -> return FUNCTION_ERROR");
    }
    if (m_iTargetDialog < 1 || m_iTargetDialog > m_arDialogs.GetSize())
    {
        int iTarget = m_iTargetDialog;
        m_iTargetDialog = m_iCurrentDialog;
        PopDialogHistory();
        return LogReturn(POSTCONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iNextDialog -> iResultDialogNum = %d, window = %s -> return POSTCONDITIONS_NOT_VALID",
                         iTarget, m_pCurrentDialog->m_csName.Ptr() ? m_pCurrentDialog->m_csName.Ptr() : "");
    }
    // A dialog that left itself through CONTINUE was never there for the
    // user: Back skips it.
    if (bLeftByContinue)
        PopDialogHistory();
    SendMessageA(hDlg, WM_COMMAND, ID_SHOW_DIALOG, 0);
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iPreviousDialog(HWND hDlg)
{
    if (m_pCurrentDialog)
        iSaveVarFromCurrentDlg(m_pCurrentDialog);
    if (m_iNumLastDialog == 0)
        return LogReturn(FUNCTION_ERROR, "EXIT: CQuelmWizard::iPreviousDialog -> m_iNumLastDialog==0 (ID_BACK)-> return FUNCTION_ERROR");
    m_iTargetDialog = PopDialogHistory();
    SendMessageA(hDlg, WM_COMMAND, ID_SHOW_DIALOG, 0);
    return EVERYTHING_IS_OK;
}
