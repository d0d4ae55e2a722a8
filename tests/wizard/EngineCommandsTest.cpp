/*
 * Runs script commands through CQuelmWizard::iExecuteFunction and checks the result code, the
 * action, the result text and the side effects. The fixture replaces the shell open and the mail
 * send with functions that record their arguments, and gives the wizard a hidden frame window that
 * records WM_COMMAND. Mail is sent by a worker thread, so a test has to call WaitForMail before it
 * reads g_sent or what the mailto fallback put in g_opened. TearDown waits for the worker as well
 * before it puts the real functions back.
 */
#include "wizard/CQuelmWizard.h"

#include "base/ResultCodes.h"
#include "base/SystemLibrary.h"
#include "controls/CNButton.h"
#include "controls/CNStatic.h"
#include "controls/DialogInfo.h"
#include "tests/support/TempDir.h"
#include "tests/support/Watchdog.h"
#include "wizard/CNMacroControl.h"
#include "wizard/ExternalEffects.h"
#include "wizard/FlashingWindow.h"
#include "wizard/MailMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace
{
const char *const TEST_FRAME_CAPTION = "EngineCommandsTestFrame";

// What the seams saw: the shell's opens and the messages handed to the mail
// interface (copied, since the mail worker frees its own).
struct SentMail
{
    std::string subject;
    std::string note;
    std::vector<std::pair<ULONG, std::string>> recipients;        // class, name
    std::vector<std::tuple<ULONG, std::string, std::string>> files;  // position, path, name
    FLAGS flags;
};

// Guards g_opened and g_sent while the recorders add to them, since the mail worker calls them
// from its own thread. The tests read both without the lock, after WaitForMail.
std::mutex g_mutex;
std::vector<std::pair<HWND, std::string>> g_opened;
std::vector<SentMail> g_sent;
// When false, bRecordSend reports that there is no mail interface, which sends the wizard to its
// mailto fallback.
bool g_bMailLibrary = true;
HANDLE g_hReleaseMail = NULL;  // when set, the mail interface waits for it
std::vector<WPARAM> g_frameCommands;

INT_PTR RecordOpen(HWND hOwner, const char *szAddress)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_opened.push_back({hOwner, szAddress});
    // ShellExecute reports success with a value above 32, so 33 is the smallest success.
    return 33;
}

bool bRecordSend(lpMapiMessage pMessage, FLAGS flFlags, ULONG &ulResult)
{
    if (!g_bMailLibrary)
        return false;
    // Holds the worker inside the send, so a test can act while a mail is under way. The limit of
    // 10 seconds frees the worker even if the event is never set.
    if (g_hReleaseMail)
        WaitForSingleObject(g_hReleaseMail, 10000);
    SentMail mail;
    // "(null)" keeps a missing subject apart from an empty one in the comparisons.
    mail.subject = pMessage->lpszSubject ? pMessage->lpszSubject : "(null)";
    mail.note = pMessage->lpszNoteText ? pMessage->lpszNoteText : "(null)";
    for (ULONG i = 0; i < pMessage->nRecipCount; ++i)
        mail.recipients.push_back({pMessage->lpRecips[i].ulRecipClass, pMessage->lpRecips[i].lpszName});
    for (ULONG i = 0; i < pMessage->nFileCount; ++i)
        mail.files.push_back(std::make_tuple(pMessage->lpFiles[i].nPosition, pMessage->lpFiles[i].lpszPathName,
                                             pMessage->lpFiles[i].lpszFileName));
    mail.flags = flFlags;
    // Locked only after the wait above; a held-up worker would otherwise block every other
    // recorder.
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sent.push_back(mail);
    ulResult = SUCCESS_SUCCESS;
    return true;
}

// Keeps the wParam of each WM_COMMAND in order of arrival. The tests run no message loop and look
// at the list as soon as Run returns, so the commands have to arrive during the call.
LRESULT CALLBACK TestFrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COMMAND)
    {
        g_frameCommands.push_back(wParam);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

HWND CreateTestFrame()
{
    // A window class can be registered once under its name; the static makes the later tests reuse
    // the first registration.
    static const bool bRegistered = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = TestFrameProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "EngineCommandsTestFrameClass";
        return RegisterClassA(&wc) != 0;
    }();
    EXPECT_TRUE(bRegistered);
    // Created without WS_VISIBLE, so the watchdog has nothing to report until a test shows it. The
    // position 100, 100 and the size 300 x 200 are the base of the border numbers in the recording
    // test.
    return CreateWindowExA(0, "EngineCommandsTestFrameClass", TEST_FRAME_CAPTION, WS_POPUP, 100, 100, 300, 200, NULL,
                           NULL, GetModuleHandleA(NULL), NULL);
}

bool bVisibleStyle(HWND hWnd)
{
    // Reads the window's own style bit. IsWindowVisible would also ask for visible parents and
    // would be false for each button in the hidden frame.
    return (GetWindowLongA(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

class EngineCommands : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir.Write("execution.log", "");
        g_opened.clear();
        g_sent.clear();
        g_bMailLibrary = true;
        g_frameCommands.clear();
        // The previous functions are kept, so TearDown can put them back for other tests in the
        // program.
        m_pfnPreviousOpen = SetShellOpen(RecordOpen);
        m_pfnPreviousSend = SetSystemSendMail(bRecordSend);
        m_hFrame = CreateTestFrame();
        m_wizard.m_hWnd = m_hFrame;
    }

    void TearDown() override
    {
        // Has to come first: a worker still running after the next two lines would reach the real
        // shell or mail program.
        WaitForMail();
        SetShellOpen(m_pfnPreviousOpen);
        SetSystemSendMail(m_pfnPreviousSend);
        delete m_wizard.m_pRecordingIndicator;
        m_wizard.m_pRecordingIndicator = NULL;
        // The wizard is a member and is destroyed after TearDown, so its pointers to the dialog
        // and the frame are cleared before those go away.
        m_wizard.m_pCurrentDialog = NULL;
        m_wizard.m_hWnd = NULL;
        delete m_pDialog;
        DestroyWindow(m_hFrame);
    }

    struct Outcome
    {
        int iResult;
        int iAction;
        std::string text;  // the result buffer, which starts as "-"
    };

    Outcome Run(const char *szName, const char *szParam, BaseControl *pControl = NULL)
    {
        // The "-" shows whether a command wrote to the buffer: after Strlen of an empty literal it
        // holds "0", after a command without text still "-".
        char szResult[FUNCTION_RESULT_SIZE] = "-";
        Outcome outcome = {0, -1, ""};
        outcome.iResult = m_wizard.iExecuteFunction(szName, szParam, pControl, outcome.iAction, szResult);
        outcome.text = szResult;
        return outcome;
    }

    std::string Get(const char *szVar)
    {
        CNString csValue;
        m_wizard.iGetVariableText(szVar, csValue);
        // An unset variable and an empty one both read as "", so a test that must tell a change
        // from none sets another value first.
        return csValue.Ptr() ? csValue.Ptr() : "";
    }

    static void WaitForMail()
    {
        // Polls for at least 10 seconds in steps of 10 ms and fails if the worker is still busy.
        // The ASSERT ends this function, not the test that called it.
        for (int i = 0; i < 1000 && !CQuelmWizard::bMailIdle(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(CQuelmWizard::bMailIdle());
    }

    bool LogHas(const std::string &line)
    {
        std::vector<std::string> messages = LoggedMessages();
        // The whole message has to match, not a part of it.
        return std::find(messages.begin(), messages.end(), line) != messages.end();
    }

    // A current dialog with the buttons b_one and b_two, each with a hidden,
    // enabled window.
    void ShowDialogWithButtons()
    {
        // TearDown deletes the dialog; a test calls this at most once, or the first dialog would
        // be lost.
        m_pDialog = new DialogInfo;
        for (const char *szName : {"b_one", "b_two"})
        {
            CNButton *pButton = new CNButton;
            pButton->m_csName = szName;
            pButton->m_hWnd = CreateWindowA("BUTTON", szName, WS_CHILD, 0, 0, 50, 20, m_hFrame, NULL, NULL, NULL);
            m_pDialog->m_arButtons.Add(pButton);
        }
        m_wizard.m_pCurrentDialog = m_pDialog;
    }

    HWND ButtonWindow(const char *szName) { return m_pDialog->GetBaseControl(szName)->m_hWnd; }

    // Declared before the wizard, so it is built first and destroyed last: the temporary folder is
    // the current one for the wizard's whole life.
    TempDir m_dir{true};
    CQuelmWizard m_wizard;
    HWND m_hFrame = NULL;
    DialogInfo *m_pDialog = NULL;
    PFN_SHELL_OPEN m_pfnPreviousOpen = NULL;
    PFN_SYSTEM_SEND_MAIL m_pfnPreviousSend = NULL;
};

TEST_F(EngineCommands, TextCommands)
{
    // An operand in quotes is taken as it is, one without quotes is the name of a variable. These
    // four stand behind the bare words in the table, and "unknown" is left unset on purpose.
    m_wizard.iSetVariable("file", "setup.exe");
    m_wizard.iSetVariable("ext", ".exe");
    m_wizard.iSetVariable("name", "Lumvane");
    m_wizard.iSetVariable("empty", "");
    // For the two comparisons the action carries the answer, 1 for true and 0 for false.
    // NotEndsWith is not the plain opposite of EndsWith: with an empty or missing operand both
    // give 0. Strlen leaves the action at ACTION_NONE and writes the length as text, but writes
    // nothing for an empty or unknown variable.
    const struct
    {
        const char *szName;
        const char *szParam;
        int iAction;
        const char *szText;
    } cases[] = {
        {"EndsWith", "\"setup.exe\";\".exe\"", 1, "-"},
        {"EndsWith", "\"setup.exe\";\"setup.exe\"", 1, "-"},
        {"EndsWith", "\"setup.exe\";\".EXE\"", 0, "-"},
        {"EndsWith", "\".exe\";\"setup.exe\"", 0, "-"},
        {"EndsWith", "file;ext", 1, "-"},
        {"EndsWith", " file ; \".exe\" ", 1, "-"},
        {"EndsWith", "file;\"setup\"", 0, "-"},
        {"endswith", "file;ext", 1, "-"},
        {"EndsWith", "\"\";\"x\"", 0, "-"},
        {"EndsWith", "\"abc\";\"\"", 0, "-"},
        {"EndsWith", "unknown;\"c\"", 0, "-"},
        {"EndsWith", "empty;\"c\"", 0, "-"},
        {"EndsWith", "\"abc\"", 0, "-"},
        {"EndsWith", "", 0, "-"},
        // A ";" inside a literal does not separate the operands.
        {"EndsWith", "\"a;b\";\";b\"", 1, "-"},
        {"NotEndsWith", "\"setup.exe\";\".txt\"", 1, "-"},
        {"NotEndsWith", "file;ext", 0, "-"},
        {"NotEndsWith", "\"\";\".txt\"", 0, "-"},
        {"NotEndsWith", "\"setup.exe\"", 0, "-"},
        {"Strlen", "\"abcd\"", ACTION_NONE, "4"},
        {"STRLEN", "name", ACTION_NONE, "7"},
        {"Strlen", "\"\"", ACTION_NONE, "0"},
        {"Strlen", "empty", ACTION_NONE, "-"},
        {"Strlen", "unknown", ACTION_NONE, "-"},
        {"Frobnicate", "x", ACTION_NONE, "-"},
        // Next and Back are compared case-sensitively.
        {"next", "", ACTION_NONE, "-"},
        {"link_web", "http://example.com", ACTION_NONE, "-"},
    };
    for (const auto &c : cases)
    {
        Outcome outcome = Run(c.szName, c.szParam);
        EXPECT_EQ(EVERYTHING_IS_OK, outcome.iResult) << c.szName << " " << c.szParam;
        EXPECT_EQ(c.iAction, outcome.iAction) << c.szName << " " << c.szParam;
        EXPECT_EQ(c.szText, outcome.text) << c.szName << " " << c.szParam;
    }
    // Shows that the rows "next" and "link_web" did nothing at all: no command reached the frame
    // and no address was opened.
    EXPECT_TRUE(g_frameCommands.empty());
    EXPECT_TRUE(g_opened.empty());
}

TEST_F(EngineCommands, SetVarQuitSetsTheVariableOnlyForExactlyTwoParts)
{
    // The variable changes only when the split gives exactly two parts. "answer;yes;" counts as
    // three because of its last separator, while "answer;" is two parts with an empty value. The
    // action is ACTION_EXIT in each case, even when nothing was set.
    const struct
    {
        const char *szParam;
        const char *szValue;
    } cases[] = {
        {"answer;yes", "yes"},
        {"answer", "before"},
        {"answer;yes;no", "before"},
        {"answer;yes;", "before"},
        {"answer;", ""},
    };
    for (const auto &c : cases)
    {
        // Set again for every case, so "before" proves that this case left the variable alone.
        m_wizard.iSetVariable("answer", "before");
        Outcome outcome = Run("btn_set_var_quit_OnClick", c.szParam);
        EXPECT_EQ(EVERYTHING_IS_OK, outcome.iResult) << c.szParam;
        EXPECT_EQ(ACTION_EXIT, outcome.iAction) << c.szParam;
        EXPECT_EQ(c.szValue, Get("answer")) << c.szParam;
    }
}

TEST_F(EngineCommands, MissingNameOrParameterIsRefused)
{
    // An empty name and a null parameter are both refused with ACTION_FAILED. An empty parameter
    // is different: the frame commands accept "".
    Outcome outcome = Run("", "x");
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, outcome.iResult);
    EXPECT_EQ(ACTION_FAILED, outcome.iAction);
    outcome = Run("Next", NULL);
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, outcome.iResult);
    EXPECT_EQ(ACTION_FAILED, outcome.iAction);
    EXPECT_TRUE(g_frameCommands.empty());
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iExecuteFunction -> !szParam -> return PRECONDITIONS_NOT_VALID"));
}

TEST_F(EngineCommands, FrameCommands)
{
    // Next and Back report no action of their own; their effect is the command sent to the frame.
    // Back ignores its parameter "x".
    EXPECT_EQ(ACTION_NONE, Run("Next", "").iAction);
    EXPECT_EQ(ACTION_NONE, Run("Back", "x").iAction);
    EXPECT_EQ((std::vector<WPARAM>{ID_NEXT, ID_BACK}), g_frameCommands);

    // ShowWizard makes the frame visible, and the watchdog would end the whole program for a
    // window not declared here.
    watchdog::AllowWindows allow({TEST_FRAME_CAPTION});
    EXPECT_EQ(ACTION_NONE, Run("ShowWizard", "").iAction);
    EXPECT_TRUE(bVisibleStyle(m_hFrame));
    EXPECT_EQ(ACTION_NONE, Run("hidewizard", "").iAction);
    EXPECT_FALSE(bVisibleStyle(m_hFrame));
}

TEST_F(EngineCommands, LinkNextMarksTheLinkSetsTheVariableAndGoesNext)
{
    // The command name only has to contain the link word; the control passed along is the one
    // marked as visited.
    CNStatic link;
    link.m_csName = "t_link_next";
    Outcome outcome = Run("t_link_next_OnClick", "Vyr-dlg3", &link);
    EXPECT_EQ(EVERYTHING_IS_OK, outcome.iResult);
    EXPECT_EQ(ACTION_NONE, outcome.iAction);
    EXPECT_EQ(1, link.m_bVisited);
    EXPECT_EQ("Vyr-dlg3", Get("link_next_var"));
    EXPECT_EQ((std::vector<WPARAM>{ID_NEXT}), g_frameCommands);
    // The words are compared case-sensitively.
    Run("t_LINK_NEXT_onclick", "other", &link);
    EXPECT_EQ("Vyr-dlg3", Get("link_next_var"));
}

TEST_F(EngineCommands, WebAndMailLinksOpenTheirAddressOwnedByTheFrame)
{
    CNStatic link;
    link.m_csName = "t_link_web";
    EXPECT_EQ(ACTION_NONE, Run("t_link_web_OnClick", "http://example.com/a?b=c", &link).iAction);
    EXPECT_EQ(1, link.m_bVisited);
    // Without a control there is no link to mark, yet the address is still opened.
    EXPECT_EQ(ACTION_NONE, Run("x_link_mail_OnClick", "mailto:info@example.com", NULL).iAction);
    // An empty address opens nothing.
    EXPECT_EQ(ACTION_NONE, Run("y_link_web_OnClick", "", NULL).iAction);
    // Two entries for three calls, in call order, each with the frame as owner.
    EXPECT_EQ((std::vector<std::pair<HWND, std::string>>{{m_hFrame, "http://example.com/a?b=c"},
                                                         {m_hFrame, "mailto:info@example.com"}}),
              g_opened);
}

TEST_F(EngineCommands, MailGoesToTheMailInterfaceWithItsExistingAttachments)
{
    m_dir.Write("report.txt", "r");
    m_dir.Write("sub\\log.txt", "l");
    m_wizard.iSetVariable("mail_to", "john@example.com");
    m_wizard.iSetVariable("mail_subject", "Report");
    m_wizard.iSetVariable("mail_body", "Hello,\nsee the files.");
    // The list mixes two existing files with a missing one, an empty entry and a trailing
    // separator. Only the existing files are expected in the mail, in list order, each with its
    // full path and its bare file name.
    std::string files = (m_dir / "report.txt") + ";" + (m_dir / "missing.txt") + ";;" + (m_dir / "sub\\log.txt") + ";";
    m_wizard.iSetVariable("mail_files", files.c_str());
    CNStatic link;
    // The parameter holds four variable names, for recipient, subject, body and files, not the
    // texts themselves. The blank before mail_subject does not become part of the name.
    Outcome outcome = Run("t_link_mail_ex_OnClick", "mail_to; mail_subject;mail_body;mail_files", &link);
    EXPECT_EQ(EVERYTHING_IS_OK, outcome.iResult);
    EXPECT_EQ(ACTION_NONE, outcome.iAction);
    // The send runs on the worker, so g_sent may still be empty when Run returns.
    WaitForMail();
    ASSERT_EQ(1u, g_sent.size());
    const SentMail &mail = g_sent[0];
    EXPECT_EQ("Report", mail.subject);
    EXPECT_EQ("Hello,\nsee the files.", mail.note);
    EXPECT_EQ((std::vector<std::pair<ULONG, std::string>>{{MAPI_TO, "john@example.com"}}), mail.recipients);
    EXPECT_EQ((std::vector<std::tuple<ULONG, std::string, std::string>>{
                  std::make_tuple(static_cast<ULONG>(-1), m_dir / "report.txt", "report.txt"),
                  std::make_tuple(static_cast<ULONG>(-1), m_dir / "sub\\log.txt", "log.txt")}),
              mail.files);
    EXPECT_EQ(static_cast<FLAGS>(MAPI_DIALOG), mail.flags);
    EXPECT_TRUE(g_opened.empty());
}

TEST_F(EngineCommands, MoreThanFifteenAttachmentsAreRefused)
{
    std::string files;
    // Exactly 15 files, the largest number that is accepted. The first three operands are left
    // empty, which gives a mail without recipients.
    for (int i = 0; i < 15; ++i)
    {
        m_dir.Write("f" + std::to_string(i), "x");
        files += (m_dir / ("f" + std::to_string(i))) + ";";
    }
    m_wizard.iSetVariable("files", files.c_str());
    Run("link_mail_ex_OnClick", ";;;files");
    WaitForMail();
    ASSERT_EQ(1u, g_sent.size());
    EXPECT_EQ(15u, g_sent[0].files.size());
    EXPECT_TRUE(g_sent[0].recipients.empty());

    // The list already ends with a separator, so this adds a sixteenth entry. No such file exists,
    // and it still counts towards the limit.
    m_wizard.iSetVariable("files", (files + "sixteenth").c_str());
    Run("link_mail_ex_OnClick", ";;;files");
    WaitForMail();
    // Still the one mail from before: the refused one is neither sent without its surplus file nor
    // passed to the shell.
    EXPECT_EQ(1u, g_sent.size());
    EXPECT_TRUE(g_opened.empty());
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iSendMail -> m_arAttachments.Size()>15 -> return PRECONDITIONS_NOT_VALID"));
}

TEST_F(EngineCommands, ASecondMailWaitsForTheFirst)
{
    // Not signalled at first, so the first mail stays inside bRecordSend while the second click is
    // made. It is a manual-reset event and stays set after SetEvent.
    g_hReleaseMail = CreateEventA(NULL, TRUE, FALSE, NULL);
    m_wizard.iSetVariable("s", "first");
    Run("link_mail_ex_OnClick", "to;s");
    EXPECT_FALSE(CQuelmWizard::bMailIdle());
    m_wizard.iSetVariable("s", "second");
    // The second click is dropped, not queued. It returns the same codes as a click that sends,
    // and only the count of sent mails below shows the difference.
    Outcome outcome = Run("link_mail_ex_OnClick", "to;s");
    EXPECT_EQ(EVERYTHING_IS_OK, outcome.iResult);
    EXPECT_EQ(ACTION_NONE, outcome.iAction);
    SetEvent(g_hReleaseMail);
    WaitForMail();
    CloseHandle(g_hReleaseMail);
    // Cleared after WaitForMail, when no worker can still be waiting on the closed handle; the
    // next send then passes straight through.
    g_hReleaseMail = NULL;
    ASSERT_EQ(1u, g_sent.size());
    EXPECT_EQ("first", g_sent[0].subject);
    // Once the first has gone, a click sends again.
    Run("link_mail_ex_OnClick", "to;s");
    WaitForMail();
    ASSERT_EQ(2u, g_sent.size());
    EXPECT_EQ("second", g_sent[1].subject);
}

// Takes the place of the function that starts the worker thread and always reports failure.
bool bRefuseWorker(unsigned(__stdcall *)(void *), void *)
{
    return false;
}

// A mail whose worker cannot start is logged, and the wizard stays where it
// is; the next click can send again.
TEST_F(EngineCommands, AMailWorkerThatCannotStartLeavesTheWizardAsItIs)
{
    m_wizard.iSetVariable("s", "subject");
    PFN_START_WORKER pfnPrevious = SetStartWorker(bRefuseWorker);
    Outcome outcome = Run("t_link_mail_ex_OnClick", "to;s");
    // Put back before any check, so the click at the end of the test gets a real worker.
    SetStartWorker(pfnPrevious);
    EXPECT_EQ(EVERYTHING_IS_OK, outcome.iResult);
    EXPECT_EQ(ACTION_NONE, outcome.iAction);
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iStartMail -> _beginthreadex -> return FUNCTION_ERROR"));
    // The failed start must leave the mail state idle, or each later click would be dropped as if
    // a mail were still under way.
    EXPECT_TRUE(CQuelmWizard::bMailIdle());
    EXPECT_TRUE(g_sent.empty());
    EXPECT_TRUE(g_frameCommands.empty());

    Run("t_link_mail_ex_OnClick", "to;s");
    WaitForMail();
    ASSERT_EQ(1u, g_sent.size());
    EXPECT_EQ("subject", g_sent[0].subject);
}

// Without the mail interface the shell opens a "mailto:" address in which
// nothing of the texts can act as a separator of the address.
TEST_F(EngineCommands, MailtoFallbackEncodesItsFields)
{
    g_bMailLibrary = false;
    // Letters, digits and "~", "-", ".", "_" stay as they are; other bytes become "%" and two hex
    // digits, so "Q&A?" gives "Q%26A%3F" and a line break "%0A". Bytes above 0x7F are encoded one
    // by one: \xBE gives %BE. An empty body is left out, while "?subject=" is written even when
    // the subject is empty.
    const struct
    {
        const char *szTo;
        const char *szSubject;
        const char *szBody;
        const char *szAddress;
    } cases[] = {
        {"john@example.com", "Report", "", "mailto:john%40example.com?subject=Report"},
        {"a@b.c", "Q&A?", "x", "mailto:a%40b.c?subject=Q%26A%3F&body=x"},
        {"a@b.c?cc=evil@x.y", "s", "", "mailto:a%40b.c%3Fcc%3Devil%40x.y?subject=s"},
        {"a@b.c", "x&bcc=evil@x.y", "", "mailto:a%40b.c?subject=x%26bcc%3Devil%40x.y"},
        {"a@b.c", "#1 100% done", "line 1\nline 2", "mailto:a%40b.c?subject=%231%20100%25%20done&body=line%201%0Aline%202"},
        {"a@b.c", "Ke\xBE\xE9 ~-._", "", "mailto:a%40b.c?subject=Ke%BE%E9%20~-._"},
        {"", "", "", "mailto:?subject="},
    };
    for (const auto &c : cases)
    {
        // Emptied for each case, so the single entry expected below belongs to it.
        g_opened.clear();
        m_wizard.iSetVariable("to", c.szTo);
        m_wizard.iSetVariable("subject", c.szSubject);
        m_wizard.iSetVariable("body", c.szBody);
        Run("link_mail_ex_OnClick", "to;subject;body");
        WaitForMail();
        ASSERT_EQ(1u, g_opened.size()) << c.szSubject;
        EXPECT_EQ(c.szAddress, g_opened[0].second);
        // The fallback opens without an owner window, unlike the web links, which pass the frame.
        EXPECT_EQ(NULL, g_opened[0].first);
    }
    EXPECT_TRUE(g_sent.empty());
}

TEST_F(EngineCommands, ControlCommands)
{
    ShowDialogWithButtons();
    // Names are separated by commas, blanks around them are dropped, and an unknown name is
    // skipped without failing the command.
    EXPECT_EQ(ACTION_NONE, Run("DisableControl", "b_one, b_two,missing").iAction);
    EXPECT_FALSE(IsWindowEnabled(ButtonWindow("b_one")));
    EXPECT_FALSE(IsWindowEnabled(ButtonWindow("b_two")));
    EXPECT_EQ(ACTION_NONE, Run("enablecontrol", "b_two").iAction);
    // b_one is still disabled: the command touched only the control it named.
    EXPECT_FALSE(IsWindowEnabled(ButtonWindow("b_one")));
    EXPECT_TRUE(IsWindowEnabled(ButtonWindow("b_two")));
    EXPECT_EQ(ACTION_NONE, Run("ShowControl", "b_one").iAction);
    EXPECT_TRUE(bVisibleStyle(ButtonWindow("b_one")));
    EXPECT_FALSE(bVisibleStyle(ButtonWindow("b_two")));
    EXPECT_EQ(ACTION_NONE, Run("HideControl", " b_one ").iAction);
    EXPECT_FALSE(bVisibleStyle(ButtonWindow("b_one")));

    // With an empty parameter the inner command logs PRECONDITIONS_NOT_VALID, while
    // iExecuteFunction itself returns FUNCTION_ERROR. The log line is built from the command name:
    // "EnableControl" is logged as iEnableControl.
    for (const char *szName : {"EnableControl", "DisableControl", "ShowControl", "HideControl"})
    {
        Outcome outcome = Run(szName, "");
        EXPECT_EQ(FUNCTION_ERROR, outcome.iResult) << szName;
        EXPECT_EQ(ACTION_FAILED, outcome.iAction) << szName;
        EXPECT_TRUE(LogHas(std::string("ERROR: CQuelmWizard::i") + szName +
                           " -> !szParam || !*szParam -> return PRECONDITIONS_NOT_VALID"))
            << szName;
    }
}

TEST_F(EngineCommands, RecentFilesCommands)
{
    EXPECT_EQ(ACTION_NONE, Run("FillRecentFiles", "m_recent").iAction);
    // The literal is split after each \xA9 because a hex escape takes in all hex digits that
    // follow; "\xA92" would be read as one larger number.
    Outcome outcome = Run("OpenRecentFile", "C:\\docs\\a\xA9" "2x\xA9" "1.txt");
    EXPECT_EQ(EVERYTHING_IS_OK, outcome.iResult);
    EXPECT_EQ(ACTION_NONE, outcome.iAction);
}

// Counts the starts of recording and playback. It makes itself the current macro object when built
// and puts the previous one back when destroyed, so a local variable covers exactly one test. The
// recording result is chosen by the test.
class TestMacro : public CNMacroControl
{
public:
    explicit TestMacro(int iRecordResult) : m_iRecordResult(iRecordResult) { m_pPrevious = SetMacroControl(this); }
    ~TestMacro() override { SetMacroControl(m_pPrevious); }
    int iStartRecord() override
    {
        ++m_iRecords;
        return m_iRecordResult;
    }
    int iStartPlay() override
    {
        ++m_iPlays;
        return EVERYTHING_IS_OK;
    }
    bool bPlaying() override { return false; }
    bool bRecording() override { return false; }
    void TogglePlayPause() override {}
    int iStartRecordByKey() override { return FUNCTION_ERROR; }
    int iRecordMenu(const char *, const char *, const char *, int) override { return EVERYTHING_IS_OK; }
    int m_iRecords = 0;
    int m_iPlays = 0;

private:
    int m_iRecordResult;
    CNMacroControl *m_pPrevious;
};

TEST_F(EngineCommands, MacroCommandsWithoutAMacroObjectDoNothing)
{
    EXPECT_EQ(ACTION_NONE, Run("RecordMacro", "").iAction);
    EXPECT_EQ(ACTION_NONE, Run("PlayMacro", "").iAction);
    // With no macro object nothing records, so no indicator may appear either.
    EXPECT_EQ(NULL, m_wizard.m_pRecordingIndicator);
}

TEST_F(EngineCommands, PlayMacroStartsThePlayback)
{
    TestMacro macro(EVERYTHING_IS_OK);
    EXPECT_EQ(ACTION_NONE, Run("playmacro", "").iAction);
    EXPECT_EQ(1, macro.m_iPlays);
    EXPECT_EQ(0, macro.m_iRecords);
}

TEST_F(EngineCommands, ARecordingThatDoesNotStartGetsNoIndicator)
{
    TestMacro macro(FUNCTION_ERROR);
    EXPECT_EQ(ACTION_NONE, Run("RecordMacro", "").iAction);
    EXPECT_EQ(1, macro.m_iRecords);
    // The start was tried once and failed; the indicator depends on its result, not on the
    // command.
    EXPECT_EQ(NULL, m_wizard.m_pRecordingIndicator);
}

TEST_F(EngineCommands, RecordingPutsAFlashingBorderBehindTheFrame)
{
    // Both windows become visible here: the frame is known by its caption, the border by its class
    // name.
    watchdog::AllowWindows allow({TEST_FRAME_CAPTION}, {"FlashingWindow"});
    ShowWindow(m_hFrame, SW_SHOWNOACTIVATE);
    TestMacro macro(EVERYTHING_IS_OK);
    EXPECT_EQ(ACTION_NONE, Run("RecordMacro", "").iAction);
    FlashingWindow *pIndicator = m_wizard.m_pRecordingIndicator;
    ASSERT_NE(nullptr, pIndicator);
    HWND hIndicator = pIndicator->m_hWnd;
    RECT rc;
    GetWindowRect(hIndicator, &rc);
    // The border reaches 5 pixels beyond the frame on each side. The frame covers 100 to 400 and
    // 100 to 300, so the border covers 95 to 405 and 95 to 305.
    EXPECT_EQ(95, rc.left);
    EXPECT_EQ(95, rc.top);
    EXPECT_EQ(405, rc.right);
    EXPECT_EQ(305, rc.bottom);
    EXPECT_TRUE(IsWindowVisible(hIndicator));
    // The window next in z-order after the frame is the border, so it lies directly behind it.
    EXPECT_EQ(hIndicator, GetWindow(m_hFrame, GW_HWNDNEXT));

    // A second start keeps the indicator it has.
    Run("RecordMacro", "");
    EXPECT_EQ(2, macro.m_iRecords);
    // The macro is asked to record again, but no second indicator replaces the first.
    EXPECT_EQ(pIndicator, m_wizard.m_pRecordingIndicator);

    // The colours alternate on every tick, and stay green while steady.
    std::vector<COLORREF> colours;
    // Sends the timer message by hand, so the test does not depend on real time. Four ticks give
    // blue, green, blue, green, and the two steady ones below green both times.
    for (int i = 0; i < 4; ++i)
    {
        SendMessageA(hIndicator, WM_TIMER, FlashingWindow::FLASH_TIMER_ID, 0);
        colours.push_back(pIndicator->CurrentColor());
    }
    pIndicator->SetSteady(true);
    for (int i = 0; i < 2; ++i)
    {
        SendMessageA(hIndicator, WM_TIMER, FlashingWindow::FLASH_TIMER_ID, 0);
        colours.push_back(pIndicator->CurrentColor());
    }
    const COLORREF blue = FlashingWindow::FLASH_COLOR, green = FlashingWindow::STEADY_COLOR;
    EXPECT_EQ((std::vector<COLORREF>{blue, green, blue, green, green, green}), colours);

    // The indicator follows the frame, and hides with it.
    SetWindowPos(m_hFrame, NULL, 200, 150, 100, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(hIndicator, WM_TIMER, FlashingWindow::FLASH_TIMER_ID, 0);
    GetWindowRect(hIndicator, &rc);
    // The frame now covers 200 to 300 and 150 to 230; with 5 pixels on each side that gives 195 to
    // 305 and 145 to 235. The new place is taken over on the tick, so one is sent first.
    EXPECT_EQ(195, rc.left);
    EXPECT_EQ(145, rc.top);
    EXPECT_EQ(305, rc.right);
    EXPECT_EQ(235, rc.bottom);
    ShowWindow(m_hFrame, SW_HIDE);
    SendMessageA(hIndicator, WM_TIMER, FlashingWindow::FLASH_TIMER_ID, 0);
    EXPECT_FALSE(IsWindowVisible(hIndicator));
}

TEST(FlashingWindowCreation, RequiresAFrame)
{
    // This test has no fixture, so it enters a temporary folder itself to get a log of its own.
    TempDir dir(true);
    dir.Write("execution.log", "");
    FlashingWindow indicator;
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, indicator.iCreate(NULL));
    EXPECT_EQ(NULL, indicator.m_hWnd);
    std::vector<std::string> messages = LoggedMessages();
    // Compares the whole log, so a second message would fail the test too.
    EXPECT_EQ((std::vector<std::string>{"ERROR: FlashingWindow::iCreate -> !hFrame -> return PRECONDITIONS_NOT_VALID"}),
              messages);
}

TEST(MailLibrary, ComesFromTheSystemFolder)
{
    char szFolder[MAX_PATH];
    ASSERT_NE(0u, GetSystemDirectoryA(szFolder, sizeof(szFolder)));
    // Expects a full path inside the system folder, not a bare name that would leave the choice of
    // folder to the library search.
    EXPECT_EQ(std::string(szFolder) + "\\Mapi32.dll", SystemLibraryPath("Mapi32.dll").Ptr());
}
}
