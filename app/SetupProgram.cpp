#include "app/SetupProgram.h"

#include "app/CNExitInstallWizard.h"
#include "app/CNSfxTempFile.h"
#include "app/CommandLine.h"
#include "app/res/resource.h"
#include "base/CNString.h"
#include "base/Log.h"
#include "base/MessageBoxRoute.h"
#include "base/ScopeHolders.h"
#include "controls/BaseControl.h"
#include "controls/CNMessageBox.h"
#include "install/CNInstallWizard.h"
#include "install/IExitConfirmation.h"
#include "install/IExpandedPayload.h"

HINSTANCE g_hInstance = NULL;
CNSfxTempFile *g_pSfxTempFile = NULL;

namespace
{
// Proves that the container exists and is readable; it is opened again by
// the expansion.
bool bContainerOpens(const char *szPath)
{
    CNScopedHandle file(CreateFileA(szPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, NULL));
    return file.Ok();
}

int iReportUnopenedContainer(const char *szCommandLine, const CNString &csArgument)
{
    CNString csText;
    csText.Printf("iSetupMain", "csText", "Failed to Open the SFX!?\n%s\n%s", szCommandLine,
                  csArgument.Ptr());
    CNMessageBox().Create(NULL, csText.Ptr(), NULL, MB_ICONERROR);
    // The log keeps the message, the command line and the argument on one line.
    csText.SubstituteAll("iSetupMain", "csText", "\n", " -> ");
    iLogMessage("ERROR: %s", csText.Ptr());
    return SETUP_CONTAINER_NOT_OPENED;
}

// What the install wizard reaches of the start-up: the "Exit Setup" question
// and the holder of the expanded payload while one exists.
class StartUpServices final : public IExitConfirmation, public IExpandedPayload
{
public:
    bool bConfirmExit(HWND hFrame) override { return CNExitInstallWizard::bConfirmExit(hFrame); }
    const char *GetExpandedFilePath() const override
    {
        return g_pSfxTempFile ? g_pSfxTempFile->GetExpandedFilePath() : "";
    }
};
}

int iSetupMain(HINSTANCE hInstance, const char *szCommandLine)
{
    g_hInstance = hInstance;
    // The boxes of the portable code behave like all others from the start.
    SetMessageBoxPresenter(CNMessageBox::Present);
    CNString csArgument = GetContainerArgument(szCommandLine);
    if (!bContainerOpens(csArgument.Ptr()))
        return iReportUnopenedContainer(szCommandLine, csArgument);
    BaseControl::InitScale();

    StartUpServices services;
    CNInstallWizard wizard(services, services);
    wizard.m_csContainerPath = csArgument;
    {
        CNSfxTempFile sfxTempFile;
        g_pSfxTempFile = &sfxTempFile;
        // A script that does not load has been logged; the start-up goes on.
        wizard.iExecuteInstallWizard(csArgument.Ptr());
        // The result of the expansion is not examined here: the installation's
        // own commands report a missing or damaged archive.
        sfxTempFile.Expand(csArgument.Ptr());
        wizard.iRunInstallWizard(hInstance, IDI_SETUP);
        // The holder waits for the expanded file to be let go of, then
        // deletes it; the wizard goes after it.
        g_pSfxTempFile = NULL;
    }
    return 0;
}
