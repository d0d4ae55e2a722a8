// Menus and keyboard accelerators in a running wizard, driven by real input:
// keys choose menu entries and press accelerators, a right click opens a
// control's context menu; the keys the message loop routes reach stand-ins
// of the macro object and of the random tester.
#include "base/ResultCodes.h"
#include "controls/CNMenu.h"
#include "controls/DialogInfo.h"
#include "tests/support/TempDir.h"
#include "tests/wizard/KeyChord.h"
#include "tests/wizard/ScriptedWizard.h"
#include "tests/wizard/WizardDriver.h"
#include "wizard/CNMacroControl.h"
#include "wizard/CNTesterControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The class of the system's popup menu windows.
const char *const POPUP_MENU_CLASS = "#32768";

// A real right click at the centre of the window.
void RightClick(HWND hWnd)
{
    RECT rc;
    GetWindowRect(hWnd, &rc);
    POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    INPUT inputs[3] = {};
    for (INPUT &input : inputs)
    {
        input.type = INPUT_MOUSE;
        input.mi.dx = (pt.x * 65536 + GetSystemMetrics(SM_CXSCREEN) - 1) / GetSystemMetrics(SM_CXSCREEN);
        input.mi.dy = (pt.y * 65536 + GetSystemMetrics(SM_CYSCREEN) - 1) / GetSystemMetrics(SM_CYSCREEN);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    }
    inputs[1].mi.dwFlags |= MOUSEEVENTF_RIGHTDOWN;
    inputs[2].mi.dwFlags |= MOUSEEVENTF_RIGHTUP;
    EXPECT_EQ(3u, SendInput(3, inputs, sizeof(INPUT)));
}

// The popup menu on the screen, or NULL; closed ones may linger hidden.
HWND OpenPopup()
{
    for (HWND hPopup = NULL; (hPopup = FindWindowExA(NULL, hPopup, POPUP_MENU_CLASS, NULL)) != NULL;)
        if (IsWindowVisible(hPopup))
            return hPopup;
    return NULL;
}

class MenuWizardTest : public testing::Test
{
protected:
    MenuWizardTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    // The parameters of the Mark commands run so far, in order.
    std::vector<std::string> Marks() const
    {
        std::vector<std::string> marks;
        for (const RecordedCall &call : m_wizard.m_calls)
            if (call.name == "Mark")
                marks.push_back(call.param);
        return marks;
    }

    // A step that waits until the Mark commands are these.
    WizardDriver::Step MarksAre(const std::vector<std::string> &marks)
    {
        return WizardDriver::Until([this, marks] { return Marks() == marks; });
    }

    // A step that lets the keys just sent come through: some ticks pass.
    WizardDriver::Step Settle()
    {
        return WizardDriver::Until([this] { return ++m_iTicks % 8 == 0; });
    }

    void Run(const std::vector<TestDialog> &dialogs, const std::vector<WizardDriver::Step> &steps)
    {
        WizardDriver::RunInForeground(m_wizard, Script(dialogs), steps, POPUP_MENU_CLASS);
    }

    TempDir m_dir;
    ScriptedWizard m_wizard;
    int m_iTicks = 0;
};

const char *const FILE_MENU =
    "  MENU_BAR\n"
    "  MENU 'm_file' \"&File\"\n"
    "    SUBMENU 'm_go' \"&Go\", %s ACTION: Mark(%s)\n"
    "    SUBMENU 'm_never' \"&Never\", DISABLE ACTION: Mark(never)\n"
    "    SUBMENU 'm_sep' \"SEPARATOR\"\n"
    "    SUBMENU 'm_more' \"&More\"\n"
    "    BEGIN\n"
    "      SUBMENU 'm_deep' \"&Deep\" ACTION: Mark(deep)\n"
    "    END_SUBMENU\n"
    "  END_MENU\n"
    "  MENU 'm_bar' \"&Bar\" ACTION: Mark(bar)\n"
    "  END_MENU\n"
    "  END_MENUBAR\n";

std::string FileMenu(const char *szGoStyle, const char *szMark)
{
    char szMenu[1024];
    snprintf(szMenu, sizeof(szMenu), FILE_MENU, szGoStyle, szMark);
    return szMenu;
}

TEST_F(MenuWizardTest, KeysChooseEntriesAtEveryLevelAlsoAfterTheIdsChanged)
{
    m_wizard.Answer("Mark", ACTION_NONE);
    std::vector<TestDialog> dialogs(3);
    dialogs[0].name = "one";
    dialogs[0].body = FileMenu("CHECKED", "one");
    // Edit fields, made before the menu, shift its ids. An owner-drawn
    // entry is chosen by its access key too.
    dialogs[1].name = "two";
    dialogs[1].body = "  EDIT_FIELD 'e1' \"\" 10 10 50 20\n  EDIT_FIELD 'e2' \"\" 10 40 50 20\n" +
                      FileMenu("OWNER_DRAWN(empty.bmp RGB(200,0,0) B)", "two");
    dialogs[2].name = "three";
    UINT uFirstId = 0;
    Run(dialogs, {
        [&] {
            HMENU hBar = GetMenu(m_wizard.m_hWnd);
            ASSERT_NE(nullptr, hBar);
            EXPECT_EQ(2, GetMenuItemCount(hBar));
            uFirstId = GetMenuItemID(GetSubMenu(hBar, 0), 0);
            EXPECT_TRUE(GetMenuState(hBar, 0, MF_BYPOSITION) & MF_POPUP);
            EXPECT_EQ(static_cast<UINT>(MF_CHECKED), GetMenuState(GetSubMenu(hBar, 0), 0, MF_BYPOSITION) & MF_CHECKED);
            Chord({VK_MENU, 'F'});
            Chord({'G'});
        },
        MarksAre({"one"}),
        [&] {
            Chord({VK_MENU, 'F'});
            Chord({'M'});
            Chord({'D'});
        },
        MarksAre({"one", "deep"}),
        // A greyed entry runs nothing; Escape closes the menus.
        [&] {
            Chord({VK_MENU, 'F'});
            Chord({'N'});
        },
        Settle(),
        [&] {
            Chord({VK_ESCAPE});
            Chord({VK_ESCAPE});
        },
        WizardDriver::Until([] { return OpenPopup() == NULL; }),
        // The MENU without entries is a command on the bar.
        [&] { Chord({VK_MENU, 'B'}); },
        MarksAre({"one", "deep", "bar"}),
        [&] { WizardDriver::Post(m_wizard, ID_NEXT); },
        WizardDriver::Until([&] { return m_wizard.m_iCurrentDialog == 2; }),
        [&] {
            HMENU hBar = GetMenu(m_wizard.m_hWnd);
            ASSERT_NE(nullptr, hBar);
            EXPECT_NE(uFirstId, GetMenuItemID(GetSubMenu(hBar, 0), 0));
            Chord({VK_MENU, 'F'});
            Chord({'G'});
        },
        MarksAre({"one", "deep", "bar", "two"}),
        // DisableControl greys the entry, a popup entry by its position.
        [&] {
            int iAction = ACTION_FAILED;
            m_wizard.iExecuteFunction("DisableControl", "m_go,m_more", NULL, iAction, NULL);
            HMENU hFile = GetSubMenu(GetMenu(m_wizard.m_hWnd), 0);
            EXPECT_TRUE(GetMenuState(hFile, 0, MF_BYPOSITION) & MF_GRAYED);
            EXPECT_TRUE(GetMenuState(hFile, 3, MF_BYPOSITION) & MF_GRAYED);
            EXPECT_FALSE(m_wizard.GetBaseControl("m_go")->IsEnabled());
            m_wizard.iExecuteFunction("EnableControl", "m_more", NULL, iAction, NULL);
            m_wizard.iExecuteFunction("HideControl", "m_more", NULL, iAction, NULL);
            EXPECT_FALSE(GetMenuState(hFile, 3, MF_BYPOSITION) & MF_GRAYED);
            Chord({VK_MENU, 'F'});
            Chord({'G'});
        },
        Settle(),
        [&] {
            Chord({VK_ESCAPE});
            Chord({VK_ESCAPE});
        },
        WizardDriver::Until([] { return OpenPopup() == NULL; }),
        [&] {
            EXPECT_EQ((std::vector<std::string>{"one", "deep", "bar", "two"}), Marks());
            WizardDriver::Post(m_wizard, ID_NEXT);
        },
        // A dialog without a menu shows none.
        WizardDriver::Until([&] { return m_wizard.m_iCurrentDialog == 3; }),
        [&] { EXPECT_EQ(nullptr, GetMenu(m_wizard.m_hWnd)); },
    });
}

TEST_F(MenuWizardTest, ARightClickOpensTheControlsContextMenuAndNothingElsewhere)
{
    m_wizard.Answer("Mark", ACTION_NONE);
    TestDialog dialog;
    dialog.name = "one";
    dialog.body = "  BUTTON 'list1' \"list\" 20 20 120 40\n"
                  "  BUTTON 'other' \"other\" 20 100 120 40\n"
                  "  RIGHT_CLICK_MENU 'rm_list1'\n"
                  "  SUBMENU 'r_alpha' \"&Alpha\" ACTION: Mark(alpha)\n"
                  "  SUBMENU 'r_beta' \"&Beta\", OWNER_DRAWN(B) ACTION: Mark(beta)\n"
                  "  END_RIGHT_CLICK_MENU\n";
    Run({dialog}, {
        [&] { RightClick(WizardDriver::Window(m_wizard, "list1")); },
        WizardDriver::Until([] { return OpenPopup() != NULL; }),
        [&] { Chord({'B'}); },
        MarksAre({"beta"}),
        WizardDriver::Until([] { return OpenPopup() == NULL; }),
        [&] { RightClick(WizardDriver::Window(m_wizard, "list1")); },
        WizardDriver::Until([] { return OpenPopup() != NULL; }),
        // The menu's loop reads the keys of the thread's queue.
        [&] { PostMessageA(OpenPopup(), WM_KEYDOWN, VK_ESCAPE, 0); },
        WizardDriver::Until([] { return OpenPopup() == NULL; }),
        // Neither the other button nor the bare frame has a context menu.
        [&] { RightClick(WizardDriver::Window(m_wizard, "other")); },
        Settle(),
        [&] {
            EXPECT_EQ(nullptr, OpenPopup());
            RightClick(m_wizard.m_hWnd);
        },
        Settle(),
        [&] {
            EXPECT_EQ(nullptr, OpenPopup());
            EXPECT_EQ(std::vector<std::string>{"beta"}, Marks());
        },
    });
}

TEST_F(MenuWizardTest, AcceleratorsOfTheDialogAndOfTheWholeWizard)
{
    m_wizard.Answer("Mark", ACTION_NONE);
    std::vector<TestDialog> dialogs(2);
    dialogs[0].name = "one";
    // Ids: the dialog's table 501 and 502, then the global table 503, 504.
    dialogs[0].body = "  ACCELERATOR \"Ctr+VK_D\" ACTION: Mark(dialog)\n"
                      "  ACCELERATOR \"Ctr+VK_S\" ACTION: Mark(dialog S)\n"
                      "  GLOBAL_ACCELERATOR \"Ctr+VK_G\" ACTION: Mark(global)\n"
                      "  GLOBAL_ACCELERATOR \"Ctr+VK_S\" ACTION: Mark(global S)\n";
    // The third entry takes 503, the id of the global Ctrl+G.
    dialogs[1].name = "two";
    dialogs[1].body = "  ACCELERATOR \"Ctr+VK_Q\" ACTION: Mark(q)\n"
                      "  ACCELERATOR \"Ctr+VK_W\" ACTION: Mark(w)\n"
                      "  ACCELERATOR \"Alt+VK_F4\" ACTION: Mark(alt F4)\n";
    Run(dialogs, {
        [&] { Chord({VK_CONTROL, 'D'}); },
        MarksAre({"dialog"}),
        [&] { Chord({VK_CONTROL, 'G'}); },
        MarksAre({"dialog", "global"}),
        // The same key in both tables: the global entry.
        [&] { Chord({VK_CONTROL, 'S'}); },
        MarksAre({"dialog", "global", "global S"}),
        [&] { WizardDriver::Post(m_wizard, ID_NEXT); },
        WizardDriver::Until([&] { return m_wizard.m_iCurrentDialog == 2; }),
        [&] {
            Chord({VK_CONTROL, 'D'});
            Chord({VK_CONTROL, 'G'});
        },
        MarksAre({"dialog", "global", "global S", "global"}),
        [&] {
            Chord({VK_MENU, VK_F4});
            Chord({VK_CONTROL, 'Q'});
        },
        MarksAre({"dialog", "global", "global S", "global", "alt F4", "q"}),
    });
}

// Stand-ins of the macro object and the random tester that record what
// the message loop asks of them.
class RecordingMacro : public CNMacroControl
{
public:
    RecordingMacro() { m_pPrevious = SetMacroControl(this); }
    ~RecordingMacro() override { SetMacroControl(m_pPrevious); }
    int iStartRecord() override { return FUNCTION_ERROR; }
    int iStartPlay() override { return FUNCTION_ERROR; }
    bool bPlaying() override { return m_bPlaying; }
    bool bRecording() override { return m_bRecording; }
    void TogglePlayPause() override { ++m_iPauseToggles; }
    int iStartRecordByKey() override
    {
        ++m_iRecordKeys;
        return EVERYTHING_IS_OK;
    }
    int iRecordMenu(const char *szKind, const char *szName, const char *szAction, int iWizardIndex) override
    {
        m_menus.push_back(std::string(szKind) + " " + szName + " " + szAction + " " + std::to_string(iWizardIndex));
        return EVERYTHING_IS_OK;
    }
    bool m_bPlaying = false;
    bool m_bRecording = false;
    int m_iPauseToggles = 0;
    int m_iRecordKeys = 0;
    std::vector<std::string> m_menus;

private:
    CNMacroControl *m_pPrevious;
};

class RecordingTester : public CNTesterControl
{
public:
    RecordingTester() { m_pPrevious = SetTesterControl(this); }
    ~RecordingTester() override { SetTesterControl(m_pPrevious); }
    bool bRunning() override { return m_bRunning; }
    void RequestStop() override
    {
        ++m_iStops;
        m_bRunning = false;
    }
    bool m_bRunning = true;
    int m_iStops = 0;

private:
    CNTesterControl *m_pPrevious;
};

// The key releases that reach the frame's window procedure.
std::vector<WPARAM> g_keyUps;
WNDPROC g_pfnFrameProc = NULL;
LRESULT CALLBACK KeyUpRecorder(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_KEYUP)
        g_keyUps.push_back(wParam);
    return CallWindowProcA(g_pfnFrameProc, hWnd, uMsg, wParam, lParam);
}

TEST_F(MenuWizardTest, TheLoopRoutesPauseF11AndF9)
{
    RecordingMacro macro;
    RecordingTester tester;
    g_keyUps.clear();
    TestDialog dialog;
    dialog.name = "one";
    Run({dialog}, {
        [&] {
            g_pfnFrameProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(m_wizard.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KeyUpRecorder)));
            // Pause while the tester runs: it is asked to stop, and the key
            // goes no further.
            Chord({VK_PAUSE});
            Chord({'A'});
        },
        WizardDriver::Until([&] { return !g_keyUps.empty(); }),
        [&] {
            EXPECT_EQ(1, tester.m_iStops);
            EXPECT_EQ(std::vector<WPARAM>{'A'}, g_keyUps);
            // Not running: Pause is a key like any other.
            Chord({VK_PAUSE});
            // Nothing plays: F11 does nothing, F9 starts a recording.
            Chord({VK_F11});
            Chord({VK_F9});
        },
        WizardDriver::Until([&] { return g_keyUps.size() == 4; }),
        [&] {
            EXPECT_EQ(1, tester.m_iStops);
            EXPECT_EQ((std::vector<WPARAM>{'A', VK_PAUSE, VK_F11, VK_F9}), g_keyUps);
            EXPECT_EQ(0, macro.m_iPauseToggles);
            EXPECT_EQ(1, macro.m_iRecordKeys);
            EXPECT_FALSE(LogHas("Playing MessageLoop() VK_F11"));
            macro.m_bPlaying = true;
            Chord({VK_F11});
            Chord({VK_F9});
            Chord({VK_F11});
        },
        WizardDriver::Until([&] { return g_keyUps.size() == 7; }),
        [&] {
            EXPECT_EQ(2, macro.m_iPauseToggles);
            EXPECT_EQ(1, macro.m_iRecordKeys);
            EXPECT_TRUE(LogHas("Playing MessageLoop() VK_F11"));
            SetWindowLongPtrA(m_wizard.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnFrameProc));
        },
    });
}

TEST_F(MenuWizardTest, ARecordingIsToldOfMenuChoicesAndTheCommandStillRuns)
{
    RecordingMacro macro;
    macro.m_bRecording = true;
    m_wizard.Answer("Mark", ACTION_NONE);
    TestDialog dialog;
    dialog.name = "one";
    dialog.body = "  BUTTON 'list1' \"list\" 20 20 120 40\n" + FileMenu("", "one") +
                  "  RIGHT_CLICK_MENU 'rm_list1'\n"
                  "  SUBMENU 'r_alpha' \"&Alpha\" ACTION: Mark(alpha)\n"
                  "  END_RIGHT_CLICK_MENU\n";
    Run({dialog}, {
        [&] {
            Chord({VK_MENU, 'F'});
            Chord({'G'});
        },
        MarksAre({"one"}),
        [&] { RightClick(WizardDriver::Window(m_wizard, "list1")); },
        WizardDriver::Until([] { return OpenPopup() != NULL; }),
        [&] { Chord({'A'}); },
        MarksAre({"one", "alpha"}),
        [&] {
            EXPECT_EQ((std::vector<std::string>{"MENU m_go  Mark(one) 0", "RIGHTMENU r_alpha  Mark(alpha) 0"}),
                      macro.m_menus);
        },
    });
}
}
