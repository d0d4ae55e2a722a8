// wizard.exe, the script runner, started as a user starts it on the sample.
#include "base/ResultCodes.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>
#include <commctrl.h>

namespace
{
std::string WizardExe()
{
    return "\"" + child::BuildPath("app/wizard.exe") + "\"";
}

// wizard.exe on a sample, on a thread of its own while the test drives its
// frame; bDone tells the waits that the program has ended.
class SampleRun
{
public:
    explicit SampleRun(const std::string &sample)
        : m_runner([this, sample] {
              m_result = child::Run(WizardExe() + " \"" QUELM_SAMPLES_DIR "/" + sample + "\"", m_dir.Path(), 40000);
              bDone = true;
          })
    {
    }
    ~SampleRun() { Result(); }

    // Waits until the program has ended; what it did.
    const child::Result &Result()
    {
        if (m_runner.joinable())
            m_runner.join();
        return m_result;
    }

    std::atomic<bool> bDone{false};

private:
    TempDir m_dir;
    child::Result m_result;
    std::thread m_runner;  // last: it starts once the members above exist
};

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
    SampleRun run("demo.wiz");
    FrameSearch search;
    for (int i = 0; i < 3000 && !run.bDone && !search.hFrame; ++i)
    {
        Sleep(10);
        EnumWindows(FindFrame, reinterpret_cast<LPARAM>(&search));
    }
    ASSERT_TRUE(search.hFrame != NULL || run.bDone);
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
    const child::Result &result = run.Result();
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

// Asks the wizard to close until its " Exit Setup" question comes (a
// question's loop ends a moment after its window is gone, and until then a
// close request is refused), then leaves through the question's Exit Setup
// button, or with the frame's Exit command when no question came; true when
// the button was there.
bool bExitThroughQuestion(HWND hFrame, const std::function<void()> &askToClose, const std::atomic<bool> &bDone)
{
    HWND hQuestion = NULL;
    for (int i = 0; i < 10 && !hQuestion; ++i)
    {
        askToClose();
        hQuestion = WaitForCaption(" Exit Setup", bDone, 300);
    }
    HWND hExit = hQuestion ? FindWindowExA(hQuestion, NULL, "BUTTON", "Exit Setup") : NULL;
    if (hExit)
        PostMessageA(hExit, BM_CLICK, 0, 0);
    else
        PostMessageA(hFrame, WM_COMMAND, 104, 0);
    return hExit != NULL;
}

// Cancel asks " Exit Setup": Resume keeps the wizard, Exit Setup ends it.
// The About button's message box and the link run on the way.
TEST(WizardRunnerTest, CancelAsksBeforeTheWizardCloses)
{
    SampleRun run("demo.wiz");
    HWND hFrame = WaitForCaption("Lumvane Setup", run.bDone);
    HWND hResume = NULL;
    bool bResumed = false, bExited = false;
    if (hFrame)
    {
        PostMessageA(FindWindowExA(hFrame, NULL, "BUTTON", "&About"), BM_CLICK, 0, 0);
        PostMessageA(FindWindowExA(hFrame, NULL, "BUTTON", "Cancel"), BM_CLICK, 0, 0);
        HWND hQuestion = WaitForCaption(" Exit Setup", run.bDone);
        hResume = hQuestion ? FindWindowExA(hQuestion, NULL, "BUTTON", "Resume") : NULL;
        if (hResume)
            PostMessageA(hResume, BM_CLICK, 0, 0);
        for (int i = 0; i < 500 && hQuestion && IsWindow(hQuestion); ++i)
            Sleep(10);
        bResumed = IsWindow(hFrame) && !IsWindow(hQuestion);
        bExited = bExitThroughQuestion(
            hFrame, [hFrame] { PostMessageA(FindWindowExA(hFrame, NULL, "BUTTON", "Cancel"), BM_CLICK, 0, 0); },
            run.bDone);
    }
    const child::Result &result = run.Result();
    ASSERT_NE(nullptr, hFrame) << result.output;
    EXPECT_NE(nullptr, hResume);
    EXPECT_TRUE(bResumed);
    EXPECT_TRUE(bExited);
    EXPECT_FALSE(result.bTimedOut);
    EXPECT_EQ(0u, result.dwExitCode);
    ASSERT_EQ(1u, result.boxes.size());
    EXPECT_EQ("About Lumvane Setup", result.boxes[0].caption);
    EXPECT_EQ("This preview runs the wizard script and installs nothing.", result.boxes[0].text);
}

// Waits up to 5 s until the condition holds or the program has ended.
bool bWaitFor(const std::function<bool()> &condition, const std::atomic<bool> &bDone)
{
    for (int i = 0; i < 500 && !bDone; ++i)
    {
        if (condition())
            return true;
        Sleep(10);
    }
    return condition();
}

// A visible window of another process with the class, top-level or a child
// of hParent, whose text starts with szText (any text without one).
struct ClassSearch
{
    const char *szClass;
    const char *szText;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectClass(HWND hWnd, LPARAM lParam)
{
    ClassSearch *pSearch = reinterpret_cast<ClassSearch *>(lParam);
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hWnd, &dwProcess);
    char szClass[64] = "";
    GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (dwProcess != GetCurrentProcessId() && IsWindowVisible(hWnd) && !_stricmp(szClass, pSearch->szClass) &&
        (!pSearch->szText || Text(hWnd).compare(0, strlen(pSearch->szText), pSearch->szText) == 0))
        pSearch->found.push_back(hWnd);
    return TRUE;
}

std::vector<HWND> Windows(HWND hParent, const char *szClass, const char *szText = NULL)
{
    ClassSearch search = {szClass, szText, {}};
    if (hParent)
        EnumChildWindows(hParent, CollectClass, reinterpret_cast<LPARAM>(&search));
    else
        EnumWindows(CollectClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The text of a control of another process: GetWindowText would give only
// the caption the system keeps for it.
std::string ControlText(HWND hWnd)
{
    char szText[1024] = "";
    DWORD_PTR dwResult = 0;
    SendMessageTimeoutA(hWnd, WM_GETTEXT, sizeof(szText), reinterpret_cast<LPARAM>(szText), SMTO_ABORTIFHUNG, 5000,
                        &dwResult);
    return szText;
}

void Keys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD wKey : keys)
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = wKey;
        inputs.push_back(input);
    }
    for (size_t i = inputs.size(); i-- > 0;)
    {
        INPUT input = inputs[i];
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A real click of the mouse buttons dwDown and dwUp in the middle of rc.
void Click(const RECT &rc, DWORD dwDown, DWORD dwUp)
{
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT &input : inputs)
    {
        input.type = INPUT_MOUSE;
        input.mi.dx = ((rc.left + rc.right) / 2 * 65536 + cxScreen - 1) / cxScreen;
        input.mi.dy = ((rc.top + rc.bottom) / 2 * 65536 + cyScreen - 1) / cyScreen;
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    }
    inputs[1].mi.dwFlags |= dwDown;
    inputs[2].mi.dwFlags |= dwUp;
    SendInput(3, inputs, sizeof(INPUT));
}

void RightClick(HWND hWnd)
{
    RECT rc;
    GetWindowRect(hWnd, &rc);
    Click(rc, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
}

// The gallery of controls.wiz, as a user walks it: no syntax error is
// reported, the context menu works by the mouse, the global and the page's
// accelerators and a menu bar entry by the keyboard, and every page shows its
// controls, the family page's files found in the script's pict folder.
TEST(WizardRunnerTest, TheControlsSampleShowsItsPagesMenusAndKeys)
{
    SampleRun run("controls.wiz");
    HWND hFrame = WaitForCaption("Control gallery - Menus", run.bDone);
    auto bBoxGone = [] { return Windows(NULL, "#32770").empty(); };
    auto bBoxShown = [&] { return !bBoxGone(); };
    bool bHintHidden = false, bSecondPage = false, bFamilyPage = false, bDonePage = false;
    std::string document, note;
    std::vector<std::string> missing;
    if (hFrame)
    {
        SetForegroundWindow(hFrame);
        bWaitFor([&] { return GetForegroundWindow() == hFrame; }, run.bDone);
        std::vector<HWND> targets = Windows(hFrame, "BUTTON", "Right-click me");
        if (!targets.empty())
            RightClick(targets[0]);
        // Its first entry, Say hello, by a left click. (Chosen by a key
        // instead, the popup of the other process leaves this Wine's input
        // in a state in which a later program's real clicks go astray.)
        std::vector<HWND> popups;
        if (bWaitFor([&] { return !(popups = Windows(NULL, "#32768")).empty(); }, run.bDone))
        {
            RECT rc;
            GetWindowRect(popups[0], &rc);
            rc.bottom = rc.top + 20;
            Click(rc, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        }
        bWaitFor(bBoxShown, run.bDone) && bWaitFor(bBoxGone, run.bDone);
        Keys({VK_F1});
        bWaitFor(bBoxShown, run.bDone) && bWaitFor(bBoxGone, run.bDone);
        Keys({VK_MENU, 'V'});
        Keys({'H'});
        bHintHidden = bWaitFor([&] { return Windows(hFrame, "Static", "The menu bar holds").empty(); }, run.bDone);
        Keys({VK_CONTROL, 'N'});
        // The caption changes before the page's controls are made.
        std::vector<HWND> rich;
        bSecondPage = bWaitFor([&] {
            rich = Windows(hFrame, "RichEdit20A");
            return Text(hFrame) == "Control gallery - Rich edit" && rich.size() == 2;
        }, run.bDone);
        if (bSecondPage)
        {
            document = ControlText(rich[0]).substr(0, 18);
            note = ControlText(rich[1]);
        }
        PostMessageA(hFrame, WM_COMMAND, 101, 0);
        bFamilyPage = bWaitFor([&] {
            missing.clear();
            for (const char *szClass : {"msctls_trackbar32", "msctls_updown32", "msctls_hotkey32", "SysIPAddress32",
                                        "SysMonthCal32", "SysDateTimePick32", "SysHeader32", "Edit"})
                if (Windows(hFrame, szClass).empty())
                    missing.push_back(szClass);
            return Text(hFrame) == "Control gallery - More controls" && missing.empty();
        }, run.bDone);
        PostMessageA(hFrame, WM_COMMAND, 101, 0);
        bDonePage = bWaitFor([&] { return !Windows(hFrame, "Static", "Type a note here").empty(); }, run.bDone);
        PostMessageA(hFrame, WM_COMMAND, 104, 0);
    }
    const child::Result &result = run.Result();
    ASSERT_NE(nullptr, hFrame) << result.output;
    EXPECT_TRUE(bHintHidden) << "View > Hide the hint";
    EXPECT_TRUE(bSecondPage) << "Ctrl+N";
    EXPECT_EQ("A rich edit field\r", document) << "the .rtf beside the script";
    EXPECT_EQ("Type a note here: the last page shows it.", note);
    EXPECT_TRUE(bFamilyPage);
    EXPECT_EQ(std::vector<std::string>{}, missing);
    EXPECT_TRUE(bDonePage) << "the remembered note on the last page";
    EXPECT_FALSE(result.bTimedOut);
    EXPECT_EQ(0u, result.dwExitCode);
    ASSERT_EQ(2u, result.boxes.size()) << "no syntax error, the two boxes the keys asked for";
    EXPECT_EQ("Context menu", result.boxes[0].caption);
    EXPECT_EQ("Hello from the context menu.", result.boxes[0].text);
    EXPECT_EQ("About the control gallery", result.boxes[1].caption);
}

// lists.wiz, walked through with Next: each page shows its list controls
// and the last one the choices. Its system dialogs behave as an
// installation's: Escape and the close box ask " Exit Setup" before the
// last page; Resume keeps the wizard, Exit Setup ends it.
TEST(WizardRunnerTest, TheListsSampleShowsItsPagesAndAsksBeforeClosing)
{
    SampleRun run("lists.wiz");
    HWND hFrame = WaitForCaption("List gallery - List fields", run.bDone);
    bool bEscapeAsked = false, bResumed = false, bAllPages = false, bClosed = false;
    std::string choice;
    if (hFrame)
    {
        SetForegroundWindow(hFrame);
        bWaitFor([&] { return GetForegroundWindow() == hFrame; }, run.bDone);
        bAllPages = Windows(hFrame, "ListBox").size() == 3;
        Keys({VK_ESCAPE});
        HWND hQuestion = WaitForCaption(" Exit Setup", run.bDone);
        bEscapeAsked = hQuestion != NULL;
        HWND hResume = hQuestion ? FindWindowExA(hQuestion, NULL, "BUTTON", "Resume") : NULL;
        if (hResume)
            PostMessageA(hResume, BM_CLICK, 0, 0);
        bResumed = bWaitFor([&] { return !IsWindow(hQuestion); }, run.bDone) && IsWindow(hFrame);
        const struct
        {
            const char *szCaption;
            const char *szClass;
            size_t nCount;
        } aPages[] = {{"List gallery - Combo fields", "ComboBox", 3},
                      {"List gallery - List views", "SysListView32", 2},
                      {"List gallery - Tree view", "SysTreeView32", 1},
                      {"List gallery - Done", "Static", 4}};
        for (const auto &page : aPages)
        {
            PostMessageA(hFrame, WM_COMMAND, 101, 0);
            bAllPages = bWaitFor([&] {
                return Text(hFrame) == page.szCaption && Windows(hFrame, page.szClass).size() == page.nCount;
            }, run.bDone) && bAllPages;
        }
        std::vector<HWND> fruit = Windows(hFrame, "Static", "Fruit: ");
        if (!fruit.empty())
            choice = ControlText(fruit[0]);
        PostMessageA(hFrame, WM_COMMAND, 102, 0);
        bWaitFor([&] { return Text(hFrame) == "List gallery - Tree view"; }, run.bDone);
        // The close box on a page before the last one.
        bClosed = bExitThroughQuestion(
            hFrame, [hFrame] { PostMessageA(hFrame, WM_SYSCOMMAND, SC_CLOSE, 0); }, run.bDone);
    }
    const child::Result &result = run.Result();
    ASSERT_NE(nullptr, hFrame) << result.output;
    EXPECT_TRUE(bEscapeAsked);
    EXPECT_TRUE(bResumed);
    EXPECT_TRUE(bAllPages);
    EXPECT_EQ("Fruit: Apple", choice);
    EXPECT_TRUE(bClosed);
    EXPECT_FALSE(result.bTimedOut);
    EXPECT_EQ(0u, result.dwExitCode);
    EXPECT_TRUE(result.boxes.empty());
}

// The bars of bars.wiz: no syntax error, both toolbars in the rebar, the
// pager with its header, and the combo's choice on the next page.
TEST(WizardRunnerTest, TheBarsSampleShowsItsToolbarsAndPager)
{
    SampleRun run("bars.wiz");
    HWND hFrame = WaitForCaption("Bars gallery - Rebar, toolbars and pager", run.bDone);
    bool bBars = false, bChoice = false;
    if (hFrame)
    {
        bBars = bWaitFor([&] {
            return Windows(hFrame, "ToolbarWindow32").size() == 2 && Windows(hFrame, "SysPager").size() == 1 &&
                   Windows(hFrame, "SysHeader32").size() == 1 && Windows(hFrame, "ComboBox").size() == 1;
        }, run.bDone);
        PostMessageA(hFrame, WM_COMMAND, 101, 0);
        bChoice = bWaitFor([&] { return !Windows(hFrame, "Static", "100%").empty(); }, run.bDone);
        PostMessageA(hFrame, WM_COMMAND, 104, 0);
    }
    const child::Result &result = run.Result();
    ASSERT_NE(nullptr, hFrame) << result.output;
    EXPECT_TRUE(bBars);
    EXPECT_TRUE(bChoice) << "the combo's first item, saved on Next";
    EXPECT_FALSE(result.bTimedOut);
    EXPECT_EQ(0u, result.dwExitCode);
    EXPECT_EQ(0u, result.boxes.size()) << "no syntax error";
}

// containers.wiz: the rebar above and the status bar below the table, whose
// cells (the tab control, the splitter, the pager's group box and the
// buttons) never overlap, at the first size and at a larger one; then the
// property sheet of the next page.
TEST(WizardRunnerTest, TheContainersSampleLaysItsTableOutBetweenItsBars)
{
    SampleRun run("containers.wiz");
    HWND hFrame = WaitForCaption("Container gallery - Tabs, bars and a splitter", run.bDone);
    bool bControls = false, bSheet = false;
    long lTabs = 0;
    std::vector<std::string> overlaps;
    // The windows that the table places, beside the bars, each in a cell of
    // its own.
    auto CheckLayout = [&](const char *szSize) {
        std::vector<HWND> cells = Windows(hFrame, "SysTabControl32");
        for (const char *szClass : {"CNSplitter", "Button", "ReBarWindow32", "msctls_statusbar32"})
            for (HWND hWnd : Windows(hFrame, szClass))
                if (GetParent(hWnd) == hFrame)
                    cells.push_back(hWnd);
        for (size_t i = 0; i < cells.size(); ++i)
            for (size_t j = i + 1; j < cells.size(); ++j)
            {
                RECT a, b, both;
                GetWindowRect(cells[i], &a);
                GetWindowRect(cells[j], &b);
                if (IntersectRect(&both, &a, &b))
                    overlaps.push_back(std::string(szSize) + ": " + Text(cells[i]) + " / " + Text(cells[j]));
            }
    };
    if (hFrame)
    {
        bControls = bWaitFor([&] {
            return Windows(hFrame, "ToolbarWindow32").size() == 2 && Windows(hFrame, "SysTabControl32").size() == 1 &&
                   Windows(hFrame, "SysPager").size() == 1 && Windows(hFrame, "CNSplitter").size() == 1 &&
                   Windows(hFrame, "msctls_statusbar32").size() == 1;
        }, run.bDone);
        std::vector<HWND> tabs = Windows(hFrame, "SysTabControl32");
        if (!tabs.empty())
            lTabs = static_cast<long>(SendMessageA(tabs[0], TCM_GETITEMCOUNT, 0, 0));
        CheckLayout("first size");
        SetWindowPos(hFrame, NULL, 0, 0, 820, 620, SWP_NOMOVE | SWP_NOZORDER);
        CheckLayout("larger");
        PostMessageA(hFrame, WM_COMMAND, 101, 0);
        bSheet = WaitForCaption("Container gallery settings", run.bDone) != NULL;
        PostMessageA(hFrame, WM_COMMAND, 104, 0);
    }
    const child::Result &result = run.Result();
    ASSERT_NE(nullptr, hFrame) << result.output;
    EXPECT_TRUE(bControls);
    EXPECT_EQ(3, lTabs);
    EXPECT_TRUE(overlaps.empty()) << overlaps.front();
    EXPECT_TRUE(bSheet) << "the modeless sheet of the second page";
    EXPECT_FALSE(result.bTimedOut);
    EXPECT_EQ(0u, result.dwExitCode);
    // The child's driver takes every dialog window for a box, the sheet too.
    for (const auto &box : result.boxes)
        EXPECT_EQ("Container gallery settings", box.caption) << "no syntax error: " << box.text;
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
