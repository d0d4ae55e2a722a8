// Control events: the command text each kind of control raises, what the
// engine sends its frame for each outcome, the Enter key, drag lists and the
// services that reach controls by name.
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "tests/support/TempDir.h"
#include "tests/wizard/ScriptedWizard.h"
#include "tests/wizard/WizardDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Drives a wizard built from generated scripts and checks what its controls raise and what its
// frame receives. Outcomes and the Enter key are tested with a message-only recorder as the frame,
// so commands can be read back without showing a dialog. The other tests run real dialogs through
// WizardDriver, whose steps act on live windows, while ScriptedWizard supplies prepared answers
// and records each event call. Many checks also look for a line in execution.log, so the outcome
// tests empty that log before each case.
class EventsTest : public testing::Test
{
protected:
    // The log is created empty before the body of any test runs, so a line found later comes from
    // that test.
    EventsTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    // Declared ahead of the wizard, so the directory is built first and destroyed last, and exists
    // for the wizard's whole life.
    TempDir m_dir;
    ScriptedWizard m_wizard;
};

// A message-only window that records the frame commands sent to it, in the
// place of a wizard's frame.
class CommandRecorder
{
public:
    CommandRecorder()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "EventsTestRecorder";
        // The class stays registered for the life of the process. A later recorder's registration
        // therefore fails because the name is taken, and its window is created from the class
        // already there, which has the same procedure.
        RegisterClassA(&wc);
        m_hWnd = CreateWindowA("EventsTestRecorder", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, wc.hInstance, NULL);
        // The pointer is stored only after CreateWindowA returns. Messages sent during creation
        // find a null pointer in Proc and go to DefWindowProcA, which is why Proc tests p.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CommandRecorder() { DestroyWindow(m_hWnd); }

    HWND m_hWnd;
    std::vector<WPARAM> m_commands;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        CommandRecorder *p = reinterpret_cast<CommandRecorder *>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (uMsg == WM_COMMAND && p)
        {
            // The whole wParam is kept, not just its low word, so an expected ID matches only if
            // the notification half is zero.
            p->m_commands.push_back(wParam);
            return 0;
        }
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
};

// A loaded wizard whose first dialog counts as shown and whose frame is the
// recorder: what it sends can be read without a window on the screen.
class OutcomeTest : public EventsTest
{
protected:
    // Puts the wizard in the state the outcome code expects, without running it. Loading comes
    // first because it fills m_arDialogs, from which the current dialog is taken.
    void Load(const std::string &body)
    {
        TestDialog dialog;
        dialog.name = "one";
        dialog.body = body;
        ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iLoadMainList(Script({dialog}).c_str()));
        m_wizard.m_pCurrentDialog = m_wizard.m_arDialogs[0];
        m_wizard.m_hWnd = m_recorder.m_hWnd;
    }
    // This body runs before m_recorder and then the base class's m_wizard are destroyed. Clearing
    // both pointers here keeps the wizard's own destructor from meeting the handle of a window
    // that is already gone.
    ~OutcomeTest() override
    {
        m_wizard.m_pCurrentDialog = NULL;
        m_wizard.m_hWnd = NULL;
    }

    CommandRecorder m_recorder;
};

TEST_F(OutcomeTest, EachOutcomeSendsItsFrameCommand)
{
    Load("  EDIT_FIELD 'user_name' \"\" 10 10 100 20\n");
    struct Row
    {
        // An empty command list means nothing may reach the frame, and a NULL szLine means the log
        // is not checked for that row.
        int iAction;
        std::vector<WPARAM> commands;
        int iResult;
        const char *szLine;
    };
    // ACTION_NEXT and ACTION_CONTINUE are indistinguishable to the frame, and ACTION_FAILED is the
    // one row whose call returns an error as well as sending a command.
    const Row rows[] = {
        {ACTION_EXIT, {ID_EXIT}, EVERYTHING_IS_OK, "EXIT: CQuelmWizard::iProcessDecideNextDialogAction -> return ID_EXIT"},
        {ACTION_NEXT, {ID_NEXT}, EVERYTHING_IS_OK, NULL},
        {ACTION_CONTINUE, {ID_NEXT}, EVERYTHING_IS_OK, NULL},
        {ACTION_BACK, {ID_BACK}, EVERYTHING_IS_OK, NULL},
        {ACTION_FAILED, {ID_CANCEL}, FUNCTION_ERROR,
         "ERROR: CQuelmWizard::iProcessDecideNextDialogAction -> iDecideNextDialog -> ID_CANCEL -> return FUNCTION_ERROR"},
        {ACTION_GOTO_DIALOG, {ID_SHOW_DIALOG}, EVERYTHING_IS_OK, NULL},
        {ACTION_NONE, {}, EVERYTHING_IS_OK, NULL},
        {ACTION_ASSIGNED, {}, EVERYTHING_IS_OK, NULL},
        {ACTION_BREAK, {}, EVERYTHING_IS_OK, NULL},
    };
    for (const Row &row : rows)
    {
        m_recorder.m_commands.clear();
        m_dir.Write("execution.log", "");
        // No message loop runs between this call and the comparison, so the commands must be sent
        // rather than posted to be seen here.
        EXPECT_EQ(row.iResult, m_wizard.iProcessDecideNextDialogAction(m_recorder.m_hWnd, row.iAction, NULL))
            << "outcome " << row.iAction;
        EXPECT_EQ(row.commands, m_recorder.m_commands) << "outcome " << row.iAction;
        if (row.szLine)
        {
            EXPECT_TRUE(LogHas(row.szLine)) << row.szLine;
        }
    }
}

TEST_F(OutcomeTest, EnterRunsTheDefaultButton)
{
    struct Row
    {
        const char *szBody;
        std::vector<WPARAM> commands;
        const char *szLine;
    };
    // A default button with ID_CANCEL makes the frame receive ID_EXIT. ID_CANCEL itself is
    // expected only when the button's event answers ACTION_FAILED.
    const Row rows[] = {
        {"  BUTTON 'b' \"Next\" ID_NEXT 10 10 80 24 ,DEFAULT\n", {ID_NEXT}, NULL},
        {"  BUTTON 'b' \"Back\" ID_BACK 10 10 80 24 ,DEFAULT\n", {ID_BACK}, NULL},
        {"  BUTTON 'b' \"Cancel\" ID_CANCEL 10 10 80 24 ,DEFAULT\n", {ID_EXIT}, "EXIT: CQuelmWizard::iOnOK -> return ID_EXIT"},
        {"  BUTTON 'b' \"Finish\" ID_EXIT 10 10 80 24 ,DEFAULT\n", {ID_EXIT}, "EXIT: CQuelmWizard::iOnOK -> return ID_EXIT"},
        // Without a DEFAULT button Enter does nothing.
        {"  BUTTON 'b' \"Next\" ID_NEXT 10 10 80 24\n", {}, NULL},
        {"  BUTTON 'b_quit' \"Quit\" 10 10 80 24 ,DEFAULT ACTION (leave)\n", {ID_EXIT}, "ERROR: CQuelmWizard::iOnOK -> return ID_EXIT"},
        {"  BUTTON 'b_fail' \"Fail\" 10 10 80 24 ,DEFAULT ACTION\n", {ID_CANCEL},
         "ERROR: CQuelmWizard::iOnOK -> iDecideNextDialog -> ID_CANCEL -> return FUNCTION_ERROR"},
        // The first DEFAULT button of the dialog wins over the panels'.
        {"  BUTTON 'b' \"Back\" ID_BACK 10 10 80 24 ,DEFAULT\n  BUTTON 'c' \"Next\" ID_NEXT 10 40 80 24 ,DEFAULT\n", {ID_BACK}, NULL},
    };
    // Answers are keyed by control name plus "_OnClick" and set once, because every row is loaded
    // into the same wizard.
    m_wizard.Answer("b_quit_OnClick", ACTION_EXIT);
    m_wizard.Answer("b_fail_OnClick", ACTION_FAILED);
    for (const Row &row : rows)
    {
        // The previous row's dialog has to be replaced, not added to, since Load always makes
        // entry 0 the current dialog.
        Load(row.szBody);
        m_recorder.m_commands.clear();
        m_dir.Write("execution.log", "");
        m_wizard.iOnOK(m_recorder.m_hWnd);
        EXPECT_EQ(row.commands, m_recorder.m_commands) << row.szBody;
        if (row.szLine)
        {
            EXPECT_TRUE(LogHas(row.szLine)) << row.szLine;
        }
    }
    // The calls are not cleared between rows, so two in total proves that buttons with a reserved
    // ID raise no event. An ACTION without parentheses gives an empty parameter.
    ASSERT_EQ(2u, m_wizard.m_calls.size());
    EXPECT_EQ("leave", m_wizard.m_calls[0].param);
    EXPECT_EQ("", m_wizard.m_calls[1].param);
}

TEST_F(OutcomeTest, ReservedIdsWithoutAWindowAndLookupsWithoutAName)
{
    Load("");
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iProcessID(NULL, 501, NULL, NULL));
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iProcessID -> !hDlg -> return PRECONDITIONS_NOT_VALID"));
    EXPECT_EQ(nullptr, m_wizard.GetBaseControl(""));
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::GetBaseControl -> !szControlName || !*szControlName  -> return PRECONDITIONS_NOT_VALID"));
    // The name "x" is acceptable, so with the current dialog cleared the missing dialog is the
    // only reason left for the lookup to fail.
    m_wizard.m_pCurrentDialog = NULL;
    EXPECT_EQ(nullptr, m_wizard.GetBaseControl("x"));
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::GetBaseControl -> !pDlgInfo  -> return PRECONDITIONS_NOT_VALID"));
    EXPECT_FALSE(m_wizard.CWSetWindowText("", "x"));
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::CWSetWindowText -> !szControlName || !*szControlName -> return FALSE"));
    char szText[8];
    // A missing name gives -1, which callers can tell from the 0 returned for a name that matches
    // no control.
    EXPECT_EQ(-1, m_wizard.CWGetWindowText(NULL, szText, sizeof(szText)));
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::CWGetWindowText -> !szControlName || !*szControlName -> return -1"));
    EXPECT_EQ(-1, m_wizard.CWSendMessage("", WM_GETTEXTLENGTH, 0, 0));
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::CWSendMessage -> !szControlName || !*szControlName -> return -1"));
}

TEST_F(EventsTest, EachControlKindRaisesItsCommandText)
{
    TestDialog dialog;
    dialog.name = "one";
    dialog.body =
        "  BUTTON 'b_go' \"Go\" 10 10 80 24 ACTION (somewhere)\n"
        "  BUTTON 'b_bare' \"Bare\" 10 40 80 24 ACTION\n"
        "  BUTTON 'b_quiet' \"Quiet\" 10 70 80 24\n"
        "  CHECK_BOX 'c_docs' \"Docs\" 100 10 80 20 ACTION (docs)\n"
        "  EDIT_FIELD 'e_name' \"\" 100 40 80 20 ACTION (name)\n"
        "  TEXT_FIELD 't_link' \"Link\" 100 70 80 20 ,LINK ACTION (here)\n";
    struct Row
    {
        const char *szControl;
        WORD wNotification;
        const char *szName;  // NULL: no event
        const char *szParam;
    };
    // A control without ACTION stays silent, and so do notifications outside its kind's set, such
    // as a double click or EN_CHANGE. BN_CLICKED and STN_CLICKED are both 0, so the code alone
    // does not identify the kind of control.
    const Row rows[] = {
        {"b_go", BN_CLICKED, "b_go_OnClick", "somewhere"},
        {"b_bare", BN_CLICKED, "b_bare_OnClick", ""},
        {"b_quiet", BN_CLICKED, NULL, NULL},
        {"b_go", BN_DOUBLECLICKED, NULL, NULL},
        {"c_docs", BN_CLICKED, "c_docs_OnClick", "docs"},
        {"e_name", EN_SETFOCUS, "e_name_OnSetFocus", "name"},
        {"e_name", EN_KILLFOCUS, "e_name_OnKillFocus", "name"},
        {"e_name", EN_CHANGE, NULL, NULL},
        {"t_link", STN_CLICKED, "t_link_OnClick", "here"},
    };
    CQuelmWizard &w = m_wizard;
    WizardDriver::Run(w, Script({dialog}), {[&] {
        for (const Row &row : rows)
        {
            // Each row starts with no calls, so the count of one below belongs to this
            // notification alone.
            m_wizard.m_calls.clear();
            BaseControl *pControl = w.GetBaseControl(row.szControl);
            ASSERT_NE(nullptr, pControl) << row.szControl;
            // Packed as Windows packs WM_COMMAND: control ID in the low word, notification code in
            // the high word, and the control's window as lParam.
            w.iProcessID(w.m_hWnd, MAKEWPARAM(pControl->m_uId, row.wNotification), pControl->m_hWnd, NULL);
            if (!row.szName)
            {
                EXPECT_TRUE(m_wizard.m_calls.empty()) << row.szControl << " " << row.wNotification;
                continue;
            }
            ASSERT_EQ(1u, m_wizard.m_calls.size()) << row.szName;
            EXPECT_EQ(row.szName, m_wizard.m_calls[0].name);
            EXPECT_EQ(row.szParam, m_wizard.m_calls[0].param);
            EXPECT_EQ(pControl, m_wizard.m_calls[0].pControl) << row.szName;
        }
        // The frame's own command path: a real click of the button.
        m_wizard.m_calls.clear();
        // BM_CLICK makes the button notify its parent with BN_CLICKED. SendMessageA returns only
        // after that is handled, so the call can be checked at once.
        SendMessageA(WizardDriver::Window(w, "b_go"), BM_CLICK, 0, 0);
        ASSERT_EQ(1u, m_wizard.m_calls.size());
        EXPECT_EQ("b_go_OnClick", m_wizard.m_calls[0].name);
    }});
}

// A wizard that counts the close requests its frame receives.
class CancelCountingWizard : public ScriptedWizard
{
public:
    // The base handler is not called, so the request is counted without its usual effect and the
    // step can go on inspecting the wizard.
    int iOnCancel() override
    {
        ++m_iCancels;
        return 0;
    }
    int m_iCancels = 0;
};

TEST_F(EventsTest, AFailedEventCommandCancelsTheWizard)
{
    CancelCountingWizard wizard;
    wizard.Answer("b_fail_OnClick", ACTION_FAILED);
    TestDialog dialog;
    dialog.name = "one";
    dialog.body = "  BUTTON 'b_fail' \"Fail\" 10 10 80 24 ACTION (why)\n";
    CQuelmWizard &w = wizard;
    WizardDriver::Run(w, Script({dialog}), {[&] {
        SendMessageA(WizardDriver::Window(w, "b_fail"), BM_CLICK, 0, 0);
        ASSERT_EQ(1u, wizard.m_calls.size());
        EXPECT_EQ(w.GetBaseControl("b_fail"), wizard.m_calls[0].pControl);
        // Exactly one request, already delivered when the click returns, so a failure neither goes
        // unreported nor cancels twice.
        EXPECT_EQ(1, wizard.m_iCancels);
    }});
}

TEST_F(EventsTest, OneEnterMovesExactlyOneDialog)
{
    std::vector<TestDialog> dialogs(3);
    const char *aszNames[] = {"one", "two", "three"};
    // All three dialogs have the same focused default button, so a stray second Next would move on
    // to "three" and be noticed.
    for (int i = 0; i < 3; ++i)
    {
        dialogs[i].name = aszNames[i];
        dialogs[i].body = "  BUTTON 'b_next' \"Next\" ID_NEXT 200 200 80 24 ,DEFAULT,FOCUS\n";
    }
    CQuelmWizard &w = m_wizard;
    int iTicks = 0;
    WizardDriver::Run(w, Script(dialogs), {
        [&] {
            // SendInput delivers keys to whichever window has the keyboard focus, so the frame
            // must be in the foreground first.
            SetForegroundWindow(w.m_hWnd);
            INPUT aInput[2] = {};
            aInput[0].type = aInput[1].type = INPUT_KEYBOARD;
            aInput[0].ki.wVk = aInput[1].ki.wVk = VK_RETURN;
            aInput[1].ki.dwFlags = KEYEVENTF_KEYUP;
            // The return value only says that both the press and the release were queued. The
            // wizard handles them after this step returns, hence the wait that follows.
            EXPECT_EQ(2u, SendInput(2, aInput, sizeof(INPUT)));
        },
        WizardDriver::Until([&] { return w.m_iCurrentDialog != 1; }),
        // Time for a second Next, should the key's release cause one.
        WizardDriver::Until([&] { return ++iTicks > 10; }),
        [&] {
            // Dialogs are numbered from 1 here: the wait above ends on leaving 1, and one Next
            // gives 2.
            EXPECT_EQ(2, w.m_iCurrentDialog);
            EXPECT_EQ(std::string(TEST_CAPTION) + " two", WizardDriver::Text(w.m_hWnd));
        },
    });
}

TEST_F(EventsTest, ServicesReachControlsByName)
{
    TestDialog dialog;
    dialog.name = "one";
    dialog.body = "  EDIT_FIELD 'e_name' \"\" 10 10 120 20\n";
    CQuelmWizard &w = m_wizard;
    WizardDriver::Run(w, Script({dialog}), {[&] {
        EXPECT_TRUE(w.CWSetWindowText("e_name", "Grace"));
        // Room for three characters and the terminator, so "Grace" is cut to "Gra" and the
        // returned length is 3.
        char szText[4] = "";
        EXPECT_EQ(3, w.CWGetWindowText("e_name", szText, sizeof(szText)));
        EXPECT_STREQ("Gra", szText);
        // The control still holds all five characters; only the copy was shortened.
        EXPECT_EQ(5, w.CWSendMessage("e_name", WM_GETTEXTLENGTH, 0, 0));
        EXPECT_FALSE(w.CWSetWindowText("missing", "x"));
        // An unknown name also empties the buffer, so the "Gra" from the earlier call does not
        // survive.
        EXPECT_EQ(0, w.CWGetWindowText("missing", szText, sizeof(szText)));
        EXPECT_STREQ("", szText);
    }});
}

// A drag list's messages, as the list sends them to the frame: the first of
// four items dragged onto the fourth lands third.
TEST_F(EventsTest, DraggingTheFirstItemBelowTheThirdPlacesItThird)
{
    TestDialog dialog;
    dialog.name = "one";
    CQuelmWizard &w = m_wizard;
    WizardDriver::Run(w, Script({dialog}), {[&] {
        HWND hList = CreateWindowA("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 150, 120, w.m_hWnd,
                                   reinterpret_cast<HMENU>(600), GetModuleHandleA(NULL), NULL);
        ASSERT_TRUE(MakeDragList(hList));
        for (const char *szItem : {"alpha", "beta", "gamma", "delta"})
            SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szItem));
        // Marks "alpha" with a value, to show later that a move carries the item's data along with
        // its text.
        SendMessageA(hList, LB_SETITEMDATA, 0, 42);
        // Returns a point halfway down the item. LB_GETITEMRECT answers in the list's client
        // coordinates, while DRAGLISTINFO holds a screen position, so the point is converted.
        auto ItemPoint = [&](int iItem) {
            RECT rc = {};
            SendMessageA(hList, LB_GETITEMRECT, iItem, reinterpret_cast<LPARAM>(&rc));
            POINT pt = {rc.left + 5, (rc.top + rc.bottom) / 2};
            ClientToScreen(hList, &pt);
            return pt;
        };
        auto Send = [&](UINT uNotification, int iItem) {
            // A local structure is enough, because SendMessageA does not return until the frame
            // has finished with the pointer. The wParam is the list's control ID, 600.
            DRAGLISTINFO info = {uNotification, hList, ItemPoint(iItem)};
            return SendMessageA(w.m_hWnd, CQuelmWizard::DragListMessage(), 600, reinterpret_cast<LPARAM>(&info));
        };
        // TRUE is the answer that lets a drag list go on with the drag.
        EXPECT_EQ(TRUE, Send(DL_BEGINDRAG, 0));
        EXPECT_EQ(DL_MOVECURSOR, Send(DL_DRAGGING, 3));
        Send(DL_DROPPED, 3);
        std::vector<std::string> items;
        for (int i = 0; i < 4; ++i)
        {
            char szItem[32] = "";
            SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(szItem));
            items.push_back(szItem);
        }
        // Dropping on item 3 inserts before "delta". Once "alpha" has left index 0, "delta" moves
        // up to index 2, so "alpha" lands at 2 and "delta" returns to 3.
        EXPECT_EQ((std::vector<std::string>{"beta", "gamma", "alpha", "delta"}), items);
        // The selection follows the moved item to its new index, and so does the 42 stored with
        // it.
        EXPECT_EQ(2, SendMessageA(hList, LB_GETCURSEL, 0, 0));
        EXPECT_EQ(42, SendMessageA(hList, LB_GETITEMDATA, 2, 0));
        // A drop without a move, and a cancelled drag, leave the list alone.
        Send(DL_BEGINDRAG, 0);
        // The same start and target as the successful drag but without DL_DRAGGING between them,
        // so the drop has no recorded target to act on.
        Send(DL_DROPPED, 3);
        Send(DL_BEGINDRAG, 1);
        Send(DL_DRAGGING, 3);
        Send(DL_CANCELDRAG, 3);
        char szFirst[32] = "";
        SendMessageA(hList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(szFirst));
        EXPECT_STREQ("beta", szFirst);
        // The count would reveal an item lost or duplicated by either abandoned drag, which the
        // first item's text alone might not.
        EXPECT_EQ(4, SendMessageA(hList, LB_GETCOUNT, 0, 0));
        DestroyWindow(hList);
    }});
}
}
