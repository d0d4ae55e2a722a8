/*
 * Checks the wizard's named text variables: setting and reading them, putting their values in
 * place of <%name%> references, and filling them from the controls of a dialog. Most tests set
 * variables by name and then look at the result through the fixture, which reads a value back,
 * substitutes in a copy of a text, or searches the execution log. Variables live in the fixture's
 * wizard, so tests do not see each other's. References are resolved when a text is substituted,
 * not when a value is set, so the order in which variables are set does not matter.
 */
#include "base/ResultCodes.h"
#include "base/WinVersion.h"
#include "controls/CNCheckBox.h"
#include "controls/CNEdit.h"
#include "controls/CNGroupBox.h"
#include "controls/DialogInfo.h"
#include "tests/support/TempDir.h"
#include "wizard/CQuelmWizard.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

namespace
{
// A test folder with the execution log switched on.
class VariablesTest : public testing::Test
{
protected:
    // The log is emptied after the wizard is built, which the expectation of an entirely empty log
    // in the first test relies on.
    VariablesTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    // An unknown name is no error: the call returns EVERYTHING_IS_OK and an empty text. The buffer
    // is filled with 'x' beforehand, so an empty result shows that the call wrote the terminator
    // itself.
    std::string Get(const char *szVar)
    {
        std::vector<char> buffer(VARIABLE_BUFFER_SIZE, 'x');
        EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iGetVariable(szVar, 0, buffer.data()));
        return buffer.data();
    }

    // The text after substitution, and its result code.
    std::string Replace(const char *szText, int *piResult = NULL)
    {
        // The text must come from new[] and be held in a pointer variable, because the call can
        // put a longer array in its place: "<%c0%>" has 6 characters and becomes the 12 of "end of
        // chain". After the call only szOwned may be read and deleted. An empty text is refused,
        // so cases need at least one character.
        char *szOwned = new char[strlen(szText) + 1];
        strcpy(szOwned, szText);
        int iResult = m_wizard.iReplaceVarWithText(szOwned);
        if (piResult)
            *piResult = iResult;
        std::string result = szOwned;
        delete[] szOwned;
        return result;
    }

    // The "] " that ends an entry's header ties the match to the start of a message. Its end is
    // left open, so a line also matches a longer message that begins with it.
    bool LogHas(const std::string &line) { return ReadExecutionLog().find("] " + line) != std::string::npos; }

    TempDir m_dir;
    CQuelmWizard m_wizard;
};

TEST_F(VariablesTest, SettingAgainReplacesTheValueAndNamesAreCaseSensitive)
{
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iSetVariable("path", "C:\\one"));
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iSetVariable("path", "C:\\two"));
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iSetVariable("Path", "other"));
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iSetVariable("empty", ""));
    EXPECT_EQ("C:\\two", Get("path"));
    EXPECT_EQ("other", Get("Path"));
    EXPECT_EQ("", Get("PATH"));
    EXPECT_EQ("", Get("empty"));

    CNString csValue("stale");
    m_wizard.iGetVariableText("path", csValue);
    EXPECT_STREQ("C:\\two", csValue.Ptr());
    // The text left by the call before must be cleared, or a caller would take the value of "path"
    // for that of the unknown name.
    m_wizard.iGetVariableText("unknown", csValue);
    EXPECT_STREQ("", csValue.Ptr());
    EXPECT_EQ("", ReadExecutionLog());
}

TEST_F(VariablesTest, WinVerIsSetWhenTheWizardIsBuilt)
{
    // No test code sets this variable. The expected name is worked out on the running system, so
    // the test does not depend on one Windows version.
    EXPECT_EQ(GetWinVerName(ReadWinVersionInfo()), Get("win_ver"));
}

TEST_F(VariablesTest, ValueIsFetchedIntoTheCallersBufferWithItsBound)
{
    std::string big(20000, 'v');
    m_wizard.iSetVariable("big", big.c_str());
    // One byte more than the call may fill. The value of 20000 characters is cut to
    // VARIABLE_BUFFER_SIZE - 1 and a terminator, and the '#' behind them must survive.
    std::vector<char> buffer(VARIABLE_BUFFER_SIZE + 1, '#');
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iGetVariable("big", 1, buffer.data()));
    EXPECT_EQ(static_cast<size_t>(VARIABLE_BUFFER_SIZE - 1), strlen(buffer.data()));
    EXPECT_EQ('#', buffer[VARIABLE_BUFFER_SIZE]);

    CNString csValue;
    // The CNString variant has no such bound and returns all 20000 characters.
    m_wizard.iGetVariableText("big", csValue);
    EXPECT_EQ(20000, csValue.Length());
}

TEST_F(VariablesTest, RefusedArgumentsLogTheirLine)
{
    char szBuffer[16];
    // The substitution and the record variant of iSetVariable can change the pointer they are
    // given, so null and empty arguments are passed through named variables.
    char *szNull = NULL;
    char szEmpty[] = "";
    char *szOwnedEmpty = szEmpty;
    VarInfo *pNull = NULL;
    bool bExisting = true;
    struct Case
    {
        int iResult;
        int iExpected;
        const char *szLine;
    };
    // The calls run while this array is being filled, in the order written; the loop below only
    // compares. A missing target buffer is the one case here that returns
    // POSTCONDITIONS_NOT_VALID.
    const Case cases[] = {
        {m_wizard.iGetVariable(NULL, 0, szBuffer), PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iGetVariable -> !szVar -> return PRECONDITIONS_NOT_VALID"},
        {m_wizard.iGetVariable("", 0, szBuffer), PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iGetVariable -> !*szVar  -> return PRECONDITIONS_NOT_VALID"},
        {m_wizard.iGetVariable("a", 0, NULL), POSTCONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iGetVariable -> !szValue  -> return POSTCONDITIONS_NOT_VALID"},
        {m_wizard.iSetVariable(NULL, "v"), PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iSetVariable -> !szVar -> return PRECONDITIONS_NOT_VALID"},
        {m_wizard.iSetVariable("", "v"), PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iSetVariable -> !*szVar  -> return PRECONDITIONS_NOT_VALID"},
        {m_wizard.iSetVariable("a", NULL), PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iSetVariable -> !szValue  -> return PRECONDITIONS_NOT_VALID"},
        {m_wizard.iSetVariable(pNull, bExisting), PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iSetVariable -> !pVarInfo -> return PRECONDITIONS_NOT_VALID"},
        {m_wizard.iReplaceVarWithText(szNull), PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iReplaceVarWithText -> !szText -> return PRECONDITIONS_NOT_VALID"},
        {m_wizard.iReplaceVarWithText(szOwnedEmpty), PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iReplaceVarWithText -> !*szText -> return PRECONDITIONS_NOT_VALID"},
        {m_wizard.iSaveVarFromCurrentDlg(NULL), PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iSaveVarFromCurrentDlg -> !pWizDialogInfo -> return PRECONDITIONS_NOT_VALID"},
    };
    for (const Case &c : cases)
    {
        EXPECT_EQ(c.iExpected, c.iResult) << c.szLine;
        EXPECT_TRUE(LogHas(c.szLine)) << c.szLine;
    }
    // The flag started as true, so the refused call has to reset it rather than leave it alone.
    EXPECT_FALSE(bExisting);
    // A refused text must stay where it is. This one lies on the stack, so it could not be deleted
    // or exchanged like an array from new[].
    EXPECT_EQ(szEmpty, szOwnedEmpty);
    EXPECT_EQ("", Get("a"));
}

TEST_F(VariablesTest, FindOrAddSharesOneRecordPerName)
{
    VarInfo *pFirst = new VarInfo;
    pFirst->csName = "default_path";
    bool bExisting = true;
    // The wizard keeps the record itself, not a copy: the value written through pFirst afterwards
    // is what Get returns. The test therefore does not delete a record once it is handed over, and
    // the name has to be set before the call.
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iSetVariable(pFirst, bExisting));
    EXPECT_FALSE(bExisting);
    pFirst->csValue = "C:\\Program Files\\X";
    EXPECT_EQ("C:\\Program Files\\X", Get("default_path"));

    VarInfo *pSecond = new VarInfo;
    pSecond->csName = "default_path";
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iSetVariable(pSecond, bExisting));
    EXPECT_TRUE(bExisting);
    // For a name already present the caller's pointer is changed to the stored record, so pSecond
    // must not be taken for the new object any longer.
    EXPECT_EQ(pFirst, pSecond);

    // Setting by name writes into the shared record instead of replacing it, so pointers held
    // elsewhere stay valid and see the new value.
    m_wizard.iSetVariable("default_path", "D:\\");
    EXPECT_STREQ("D:\\", pFirst->csValue.Ptr());

    // A name that differs in case is a record of its own.
    VarInfo *pOther = new VarInfo;
    pOther->csName = "Default_path";
    m_wizard.iSetVariable(pOther, bExisting);
    EXPECT_FALSE(bExisting);
    EXPECT_NE(pFirst, pOther);
}

TEST_F(VariablesTest, ReferencesAreReplacedByTheirValues)
{
    m_wizard.iSetVariable("program_folder", "Lumvane");
    // This value names a variable that is set only on the next line.
    m_wizard.iSetVariable("outer", "<%inner%>!");
    m_wizard.iSetVariable("inner", "deep");
    m_wizard.iSetVariable("empty", "");
    struct Case
    {
        const char *szText;
        const char *szExpected;
    };
    // An inserted value is searched for references too: "<%outer%>" gives "<%inner%>!" and then
    // "deep!". An unknown or empty variable becomes one blank and is logged, but the result stays
    // EVERYTHING_IS_OK; "Version <%version%>" thus ends in two blanks, its own and the inserted
    // one.
    const Case cases[] = {
        {"no references", "no references"},
        {"Folder <%program_folder%>", "Folder Lumvane"},
        {"<%program_folder%> and <%program_folder%>", "Lumvane and Lumvane"},
        {"value: <%outer%>", "value: deep!"},
        {"Version <%version%>", "Version  "},
        {"[<%empty%>]", "[ ]"},
        // A "<%" that starts no complete reference stays as written.
        {"50<% done", "50<% done"},
        {"<%program_folder <%program_folder%>", "<%program_folder Lumvane"},
        {"<%abc> and <%program_folder%>", "<%abc> and Lumvane"},
        {"<%program_folder%", "<%program_folder%"},
    };
    for (const Case &c : cases)
    {
        int iResult = -1;
        EXPECT_EQ(c.szExpected, Replace(c.szText, &iResult)) << c.szText;
        EXPECT_EQ(EVERYTHING_IS_OK, iResult) << c.szText;
    }
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iReplaceVarWithText -> !version"));
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iReplaceVarWithText -> !empty"));
}

TEST_F(VariablesTest, ReferenceNamesHaveAtMost255Characters)
{
    // The limit applies to the reference: with 256 characters it is not recognised and stays in
    // the text, although a variable of that name was set.
    std::string name255(255, 'n');
    std::string name256(256, 'n');
    m_wizard.iSetVariable(name255.c_str(), "short enough");
    m_wizard.iSetVariable(name256.c_str(), "too long");
    EXPECT_EQ("short enough", Replace(("<%" + name255 + "%>").c_str()));
    std::string tooLong = "<%" + name256 + "%>";
    EXPECT_EQ(tooLong, Replace(tooLong.c_str()));
}

TEST_F(VariablesTest, EveryDistinctNameIsExpandedHoweverMany)
{
    // Hundreds of different names in one text, and a chain of values each
    // naming the next one.
    std::string text;
    std::string expected;
    for (int i = 0; i < 300; ++i)
    {
        std::string name = "n" + std::to_string(i);
        m_wizard.iSetVariable(name.c_str(), ("v" + std::to_string(i)).c_str());
        text += "<%" + name + "%>,";
        expected += "v" + std::to_string(i) + ",";
    }
    // c0 names c1 and so on up to c199, which names c200, so "<%c0%>" is resolved through 200
    // further names.
    for (int i = 0; i < 200; ++i)
        m_wizard.iSetVariable(("c" + std::to_string(i)).c_str(), ("<%c" + std::to_string(i + 1) + "%>").c_str());
    m_wizard.iSetVariable("c200", "end of chain");
    // A name that another value brings back is expanded again.
    m_wizard.iSetVariable("b", "B");
    m_wizard.iSetVariable("a", "[<%b%>]");
    // Using a name twice side by side is no cycle. Each "<%a%>" becomes "[B]", because the name
    // does not occur within its own value.
    m_wizard.iSetVariable("pair", "<%a%><%a%>");
    const struct
    {
        std::string text;
        std::string expected;
    } cases[] = {
        {text, expected},
        {"<%c0%>", "end of chain"},
        {"<%b%><%a%><%b%>", "B[B]B"},
        {"<%pair%>/<%pair%>", "[B][B]/[B][B]"},
    };
    for (const auto &c : cases)
    {
        int iResult = -1;
        EXPECT_EQ(c.expected, Replace(c.text.c_str(), &iResult)) << c.text.substr(0, 40);
        EXPECT_EQ(EVERYTHING_IS_OK, iResult) << c.text.substr(0, 40);
    }
}

TEST_F(VariablesTest, CyclesAndGrowthStopTheSubstitution)
{
    // A value that names itself, directly or through other values, stops the
    // substitution where the name comes back: that reference and the rest
    // stay as written.
    m_wizard.iSetVariable("self", "again <%self%>");
    m_wizard.iSetVariable("twice", "<%twice%><%twice%><%other%>");
    m_wizard.iSetVariable("other", "o");
    m_wizard.iSetVariable("ping", "<%pong%>");
    m_wizard.iSetVariable("pong", "<%ping%>");
    m_wizard.iSetVariable("outer", "(<%ping%>)");
    // The last case puts in "o", then opens outer, ping and pong. There ping comes back, so its
    // reference stays and the final "<%other%>" is not replaced, although its value is known.
    // szName is the name that came back, which the log reports.
    const struct
    {
        const char *szText;
        const char *szExpected;
        const char *szName;
    } cases[] = {
        {"<%self%>", "again <%self%>", "self"},
        {"<%twice%>", "<%twice%><%twice%><%other%>", "twice"},
        {"<%ping%>", "<%ping%>", "ping"},
        {"<%other%> <%outer%> <%other%>", "o (<%ping%>) <%other%>", "ping"},
    };
    for (const auto &c : cases)
    {
        int iResult = -1;
        EXPECT_EQ(c.szExpected, Replace(c.szText, &iResult)) << c.szText;
        EXPECT_EQ(FUNCTION_ERROR, iResult) << c.szText;
        EXPECT_TRUE(LogHas(std::string("ERROR: CQuelmWizard::iReplaceVarWithText -> bCycle -> <%") + c.szName +
                           "%> -> return FUNCTION_ERROR"))
            << c.szText;
    }

    // Values that double without a cycle: the growth limit stops them.
    m_wizard.iSetVariable("d0", std::string(1000, 'o').c_str());
    // Each value holds the one before it twice, so "<%d11%>" would grow to 2048 times 1000
    // characters.
    for (int i = 1; i <= 11; ++i)
    {
        std::string previous = "<%d" + std::to_string(i - 1) + "%>";
        m_wizard.iSetVariable(("d" + std::to_string(i)).c_str(), (previous + previous).c_str());
    }
    int iResult = -1;
    std::string text = Replace("<%d11%>", &iResult);
    EXPECT_EQ(FUNCTION_ERROR, iResult);
    // The substitution stops before the insertion that would pass the limit. Putting in d0 adds
    // 994 characters, 1000 less the 6 of its reference, so the text ends less than 1000 below the
    // limit.
    EXPECT_LE(static_cast<long>(text.size()), MAX_SUBSTITUTED_LENGTH);
    EXPECT_GT(static_cast<long>(text.size()), MAX_SUBSTITUTED_LENGTH - 1000);
    EXPECT_TRUE(LogHas(
        "ERROR: CQuelmWizard::iReplaceVarWithText -> lLength>MAX_SUBSTITUTED_LENGTH -> <%d0%> -> return FUNCTION_ERROR"));
}

// A hidden window of a standard class that stands in for a control's window.
class HiddenWindow
{
public:
    // The "B" of "BUTTON" selects the check box style. A button without it is a push button, which
    // does not keep the state set by BM_SETCHECK. Without WS_VISIBLE the window never appears.
    explicit HiddenWindow(const char *szClass)
        : m_hWnd(CreateWindowA(szClass, "", szClass[0] == 'B' ? BS_AUTOCHECKBOX : 0, 0, 0, 10, 10, NULL, NULL,
                               GetModuleHandle(NULL), NULL))
    {
    }
    ~HiddenWindow() { DestroyWindow(m_hWnd); }
    HWND m_hWnd;
};

TEST_F(VariablesTest, ControlsOfOneNameShareTheirVariableAndSaveIntoIt)
{
    // An edit field and a check box in different dialogs have the same name, while 'inner' lies in
    // a group box and so belongs to the panel of that box, not to the dialog's own list.
    const char *szScript =
        "DIALOG1 'one' \"c\" 1 2 3 4\n\"Arial\"\nBEGIN\n"
        "  EDIT_FIELD 'shared' \"\" 1 2 3 4\n"
        "END\nCONTINUE\nEND_DIALOG1\n"
        "DIALOG2 'two' \"c\" 1 2 3 4\n\"Arial\"\nBEGIN\n"
        "  CHECK_BOX 'shared' \"Shared\" 1 2 3 4\n"
        "  GROUP_BOX 'box' \"Box\" 1 2 50 50\n"
        "    CHECK_BOX 'inner' \"Inner\" 1 2 3 4\n"
        "  END_GROUP_BOX\n"
        "END\nCONTINUE\nEND_DIALOG2\n";
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iLoadMainList(szScript));
    DialogInfo *pOne = m_wizard.m_arDialogs[0];
    DialogInfo *pTwo = m_wizard.m_arDialogs[1];
    ASSERT_EQ(1, pOne->m_arEdits.GetSize());
    ASSERT_EQ(1, pTwo->m_arCheckBoxes.GetSize());
    ASSERT_EQ(1, pTwo->m_arGroupBoxes.GetSize());
    ASSERT_TRUE(pTwo->m_arGroupBoxes[0]->m_pInnerPanel);
    ASSERT_EQ(1, pTwo->m_arGroupBoxes[0]->m_pInnerPanel->m_arCheckBoxes.GetSize());
    CNEdit *pEdit = pOne->m_arEdits[0];
    CNCheckBox *pCheckBox = pTwo->m_arCheckBoxes[0];
    CNCheckBox *pInner = pTwo->m_arGroupBoxes[0]->m_pInnerPanel->m_arCheckBoxes[0];
    ASSERT_TRUE(pEdit->m_pVarInfo);
    // The same record, not just equal text: whichever dialog is saved last determines the value.
    EXPECT_EQ(pEdit->m_pVarInfo, pCheckBox->m_pVarInfo);

    HiddenWindow edit("EDIT");
    HiddenWindow checkBox("BUTTON");
    HiddenWindow inner("BUTTON");
    // The controls borrow these windows, so saving reads real window contents although no dialog
    // was opened.
    pEdit->m_hWnd = edit.m_hWnd;
    pCheckBox->m_hWnd = checkBox.m_hWnd;
    pInner->m_hWnd = inner.m_hWnd;
    SetWindowTextA(edit.m_hWnd, "typed text");
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iSaveVarFromCurrentDlg(pOne));
    EXPECT_EQ("typed text", Get("shared"));

    SendMessage(checkBox.m_hWnd, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(inner.m_hWnd, BM_SETCHECK, BST_CHECKED, 0);
    // Leaving backward saves the dialog without its group boxes' panels.
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iSaveVarFromCurrentDlg(pTwo, false));
    // The check box has overwritten "typed text" with "1", its value when checked.
    EXPECT_EQ("1", Get("shared"));
    EXPECT_EQ("", Get("inner"));
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iSaveVarFromCurrentDlg(pTwo, true));
    EXPECT_EQ("1", Get("inner"));
    // The handles are taken back before the windows are destroyed at the end of this function. The
    // wizard belongs to the fixture and lives longer, so its controls would otherwise keep handles
    // of windows that are gone.
    pEdit->m_hWnd = NULL;
    pCheckBox->m_hWnd = NULL;
    pInner->m_hWnd = NULL;
}
}
