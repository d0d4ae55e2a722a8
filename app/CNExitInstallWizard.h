// The smallest wizard of the program: a two-command set that runs the
// bootstrap dialog (which expands the payload) and the "Exit Setup"
// confirmation.
#pragma once

#include "app/PayloadExpansion.h"
#include "wizard/CQuelmWizard.h"

class CNExitInstallWizard : public CQuelmWizard
{
public:
    CNExitInstallWizard();
    ~CNExitInstallWizard() override;

    // b_exit_OnClick confirms the exit; ExpandStream starts the expansion
    // worker; anything else fails.
    int iExecuteFunction(const char *szFunction, const char *szParam, BaseControl *pControl,
                         int &iAction, char *szResult) override;
    // The two names of that set, for a script check.
    bool bKnowsCommand(const char *szName) const override;

    // The expansion the bootstrap dialog runs; filled before the wizard starts.
    void SetExpansionJob(const PayloadJob *pJob) { m_pExpansionJob = pJob; }
    // Starts the worker that expands the payload and then ends the wizard.
    int iExpandStream();

    // Runs the "Exit Setup" confirmation over the owner frame, in a nested
    // message loop; true when the user confirmed leaving. A close request
    // that arrives while the question is open is refused (false).
    static bool bConfirmExit(HWND hOwnerFrame);
    // Whether a confirmation's message loop is running: close requests are
    // refused until it has ended, also for the moment after its frame is gone.
    static bool bQuestionOpen() { return s_bAsking; }

    // Waits until a started expansion worker has finished with the job. The
    // bootstrap dialog can be closed by the user while the worker runs, and
    // the job's streams must outlive the worker.
    void WaitForExpansion();

    // Starts a worker thread and returns its handle, or NULL; tests replace it.
    typedef HANDLE (*PFN_START_WORKER)(DWORD(WINAPI *pfnWorker)(void *), void *pParam);
    static PFN_START_WORKER s_pfnStartWorker;

    int m_bExitConfirmed = 0;    // set by the "Exit Setup" button
    int m_bExpansionFailed = 0;  // the expansion worker's result: 1 on failure

private:
    static DWORD WINAPI ExpansionWorker(void *pParam);
    // One confirmation: the exit wizard's frame over the owner and its loop.
    static bool bAskExit(HWND hOwnerFrame);
    static bool s_bAsking;

    const PayloadJob *m_pExpansionJob = NULL;
    HANDLE m_hWorker = NULL;
};
