// Rebars, toolbars and pagers in a running wizard: the toolbar's images and
// button states, a real click and a hover on its buttons, the engine's
// commands on a button, the combo's variable, where a rebar docks, and the
// header a pager scrolls.
#include "base/ResultCodes.h"
#include "controls/CNToolbarItem.h"
#include "controls/DialogInfo.h"
#include "tests/support/TempDir.h"
#include "tests/wizard/ScriptedWizard.h"
#include "tests/wizard/WizardDriver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace
{
// Moves the real mouse to a point of the screen and, when asked, presses
// and releases the left button there.
void MouseAt(POINT pt, bool bClick)
{
    // The three events are a move, a press and a release, all carrying the same point, so the
    // press cannot land elsewhere. A hover sends only the first.
    INPUT inputs[3] = {};
    for (INPUT &input : inputs)
    {
        input.type = INPUT_MOUSE;
        // Absolute mouse coordinates run over 65536 steps per screen axis. Rounding up keeps the
        // cursor from landing one pixel short: on a screen 1920 wide, x = 100 gives 3414, which
        // maps back to 100, while 3413 would map back to 99.
        input.mi.dx = (pt.x * 65536 + GetSystemMetrics(SM_CXSCREEN) - 1) / GetSystemMetrics(SM_CXSCREEN);
        input.mi.dy = (pt.y * 65536 + GetSystemMetrics(SM_CYSCREEN) - 1) / GetSystemMetrics(SM_CYSCREEN);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    }
    inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    UINT uCount = bClick ? 3 : 1;
    // SendInput returns the number of events it inserted, so a smaller count means the input was
    // blocked. It only queues them, so callers must wait for the effect in a later step.
    EXPECT_EQ(uCount, SendInput(uCount, inputs, sizeof(INPUT)));
}

// The centre of button iIndex of the toolbar, on the screen.
POINT ButtonCentre(HWND hToolbar, int iIndex)
{
    // TB_GETITEMRECT takes a zero-based position in which separators count, not a command id, and
    // answers in the toolbar's client coordinates. MouseAt needs screen coordinates, hence the
    // conversion.
    RECT rc = {};
    SendMessageA(hToolbar, TB_GETITEMRECT, static_cast<WPARAM>(iIndex), reinterpret_cast<LPARAM>(&rc));
    POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ClientToScreen(hToolbar, &pt);
    return pt;
}

// A window's rectangle in the client coordinates of another.
RECT RectIn(HWND hWnd, HWND hParent)
{
    RECT rc;
    GetWindowRect(hWnd, &rc);
    // GetWindowRect answers in screen coordinates, which NULL stands for here; the rectangle is
    // converted as two points, its top left and bottom right corners.
    MapWindowPoints(NULL, hParent, reinterpret_cast<POINT *>(&rc), 2);
    return rc;
}

// Reads the text the tooltip window holds at this moment, cut at 255 characters; the buffer starts
// empty, so a failed read gives an empty string.
std::string TipText(HWND hTip)
{
    char szText[256] = "";
    SendMessageA(hTip, WM_GETTEXT, sizeof(szText), reinterpret_cast<LPARAM>(szText));
    return szText;
}

// The positions used in the test follow from this order: cut is 0, redo 1, the separator 2, the
// combo's slot 3 and print 4. Print starts disabled so that a later command can enable it.
const char *const TOOLBAR_BODY =
    "  REBAR 'bar' \"tools\"\n"
    "    TOOLBAR 'tb' \"Standard\"\n"
    "      STD_CUT 'cut' \"Cut\" TOOLTIP 'Cut the text' ACTION: CutIt (words)\n"
    "      STD_REDOW 'redo' \"Redo\" TOOLTIP 'Redo the step' ACTION: RedoIt\n"
    "      SEPARATOR\n"
    "      COMBO 'zoom' \"100%\" \"200%\" 0 0 80 20\n"
    "      STD_PRINT 'print' \"Print\" ,DISABLE ACTION: PrintIt\n"
    "    END_TOOLBAR\n"
    "  END_REBAR\n";

// Members are destroyed in reverse order, so the wizard goes before the directory does.
class BarsWizardTest : public testing::Test
{
protected:
    BarsWizardTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    // Looks through the calls recorded so far, which makes it usable both as a condition to wait
    // for and as a check after the run.
    bool bCalled(const std::string &name) const
    {
        for (const RecordedCall &call : m_wizard.m_calls)
            if (call.name == name)
                return true;
        return false;
    }

    int iRunCommand(const char *szName, const char *szParam)
    {
        // The action is an output the tests do not look at; only the function's result code is
        // returned.
        int iAction = ACTION_FAILED;
        return m_wizard.iExecuteFunction(szName, szParam, NULL, iAction, NULL);
    }

    HWND Window(const char *szName) { return WizardDriver::Window(m_wizard, szName); }

    // Gives 0 when the wizard has no control of that name. For a toolbar item the id doubles as
    // the command id of its button.
    UINT Id(const char *szName)
    {
        BaseControl *pControl = m_wizard.GetBaseControl(szName);
        return pControl ? pControl->m_uId : 0;
    }

    bool bButtonEnabled(const char *szName)
    {
        // This message takes the command id, unlike TB_GETITEMRECT, which takes a position. The
        // toolbar must be named 'tb' in the script.
        return SendMessageA(Window("tb"), TB_ISBUTTONENABLED, Id(szName), 0) != 0;
    }

    void Run(const std::vector<TestDialog> &dialogs, const std::vector<WizardDriver::Step> &steps)
    {
        // The toolbar's tooltip shows itself on a hover.
        WizardDriver::RunInForeground(m_wizard, Script(dialogs), steps, TOOLTIPS_CLASSA);
    }

    TempDir m_dir;
    ScriptedWizard m_wizard;
};
}

// The second dialog is there so that the wizard can leave the first, after which the combo's
// choice must be in its variable.
TEST_F(BarsWizardTest, ToolbarButtonsShowTheirImagesRunTheirCommandsAndTellTheirTips)
{
    m_wizard.Answer("CutIt", ACTION_NONE);
    std::vector<TestDialog> dialogs(2);
    dialogs[0].name = "bars";
    dialogs[0].body = TOOLBAR_BODY;
    dialogs[1].name = "next";
    // Declared outside the steps because the first one fills it and a later wait reads it; the
    // lambdas hold it by reference.
    HWND hTip = NULL;
    Run(dialogs, {
        [&] {
            HWND hToolbar = Window("tb");
            ASSERT_NE(nullptr, hToolbar);
            EXPECT_EQ(Window("bar"), GetParent(hToolbar));
            ASSERT_EQ(5, SendMessageA(hToolbar, TB_BUTTONCOUNT, 0, 0));
            TBBUTTON button = {};
            SendMessageA(hToolbar, TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&button));
            EXPECT_EQ(STD_REDOW, button.iBitmap);
            EXPECT_EQ(static_cast<int>(Id("redo")), button.idCommand);
            EXPECT_EQ(KIND_TOOLBAR_ITEM, m_wizard.GetBaseControl(Id("redo"))->m_iKind);
            EXPECT_TRUE(bButtonEnabled("cut"));
            EXPECT_FALSE(bButtonEnabled("print"));
            // The combo sits over the separator that keeps its place.
            HWND hCombo = Window("zoom");
            ASSERT_NE(nullptr, hCombo);
            EXPECT_EQ(hToolbar, GetParent(hCombo));
            RECT rcSlot = {};
            // Slot 3 is the combo's, since the scripted SEPARATOR already takes position 2. The
            // expected width of 80 comes from the script.
            SendMessageA(hToolbar, TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rcSlot));
            RECT rcCombo = RectIn(hCombo, hToolbar);
            EXPECT_EQ(rcSlot.left, rcCombo.left);
            EXPECT_EQ(80, rcCombo.right - rcCombo.left);
            // Every button shows: the last one lies inside the toolbar,
            // and the toolbar inside its rebar.
            RECT rcLast = {};
            SendMessageA(hToolbar, TB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&rcLast));
            RECT rcToolbar;
            GetClientRect(hToolbar, &rcToolbar);
            EXPECT_LE(rcLast.right, rcToolbar.right);
            EXPECT_LE(rcLast.bottom, rcToolbar.bottom);
            RECT rcInRebar = RectIn(hToolbar, Window("bar"));
            RECT rcRebar;
            GetClientRect(Window("bar"), &rcRebar);
            EXPECT_LE(rcInRebar.right, rcRebar.right);
            EXPECT_LE(rcInRebar.bottom, rcRebar.bottom);
            // Selecting by message sends the parent no change notification, so the "200%" expected
            // at the end must be read from the combo itself.
            SendMessageA(hCombo, CB_SETCURSEL, 1, 0);
            hTip = reinterpret_cast<HWND>(SendMessageA(hToolbar, TB_GETTOOLTIPS, 0, 0));
            ASSERT_NE(nullptr, hTip);
            // The click is handled only after this step returns to the message loop, so the next
            // entry waits for the call.
            MouseAt(ButtonCentre(hToolbar, 0), true);
        },
        WizardDriver::Until([&] { return bCalled("CutIt"); }),
        [&] {
            for (const RecordedCall &call : m_wizard.m_calls)
            {
                if (call.name == "CutIt")
                {
                    // The text in parentheses after the action's name arrives as its parameter,
                    // without the parentheses.
                    EXPECT_EQ("words", call.param);
                }
            }
            // A move without a press: it must bring up the tip but not run RedoIt, which is
            // checked after the run.
            MouseAt(ButtonCentre(Window("tb"), 1), false);
        },
        WizardDriver::Until([&] { return IsWindowVisible(hTip) && TipText(hTip) == "Redo the step"; }),
        [&] {
            EXPECT_EQ(EVERYTHING_IS_OK, iRunCommand("DisableControl", "redo"));
            EXPECT_FALSE(bButtonEnabled("redo"));
            EXPECT_TRUE(bButtonEnabled("cut"));
            // Disabling an item must reach its button alone; disabling the whole toolbar window
            // would take the other buttons with it.
            EXPECT_TRUE(IsWindowEnabled(Window("tb")));
            EXPECT_EQ(EVERYTHING_IS_OK, iRunCommand("EnableControl", "print"));
            EXPECT_TRUE(bButtonEnabled("print"));
            // Away from the toolbar before the next dialog.
            RECT rc;
            GetWindowRect(m_wizard.m_hWnd, &rc);
            MouseAt(POINT{rc.right - 20, rc.bottom - 20}, false);
            // The message is posted, so the dialog changes later. m_iCurrentDialog counts from 1,
            // so 2 means the dialog at index 1 of the vector.
            WizardDriver::Post(m_wizard, ID_NEXT);
        },
        WizardDriver::Until([&] { return m_wizard.m_iCurrentDialog == 2; }),
        [&] { EXPECT_EQ("200%", WizardDriver::Variable(m_wizard, "zoom")); },
    });
    EXPECT_FALSE(bCalled("RedoIt"));
}

// The frame puts one more window between the toolbar and the wizard, so button commands and tip
// requests must still get through from inside it.
TEST_F(BarsWizardTest, AToolbarInAFramePanelRunsItsCommandsAndTellsItsTips)
{
    m_wizard.Answer("PanelCut", ACTION_NONE);
    std::vector<TestDialog> dialogs(1);
    dialogs[0].name = "framed";
    dialogs[0].body = "  FRAME FLAT 'panel' \"\" 10 40 360 120\n"
                      "    REBAR 'bar' \"tools\"\n"
                      "      TOOLBAR 'tb' \"Standard\"\n"
                      "        STD_CUT 'cut' \"Cut\" TOOLTIP 'Cut in the panel' ACTION: PanelCut (panel)\n"
                      "      END_TOOLBAR\n"
                      "    END_REBAR\n"
                      "  END_FRAME\n";
    HWND hTip = NULL;
    Run(dialogs, {
        [&] {
            HWND hToolbar = Window("tb");
            ASSERT_NE(nullptr, hToolbar);
            EXPECT_EQ(Window("panel"), GetParent(Window("bar")));
            hTip = reinterpret_cast<HWND>(SendMessageA(hToolbar, TB_GETTOOLTIPS, 0, 0));
            ASSERT_NE(nullptr, hTip);
            // The cursor stays on the button after the click, so the tip awaited below needs no
            // second move.
            MouseAt(ButtonCentre(hToolbar, 0), true);
        },
        WizardDriver::Until([&] { return bCalled("PanelCut"); }),
        WizardDriver::Until([&] { return IsWindowVisible(hTip) && TipText(hTip) == "Cut in the panel"; }),
        [&] {
            RECT rc;
            GetWindowRect(m_wizard.m_hWnd, &rc);
            MouseAt(POINT{rc.right - 20, rc.bottom - 20}, false);
        },
    });
}

// The rebar's caption chooses the edge. Each round builds its own directory and wizard, so nothing
// carries over from the first docking to the second.
TEST(BarsDockTest, ARebarDocksAtTheTopOrAtTheBottomOfItsDialog)
{
    for (const char *szCaption : {"top", "bottom"})
    {
        TempDir dir(true);
        ScriptedWizard wizard;
        std::vector<TestDialog> dialogs(1);
        dialogs[0].name = "dock";
        dialogs[0].body = std::string("  REBAR 'bar' \"") + szCaption +
                          "\"\n    TOOLBAR 'tb' \"Standard\"\n      STD_CUT 'cut' \"Cut\"\n    END_TOOLBAR\n"
                          "  END_REBAR\n";
        bool bBottom = strcmp(szCaption, "bottom") == 0;
        // No mouse input is sent here, so the run does not need the foreground.
        WizardDriver::Run(wizard, Script(dialogs), {[&] {
            HWND hRebar = WizardDriver::Window(wizard, "bar");
            ASSERT_NE(nullptr, hRebar);
            RECT rcClient;
            GetClientRect(wizard.m_hWnd, &rcClient);
            // The frame's layout told the rebar of its size when it made the dialog.
            // The border lies just outside the parent's client area.
            const int iEdge = GetSystemMetrics(SM_CXEDGE);
            RECT rc = RectIn(hRebar, wizard.m_hWnd);
            EXPECT_GT(rc.bottom - rc.top, 10) << szCaption;
            EXPECT_LE(rc.left, 0) << szCaption;
            EXPECT_GE(rc.right, rcClient.right) << szCaption;
            if (bBottom)
            {
                EXPECT_NEAR(rcClient.bottom, rc.bottom, iEdge) << szCaption;
                // A rebar stretched over the whole client area would also touch the bottom edge;
                // its top must therefore lie in the lower half. The other branch mirrors this.
                EXPECT_GT(rc.top, rcClient.bottom / 2) << szCaption;
            }
            else
            {
                EXPECT_NEAR(0, rc.top, iEdge) << szCaption;
                EXPECT_LT(rc.bottom, rcClient.bottom / 2) << szCaption;
            }
            // CCS_BOTTOM is 3 and shares a bit with CCS_TOP, which is 1. Testing for a nonzero
            // result would take a top rebar for a bottom one, so the whole value is compared.
            EXPECT_EQ(bBottom, (GetWindowLongA(hRebar, GWL_STYLE) & CCS_BOTTOM) == CCS_BOTTOM) << szCaption;
            // The toolbar lies inside the rebar.
            HWND hToolbar = WizardDriver::Window(wizard, "tb");
            RECT rcToolbar = RectIn(hToolbar, hRebar);
            RECT rcRebar;
            GetClientRect(hRebar, &rcRebar);
            EXPECT_TRUE(IsWindowVisible(hToolbar)) << szCaption;
            EXPECT_GE(rcToolbar.top, 0) << szCaption;
            EXPECT_LE(rcToolbar.bottom, rcRebar.bottom) << szCaption;
        }});
    }
}

// The first dialog gives the pager a header, which it must adopt; the second gives it a text
// field, which it must not.
TEST_F(BarsWizardTest, APagerScrollsItsHeaderAndTakesNothingElse)
{
    std::vector<TestDialog> dialogs(2);
    dialogs[0].name = "header";
    dialogs[0].body = "  PAGER 'pg' 10 10 100 24\n"
                      "  HEADER 'hd' \"Name\" '120' \"Size\" '160' 0 0 200 20\n";
    dialogs[1].name = "text";
    dialogs[1].body = "  PAGER 'pg' 10 10 100 24\n"
                      "  TEXT_FIELD 'tf' \"not mine\" 10 50 100 20\n";
    Run(dialogs, {
        [&] {
            HWND hPager = Window("pg");
            ASSERT_NE(nullptr, hPager);
            HWND hHeader = Window("hd");
            ASSERT_NE(nullptr, hHeader);
            EXPECT_EQ(hPager, GetParent(hHeader));
            // The pager asked for its child's size and gave it the whole
            // width of the items.
            RECT rc;
            GetWindowRect(hHeader, &rc);
            // The items are 120 and 160 wide, 280 together. Neither the 200 in the header's own
            // line nor the pager's 100 may limit it, or the last item could not be scrolled fully
            // into view.
            EXPECT_EQ(280, rc.right - rc.left);
            EXPECT_EQ(2, SendMessageA(hHeader, HDM_GETITEMCOUNT, 0, 0));
            WizardDriver::Post(m_wizard, ID_NEXT);
        },
        WizardDriver::Until([&] { return m_wizard.m_iCurrentDialog == 2; }),
        [&] {
            // Both dialogs use the name 'pg', so the window is looked up again after the change.
            HWND hPager = Window("pg");
            ASSERT_NE(nullptr, hPager);
            EXPECT_EQ(nullptr, GetWindow(hPager, GW_CHILD));
            // The field is dropped altogether: it is neither a child of the pager, nor known to
            // the wizard by name, nor a static control directly on the wizard's window.
            EXPECT_EQ(nullptr, m_wizard.GetBaseControl("tf"));
            EXPECT_EQ(nullptr, FindWindowExA(m_wizard.m_hWnd, NULL, "Static", "not mine"));
        },
    });
}
