// The "Exit Setup" question over a wizard whose close requests ask it, as the
// install wizard's do: Resume, Escape and Exit Setup, by real mouse clicks on
// the buttons and by the frame's commands.
#include "app/CNExitInstallWizard.h"
#include "base/ResultCodes.h"
#include "tests/support/TempDir.h"
#include "tests/support/Watchdog.h"
#include "tests/wizard/WizardDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

namespace
{
// Closes before the last dialog only when the user confirms; ID_EXIT closes
// at once.
class ConfirmingWizard : public CQuelmWizard
{
public:
    int iOnExit() override
    {
        m_bCloseAtOnce = true;
        int iResult = CQuelmWizard::iOnExit();
        m_bCloseAtOnce = false;
        return iResult;
    }
    int OnClose() override
    {
        ++m_iCloseRequests;
        if (!m_bCloseAtOnce && m_iCurrentDialog < m_arDialogs.GetSize() &&
            !CNExitInstallWizard::bConfirmExit(m_hWnd))
            return 0;
        return CQuelmWizard::OnClose();
    }

    bool m_bCloseAtOnce = false;
    int m_iCloseRequests = 0;
};

const char *const EXIT_CAPTION = " Exit Setup";

BOOL CALLBACK CollectExitFrame(HWND hWnd, LPARAM lParam)
{
    char szText[64] = "";
    GetWindowTextA(hWnd, szText, sizeof(szText));
    if (IsWindowVisible(hWnd) && std::string(szText) == EXIT_CAPTION)
        reinterpret_cast<std::vector<HWND> *>(lParam)->push_back(hWnd);
    return TRUE;
}

// The visible " Exit Setup" frames of this thread.
std::vector<HWND> ExitFrames()
{
    std::vector<HWND> frames;
    EnumThreadWindows(GetCurrentThreadId(), CollectExitFrame, reinterpret_cast<LPARAM>(&frames));
    return frames;
}

// The absolute coordinate of real input for a pixel: input counts in
// 65536ths of the screen, and the pixel is the whole part of the product.
LONG AbsoluteInput(LONG lPixel, int iScreenPixels)
{
    return (lPixel * 65536 + iScreenPixels - 1) / iScreenPixels;
}

// A real left click in the middle of the window. The press and the release
// carry the point themselves: on Wine's virtual desktop a late report of the
// pointer's previous place can move the cursor back between a move and a
// press. Returns once the release has reached this thread's queue: real
// input can take longer than a driver tick to arrive, and the loop handles
// queued input before the next tick.
void Click(HWND hWnd)
{
    RECT rc = {};
    ASSERT_TRUE(GetWindowRect(hWnd, &rc));
    SetForegroundWindow(GetAncestor(hWnd, GA_ROOT));
    INPUT aInput[2] = {};
    for (INPUT &input : aInput)
    {
        input.type = INPUT_MOUSE;
        input.mi.dx = AbsoluteInput((rc.left + rc.right) / 2, GetSystemMetrics(SM_CXSCREEN));
        input.mi.dy = AbsoluteInput((rc.top + rc.bottom) / 2, GetSystemMetrics(SM_CYSCREEN));
    }
    aInput[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
    aInput[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
    EXPECT_EQ(2u, SendInput(2, aInput, sizeof(INPUT)));
    MSG msg;
    for (DWORD dwStart = GetTickCount();
         !PeekMessageA(&msg, NULL, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE) && GetTickCount() - dwStart < 5000;)
        MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_MOUSEBUTTON);
}

class ExitConfirmationTest : public testing::Test
{
protected:
    ExitConfirmationTest() : m_dir(true), m_allow({EXIT_CAPTION})
    {
        m_dir.Write("execution.log", "");
        m_dialogs.resize(2);
        m_dialogs[0].name = "one";
        m_dialogs[0].body =
            "  EDIT_FIELD 'user_name' \"\" 10 10 150 22\n"
            "  BUTTON 'b_cancel' \"Cancel\" ID_CANCEL 200 200 80 24\n";
        m_dialogs[1].name = "last";
    }

    // Steps: ask with Cancel, and wait for the question.
    std::vector<WizardDriver::Step> Ask()
    {
        return {[this] { WizardDriver::Post(m_wizard, ID_CANCEL); },
                WizardDriver::Until([] { return ExitFrames().size() == 1; })};
    }
    // The question's frame is gone and its message loop has ended, so the
    // next close request asks again.
    static WizardDriver::Step QuestionGone()
    {
        return WizardDriver::Until([] { return ExitFrames().empty() && !CNExitInstallWizard::bQuestionOpen(); });
    }
    static HWND Button(const char *szCaption)
    {
        std::vector<HWND> frames = ExitFrames();
        return frames.empty() ? NULL : FindWindowExA(frames[0], NULL, "BUTTON", szCaption);
    }

    TempDir m_dir;
    watchdog::AllowWindows m_allow;
    std::vector<TestDialog> m_dialogs;
    ConfirmingWizard m_wizard;
};

TEST_F(ExitConfirmationTest, ResumeAndEscapeKeepTheDialogAndEnterConfirms)
{
    CQuelmWizard &w = m_wizard;
    std::vector<WizardDriver::Step> steps = {
        [&] { SetWindowTextA(WizardDriver::Window(w, "user_name"), "Grace"); },
    };
    for (WizardDriver::Step step : Ask())
        steps.push_back(step);
    steps.push_back([&] {
        std::vector<HWND> frames = ExitFrames();
        ASSERT_EQ(1u, frames.size());
        EXPECT_EQ(w.m_hWnd, GetWindow(frames[0], GW_OWNER));
        // A second close request while the question is open asks nothing.
        WizardDriver::Post(w, ID_CANCEL);
    });
    steps.push_back([&] {
        EXPECT_EQ(1u, ExitFrames().size());
        Click(Button("Resume"));
    });
    steps.push_back(QuestionGone());
    steps.push_back([&] {
        EXPECT_NE(nullptr, w.m_hWnd);
        EXPECT_EQ(1, w.m_iCurrentDialog);
        EXPECT_EQ("Grace", WizardDriver::Text(WizardDriver::Window(w, "user_name")));
    });
    // Escape is Resume.
    for (WizardDriver::Step step : Ask())
        steps.push_back(step);
    steps.push_back([&] { PostMessageA(ExitFrames()[0], WM_COMMAND, IDCANCEL, 0); });
    steps.push_back(QuestionGone());
    steps.push_back([&] {
        EXPECT_NE(nullptr, w.m_hWnd);
        EXPECT_EQ("Grace", WizardDriver::Text(WizardDriver::Window(w, "user_name")));
    });
    // Enter presses the DEFAULT "Exit Setup" button; the wizard closes.
    for (WizardDriver::Step step : Ask())
        steps.push_back(step);
    steps.push_back([&] { PostMessageA(ExitFrames()[0], WM_COMMAND, IDOK, 0); });
    WizardDriver::Run(w, Script(m_dialogs), steps);
    EXPECT_TRUE(ExitFrames().empty());
    EXPECT_EQ(4, m_wizard.m_iCloseRequests);
}

TEST_F(ExitConfirmationTest, ClickingExitSetupEndsTheOwnersLoop)
{
    CQuelmWizard &w = m_wizard;
    std::vector<WizardDriver::Step> steps = Ask();
    steps.push_back([&] { Click(Button("Exit Setup")); });
    WizardDriver::Run(w, Script(m_dialogs), steps);
    EXPECT_TRUE(ExitFrames().empty());
    EXPECT_EQ(1, m_wizard.m_iCloseRequests);
}

TEST_F(ExitConfirmationTest, TheLastDialogClosesWithoutAsking)
{
    CQuelmWizard &w = m_wizard;
    WizardDriver::Run(w, Script(m_dialogs), {
        [&] { WizardDriver::Post(w, ID_NEXT); },
        WizardDriver::Until([&] { return w.m_iCurrentDialog == 2; }),
        [&] { PostMessageA(w.m_hWnd, WM_CLOSE, 0, 0); },
    });
    EXPECT_EQ(1, m_wizard.m_iCloseRequests);
}
}
