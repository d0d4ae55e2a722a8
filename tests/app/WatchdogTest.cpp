// The watchdog of the test programs, seen from outside: this test program is
// started again on targets that misbehave on purpose.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace
{
// WS_VISIBLE makes the window appear as soon as it is created. The caller gets the handle, or NULL
// if creation fails, and has to destroy the window itself.
HWND ShowWindowCalled(const char *szCaption)
{
    return CreateWindowA("STATIC", szCaption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, NULL,
                         NULL, GetModuleHandle(NULL), NULL);
}

// Targets, run only when named with --gtest_also_run_disabled_tests.
TEST(WatchdogTarget, DISABLED_StrayWindow)
{
    ShowWindowCalled("Stray window");
    Sleep(10000);
}

TEST(WatchdogTarget, DISABLED_Overtime)
{
    watchdog::SetTestTimeout(200);
    // The sleep is far longer than the 200 ms limit, so a child that ends early was ended by the
    // watchdog.
    Sleep(10000);
}

child::Result RunTarget(const char *szTest)
{
    char szExe[MAX_PATH];
    GetModuleFileNameA(NULL, szExe, MAX_PATH);
    TempDir dir;
    // The quotes keep a program path with spaces in one piece. The filter names a single target,
    // so the child does not run the tests below and start children of its own.
    return child::Run(std::string("\"") + szExe + "\" --gtest_also_run_disabled_tests --gtest_filter=" + szTest,
                      dir.Path());
}

TEST(WatchdogTest, UndeclaredWindowFailsTheTestNamingItsCaption)
{
    child::Result r = RunTarget("WatchdogTarget.DISABLED_StrayWindow");
    ASSERT_FALSE(r.bTimedOut);
    EXPECT_EQ(3u, r.dwExitCode);
    EXPECT_NE(std::string::npos,
              r.output.find("watchdog: unexpected window \"Stray window\" (class Static) in test "
                            "WatchdogTarget.DISABLED_StrayWindow"))
        << r.output;
}

TEST(WatchdogTest, TestPastItsTimeLimitFails)
{
    child::Result r = RunTarget("WatchdogTarget.DISABLED_Overtime");
    ASSERT_FALSE(r.bTimedOut);
    EXPECT_EQ(3u, r.dwExitCode);
    EXPECT_NE(std::string::npos,
              r.output.find("watchdog: test WatchdogTarget.DISABLED_Overtime ran past its limit of 200 ms"))
        << r.output;
}

TEST(WatchdogTest, DeclaredWindowIsAllowed)
{
    // The declared text "Expected" is just the start of the caption "Expected window", and that is
    // enough.
    watchdog::AllowWindows allow({"Expected"});
    HWND hWnd = ShowWindowCalled("Expected window");
    ASSERT_NE(nullptr, hWnd);
    Sleep(200);
    DestroyWindow(hWnd);
}
}
