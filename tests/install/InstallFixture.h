// The install wizard in a real frame window, driven by a timer on its own
// thread (WizardDriver), with the start-up's services replaced: the "Exit
// Setup" question counts its calls and answers as told, the expanded payload
// is a file of the test's, and the free space of every drive is the test's.
#pragma once

#include "install/CNInstallWizard.h"
#include "install/IExitConfirmation.h"
#include "install/IExpandedPayload.h"
#include "install/InstallEffects.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"
#include "tests/support/Watchdog.h"
#include "tests/wizard/WizardDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

class FakeStartUp final : public IExitConfirmation, public IExpandedPayload
{
public:
    bool bConfirmExit(HWND) override
    {
        ++m_iAsked;
        return m_bConfirm;
    }
    const char *GetExpandedFilePath() const override { return m_payload.c_str(); }

    std::string m_payload;
    int m_iAsked = 0;
    bool m_bConfirm = false;
};

// The captions the install script's dialogs start with, and the frame's
// title before its first dialog.
inline std::vector<std::string> InstallCaptions()
{
    return {" Lumvane Setup", " Choose Destination", " Select Program", " Decompressing", " Lumvane Installation",
            " Information", "default"};
}

class InstallTest : public testing::Test
{
protected:
    InstallTest() : m_dir(true), m_allow(InstallCaptions()), m_wizard(m_startUp, m_startUp)
    {
        m_dir.Write("execution.log", "");
        s_qwFree = 1ull << 40;
        m_pfnPreviousFree = SetFreeDiskSpace(FakeFreeSpace);
        CNInstallWizard::s_dwRegOptsWaitMs = 0;
    }
    ~InstallTest() override { SetFreeDiskSpace(m_pfnPreviousFree); }

    // Runs the built-in script for the container, as the start-up does.
    void RunInstall(const std::string &container, const std::vector<WizardDriver::Step> &steps)
    {
        ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iExecuteInstallWizard(container.c_str()));
        Drive(steps);
    }
    // Runs a script of the test's with the install command set.
    void RunScript(const std::string &script, const std::vector<WizardDriver::Step> &steps)
    {
        ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iLoadMainList(script.c_str()));
        Drive(steps);
    }

    std::string Variable(const char *szName) { return WizardDriver::Variable(m_wizard, szName); }
    std::string FrameTitle() { return WizardDriver::Text(m_wizard.m_hWnd); }
    // A step that waits for the dialog of that number.
    WizardDriver::Step UntilDialog(int iDialog)
    {
        return WizardDriver::Until([this, iDialog] { return m_wizard.m_hWnd && m_wizard.m_iCurrentDialog == iDialog; });
    }
    // A click on the button, as the user's.
    void Click(const char *szButton)
    {
        HWND hButton = WizardDriver::Window(m_wizard, szButton);
        ASSERT_NE(nullptr, hButton) << szButton;
        SendMessageA(hButton, BM_CLICK, 0, 0);
    }

    static bool FakeFreeSpace(const char *, uint64_t &qwFree)
    {
        qwFree = s_qwFree;
        return true;
    }
    static inline uint64_t s_qwFree = 0;

    TempDir m_dir;
    watchdog::AllowWindows m_allow;
    FakeStartUp m_startUp;
    CNInstallWizard m_wizard;

private:
    void Drive(const std::vector<WizardDriver::Step> &steps)
    {
        WizardDriver::Drive(m_wizard, steps, [this] { return m_wizard.iRunInstallWizard(GetModuleHandleA(NULL), 0); });
    }

    PFN_FREE_DISK_SPACE m_pfnPreviousFree;
};
