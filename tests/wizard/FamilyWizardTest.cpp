// The remaining controls in a running wizard: an up-down whose value survives
// Next and Back, a trackbar dragged with the mouse, the focus events of a
// rich edit, and a global rich edit that keeps its text from dialog to
// dialog.
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "tests/support/TempDir.h"
#include "tests/wizard/ScriptedWizard.h"
#include "tests/wizard/WizardDriver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Keeps the wizard as a member, so its recorded calls can be read both from the steps of a run and
// after it.
class FamilyWizardTest : public testing::Test
{
protected:
    FamilyWizardTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    // Searches the calls recorded so far for one with both this name and this parameter. It does
    // not consume the call, so it can be polled as a waiting condition.
    bool bCalled(const std::string &name, const std::string &param) const
    {
        for (const RecordedCall &call : m_wizard.m_calls)
            if (call.name == name && call.param == param)
                return true;
        return false;
    }

    TempDir m_dir;
    ScriptedWizard m_wizard;
};

// Press and release go into one SendInput call, so no other input can come between them. The key
// goes to whichever window has the keyboard focus, which the caller must set first.
void SendKey(WORD wVk)
{
    INPUT aInput[2] = {};
    aInput[0].type = aInput[1].type = INPUT_KEYBOARD;
    aInput[0].ki.wVk = aInput[1].ki.wVk = wVk;
    aInput[1].ki.dwFlags = KEYEVENTF_KEYUP;
    EXPECT_EQ(2u, SendInput(2, aInput, sizeof(INPUT)));
}

// Real mouse input at a point of the window's client area: a move there,
// with the button flags given.
void MouseAt(HWND hWnd, int x, int y, DWORD dwButton)
{
    POINT pt = {x, y};
    ClientToScreen(hWnd, &pt);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    // Absolute mouse input divides the primary screen into 65536 steps. Rounding up keeps the
    // pointer on the wanted pixel: for x = 100 on a width of 1920 the result is 3414, which scales
    // back to 100.02, while rounding down gives 3413 and 99.99, one pixel too far left.
    input.mi.dx = (pt.x * 65536 + cx - 1) / cx;
    input.mi.dy = (pt.y * 65536 + cy - 1) / cy;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | dwButton;
    EXPECT_EQ(1u, SendInput(1, &input, sizeof(input)));
}

// The up-down starts at 5 within 0 to 10 and shows its number in the edit field count. One key
// press makes it 6, and this must survive the change to dialog two and back, when the windows are
// looked up again.
TEST_F(FamilyWizardTest, UpDownValueSurvivesNextAndBack)
{
    std::vector<TestDialog> dialogs(2);
    dialogs[0].name = "one";
    dialogs[0].body = "  EDIT_FIELD 'count' \"\" 10 10 60 22\n"
                      "  UP_DOWN 'spin' \"count\" (0,10,5) 70 10 16 22\n";
    dialogs[1].name = "two";
    dialogs[1].body = "  TEXT_FIELD 't' \"Second\" 10 10 100 20\n";
    CQuelmWizard &w = m_wizard;
    WizardDriver::Run(w, Script(dialogs), {
        [&] {
            HWND hCount = WizardDriver::Window(w, "count");
            EXPECT_EQ("5", WizardDriver::Text(hCount));
            // Real keyboard input goes to the foreground window, so the wizard must be in front
            // before the field gets the focus. The input arrives later, hence the wait for 6 in
            // the next step.
            SetForegroundWindow(w.m_hWnd);
            SetFocus(hCount);
            SendKey(VK_UP);
        },
        WizardDriver::Until([&] { return WizardDriver::Text(WizardDriver::Window(w, "count")) == "6"; }),
        [&] { WizardDriver::Post(w, ID_NEXT); },
        WizardDriver::Until([&] { return w.m_iCurrentDialog == 2; }),
        [&] {
            EXPECT_EQ("6", WizardDriver::Variable(w, "count"));
            WizardDriver::Post(w, ID_BACK);
        },
        WizardDriver::Until([&] { return w.m_iCurrentDialog == 1; }),
        [&] {
            EXPECT_EQ("6", WizardDriver::Text(WizardDriver::Window(w, "count")));
            HWND hSpin = WizardDriver::Window(w, "spin");
            // Asks the control itself too, since restoring just the text would leave its position
            // at the initial 5.
            EXPECT_EQ(6, SendMessageA(hSpin, UDM_GETPOS32, 0, 0));
        },
    });
}

// Splits the drag into steps and waits for the effect of the input in between: the capture after
// the press, a changed position after the move, and the event after the release. Without the waits
// a move could arrive before the trackbar has begun to drag.
TEST_F(FamilyWizardTest, DraggingTheTrackbarThumbRaisesOnChange)
{
    TestDialog dialog;
    dialog.name = "one";
    dialog.body = "  TRACKBAR 'tb' \"0 100\" 20 20 300 40 ACTION (moved)\n";
    CQuelmWizard &w = m_wizard;
    // Shared by several steps through the captured references, so both variables must outlive the
    // run.
    HWND hBar = NULL;
    RECT rcThumb = {};
    WizardDriver::Run(w, Script({dialog}), {
        [&] {
            hBar = WizardDriver::Window(w, "tb");
            SetForegroundWindow(w.m_hWnd);
            // The rectangle is read once, before the drag. Later steps reuse its vertical middle,
            // as a horizontal drag changes x alone.
            SendMessageA(hBar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rcThumb));
            int y = (rcThumb.top + rcThumb.bottom) / 2;
            MouseAt(hBar, (rcThumb.left + rcThumb.right) / 2, y, 0);
        },
        [&] { MouseAt(hBar, (rcThumb.left + rcThumb.right) / 2, (rcThumb.top + rcThumb.bottom) / 2, MOUSEEVENTF_LEFTDOWN); },
        WizardDriver::Until([&] { return GetCapture() == hBar; }),
        [&] { MouseAt(hBar, 150, (rcThumb.top + rcThumb.bottom) / 2, 0); },
        WizardDriver::Until([&] { return SendMessageA(hBar, TBM_GETPOS, 0, 0) > 0; }),
        [&] { MouseAt(hBar, 150, (rcThumb.top + rcThumb.bottom) / 2, MOUSEEVENTF_LEFTUP); },
        WizardDriver::Until([&] { return bCalled("tb_OnChange", "moved"); }),
        [&] { EXPECT_GT(SendMessageA(hBar, TBM_GETPOS, 0, 0), 0); },
    });
}

TEST_F(FamilyWizardTest, RichEditRaisesItsFocusEvents)
{
    TestDialog dialog;
    dialog.name = "one";
    // The rich edit is listed second, so that its focus comes from the FOCUS option and not from
    // being the first control.
    dialog.body = "  EDIT_FIELD 'other' \"\" 10 100 100 22\n"
                  "  RICH_EDIT 'notes' \"Text\" 10 10 200 60 ,FOCUS ACTION (n)\n";
    CQuelmWizard &w = m_wizard;
    WizardDriver::Run(w, Script({dialog}), {
        [&] {
            // FOCUS gave the rich edit the focus when the dialog was shown.
            EXPECT_EQ(WizardDriver::Window(w, "notes"), GetFocus());
            EXPECT_TRUE(bCalled("notes_OnSetFocus", "n"));
            SetFocus(WizardDriver::Window(w, "other"));
        },
        WizardDriver::Until([&] { return bCalled("notes_OnKillFocus", "n"); }),
    });
}

// Both dialogs declare a control of the same Global_ name. Equal window handles show that the
// window itself is carried over instead of its text being copied to a new one.
TEST_F(FamilyWizardTest, GlobalRichEditKeepsItsTextAcrossDialogs)
{
    std::vector<TestDialog> dialogs(2);
    dialogs[0].name = "one";
    dialogs[0].body = "  RICH_EDIT 'Global_log' \"\" 10 10 200 60\n";
    dialogs[1].name = "two";
    dialogs[1].body = "  RICH_EDIT 'Global_log' \"\" 20 80 220 70\n";
    CQuelmWizard &w = m_wizard;
    HWND hFirst = NULL;
    WizardDriver::Run(w, Script(dialogs), {
        [&] {
            hFirst = WizardDriver::Window(w, "Global_log");
            SetWindowTextA(hFirst, "written in the first dialog");
            WizardDriver::Post(w, ID_NEXT);
        },
        WizardDriver::Until([&] { return w.m_iCurrentDialog == 2; }),
        [&] {
            HWND hSecond = WizardDriver::Window(w, "Global_log");
            EXPECT_EQ(hFirst, hSecond);
            EXPECT_EQ("written in the first dialog", WizardDriver::Text(hSecond));
            EXPECT_TRUE(IsWindowVisible(hSecond));
            EXPECT_EQ(w.m_hWnd, GetParent(hSecond));
            // Without REMEMBER the variable is never written.
            EXPECT_EQ("", WizardDriver::Variable(w, "Global_log"));
        },
    });
    // The window outlives its dialog but not the run, after which the handle must be invalid.
    EXPECT_FALSE(IsWindow(hFirst));
}
}
