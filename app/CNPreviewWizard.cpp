#include "app/CNPreviewWizard.h"

#include "app/CNExitInstallWizard.h"

int CNPreviewWizard::iOnExit()
{
    m_bCloseAtOnce = true;
    int iResult = CQuelmWizard::iOnExit();
    m_bCloseAtOnce = false;
    return iResult;
}

int CNPreviewWizard::OnClose()
{
    bool bLastDialog = m_iCurrentDialog >= m_arDialogs.GetSize();
    // The close request is refused unless the user confirms it.
    if (!m_bCloseAtOnce && !bLastDialog && !CNExitInstallWizard::bConfirmExit(m_hWnd))
        return 0;
    return CQuelmWizard::OnClose();
}
