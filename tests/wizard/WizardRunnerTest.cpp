// wizard.exe, the script runner, started as a user starts it on the sample.
#include "base/ResultCodes.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include <windows.h>

namespace
{
std::string WizardExe()
{
    return "\"" + child::BuildPath("app/wizard.exe") + "\"";
}

// The frame of the wizard another process of this test shows.
struct FrameSearch
{
    HWND hFrame = NULL;
};

BOOL CALLBACK FindFrame(HWND hWnd, LPARAM lParam)
{
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hWnd, &dwProcess);
    char szClass[64] = "";
    GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (dwProcess != GetCurrentProcessId() && IsWindowVisible(hWnd) && !strncmp(szClass, "WindowWizardClass", 17))
    {
        reinterpret_cast<FrameSearch *>(lParam)->hFrame = hWnd;
        return FALSE;
    }
    return TRUE;
}

std::string Text(HWND hWnd)
{
    char szText[256] = "";
    GetWindowTextA(hWnd, szText, sizeof(szText));
    return szText;
}

TEST(WizardRunnerTest, RunsTheSampleUntilItsFrameIsTold)
{
    TempDir dir;
    std::atomic<bool> bDone{false};
    child::Result result;
    std::thread runner([&] {
        result = child::Run(WizardExe() + " \"" QUELM_SAMPLES_DIR "/demo.wiz\"", dir.Path(), 40000);
        bDone = true;
    });
    FrameSearch search;
    for (int i = 0; i < 3000 && !bDone && !search.hFrame; ++i)
    {
        Sleep(10);
        EnumWindows(FindFrame, reinterpret_cast<LPARAM>(&search));
    }
    ASSERT_TRUE(search.hFrame != NULL || bDone);
    std::string caption = search.hFrame ? Text(search.hFrame) : "";
    // Next, then the second dialog's caption.
    if (search.hFrame)
    {
        PostMessageA(search.hFrame, WM_COMMAND, 101, 0);
        for (int i = 0; i < 500 && Text(search.hFrame) == caption; ++i)
            Sleep(10);
    }
    std::string second = search.hFrame ? Text(search.hFrame) : "";
    if (search.hFrame)
        PostMessageA(search.hFrame, WM_COMMAND, 104, 0);
    runner.join();
    ASSERT_NE(nullptr, search.hFrame) << result.output;
    EXPECT_EQ("Lumvane Setup", caption);
    EXPECT_EQ("Lumvane Setup - Your details", second);
    EXPECT_FALSE(result.bTimedOut);
    EXPECT_EQ(0u, result.dwExitCode);
    EXPECT_TRUE(result.boxes.empty());
}

// The visible window of another process with this caption.
struct CaptionSearch
{
    const char *szCaption;
    HWND hWnd = NULL;
};

BOOL CALLBACK FindCaption(HWND hWnd, LPARAM lParam)
{
    CaptionSearch *pSearch = reinterpret_cast<CaptionSearch *>(lParam);
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hWnd, &dwProcess);
    if (dwProcess != GetCurrentProcessId() && IsWindowVisible(hWnd) && Text(hWnd) == pSearch->szCaption)
    {
        pSearch->hWnd = hWnd;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForCaption(const char *szCaption, const std::atomic<bool> &bDone, int iTries = 3000)
{
    CaptionSearch search = {szCaption};
    for (int i = 0; i < iTries && !bDone && !search.hWnd; ++i)
    {
        Sleep(10);
        EnumWindows(FindCaption, reinterpret_cast<LPARAM>(&search));
    }
    return search.hWnd;
}

// Cancel asks " Exit Setup": Resume keeps the wizard, Exit Setup ends it.
// The About button's message box and the link run on the way.
TEST(WizardRunnerTest, CancelAsksBeforeTheWizardCloses)
{
    TempDir dir;
    std::atomic<bool> bDone{false};
    child::Result result;
    std::thread runner([&] {
        result = child::Run(WizardExe() + " \"" QUELM_SAMPLES_DIR "/demo.wiz\"", dir.Path(), 40000);
        bDone = true;
    });
    HWND hFrame = WaitForCaption("Lumvane Setup", bDone);
    HWND hResume = NULL;
    bool bResumed = false;
    HWND hExit = NULL;
    if (hFrame)
    {
        PostMessageA(FindWindowExA(hFrame, NULL, "BUTTON", "&About"), BM_CLICK, 0, 0);
        PostMessageA(FindWindowExA(hFrame, NULL, "BUTTON", "Cancel"), BM_CLICK, 0, 0);
        HWND hQuestion = WaitForCaption(" Exit Setup", bDone);
        hResume = hQuestion ? FindWindowExA(hQuestion, NULL, "BUTTON", "Resume") : NULL;
        if (hResume)
            PostMessageA(hResume, BM_CLICK, 0, 0);
        for (int i = 0; i < 500 && hQuestion && IsWindow(hQuestion); ++i)
            Sleep(10);
        bResumed = IsWindow(hFrame) && !IsWindow(hQuestion);
        // The first question's loop ends a moment after its window is gone;
        // until then a close request is refused.
        hQuestion = NULL;
        for (int i = 0; i < 10 && !hQuestion; ++i)
        {
            PostMessageA(FindWindowExA(hFrame, NULL, "BUTTON", "Cancel"), BM_CLICK, 0, 0);
            hQuestion = WaitForCaption(" Exit Setup", bDone, 300);
        }
        hExit = hQuestion ? FindWindowExA(hQuestion, NULL, "BUTTON", "Exit Setup") : NULL;
        if (hExit)
            PostMessageA(hExit, BM_CLICK, 0, 0);
        else
            PostMessageA(hFrame, WM_COMMAND, 104, 0);
    }
    runner.join();
    ASSERT_NE(nullptr, hFrame) << result.output;
    EXPECT_NE(nullptr, hResume);
    EXPECT_TRUE(bResumed);
    EXPECT_NE(nullptr, hExit);
    EXPECT_FALSE(result.bTimedOut);
    EXPECT_EQ(0u, result.dwExitCode);
    ASSERT_EQ(1u, result.boxes.size());
    EXPECT_EQ("About Lumvane Setup", result.boxes[0].caption);
    EXPECT_EQ("This preview runs the wizard script and installs nothing.", result.boxes[0].text);
}

TEST(WizardRunnerTest, ScriptThatDoesNotOpenEndsWithItsCode)
{
    TempDir dir;
    child::Result result = child::Run(WizardExe() + " missing.wiz", dir.Path());
    EXPECT_FALSE(result.bTimedOut);
    EXPECT_EQ(static_cast<DWORD>(FUNCTION_ERROR), result.dwExitCode);
    ASSERT_EQ(1u, result.boxes.size());
    EXPECT_EQ("Error - could not open file! (missing.wiz)", result.boxes[0].text);

    result = child::Run(WizardExe(), dir.Path());
    EXPECT_EQ(static_cast<DWORD>(PRECONDITIONS_NOT_VALID), result.dwExitCode);
    EXPECT_TRUE(result.boxes.empty());
}
}
