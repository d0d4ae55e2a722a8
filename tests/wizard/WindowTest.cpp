// The frame window and the dialog life cycle, in a real frame under Wine:
// Next and Back along the flow and the history, action blocks that skip
// dialogs, Escape by window kind, placement, values kept across dialogs and
// control events.
#include "base/ResultCodes.h"
#include "tests/support/TempDir.h"
#include "tests/wizard/ScriptedWizard.h"
#include "tests/wizard/WizardDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace
{
// Script() puts END straight after a dialog's body, so the text must keep its trailing newline.
const char *const NEXT_BUTTON = "  BUTTON 'b_next' \"Next\" ID_NEXT 200 200 80 24\n";

// A wizard that counts the frame commands and dialog builds it receives.
class WindowWizard : public ScriptedWizard
{
public:
    // The three overrides count first and then forward to the base class, so the counting leaves
    // the wizard's behaviour and result codes as they are.
    int iOnCancel() override
    {
        ++m_iCancels;
        return ScriptedWizard::iOnCancel();
    }
    int iOnExit() override
    {
        ++m_iExits;
        return ScriptedWizard::iOnExit();
    }
    int iInitDialog() override
    {
        ++m_iBuilds;
        return ScriptedWizard::iInitDialog();
    }

    int m_iCancels = 0;
    int m_iExits = 0;
    // Atomic because the second thread in CloseRequestsAreTakenWhileDialogsMoveByThemselves polls
    // it while the wizard's thread builds dialogs. The other counters are read on the test's own
    // thread, so a plain int is enough for them.
    std::atomic<int> m_iBuilds{0};
};

// gtest builds a new fixture for each test, so a test starts with an empty execution log and an
// unused wizard. Tests that loop over cases build a local wizard per case instead, since history
// and counters would otherwise carry over.
class WindowTest : public testing::Test
{
protected:
    WindowTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    // Screen coordinates of the fixture's own wizard. The rectangle starts zeroed, so a missing
    // frame shows up as wrong numbers and not as random ones.
    RECT FrameRect()
    {
        RECT rc = {};
        GetWindowRect(m_wizard.m_hWnd, &rc);
        return rc;
    }

    // Takes a width and a height, while RECT holds edges: the default geometry "10 20 400 300"
    // matches a rectangle of 10, 20, 410, 320. It looks at m_wizard only, so a test with a local
    // wizard has to measure the frame itself.
    void ExpectFrameAt(int x, int y, int iWidth, int iHeight)
    {
        RECT rc = FrameRect();
        EXPECT_EQ(x, rc.left);
        EXPECT_EQ(y, rc.top);
        EXPECT_EQ(iWidth, rc.right - rc.left);
        EXPECT_EQ(iHeight, rc.bottom - rc.top);
    }

    // Declared before the wizard, so it is destroyed after it.
    TempDir m_dir;
    WindowWizard m_wizard;
};

// Dialog one continues to two by the default flow, and two jumps by name to four, so three is
// never on the path. Only dialog one has a button, which lets a test tell by the lookup of b_next
// whether its controls are there.
std::vector<TestDialog> FourDialogs()
{
    std::vector<TestDialog> dialogs(4);
    const char *aszNames[] = {"one", "two", "three", "four"};
    for (int i = 0; i < 4; ++i)
        dialogs[i].name = aszNames[i];
    dialogs[0].body = NEXT_BUTTON;
    dialogs[1].flow = "DIALOG \"four\"\n";
    return dialogs;
}

// The path is 1, 2, 4, 2, 1, 1. Commands posted in one step are handled before the next step runs,
// because Windows delivers a timer message only when no posted message is waiting.
TEST_F(WindowTest, NextFollowsTheFlowAndBackReturnsAlongTheHistory)
{
    CQuelmWizard &w = m_wizard;
    WizardDriver::Run(w, Script(FourDialogs()), {
        [&] {
            EXPECT_EQ(1, w.m_iCurrentDialog);
            EXPECT_EQ(std::string(TEST_CAPTION) + " one", WizardDriver::Text(w.m_hWnd));
            char szClass[64] = "";
            GetClassNameA(w.m_hWnd, szClass, sizeof(szClass));
            // Compares the first 17 characters, the length of WindowWizardClass, so the class name
            // may carry a suffix.
            EXPECT_EQ(0, strncmp(szClass, "WindowWizardClass", 17)) << szClass;
            EXPECT_TRUE(IsWindowVisible(w.m_hWnd));
            // Clicks the real button, so the command has to travel from the control to the frame.
            // The later steps post the command to the frame directly.
            SendMessageA(WizardDriver::Window(w, "b_next"), BM_CLICK, 0, 0);
        },
        [&] {
            EXPECT_EQ(2, w.m_iCurrentDialog);
            // Dialog two has an empty body, so a window found here would be a leftover of dialog
            // one.
            EXPECT_EQ(nullptr, WizardDriver::Window(w, "b_next"));
            WizardDriver::Post(w, ID_NEXT);
        },
        [&] {
            EXPECT_EQ(4, w.m_iCurrentDialog);
            EXPECT_EQ(std::string(TEST_CAPTION) + " four", WizardDriver::Text(w.m_hWnd));
            WizardDriver::Post(w, ID_BACK);
        },
        [&] {
            // Back goes to the dialog the user came from, not to the number before: from 4 it
            // leads to 2, not to 3.
            EXPECT_EQ(2, w.m_iCurrentDialog);
            WizardDriver::Post(w, ID_BACK);
        },
        [&] {
            EXPECT_EQ(1, w.m_iCurrentDialog);
            EXPECT_NE(nullptr, WizardDriver::Window(w, "b_next"));
            WizardDriver::Post(w, ID_BACK);
        },
        [&] {
            // Back on the first dialog leaves it where it is.
            EXPECT_EQ(1, w.m_iCurrentDialog);
            EXPECT_NE(nullptr, WizardDriver::Window(w, "b_next"));
            EXPECT_TRUE(LogHas("EXIT: CQuelmWizard::iPreviousDialog -> m_iNumLastDialog==0 (ID_BACK)-> return FUNCTION_ERROR"));
        },
    });
    // The one exit comes from the ID_EXIT that the driver posts after the last step.
    EXPECT_EQ(1, m_wizard.m_iExits);
}

// The three flows fail at different points: an unknown name fails while the flow is decided, an
// empty flow gives -1, and CONTINUE on the last of two dialogs gives 2 + 1 = 3, which is past the
// end. In each case dialog two must stay usable.
TEST_F(WindowTest, FlowWithoutAnExistingDialogKeepsTheDialog)
{
    const struct
    {
        const char *szFlow;
        const char *szLine;
    } cases[] = {
        {"DIALOG \"nowhere\"\n", "ERROR: CQuelmWizard::iNextDialog -> iDecideNextDialog -> return FUNCTION_ERROR"},
        {"", "ERROR: CQuelmWizard::iNextDialog -> iResultDialogNum = -1, window = two -> return POSTCONDITIONS_NOT_VALID"},
        {"CONTINUE\n", "ERROR: CQuelmWizard::iNextDialog -> iResultDialogNum = 3, window = two -> return POSTCONDITIONS_NOT_VALID"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.szFlow);
        // The cases share one log file, so it is emptied to make sure the expected line was
        // written by the current case.
        m_dir.Write("execution.log", "");
        std::vector<TestDialog> dialogs(2);
        dialogs[0].name = "one";
        dialogs[1].name = "two";
        dialogs[1].flow = c.szFlow;
        dialogs[1].body = NEXT_BUTTON;
        WindowWizard w;
        WizardDriver::Run(w, Script(dialogs), {
            [&] { WizardDriver::Post(w, ID_NEXT); },
            [&] { WizardDriver::Post(w, ID_NEXT); },
            [&] {
                EXPECT_EQ(2, w.m_iCurrentDialog);
                // The target has to agree with the current dialog again after the failed move; a
                // target left at 3 or -1 would show here.
                EXPECT_EQ(2, w.m_iTargetDialog);
                EXPECT_NE(nullptr, WizardDriver::Window(w, "b_next"));
                EXPECT_TRUE(LogHas(c.szLine)) << ReadExecutionLog();
                // The failed Next left nothing on the history.
                WizardDriver::Post(w, ID_BACK);
            },
            [&] {
                EXPECT_EQ(1, w.m_iCurrentDialog);
                // The Next from dialog one left a single entry and Back used it up. Had the failed
                // Next added another, Back would not have reached dialog one with an empty
                // history.
                EXPECT_EQ(0, w.m_iNumLastDialog);
            },
        });
    }
}

TEST_F(WindowTest, EscapeClosesDialogsButNotWindows)
{
    const struct
    {
        const char *szKind;
        // Also decides the number of steps and the expected count of ID_EXIT further down.
        bool bCloses;
        DWORD dwStyle;       // bits the frame has
        DWORD dwNotStyle;    // bits it has not
        // Compared after masking with WS_EX_DLGMODALFRAME, so 0 means that this one bit must be
        // absent; other extended bits are not looked at.
        DWORD dwExStyle;
    } cases[] = {
        {"DIALOG", true, WS_CAPTION, WS_SYSMENU | WS_THICKFRAME, 0},
        {"DIALOG_SYS", true, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME, WS_EX_DLGMODALFRAME},
        {"WINDOW", false, WS_OVERLAPPEDWINDOW, 0, 0},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.szKind);
        std::vector<TestDialog> dialogs(1);
        dialogs[0].name = "one";
        dialogs[0].kind = c.szKind;
        dialogs[0].body = "  EDIT_FIELD 'field' \"text\" 10 10 200 22 ,FOCUS\n";
        WindowWizard w;
        std::vector<WizardDriver::Step> steps = {[&] {
            // Masking with the expected bits and comparing with the same value demands all of
            // them; a plain non-zero test would pass with a single bit set.
            EXPECT_EQ(c.dwStyle, static_cast<DWORD>(GetWindowLongA(w.m_hWnd, GWL_STYLE)) & c.dwStyle);
            EXPECT_EQ(0u, static_cast<DWORD>(GetWindowLongA(w.m_hWnd, GWL_STYLE)) & c.dwNotStyle);
            EXPECT_EQ(c.dwExStyle, static_cast<DWORD>(GetWindowLongA(w.m_hWnd, GWL_EXSTYLE)) & WS_EX_DLGMODALFRAME);
            HWND hField = WizardDriver::Window(w, "field");
            EXPECT_EQ(hField, GetFocus());
            // The key goes to the active window, as a user's key would.
            SetActiveWindow(w.m_hWnd);
            // Posted and not sent, so the key passes through the wizard's message loop. A sent
            // message would go straight to the edit field's window procedure and the loop would
            // never see it.
            PostMessageA(hField, WM_KEYDOWN, VK_ESCAPE, 0);
        }};
        // The extra step runs after the Escape was handled and shows that the frame survived it.
        // The closing kinds must not get one: the frame would be gone before that step, and the
        // driver reports steps that were not played.
        if (!c.bCloses)
            steps.push_back([&] { EXPECT_TRUE(IsWindowVisible(w.m_hWnd)); });
        WizardDriver::Run(w, Script(dialogs), steps);
        // A frame that Escape closed never saw the driver's ID_EXIT.
        EXPECT_EQ(c.bCloses ? 0 : 1, w.m_iExits);
    }
}

// Each value of change_position is tried on a frame of 400 by 300. On a desktop of 1024 by 768,
// right_down gives 624, 438, right_up gives 624, 55 and center gives 312, 234.
TEST_F(WindowTest, ChangePositionPlacesTheFrameOnTheDesktop)
{
    RECT rcDesktop;
    GetWindowRect(GetDesktopWindow(), &rcDesktop);
    // These must match the default geometry of TestDialog, since the expected places are computed
    // from them.
    const int w = 400, h = 300;
    const struct
    {
        const char *szValue;
        int x, y;
    } cases[] = {
        {"right_down", rcDesktop.right - w, rcDesktop.bottom - h - 30},
        {"right_up", rcDesktop.right - w, 55},
        {"left_down", 0, rcDesktop.bottom - h - 30},
        {"left_up", 0, 0},
        {"center", (rcDesktop.right - w) / 2, (rcDesktop.bottom - h) / 2},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.szValue);
        std::vector<TestDialog> dialogs(2);
        dialogs[0].name = "one";
        // The header asks for CENTER, yet four of the five cases expect another place, so the
        // variable has to win over the flag.
        dialogs[0].flags = "CENTER";
        // Assigned in the block that runs before drawing, so the value is there when the frame
        // gets its place.
        dialogs[0].before = std::string("    change_position = \"") + c.szValue + "\"\n";
        dialogs[1].name = "two";
        WindowWizard wizard;
        WizardDriver::Run(wizard, Script(dialogs), {
            [&] {
                RECT rc;
                GetWindowRect(wizard.m_hWnd, &rc);
                EXPECT_EQ(c.x, rc.left);
                EXPECT_EQ(c.y, rc.top);
                EXPECT_EQ(w, rc.right - rc.left);
                EXPECT_EQ(h, rc.bottom - rc.top);
                // The variable is used once.
                EXPECT_EQ("", WizardDriver::Variable(wizard, "change_position"));
                WizardDriver::Post(wizard, ID_NEXT);
            },
            [&] {
                RECT rc;
                GetWindowRect(wizard.m_hWnd, &rc);
                // Dialog two has neither the flag nor the variable, so it must sit at its own 10,
                // 20. A value of change_position that outlived dialog one would move it.
                EXPECT_EQ(10, rc.left);
                EXPECT_EQ(20, rc.top);
            },
        });
    }
}

// A maximized dialog must not leave its state to the next one: dialog two has no MAXIMIZE, so the
// frame is restored and takes the geometry from its own header.
TEST_F(WindowTest, MaximizeAndTheNextDialogsOwnGeometry)
{
    std::vector<TestDialog> dialogs(2);
    dialogs[0].name = "one";
    dialogs[0].flags = "MAXIMIZE";
    dialogs[1].name = "two";
    WizardDriver::Run(m_wizard, Script(dialogs), {
        [&] {
            EXPECT_TRUE(IsZoomed(m_wizard.m_hWnd));
            EXPECT_TRUE(m_wizard.m_Position.bMaximized);
            WizardDriver::Post(m_wizard, ID_NEXT);
        },
        [&] {
            EXPECT_FALSE(IsZoomed(m_wizard.m_hWnd));
            ExpectFrameAt(10, 20, 400, 300);
        },
    });
}

TEST_F(WindowTest, TrackSizesComeFromTheDialogsGeometry)
{
    std::vector<TestDialog> dialogs(2);
    dialogs[0].name = "limited";
    // Position and size are followed by the smallest and the largest size, here 200 by 150 and 600
    // by 500. The default geometry stops after the first four numbers, which is the case of dialog
    // two.
    dialogs[0].geometry = "10 20 400 300 200 150 600 500";
    dialogs[1].name = "free";
    RECT rcDesktop;
    GetWindowRect(GetDesktopWindow(), &rcDesktop);
    WizardDriver::Run(m_wizard, Script(dialogs), {
        [&] {
            MINMAXINFO info = {};
            // Asks the frame directly for its limits, as Windows does when a frame is sized, so no
            // dragging is needed.
            SendMessageA(m_wizard.m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            EXPECT_EQ(200, info.ptMinTrackSize.x);
            EXPECT_EQ(150, info.ptMinTrackSize.y);
            EXPECT_EQ(600, info.ptMaxTrackSize.x);
            EXPECT_EQ(500, info.ptMaxTrackSize.y);
            WizardDriver::Post(m_wizard, ID_NEXT);
        },
        [&] {
            // Without a maximum the frame may grow to the desktop's size.
            MINMAXINFO info = {};
            SendMessageA(m_wizard.m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            EXPECT_EQ(rcDesktop.right - rcDesktop.left, info.ptMaxTrackSize.x);
            EXPECT_EQ(rcDesktop.bottom - rcDesktop.top, info.ptMaxTrackSize.y);
        },
    });
}

// Only a size given by the user is inherited, and only by a dialog with INHERIT_SIZE. Dialog one
// tells a program's move from a user's, dialog two inherits, and dialog three lacks the flag and
// returns to its own geometry.
TEST_F(WindowTest, InheritSizeTakesTheSizeTheUserGaveTheFrame)
{
    std::vector<TestDialog> dialogs(3);
    dialogs[0].name = "one";
    dialogs[0].flags = "INHERIT_SIZE";
    dialogs[1].name = "two";
    dialogs[1].flags = "INHERIT_SIZE";
    // Differs from both the default geometry and the dragged one, so the frame found in dialog two
    // shows clearly which source was used.
    dialogs[1].geometry = "30 40 300 200";
    dialogs[2].name = "three";
    WizardDriver::Run(m_wizard, Script(dialogs), {
        [&] {
            ExpectFrameAt(10, 20, 400, 300);
            // A move by the program is not the user's: nothing is remembered.
            SetWindowPos(m_wizard.m_hWnd, NULL, 15, 25, 410, 310, SWP_NOZORDER);
            EXPECT_FALSE(m_wizard.m_Position.bSizeRemembered);
            // The user drags the frame's corner: the size loop announces it
            // with WM_SIZING, then the frame is sized.
            RECT rc = {50, 60, 550, 410};
            SendMessageA(m_wizard.m_hWnd, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&rc));
            SetWindowPos(m_wizard.m_hWnd, NULL, 50, 60, 500, 350, SWP_NOZORDER);
            EXPECT_TRUE(m_wizard.m_Position.bSizeRemembered);
            WizardDriver::Post(m_wizard, ID_NEXT);
        },
        [&] {
            EXPECT_EQ(2, m_wizard.m_iCurrentDialog);
            // The position is inherited together with the size: 50, 60 instead of the 30, 40 in
            // the dialog's header.
            ExpectFrameAt(50, 60, 500, 350);
            WizardDriver::Post(m_wizard, ID_NEXT);
        },
        [&] {
            EXPECT_EQ(3, m_wizard.m_iCurrentDialog);
            ExpectFrameAt(10, 20, 400, 300);
        },
    });
}

// CONTINUE in an action block takes the wizard from dialog two on to three without user input. It
// is tried in the block before drawing and in the one after, where the outcome has to be the same.
TEST_F(WindowTest, ContinueInAnActionBlockSkipsTheDialog)
{
    for (bool bBefore : {true, false})
    {
        SCOPED_TRACE(bBefore ? "before drawing" : "after drawing");
        std::vector<TestDialog> dialogs(3);
        dialogs[0].name = "one";
        dialogs[1].name = "two";
        // The field's text in the script is empty while INIT gives the variable a value, so a
        // skipped dialog that stored its unfilled field would wipe the variable.
        dialogs[1].body = "  EDIT_FIELD 'kept' \"\" 10 10 200 22\n";
        (bBefore ? dialogs[1].before : dialogs[1].after) = "    CONTINUE\n";
        dialogs[2].name = "three";
        WindowWizard w;
        WizardDriver::Run(w, Script(dialogs, "kept = \"value\"\n"), {
            [&] { WizardDriver::Post(w, ID_NEXT); },
            [&] {
                EXPECT_EQ(3, w.m_iCurrentDialog);
                EXPECT_EQ(3, w.m_iLastShownDialog);
                EXPECT_EQ("value", WizardDriver::Variable(w, "kept"));
                // Back does not lead into the dialog that left itself.
                WizardDriver::Post(w, ID_BACK);
            },
            [&] { EXPECT_EQ(1, w.m_iCurrentDialog); },
        });
    }
}

// Moves that no user input caused stop after a thousand in a row: the
// dialog reached then is shown, and the cycle is logged.
TEST_F(WindowTest, DialogsThatMoveForEverStopAndShowTheCurrentDialog)
{
    // Two dialogs that hand over to each other before either is drawn.
    std::vector<TestDialog> skipping(2);
    skipping[0].name = "one";
    skipping[0].before = "    CONTINUE\n";
    skipping[0].flow = "DIALOG \"two\"\n";
    skipping[1].name = "two";
    skipping[1].before = "    CONTINUE\n";
    skipping[1].flow = "DIALOG \"one\"\n";
    // One dialog that names itself as its successor after it was drawn, so the cycle also has to
    // be caught when the target is the current dialog.
    std::vector<TestDialog> returning(1);
    returning[0].name = "one";
    returning[0].after = "    DIALOG \"one\"\n";
    for (const std::vector<TestDialog> &dialogs : {skipping, returning})
    {
        SCOPED_TRACE(dialogs[0].before.empty() ? "after drawing" : "before drawing");
        // Both rounds look for the same log line, so without this the second would pass on the
        // line of the first.
        m_dir.Write("execution.log", "");
        WindowWizard w;
        WizardDriver::Run(w, Script(dialogs), {
            [&] {
                // The first build is the start and not a move; the thousand moves after it add one
                // build each, which makes 1001.
                EXPECT_EQ(1 + 1000, w.m_iBuilds);
                EXPECT_TRUE(IsWindowVisible(w.m_hWnd));
                // Dialog numbers start at 1 and the vector at 0. The skipping pair starts at one
                // and changes places a thousand times, an even number, so it stops at dialog one
                // again.
                EXPECT_EQ(std::string(TEST_CAPTION) + " " + dialogs[(w.m_iCurrentDialog - 1) % dialogs.size()].name,
                          WizardDriver::Text(w.m_hWnd));
                EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iInitDialog -> m_iUnpromptedMoves>=1000 -> the dialogs "
                                   "move in a cycle -> the dialog stays"));
            },
        });
    }
}

// A dialog that keeps returning to itself must still let a close request through, well before the
// limit of a thousand moves ends the cycle.
TEST_F(WindowTest, CloseRequestsAreTakenWhileDialogsMoveByThemselves)
{
    std::vector<TestDialog> dialogs(1);
    dialogs[0].name = "one";
    dialogs[0].after = "    DIALOG \"one\"\n";
    // Posted moves keep coming, so the driver's timer does not fire before
    // the run stops: the close request comes from another thread.
    std::thread quitter([&] {
        // Waits for 50 builds so that the request arrives in the middle of the cycle. The bound of
        // 2000 rounds lets the thread finish, and still ask the wizard to quit, when the builds
        // never get that far.
        for (int i = 0; i < 2000 && m_wizard.m_iBuilds < 50; ++i)
            Sleep(1);
        m_wizard.QuitWizard();
    });
    // No steps, because the timer may never fire here; the driver would report steps that were not
    // played.
    WizardDriver::Run(m_wizard, Script(dialogs), {});
    // Must come before the thread object goes out of scope, since destroying a joinable
    // std::thread ends the program.
    quitter.join();
    EXPECT_GE(m_wizard.m_iBuilds, 50);
    // Reaching the limit would have taken 1001 builds, so fewer than 1000 shows that the request
    // ended the run and not the limit.
    EXPECT_LT(m_wizard.m_iBuilds, 1000);
    // Dozens of moves from the dialog to itself must leave nothing on the history.
    EXPECT_EQ(0, m_wizard.m_iNumLastDialog);
    EXPECT_TRUE(LogHas("EXIT: CQuelmWizard::QuitWizard -> return ID_EXIT"));
}

// Values go from controls to variables when a dialog is left, by Next as well as by Back, and from
// variables to controls when it is shown again.
TEST_F(WindowTest, ValuesComeBackWhenTheUserReturns)
{
    std::vector<TestDialog> dialogs(3);
    dialogs[0].name = "one";
    dialogs[0].body =
        "  EDIT_FIELD 'user_name' \"\" TOOLTIP'Your name' 10 10 200 22 ,FOCUS\n"
        "  CHECK_BOX 'docs' \"Documentation\" 10 40 200 20\n"
        "  CHECK_BOX 'extra' \"Extras\" 10 70 200 20\n";
    dialogs[1].name = "two";
    dialogs[1].body = "  EDIT_FIELD 'place' \"\" 10 10 200 22\n";
    dialogs[2].name = "three";
    CQuelmWizard &w = m_wizard;
    // INIT sets user_name and extra but not docs, which covers a check box with a value and one
    // without; the latter starts unchecked.
    WizardDriver::Run(w, Script(dialogs, "user_name = \"Ada\"\nextra = \"1\"\n"), {
        [&] {
            HWND hName = WizardDriver::Window(w, "user_name");
            EXPECT_EQ("Ada", WizardDriver::Text(hName));
            EXPECT_TRUE(GetWindowLongA(hName, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
            EXPECT_EQ(hName, GetFocus());
            HWND hDocs = WizardDriver::Window(w, "docs");
            // The button type is a number in the low bits of the style and not a single flag, so
            // it is cut out with BS_TYPEMASK before comparing.
            EXPECT_EQ(BS_AUTOCHECKBOX, GetWindowLongA(hDocs, GWL_STYLE) & BS_TYPEMASK);
            EXPECT_EQ(BST_UNCHECKED, SendMessageA(hDocs, BM_GETCHECK, 0, 0));
            EXPECT_EQ(BST_CHECKED, SendMessageA(WizardDriver::Window(w, "extra"), BM_GETCHECK, 0, 0));
            SetWindowTextA(hName, "Grace");
            // The two clicks go in opposite directions: docs is switched on and extra off, so a
            // value that was merely left as it was would fail either way.
            SendMessageA(hDocs, BM_CLICK, 0, 0);
            SendMessageA(WizardDriver::Window(w, "extra"), BM_CLICK, 0, 0);
            WizardDriver::Post(w, ID_NEXT);
        },
        [&] {
            EXPECT_EQ("Grace", WizardDriver::Variable(w, "user_name"));
            EXPECT_EQ("1", WizardDriver::Variable(w, "docs"));
            // An unchecked box is stored as "0", not as an empty text.
            EXPECT_EQ("0", WizardDriver::Variable(w, "extra"));
            SetWindowTextA(WizardDriver::Window(w, "place"), "Zagreb");
            WizardDriver::Post(w, ID_BACK);
        },
        [&] {
            // Dialog two was left by Back, so this shows that going back stores the fields too.
            EXPECT_EQ("Zagreb", WizardDriver::Variable(w, "place"));
            EXPECT_EQ("Grace", WizardDriver::Text(WizardDriver::Window(w, "user_name")));
            EXPECT_EQ(BST_CHECKED, SendMessageA(WizardDriver::Window(w, "docs"), BM_GETCHECK, 0, 0));
            EXPECT_EQ(BST_UNCHECKED, SendMessageA(WizardDriver::Window(w, "extra"), BM_GETCHECK, 0, 0));
            WizardDriver::Post(w, ID_NEXT);
        },
        [&] { EXPECT_EQ("Zagreb", WizardDriver::Text(WizardDriver::Window(w, "place"))); },
    });
}

// Controls inside a panel or a group box are children of that container and not of the frame.
// Their values and clicks must work as if they lay directly on the dialog.
TEST_F(WindowTest, PanelsAndGroupBoxesHoldWorkingControls)
{
    std::vector<TestDialog> dialogs(2);
    dialogs[0].name = "one";
    dialogs[0].body =
        "  FRAME FLAT 'panel' \"Panel\" 10 10 300 120\n"
        "    EDIT_FIELD 'inner' \"\" 5 5 200 22\n"
        "    BUTTON 'b_next' \"Next\" ID_NEXT 5 40 80 24\n"
        "  END_FRAME\n"
        "  GROUP_BOX 'global_box' \"Options\" 10 140 300 100\n"
        "    CHECK_BOX 'boxed' \"Boxed\" 10 20 200 20\n"
        "  END_GROUP_BOX\n";
    dialogs[1].name = "two";
    // The same name as in dialog one but at 20, 20 instead of 10, 140, so the box has to move when
    // the dialogs change.
    dialogs[1].body =
        "  GROUP_BOX 'global_box' \"Options\" 20 20 300 100\n"
        "  END_GROUP_BOX\n";
    CQuelmWizard &w = m_wizard;
    // Lives outside the steps because the handle taken in the first one is compared in the two
    // that follow.
    HWND hGlobalBox = NULL;
    WizardDriver::Run(w, Script(dialogs), {
        [&] {
            HWND hPanel = WizardDriver::Window(w, "panel");
            ASSERT_NE(nullptr, hPanel);
            EXPECT_EQ("Panel", WizardDriver::Text(hPanel));
            HWND hInner = WizardDriver::Window(w, "inner");
            EXPECT_EQ(hPanel, GetParent(hInner));
            hGlobalBox = WizardDriver::Window(w, "global_box");
            HWND hBoxed = WizardDriver::Window(w, "boxed");
            EXPECT_EQ(hGlobalBox, GetParent(hBoxed));
            SetWindowTextA(hInner, "typed");
            SendMessageA(hBoxed, BM_CLICK, 0, 0);
            // The panel passes its button's click on to the frame.
            SendMessageA(WizardDriver::Window(w, "b_next"), BM_CLICK, 0, 0);
        },
        [&] {
            EXPECT_EQ(2, w.m_iCurrentDialog);
            EXPECT_EQ("typed", WizardDriver::Variable(w, "inner"));
            EXPECT_EQ("1", WizardDriver::Variable(w, "boxed"));
            // The global group box kept its window and moved to its new place.
            EXPECT_EQ(hGlobalBox, WizardDriver::Window(w, "global_box"));
            EXPECT_TRUE(IsWindowVisible(hGlobalBox));
            RECT rc;
            GetWindowRect(hGlobalBox, &rc);
            // Turns screen coordinates into the frame's client coordinates, in which the script
            // gives its positions. A RECT is passed as two points, hence the count of 2.
            MapWindowPoints(NULL, w.m_hWnd, reinterpret_cast<POINT *>(&rc), 2);
            EXPECT_EQ(20, rc.left);
            EXPECT_EQ(20, rc.top);
            WizardDriver::Post(w, ID_BACK);
        },
        [&] {
            EXPECT_EQ("typed", WizardDriver::Text(WizardDriver::Window(w, "inner")));
            EXPECT_EQ(BST_CHECKED, SendMessageA(WizardDriver::Window(w, "boxed"), BM_GETCHECK, 0, 0));
            // Coming back to dialog one must again reuse the window, not build a second box.
            EXPECT_EQ(hGlobalBox, WizardDriver::Window(w, "global_box"));
        },
    });
}

// For a control at any tested depth, the id of its window, the id stored in the object and the
// lookup by id must agree. An id used twice would make the lookup return the wrong control for one
// of them.
TEST_F(WindowTest, EveryControlAnswersTheLookupOfItsWindowsId)
{
    std::vector<TestDialog> dialogs(1);
    dialogs[0].name = "one";
    // Covers a control directly on the dialog, in a panel, in a panel within a panel, and in a
    // panel within a group box.
    dialogs[0].body =
        "  FRAME FLAT 'panel' \"Panel\" 10 10 300 120\n"
        "    BUTTON 'in_panel' \"In\" 5 5 80 24\n"
        "    FRAME FLAT 'nested' \"Nested\" 5 40 200 60\n"
        "      EDIT_FIELD 'in_nested' \"\" 5 5 100 22\n"
        "    END_FRAME\n"
        "  END_FRAME\n"
        "  GROUP_BOX 'box' \"Options\" 10 140 300 100\n"
        "    FRAME FLAT 'boxed_panel' \"Boxed\" 10 20 200 60\n"
        "      CHECK_BOX 'in_boxed' \"Boxed\" 5 5 100 20\n"
        "    END_FRAME\n"
        "  END_GROUP_BOX\n"
        "  BUTTON 'outer' \"Out\" 320 10 60 24\n";
    CQuelmWizard &w = m_wizard;
    WizardDriver::Run(w, Script(dialogs), {
        [&] {
            std::set<UINT> ids;
            for (const char *szName : {"panel", "in_panel", "nested", "in_nested", "box", "boxed_panel", "in_boxed",
                                       "outer"})
            {
                BaseControl *pControl = w.GetBaseControl(szName);
                ASSERT_NE(nullptr, pControl) << szName;
                ASSERT_NE(nullptr, pControl->m_hWnd) << szName;
                UINT uId = static_cast<UINT>(GetDlgCtrlID(pControl->m_hWnd));
                // GetDlgCtrlID returns 0 on failure, so 0 cannot count as a usable id.
                EXPECT_NE(0u, uId) << szName;
                EXPECT_EQ(uId, pControl->m_uId) << szName;
                EXPECT_EQ(pControl, w.GetBaseControl(uId)) << szName;
                // The second member of insert's result is false when the id is already in the set,
                // which means an earlier control has it.
                EXPECT_TRUE(ids.insert(uId).second) << szName << " shares the id " << uId;
            }
        },
    });
}

// A button raises an event when its script line has ACTION; the event's name is the button's name
// followed by _OnClick, and the text in parentheses becomes the parameter. The answer then decides
// the move: ACTION_NEXT leads to dialog two, ACTION_FAILED cancels.
TEST_F(WindowTest, ButtonClicksRaiseTheirEvents)
{
    std::vector<TestDialog> dialogs(2);
    dialogs[0].name = "one";
    dialogs[0].body =
        "  BUTTON 'b_quiet' \"Quiet\" 10 10 80 24\n"
        "  BUTTON 'b_go' \"Go\" 10 40 80 24 ACTION (somewhere)\n";
    dialogs[1].name = "two";
    dialogs[1].body = "  BUTTON 'b_fail' \"Fail\" 10 10 80 24 ACTION\n";
    m_wizard.Answer("b_go_OnClick", ACTION_NEXT);
    m_wizard.Answer("b_fail_OnClick", ACTION_FAILED);
    CQuelmWizard &w = m_wizard;
    WizardDriver::Run(w, Script(dialogs), {
        [&] { SendMessageA(WizardDriver::Window(w, "b_quiet"), BM_CLICK, 0, 0); },
        [&] {
            // A button without an action raises no event.
            EXPECT_TRUE(m_wizard.m_calls.empty());
            SendMessageA(WizardDriver::Window(w, "b_go"), BM_CLICK, 0, 0);
        },
        [&] {
            // ASSERT, because the lines below read the first entry and must not run on an empty
            // list.
            ASSERT_EQ(1u, m_wizard.m_calls.size());
            EXPECT_EQ("b_go_OnClick", m_wizard.m_calls[0].name);
            EXPECT_EQ("somewhere", m_wizard.m_calls[0].param);
            EXPECT_EQ(2, w.m_iCurrentDialog);
            // A failing event command cancels the wizard.
            SendMessageA(WizardDriver::Window(w, "b_fail"), BM_CLICK, 0, 0);
        },
    });
    // Checked after the run, since the click in the last step ends the wizard and no further step
    // could look at the result.
    ASSERT_EQ(2u, m_wizard.m_calls.size());
    // ACTION without parentheses gives an empty parameter.
    EXPECT_EQ("", m_wizard.m_calls[1].param);
    EXPECT_EQ(1, m_wizard.m_iCancels);
    // The wizard ended through the cancel path, so the driver's ID_EXIT must not have been handled
    // as well.
    EXPECT_EQ(0, m_wizard.m_iExits);
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iProcessDecideNextDialogAction -> iDecideNextDialog -> ID_CANCEL -> return FUNCTION_ERROR"));
}

// An empty text is refused as a broken precondition, while a text that is no script gets as far as
// loading and gives FUNCTION_ERROR. Neither may leave a frame behind, which is why the test needs
// no driver and no message loop.
TEST_F(WindowTest, EmptyScriptAndScriptThatDoesNotLoad)
{
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iExecuteWizard("", 0, NULL));
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iExecuteWizard -> !szScript || !*szScript -> return PRECONDITIONS_NOT_VALID"));
    EXPECT_EQ(FUNCTION_ERROR, m_wizard.iExecuteWizard("no script at all", 0, NULL));
    EXPECT_EQ(nullptr, m_wizard.m_hWnd);
}
}
