// The install wizard's dispatcher and the commands that need no more than the
// wizard's state, and its close behaviour in a real frame window.
#include "base/ResultCodes.h"
#include "tests/container/ContainerFixture.h"
#include "tests/install/InstallFixture.h"
#include "wizard/ExternalEffects.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

namespace
{
// What a command hands back: its result code, and the action that tells the script how to go on.
// The two are independent, as a command can succeed and still ask for no movement.
struct Call
{
    int iResult;
    int iAction;
};

class InstallCommandsTest : public InstallTest
{
protected:
    Call Run(const char *szFunction, const char *szParam)
    {
        // Starts at -1, so a command that never sets the action cannot pass for one that answered
        // with flow 0.
        int iAction = -1;
        int iResult = m_wizard.iExecuteFunction(szFunction, szParam, NULL, iAction, NULL);
        return {iResult, iAction};
    }
};

// The command name is checked before the parameter, NULL before empty. An empty parameter is
// allowed and only NULL is refused, so "End" stands in for a proper name in the last case.
TEST_F(InstallCommandsTest, PreconditionsLogOneLineEach)
{
    const struct
    {
        const char *szFunction;
        const char *szParam;
        const char *szLine;
    } cases[] = {
        {NULL, "", "ERROR: CNInstallWizard::iExecuteFunction -> !szCommand -> return PRECONDITIONS_NOT_VALID"},
        {"", "", "ERROR: CNInstallWizard::iExecuteFunction -> !*szCommand -> return PRECONDITIONS_NOT_VALID"},
        {"End", NULL, "ERROR: CNInstallWizard::iExecuteFunction -> !szParam -> return PRECONDITIONS_NOT_VALID"},
    };
    for (const auto &c : cases)
    {
        Call call = Run(c.szFunction, c.szParam);
        EXPECT_EQ(PRECONDITIONS_NOT_VALID, call.iResult) << c.szLine;
        EXPECT_EQ(ACTION_FAILED, call.iAction) << c.szLine;
    }
    // The log is read once after the loop. A total of three lines in the order of the table shows
    // that no call logged more than its own.
    std::vector<std::string> lines = LoggedMessages();
    ASSERT_EQ(3u, lines.size());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(cases[i].szLine, lines[i]);
}

// Names whose commands this wizard does not do yet are answered like names
// that are not in the table: one log line, flow 0, and the script goes on.
TEST_F(InstallCommandsTest, NamesWithoutHandlerAndUnknownNamesLogAndContinue)
{
    const char *const names[] = {"BackupOldCorvanth", "SearchNet", "WriteUserProfile", "GetLangSupport",
                                 "btn_next_OnClick", "CheckIfHotSyncInit", "GetFreeMemSize", "NoSuchCommand",
                                 "Unzip2"};
    for (const char *szName : names)
    {
        Call call = Run(szName, "");
        EXPECT_EQ(EVERYTHING_IS_OK, call.iResult) << szName;
        EXPECT_EQ(ACTION_NONE, call.iAction) << szName;
    }
    std::vector<std::string> lines = LoggedMessages();
    // Has to hold before the loop below, which uses the log's line numbers as indexes into names.
    ASSERT_EQ(sizeof(names) / sizeof(names[0]), lines.size());
    // The line speaks of FUNCTION_ERROR although the call itself returned EVERYTHING_IS_OK: the
    // error is recorded, not passed on.
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(std::string("ERROR: CNInstallWizard::iExecuteFunction -> ") + names[i] + " -> return FUNCTION_ERROR",
                  lines[i]);
}

TEST_F(InstallCommandsTest, NamesAreComparedWithoutCase)
{
    for (const char *szName : {"SetQuitInstall", "setquitinstall", "SETQUITINSTALL", "sEtQuItInStAlL"})
    {
        // Cleared before each spelling, so the 1 must come from this call and not from the one
        // before.
        m_wizard.m_iBusy = 0;
        EXPECT_EQ(EVERYTHING_IS_OK, Run(szName, "false").iResult);
        EXPECT_EQ(1, m_wizard.m_iBusy) << szName;
    }
    EXPECT_EQ(ACTION_NEXT, Run("BTN_NO_CRO_SUPP_B_ONCLICK", "").iAction);
    EXPECT_EQ("1", Variable("bInstallWizard_B"));
    EXPECT_TRUE(LoggedMessages().empty()) << ReadExecutionLog();
}

// SetQuitInstall works the other way round from the flag: "true" permits quitting and clears
// m_iBusy, "false" sets it. Other words leave it alone, tried from both states, and the word is
// compared with case, so "TRUE" changes nothing. SetUnzipVar stores the number itself, hence 7 and
// not 1.
TEST_F(InstallCommandsTest, BusyFlagCommands)
{
    const struct
    {
        const char *szFunction;
        const char *szParam;
        int iBefore;
        int iAfter;
    } cases[] = {
        {"SetQuitInstall", "true", 1, 0},  {"SetQuitInstall", "false", 0, 1}, {"SetQuitInstall", "maybe", 1, 1},
        {"SetQuitInstall", "maybe", 0, 0}, {"SetQuitInstall", "TRUE", 1, 1},  {"SetUnzipVar", "0", 1, 0},
        {"SetUnzipVar", "7", 0, 7},
    };
    for (const auto &c : cases)
    {
        m_wizard.m_iBusy = c.iBefore;
        Call call = Run(c.szFunction, c.szParam);
        EXPECT_EQ(EVERYTHING_IS_OK, call.iResult);
        EXPECT_EQ(ACTION_NONE, call.iAction);
        EXPECT_EQ(c.iAfter, m_wizard.m_iBusy) << c.szFunction << " (" << c.szParam << ") from " << c.iBefore;
    }
}

// One backslash goes even if another stands before it: "C:\Apps\\" becomes "C:\Apps\". A drive
// root loses its backslash too, "C:\" becoming "C:", while the two characters "C\" are left as
// they are.
TEST_F(InstallCommandsTest, ParseDefaultPathRemovesOneTrailingBackslash)
{
    const std::pair<const char *, const char *> cases[] = {
        {"C:\\Apps\\Lumvane\\", "C:\\Apps\\Lumvane"}, {"C:\\Apps\\\\", "C:\\Apps\\"}, {"C:\\", "C:"},
        {"C:\\Apps", "C:\\Apps"}, {"D:\\\\", "D:\\"}, {"C\\", "C\\"},
    };
    for (const auto &c : cases)
    {
        m_wizard.iSetVariable("default_path", c.first);
        EXPECT_EQ(ACTION_NONE, Run("ParseDefaultPath", "").iAction);
        EXPECT_EQ(c.second, Variable("default_path")) << c.first;
    }
}

std::vector<std::string> g_opened;
// Takes the place of the shell, so no browser, mail program or application is started.
// ShellExecute reports success with values above 32, which is why 33 is returned.
INT_PTR RecordOpen(HWND, const char *szAddress)
{
    g_opened.push_back(szAddress);
    return 33;
}

TEST_F(InstallCommandsTest, LinksAndTheProgramOpenWithTheShell)
{
    // The list is global and keeps its contents between tests.
    g_opened.clear();
    PFN_SHELL_OPEN pfnPrevious = SetShellOpen(RecordOpen);
    m_wizard.iSetVariable("default_path", "C:\\Apps\\Lumvane");
    m_wizard.iSetVariable("program_file", "Lumvane.exe");
    EXPECT_EQ(ACTION_NONE, Run("web_OnClick", "https://www.example.com/lumvane").iAction);
    // The bare address is expected with "mailto:" in front, while the web address goes through
    // unchanged.
    EXPECT_EQ(ACTION_NONE, Run("mail_OnClick", "support@example.com").iAction);
    // Starting the installed program also ends the wizard, unlike the two links. Its path is
    // default_path, a backslash and program_file.
    EXPECT_EQ(ACTION_EXIT, Run("run_app_OnClick", "").iAction);
    SetShellOpen(pfnPrevious);
    EXPECT_EQ((std::vector<std::string>{"https://www.example.com/lumvane", "mailto:support@example.com",
                                        "C:\\Apps\\Lumvane\\Lumvane.exe"}),
              g_opened);
}

std::vector<std::string> g_started;
// Writes a start down as "command|folder", with "|wait" added if the caller wants to wait, and
// reports success without starting anything. A NULL folder is recorded as empty text.
bool RecordStart(const char *szCommandLine, const char *szFolder, bool bWait)
{
    g_started.push_back(std::string(szCommandLine) + "|" + (szFolder ? szFolder : "") + (bWait ? "|wait" : ""));
    return true;
}

TEST_F(InstallCommandsTest, ChainedInstallerOnlyAfterItIsAllowed)
{
    g_started.clear();
    PFN_START_PROCESS pfnPrevious = SetStartProcess(RecordStart);
    m_dir.Write("cd\\Setup.exe", "container");
    m_dir.Write("cd\\Tools\\Other.exe", "installer");
    // The folder of this file, "cd", is where the parameter's path is looked up.
    m_wizard.m_csContainerPath = (m_dir / "cd\\Setup.exe").c_str();

    // The file exists but bInstallWizard_A is not set yet, so the command does nothing and the
    // wizard stays. The button command below sets the variable and thereby allows it.
    EXPECT_EQ(ACTION_NONE, Run("InstallWizard", "\\Tools\\Other.exe").iAction);
    EXPECT_TRUE(g_started.empty());
    EXPECT_EQ(ACTION_NEXT, Run("btn_no_cro_supp_a_OnClick", "").iAction);
    EXPECT_EQ("1", Variable("bInstallWizard_A"));
    // The folder and the parameter; else the folder and the parameter's
    // program name; else nothing.
    EXPECT_EQ(ACTION_EXIT, Run("install_wizard_OnClick", "\\Tools\\Other.exe").iAction);
    // Put there only now, so the start before it must have found the file under Tools. From here
    // on the bare program name can be found beside the container as well.
    m_dir.Write("cd\\Other.exe", "installer");
    EXPECT_EQ(ACTION_EXIT, Run("InstallWizard", "\\Missing\\Other.exe").iAction);
    // Neither the full parameter nor its file name exists for these two, so nothing is started and
    // the wizard does not exit.
    EXPECT_EQ(ACTION_NONE, Run("InstallWizard", "\\Missing\\Other.txt").iAction);
    EXPECT_EQ(ACTION_NONE, Run("InstallWizard", "\\Missing\\None.exe").iAction);
    SetStartProcess(pfnPrevious);
    // The path is quoted, as it may contain blanks, and no folder or waiting is asked for. Two
    // entries for five calls show that the refused ones started nothing.
    EXPECT_EQ((std::vector<std::string>{"\"" + (m_dir / "cd\\Tools\\Other.exe") + "\"|",
                                        "\"" + (m_dir / "cd\\Other.exe") + "\"|"}),
              g_started);
}

// A close request while busy does nothing; afterwards it asks, and only a
// confirmed question closes the frame; on the last dialog nothing is asked.
TEST_F(InstallCommandsTest, CloseRequestsWhileBusyAreIgnored)
{
    TestDialog first;
    first.name = "first";
    first.kind = "DIALOG_SYS";
    first.body = "  BUTTON 'b_cancel' \"Cancel\" ID_CANCEL 10 10 80 24\n";
    // Runs before the first dialog is shown, so the wizard is already busy when the first step
    // begins.
    first.before = "    SetQuitInstall (false)\n";
    TestDialog last;
    last.name = "last";
    watchdog::AllowWindows allow({TEST_CAPTION});
    CNInstallWizard &w = m_wizard;
    RunScript(Script({first, last}), {
        [&] {
            EXPECT_EQ(1, w.m_iBusy);
            // Posted messages are handled only after the step has returned, so their effect is
            // checked at the start of the next step. The frame's close message and the Cancel
            // button are both tried.
            PostMessageA(w.m_hWnd, WM_CLOSE, 0, 0);
            Click("b_cancel");
        },
        [&] {
            EXPECT_NE(nullptr, w.m_hWnd);
            EXPECT_EQ(0, m_startUp.m_iAsked);
            int iAction = 0;
            // Lifts the busy state, so the same close message now leads to the question.
            w.iExecuteFunction("SetQuitInstall", "true", NULL, iAction, NULL);
            PostMessageA(w.m_hWnd, WM_CLOSE, 0, 0);
        },
        [&] {
            // The question was asked once and not confirmed, so the window must still be there and
            // Next must still work.
            EXPECT_EQ(1, m_startUp.m_iAsked);
            EXPECT_NE(nullptr, w.m_hWnd);
            WizardDriver::Post(w, ID_NEXT);
        },
        UntilDialog(2),
        [&] { PostMessageA(w.m_hWnd, WM_CLOSE, 0, 0); },
    });
    // Still 1 after the close on the last dialog: that one ended the wizard without a further
    // question.
    EXPECT_EQ(1, m_startUp.m_iAsked);
}

TEST_F(InstallCommandsTest, ConfirmedCloseEndsTheWizard)
{
    // Lets the question be answered with yes, the counterpart to the test above.
    m_startUp.m_bConfirm = true;
    TestDialog first;
    first.name = "first";
    TestDialog last;
    last.name = "last";
    watchdog::AllowWindows allow({TEST_CAPTION});
    CNInstallWizard &w = m_wizard;
    RunScript(Script({first, last}), {[&] {
                  // Sent, not posted: the call returns only after the close has been handled, so
                  // the window handle can be checked on the next line. The script needs no further
                  // step, since there is no second dialog to wait for.
                  SendMessageA(w.m_hWnd, WM_COMMAND, ID_CANCEL, 0);
                  EXPECT_EQ(nullptr, w.m_hWnd);
              }});
    EXPECT_EQ(1, m_startUp.m_iAsked);
}
}

namespace
{
const char *const REGOPTS = "C:\\regopts.txt";
// Filled by the hooks below, which are plain functions and can reach only global state. The test
// resets both before use.
std::vector<std::string> g_regoptsSeen;
int g_iRestartPrompts = 0;

std::string ReadAll(const char *szPath)
{
    FILE *pFile = fopen(szPath, "rb");
    if (!pFile)
        return "<none>";
    std::string text;
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pFile)) > 0)
        text.append(buffer, n);
    fclose(pFile);
    return text;
}

// The installer sees the options file as the wizard wrote it.
bool RecordRegionalSetup(const char *szCommandLine, const char *szFolder, bool bWait)
{
    // The file must be read during the start itself, because the wizard deletes it afterwards and
    // the test could no longer see its contents.
    g_regoptsSeen.push_back(std::string(szCommandLine) + "|" + szFolder + (bWait ? "|wait" : "") + "|" +
                            ReadAll(REGOPTS));
    return true;
}

void CountRestartPrompt()
{
    ++g_iRestartPrompts;
}

// The options file at its fixed place: whatever another user left there is
// removed first, the file is written anew and removed afterwards; the restart
// prompt comes only for bInstallWizard_A.
TEST_F(InstallCommandsTest, RegionalSetupRecreatesItsOptionsFile)
{
    g_regoptsSeen.clear();
    g_iRestartPrompts = 0;
    PFN_START_PROCESS pfnPreviousStart = SetStartProcess(RecordRegionalSetup);
    PFN_RESTART_PROMPT pfnPreviousPrompt = SetRestartPrompt(CountRestartPrompt);
    // Stands for the unpacked archive. It must survive the runs without bInstallWizard_A and be
    // gone after the run that has it set.
    m_dir.Write("payload.tmp", "archive");
    m_startUp.m_payload = m_dir / "payload.tmp";
    // The variable that bears the file's name supplies its text; the other one is the command line
    // that reads the file.
    m_wizard.iSetVariable("regopts.txt", "[RegionalSettings]\nLanguageGroup=5");
    m_wizard.iSetVariable("cmd_line_regopts", "rundll32.exe shell32,Control_RunDLL intl.cpl,,/f:\"C:\\regopts.txt\"");

    fixture::WriteFile(REGOPTS, "planted by someone else");
    // The two buttons do the same work but go on differently: this one leads to the next dialog,
    // btn_reg_setup_OnClick leaves the wizard.
    EXPECT_EQ(ACTION_NEXT, Run("btn_reg_setup1_OnClick", "").iAction);
    EXPECT_EQ("<none>", ReadAll(REGOPTS));
    fixture::WriteFile(REGOPTS, "planted again");
    EXPECT_EQ(ACTION_EXIT, Run("btn_reg_setup_OnClick", "").iAction);
    EXPECT_EQ(0, g_iRestartPrompts);
    EXPECT_TRUE(m_dir.Exists("payload.tmp"));
    // From here the same command also prompts for the restart and removes the payload.
    m_wizard.iSetVariable("bInstallWizard_A", "1");
    EXPECT_EQ(ACTION_EXIT, Run("btn_reg_setup_OnClick", "").iAction);
    EXPECT_EQ(1, g_iRestartPrompts);
    EXPECT_FALSE(m_dir.Exists("payload.tmp"));
    EXPECT_EQ("<none>", ReadAll(REGOPTS));
    // Command line, folder and file contents, joined as RecordRegionalSetup does it. The three
    // runs must give the same entry, so nothing of the planted texts was left in the file, and the
    // missing "|wait" shows that the wizard did not wait.
    std::string expected = "rundll32.exe shell32,Control_RunDLL intl.cpl,,/f:\"C:\\regopts.txt\"|C:\\|"
                           "[RegionalSettings]\nLanguageGroup=5";
    EXPECT_EQ((std::vector<std::string>{expected, expected, expected}), g_regoptsSeen);

    // A folder in the file's place cannot be removed while it holds a file:
    // nothing is written through it and nothing runs.
    ASSERT_TRUE(CreateDirectoryA(REGOPTS, NULL));
    fixture::WriteFile(std::string(REGOPTS) + "\\inside.txt", "kept");
    Call call = Run("btn_reg_setup1_OnClick", "");
    EXPECT_EQ(FUNCTION_ERROR, call.iResult);
    EXPECT_EQ(ACTION_FAILED, call.iAction);
    // Still the three earlier starts: the command gives up before it launches anything.
    EXPECT_EQ(3u, g_regoptsSeen.size());
    EXPECT_EQ("kept", ReadAll("C:\\regopts.txt\\inside.txt"));
    // The file goes first, as only an empty folder can be removed.
    DeleteFileA("C:\\regopts.txt\\inside.txt");
    RemoveDirectoryA(REGOPTS);
    std::vector<std::string> lines = LoggedMessages();
    // Both lines belong to the failed run, so the three successful ones logged nothing. The
    // function that could not create the file reports first, then the dispatcher.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("ERROR: CNInstallWizard::iRunRegionalSetup -> !CreateFile(C:\\regopts.txt) -> return FUNCTION_ERROR",
              lines[0]);
    EXPECT_EQ("ERROR: CNInstallWizard::iExecuteFunction -> iRegSetup1 -> return FUNCTION_ERROR", lines[1]);

    SetStartProcess(pfnPreviousStart);
    SetRestartPrompt(pfnPreviousPrompt);
}
}
