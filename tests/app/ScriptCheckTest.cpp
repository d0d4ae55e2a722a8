// wizard.exe --check: broken scripts give their lines and exit codes, the
// samples and the built-in scripts check clean.
#include "app/CNExitInstallWizard.h"
#include "base/MessageBoxRoute.h"
#include "controls/CNMessageBox.h"
#include "install/CNInstallWizard.h"
#include "install/IExitConfirmation.h"
#include "install/IExpandedPayload.h"
#include "install/InstallScript.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "wizard/BuiltinScripts.h"
#include "wizard/CNScriptChecker.h"
#include "wizard/CQuelmWizard.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

namespace
{
std::string WizardExe()
{
    return "\"" + child::BuildPath("app/wizard.exe") + "\"";
}

// A dialog around body lines and a flow block, with the script's first
// body line on line 4.
std::string Dialog(const std::string &name, const std::string &body, const std::string &flow = "CONTINUE\n")
{
    return "DIALOG1 DIALOG_SYS '" + name + "' \"Caption\" 100 100 300 200, CENTER\n"
           "\"Arial\" 15 400\n"
           "BEGIN\n" +
           body + "END\n" + flow + "END_DIALOG1\n";
}

struct BrokenScript
{
    const char *szCase;
    std::string script;
    const char *szOptions;
    std::string expected;  // the lines written for the file x.wiz
    unsigned long dwExitCode;
};

TEST(ScriptCheckTest, BrokenScriptsGiveTheirLines)
{
    const BrokenScript aCases[] = {
        {"missing apostrophe and double quote in a control line",
         Dialog("a", "  TEXT_FIELD 'label \"Name 10 10 100 20\n"), "",
         "x.wiz:4: error: missing apostrophe (nedostaje apostrof!)\n"
         "x.wiz:4: error: missing double quote (nedostaje navodnik!)\n",
         1},
        {"a fixed id the buttons do not have",
         Dialog("a", "  BUTTON 'b' \"OK\" ID_FINISH 10 10 80 24\n"), "",
         "x.wiz:4: error: not one of the fixed ids ID_NEXT, ID_BACK, ID_CANCEL, ID_EXIT "
         "(pogresan ID, ili verzija CNControls ne podrzava taj ID)\n",
         1},
        {"a keyword no control knows",
         Dialog("a", "  TEXT_FIELD 'ok' \"fine\" 10 10 100 20\n  TEXTFIELD 't' \"typo\" 10 40 100 20\n"), "",
         "x.wiz:5: error: no control knows the keyword TEXTFIELD; the line is passed over\n", 1},
        {"a body without END",
         "DIALOG1 'a' \"Caption\" 1 1 100 100\n\"Arial\"\nBEGIN\n  TEXT_FIELD 't' \"x\" 1 1 1 1\nEND_DIALOG1\n", "",
         "x.wiz:4: error: missing END (nedostaje END!)\n", 1},
        {"a dialog without BEGIN, the next one is checked too",
         "DIALOG1 'a' \"Caption\" 1 1 100 100\n\"Arial\"\nEND\nEND_DIALOG1\n" +
             Dialog("b", "  TEXTFIELD 't' \"typo\" 10 40 100 20\n"),
         "",
         "x.wiz:1: error: dialog without BEGIN (Missing BEGIN in dialog number 2. Program will exit.)\n"
         "x.wiz:8: error: no control knows the keyword TEXTFIELD; the line is passed over\n",
         1},
        {"a DIALOG without END_DIALOG",
         Dialog("a", "") + "DIALOG2 'b' \"Caption\" 1 1 100 100\n\"Arial\"\nBEGIN\nEND\n", "",
         "x.wiz:7: error: DIALOG without END_DIALOG "
         "(END_DIALOG and DIALOG mismatch in dialog number 3. Program will exit.)\n",
         1},
        {"INIT without END_INIT",
         "INIT\nname = \"value\"\n" + Dialog("a", ""), "",
         "x.wiz:1: error: INIT without END_INIT (missing INIT or END_INIT)\n", 1},
        {"an INIT line that does not end in a double quote",
         "INIT\nname = \"value\nEND_INIT\n" + Dialog("a", ""), "",
         "x.wiz:2: error: missing double quote (nedostaje navodnik!)\n", 1},
        {"START_AFTER_DRAWING without START_ACTION",
         Dialog("a", "  START_AFTER_DRAWING\n  Next ()\n  FINISH_ACTION\n"), "",
         "x.wiz:4: error: START_AFTER_DRAWING not followed by START_ACTION "
         "(Missing START_ACTION after START_AFTER_DRAWING!)\n"
         "x.wiz:5: error: no control knows the keyword Next; the line is passed over\n"
         "x.wiz:6: error: no control knows the keyword FINISH_ACTION; the line is passed over\n",
         1},
        {"FRAME without END_FRAME",
         Dialog("a", "  FRAME FLAT 'f' \"\" 0 0 100 100\n"), "",
         "x.wiz:4: error: FRAME without END_FRAME (Error: Missing 'END_FRAME' !)\n", 1},
        {"a table without TABLE_ROW",
         Dialog("a", "  TABLE_START\n  {\n  }\n"), "",
         "x.wiz:4: error: TABLE_START without TABLE_ROW; the table is not read "
         "(Error: After TABLE_START Missing \"TABLE_ROW\", Tables will not load)\n",
         1},
        {"a control line of a table without its closing apostrophe",
         Dialog("a", "  EDIT_FIELD 'e' \"\" 0 0 10 10\n  TABLE_START\n  {\n    TABLE_ROW (height=*)\n    {\n"
                     "      TABLE_COLUMN (width=*)\n      {\n        EDIT_FIELD 'e \"\" 0 0 10 10\n"
                     "      }\n    }\n  }\n"),
         "",
         "x.wiz:11: error: missing apostrophe (nedostaje apostrof!)\n"
         "x.wiz:11: error: a control line of the table without the closing apostrophe of its name "
         "(Missing single quotation marks (') in line:   \"EDIT_FIELD 'e \"\" 0 0 10 10\" )\n",
         1},
        {"a toolbar item without its closing apostrophe",
         Dialog("a", "  REBAR 'bar' \"tools\"\n    TOOLBAR 'edit' 1 \"Standard\"\n      STD_CUT 'cut \"Cut\"\n"
                     "    END_TOOLBAR\n  END_REBAR\n"),
         "",
         "x.wiz:6: error: a toolbar item without the closing apostrophe of its name (Missing ' in Toolbar Item)\n",
         1},
        {"a message box without END_MESSAGE_BOX",
         Dialog("a", "  MESSAGE_BOX 'msgBox_x' \"Caption\"\n  >Text\n"), "",
         "x.wiz:4: error: missing END_MESSAGE_BOX (nedostaje END_MESSAGE_BOX!)\n"
         "x.wiz:5: error: no control knows the keyword >Text; the line is passed over\n",
         1},
        {"jumps to names no dialog has",
         Dialog("a", "  BUTTON 'b_jump' \"Jump\" 10 10 80 24 ACTION (DIALOG \"nowhere\")\n",
                "IF ( Next () ) THEN DIALOG \"a\"\nDIALOG \"elsewhere\"\n"),
         "",
         "x.wiz:4: warning: DIALOG \"nowhere\": no dialog has that name\n"
         "x.wiz:7: warning: DIALOG \"elsewhere\": no dialog has that name\n",
         2},
        {"variables nothing sets; a value, a control and an assignment set theirs",
         "INIT\nuser = \"Ada\"\nEND_INIT\n" +
             Dialog("a", "  EDIT_FIELD 'city' \"\" 10 10 100 20\n  TEXT_FIELD 't' \"<%user%> <%city%> <%copy%> <%nobody%>\" 10 40 200 20\n",
                    "copy = user\nCONTINUE\n"),
         "",
         "x.wiz:8: warning: <%nobody%>: no INIT entry, control, assignment or command sets this variable\n", 2},
        {"a backslash that drops a letter",
         "INIT\npath = \"C:\\Lumvane\"\nfine = \"C:\\\\Lumvane\\nnext\"\nEND_INIT\n" + Dialog("a", ""), "",
         "x.wiz:2: warning: \"C:\\Lumvane\" reads as C:\\umvane: a backslash drops the character after it "
         "(write \\\\ for a backslash)\n",
         2},
        {"commands the engine does not know, and with --install those the install wizard does not know",
         Dialog("a", "  START_BEFORE_DRAWING\n  START_ACTION\n  InitDefaultPath ()\n  Frobnicate (x)\n  FINISH_ACTION\n",
                "value = Strlen (path)\nShowControl (a)\nCONTINUE\n"),
         "",
         "x.wiz:6: warning: the command set does not know the command InitDefaultPath\n"
         "x.wiz:7: warning: the command set does not know the command Frobnicate\n",
         2},
        {"menu entries and accelerators carry statements",
         Dialog("a",
                "  MENU_BAR\n  MENU 'm_file' \"&File\"\n    SUBMENU 'm_x' \"&X\" ACTION: Frob (1)\n"
                "    SUBMENU 'm_next' \"&Next\" ACTION: Next ()\n  END_MENU\n  END_MENUBAR\n"
                "  ACCELERATOR \"Ctr+VK_N\" ACTION: Nexxt ()\n  GLOBAL_ACCELERATOR \"VK_F1\" ACTION: DIALOG \"zz\"\n"),
         "",
         "x.wiz:6: warning: the command set does not know the command Frob\n"
         "x.wiz:10: warning: the command set does not know the command Nexxt\n"
         "x.wiz:11: warning: DIALOG \"zz\": no dialog has that name\n",
         2},
        {"tree items carry statements",
         Dialog("a", "  TREE_VIEW 'tv' 10 10 100 100\n    ITEM '1,-1,-1' \"Top\" :Next ()\n"
                     "    ITEM '2,-1,-1' \"Leaf\" :Frob (leaf)\n  END_TREE_VIEW\n"),
         "", "x.wiz:6: warning: the command set does not know the command Frob\n", 2},
        {"with --install only the install wizard's unknown names",
         Dialog("a", "  START_BEFORE_DRAWING\n  START_ACTION\n  InitDefaultPath ()\n  Frobnicate (x)\n  FINISH_ACTION\n"),
         "--install ", "x.wiz:7: warning: the command set does not know the command Frobnicate\n", 2},
        {"a command shows a message box its dialog does not declare",
         Dialog("a",
                "  MESSAGE_BOX 'msgBox_err_missing' \"Error!\"\n  >Records.dat file is missing.\n  END_MESSAGE_BOX\n"
                "  START_AFTER_DRAWING\n  START_ACTION\n  Unzip ()\n  FINISH_ACTION\n"),
         "--install ",
         "x.wiz:9: warning: Unzip shows the message box msgBox_err_corrupted, which the dialog does not declare\n", 2},
    };
    for (const BrokenScript &test : aCases)
    {
        SCOPED_TRACE(test.szCase);
        TempDir dir;
        dir.Write("x.wiz", test.script);
        child::Result result =
            child::Run(WizardExe() + " --check " + test.szOptions + "x.wiz", dir.Path());
        EXPECT_EQ(test.expected, result.output);
        EXPECT_EQ(test.dwExitCode, result.dwExitCode);
        EXPECT_TRUE(result.boxes.empty());
    }
}

// Lines that a reader consumes are no findings: list items and rows, tree
// items, menu entries, message box lines, the closing lines of blocks and
// the rows, columns and braces of a table.
TEST(ScriptCheckTest, LinesThatReadersConsumeAreNoFindings)
{
    TempDir dir;
    dir.Write("x.wiz",
              Dialog("a",
                     "  LIST_FIELD 'files' \"one\" \"two\" 10 10 100 60\n"
                     "  LISTVIEW 'lv' \"Name\" '80' \"Size\" '40' 10 80 200 80 ,REPORT\n"
                     "    ROW \"a\" \"1\"\n"
                     "    ROW \"b\" \"2\"\n"
                     "  END_LISTVIEW\n"
                     "  TREE_VIEW 'tv' \"\" 10 170 200 80\n"
                     "    ITEM '1,-1,-1' \"Root\"\n"
                     "    ITEM '2,-1,-1' \"Leaf\"\n"
                     "  END_TREE_VIEW\n"
                     "  MENU_BAR\n"
                     "    MENU 'm_file' \"&File\"\n"
                     "      SUBMENU 'm_next' \"&Next\" ACTION: Next ()\n"
                     "    END_MENU\n"
                     "  END_MENUBAR\n"
                     "  GROUP_BOX 'g' \"Group\" 220 10 100 100\n"
                     "    CHECK_BOX 'c' \"Check\" 230 30 80 20\n"
                     "  END_GROUP_BOX\n"
                     "  FRAME FLAT 'f' \"\" 220 120 100 100\n"
                     "    TEXT_FIELD 'inner' \"Inside\" 0 0 90 20\n"
                     "  END_FRAME\n"
                     "  TABLE_START\n"
                     "  {\n"
                     "    TABLE_ROW (height=*)\n"
                     "    {\n"
                     "      TABLE_COLUMN (width=*)\n"
                     "      {\n"
                     "        EDIT_FIELD 'in_cell' \"\" 0 0 10 10 ,MARGIN(2)\n"
                     "      }\n"
                     "    }\n"
                     "  }\n"));
    child::Result result = child::Run(WizardExe() + " --check x.wiz", dir.Path());
    EXPECT_EQ("", result.output);
    EXPECT_EQ(0u, result.dwExitCode);
}

TEST(ScriptCheckTest, AMissingFileIsAnErrorLineAndTheOtherFilesAreChecked)
{
    TempDir dir;
    dir.Write("good.wiz", Dialog("a", ""));
    dir.Write("warn.wiz", Dialog("a", "", "DIALOG \"b\"\n"));
    child::Result result = child::Run(WizardExe() + " --check missing.wiz good.wiz warn.wiz", dir.Path());
    EXPECT_EQ("missing.wiz:0: error: the file cannot be read (Error - could not open file! (missing.wiz))\n"
              "warn.wiz:5: warning: DIALOG \"b\": no dialog has that name\n",
              result.output);
    EXPECT_EQ(1u, result.dwExitCode);
    EXPECT_TRUE(result.boxes.empty());

    result = child::Run(WizardExe() + " --check good.wiz warn.wiz", dir.Path());
    EXPECT_EQ(2u, result.dwExitCode);
    result = child::Run(WizardExe() + " --check good.wiz", dir.Path());
    EXPECT_EQ(0u, result.dwExitCode);
}

TEST(ScriptCheckTest, HelpVersionAndMisuse)
{
    TempDir dir;
    child::Result help = child::Run(WizardExe() + " --help", dir.Path());
    EXPECT_EQ(0u, help.dwExitCode);
    EXPECT_NE(std::string::npos, help.output.find("wizard.exe --check [--install] SCRIPT..."));
    child::Result version = child::Run(WizardExe() + " --version", dir.Path());
    EXPECT_EQ(0u, version.dwExitCode);
    EXPECT_EQ(0u, version.output.find("wizard.exe (Quelm Setup) "));
    child::Result none = child::Run(WizardExe() + " --check", dir.Path());
    EXPECT_EQ(1u, none.dwExitCode);
    EXPECT_NE(std::string::npos, none.output.find("--check needs a script"));
    child::Result unknown = child::Run(WizardExe() + " --check --fast x.wiz", dir.Path());
    EXPECT_EQ(1u, unknown.dwExitCode);
    EXPECT_NE(std::string::npos, unknown.output.find("unknown option --fast"));
    EXPECT_TRUE(none.boxes.empty() && unknown.boxes.empty());
}

std::vector<std::string> SampleScripts()
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA(QUELM_SAMPLES_DIR "/*.wiz", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(data.cFileName);
    while (FindNextFileA(hFind, &data));
    FindClose(hFind);
    return names;
}

// The samples check clean, all in one call as a publisher runs it; the copy
// of the install script against the install wizard's command set.
TEST(ScriptCheckTest, EverySampleChecksClean)
{
    std::vector<std::string> samples = SampleScripts();
    ASSERT_GE(samples.size(), 3u);
    std::string names;
    for (const std::string &name : samples)
        names += " " + name;
    child::Result result = child::Run(WizardExe() + " --check" + names, QUELM_SAMPLES_DIR);
    EXPECT_EQ("", result.output);
    EXPECT_EQ(0u, result.dwExitCode);

    result = child::Run(WizardExe() + " --check --install install/install.wiz", QUELM_SAMPLES_DIR);
    EXPECT_EQ("", result.output);
    EXPECT_EQ(0u, result.dwExitCode);
    // The plain engine does not know the install wizard's commands.
    result = child::Run(WizardExe() + " --check install/install.wiz", QUELM_SAMPLES_DIR);
    EXPECT_NE(std::string::npos, result.output.find("the command set does not know the command Unzip"));
    EXPECT_EQ(2u, result.dwExitCode);
}

class NoInstallation final : public IExitConfirmation, public IExpandedPayload
{
public:
    bool bConfirmExit(HWND) override { return false; }
    const char *GetExpandedFilePath() const override { return ""; }
};

std::string Lines(const std::vector<ScriptFinding> &findings)
{
    std::ostringstream lines;
    for (const ScriptFinding &finding : findings)
        lines << finding.iLine << ": " << (finding.bError ? "error: " : "warning: ") << finding.text << "\n";
    return lines.str();
}

// The built-in scripts check clean against the command sets of the wizards
// that run them.
TEST(ScriptCheckTest, BuiltinScriptsCheckCleanWithTheirCommandSets)
{
    NoInstallation none;
    CNInstallWizard install(none, none);
    CNScriptChecker installCheck(install);
    installCheck.Check(g_szInstallScript);
    EXPECT_EQ("", Lines(installCheck.Findings()));

    for (const char *szScript : {g_szBootstrapScript, g_szExitSetupScript})
    {
        CNExitInstallWizard exit;
        CNScriptChecker exitCheck(exit);
        exitCheck.Check(szScript);
        EXPECT_EQ("", Lines(exitCheck.Findings()));
    }
}

// The examples of the language reference: whole scripts (```wiz) and body
// lines (```wiz-body, checked inside a dialog of their own) check clean
// against the install wizard's command set.
TEST(ScriptCheckTest, TheReferenceExamplesCheckClean)
{
    std::ifstream file(QUELM_DOCS_DIR "/script-language.md", std::ios::binary);
    ASSERT_TRUE(file.good());
    std::vector<std::string> scripts;
    std::string line;
    std::string block;
    enum { OUTSIDE, SCRIPT, BODY } state = OUTSIDE;
    while (std::getline(file, line))
    {
        if (state == OUTSIDE && (line == "```wiz" || line == "```wiz-body"))
        {
            state = line == "```wiz" ? SCRIPT : BODY;
            block.clear();
        }
        else if (state != OUTSIDE && line == "```")
        {
            scripts.push_back(state == SCRIPT ? block : Dialog("example", block, ""));
            state = OUTSIDE;
        }
        else if (state != OUTSIDE)
            block += line + "\n";
    }
    EXPECT_GE(scripts.size(), 30u);
    NoInstallation none;
    for (const std::string &script : scripts)
    {
        SCOPED_TRACE(script);
        CNInstallWizard wizard(none, none);
        CNScriptChecker checker(wizard);
        checker.Check(script.c_str());
        EXPECT_EQ("", Lines(checker.Findings()));
    }
}

// A wizard whose dialog reader shows a box of its own, as a reader that does
// not report through the checker would.
class BoxingWizard : public CQuelmWizard
{
public:
    int iLoadMainListBuffer(char *szDialog) override
    {
        CNMessageBox().Create(NULL, "A box of a reader", "Reader", BOX_OK);
        return CQuelmWizard::iLoadMainListBuffer(szDialog);
    }
};

// No window appears during a check: a box that a reader shows on its own is
// an error of the script as a whole.
TEST(ScriptCheckTest, ABoxShownWhileLoadingIsAFinding)
{
    BoxingWizard wizard;
    CNScriptChecker checker(wizard);
    checker.Check(Dialog("a", "").c_str());
    EXPECT_EQ("0: error: the readers show a box titled \"Reader\" (A box of a reader)\n", Lines(checker.Findings()));
}

// samples/install/install.wiz is the built-in install script, byte for byte.
TEST(ScriptCheckTest, TheSampleInstallScriptIsTheBuiltInOne)
{
    std::ifstream file(QUELM_SAMPLES_DIR "/install/install.wiz", std::ios::binary);
    ASSERT_TRUE(file.good());
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_EQ(std::string(g_szInstallScript), text.str());
}
}
