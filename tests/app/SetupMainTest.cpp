/*
 * Calls iSetupMain inside the test process with made-up command lines and checks its exit code,
 * the message boxes and the execution log. When the container opens, the call stays in the install
 * wizard until a timer callback notes the frame's title and posts the exit command; when it cannot
 * be opened, the call shows one box, logs one line and returns -200. Each run writes an empty
 * execution.log first, because no log appears unless the file is already there.
 */
#include "app/SetupProgram.h"
#include "install/CNInstallWizard.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
std::string g_installTitle;

// Leaves the install wizard as soon as its frame shows its first dialog,
// noting the title it shows.
VOID CALLBACK LeaveInstallWizard(HWND, UINT, UINT_PTR, DWORD)
{
    if (!g_hInstallFrame || !IsWindowVisible(g_hInstallFrame))
        return;
    char szTitle[256] = "";
    GetWindowTextA(g_hInstallFrame, szTitle, sizeof(szTitle));
    g_installTitle = szTitle;
    // Posted, not sent, so the wizard leaves from its own message loop and not from inside this
    // callback.
    PostMessageA(g_hInstallFrame, WM_COMMAND, ID_EXIT, 0);
}

TEST(SetupMainTest, ExistingContainerPassesTheOpenCheck)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    dir.Write("Product Setup.exe", "container");
    std::string commandLine = "\"C:\\a b\\setup.exe\" \"" + (dir / "Product Setup.exe") + "\"";
    // A file without a payload still starts the install wizard.
    watchdog::AllowWindows allow({" Lumvane Setup", "default"});
    g_installTitle.clear();
    // With no window, the timer is served by the message loop inside iSetupMain on this thread,
    // and the returned id is what KillTimer needs.
    UINT_PTR uTimer = SetTimer(NULL, 0, 20, LeaveInstallWizard);
    EXPECT_EQ(0, iSetupMain(GetModuleHandle(NULL), commandLine.c_str()));
    KillTimer(NULL, uTimer);
    EXPECT_EQ(0u, g_installTitle.find(" Lumvane Setup - Version ")) << g_installTitle;
    EXPECT_EQ(nullptr, g_hInstallFrame);
    EXPECT_TRUE(boxanswers::Shown().empty());
    EXPECT_EQ("", ReadExecutionLog());
}

TEST(SetupMainTest, UnopenableContainerShowsTheBoxAndLogsOneLine)
{
    struct Case
    {
        std::string commandLine;
        std::string argument;
    };
    const Case cases[] = {
        {"\"C:\\a b\\setup.exe\" \"C:\\no such\\file.bin\"", "C:\\no such\\file.bin"},
        {"\"C:\\a b\\setup.exe\"", ""},
        {"setup.exe   ", ""},
    };
    for (const Case &c : cases)
    {
        TempDir dir(true);
        dir.Write("execution.log", "");
        boxanswers::Clear();
        EXPECT_EQ(-200, iSetupMain(GetModuleHandle(NULL), c.commandLine.c_str()));

        std::vector<boxanswers::Box> boxes = boxanswers::Shown();
        ASSERT_EQ(1u, boxes.size()) << c.commandLine;
        EXPECT_EQ("Failed to Open the SFX!?\n" + c.commandLine + "\n" + c.argument, boxes[0].text);
        EXPECT_EQ("(null)", boxes[0].caption);  // the system's default caption
        EXPECT_EQ(static_cast<unsigned>(MB_ICONERROR), boxes[0].uType);

        std::string log = ReadExecutionLog();
        std::string expected = "ERROR: Failed to Open the SFX!? -> " + c.commandLine + " -> " + c.argument;
        // Only the end of the log is compared, which leaves the bracketed prefix open; the size
        // check keeps the subtraction from wrapping below zero.
        ASSERT_GE(log.size(), expected.size());
        EXPECT_EQ(expected, log.substr(log.size() - expected.size())) << log;
        EXPECT_EQ(1u, std::count(log.begin(), log.end(), '['));
    }
}
}
