#include "app/CNExitInstallWizard.h"

#include "app/res/resource.h"
#include "base/Log.h"
#include "base/ResultCodes.h"
#include "wizard/BuiltinScripts.h"

#include <string.h>

namespace
{
HANDLE StartThread(DWORD(WINAPI *pfnWorker)(void *), void *pParam)
{
    return CreateThread(NULL, 0, pfnWorker, pParam, 0, NULL);
}
}

CNExitInstallWizard::PFN_START_WORKER CNExitInstallWizard::s_pfnStartWorker = StartThread;

CNExitInstallWizard::CNExitInstallWizard()
{
}

CNExitInstallWizard::~CNExitInstallWizard()
{
    WaitForExpansion();
}

void CNExitInstallWizard::WaitForExpansion()
{
    if (!m_hWorker)
        return;
    WaitForSingleObject(m_hWorker, INFINITE);
    CloseHandle(m_hWorker);
    m_hWorker = NULL;
}

int CNExitInstallWizard::iExecuteFunction(const char *szFunction, const char *szParam, BaseControl *,
                                          int &iAction, char *)
{
    iAction = ACTION_FAILED;
    if (!szFunction || !*szFunction)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNExitInstallWizard::iExecuteFunction -> !szCommand || !*szCommand -> return PRECONDITIONS_NOT_VALID");
    if (!szParam)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNExitInstallWizard::iExecuteFunction -> !szParam -> return PRECONDITIONS_NOT_VALID");

    if (!_stricmp(szFunction, "b_exit_OnClick"))
    {
        m_bExitConfirmed = 1;
        iAction = ACTION_EXIT;
        return EVERYTHING_IS_OK;
    }
    if (!_stricmp(szFunction, "ExpandStream"))
    {
        if (iExpandStream() != EVERYTHING_IS_OK)
            return LogReturn(FUNCTION_ERROR,
                "ERROR: CNExitInstallWizard::iExecuteFunction -> iExpandStream -> return FUNCTION_ERROR");
        iAction = ACTION_NONE;
        return EVERYTHING_IS_OK;
    }
    return FUNCTION_ERROR;
}

bool CNExitInstallWizard::bKnowsCommand(const char *szName) const
{
    return !_stricmp(szName, "b_exit_OnClick") || !_stricmp(szName, "ExpandStream");
}

int CNExitInstallWizard::iExpandStream()
{
    if (m_pExpansionJob && !m_hWorker && (m_hWorker = s_pfnStartWorker(ExpansionWorker, this)) != NULL)
        return EVERYTHING_IS_OK;
    // Without a worker nothing would ever end the bootstrap dialog, and a
    // failed after-drawing block alone does not close it: the expansion
    // counts as failed and the dialog ends at once.
    m_bExpansionFailed = 1;
    QuitWizard();
    return FUNCTION_ERROR;
}

DWORD WINAPI CNExitInstallWizard::ExpansionWorker(void *pParam)
{
    CNExitInstallWizard *pWizard = static_cast<CNExitInstallWizard *>(pParam);
    pWizard->m_bExpansionFailed = iExpandPayload(*pWizard->m_pExpansionJob) == EVERYTHING_IS_OK ? 0 : 1;
    pWizard->QuitWizard();
    return 0;
}

bool CNExitInstallWizard::s_bAsking = false;

bool CNExitInstallWizard::bConfirmExit(HWND hOwnerFrame)
{
    // The owner frame still gets its messages while the question is open: a
    // second close request meanwhile is refused instead of asking again
    // inside the first question's loop.
    if (s_bAsking)
        return false;
    s_bAsking = true;
    bool bConfirmed = bAskExit(hOwnerFrame);
    s_bAsking = false;
    return bConfirmed;
}

bool CNExitInstallWizard::bAskExit(HWND hOwnerFrame)
{
    CNExitInstallWizard wizard;
    // The built-in script always loads; should it not, the user's close
    // request goes ahead rather than leaving a wizard that cannot be closed.
    if (wizard.iExecuteWizard(g_szExitSetupScript, IDI_SETUP, hOwnerFrame) != EVERYTHING_IS_OK)
        return LogReturn(true, "ERROR: CNExitInstallWizard::bConfirmExit -> iExecuteWizard -> return TRUE");
    wizard.MessageLoop();
    return wizard.m_bExitConfirmed != 0;
}
