/*
 * Loads small scripts into the wizard and checks where iDecideNextDialog leads from a given
 * dialog. The texts pass through iLoadMainList, then a run in one of the flow modes interprets the
 * flow block, an action block or an event text, and reports through its result code, the action
 * and m_iTargetDialog. Conditions and commands meet prepared variables and answers, while message
 * boxes and log lines are collected for comparison. Target and history live in the wizard and
 * carry over from run to run, so tests that make several runs reset the target or compare with an
 * earlier history count.
 */
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"
#include "tests/wizard/ScriptedWizard.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// A dialog of an empty body with optional action blocks and a flow block.
std::string Dialog(int iNumber, const std::string &name, const std::string &flow,
                   const std::string &before = "", const std::string &after = "")
{
    // Puts the flow between END and END_DIALOG, and the action blocks between BEGIN and END. For
    // number 2 and flow CONTINUE the tail is END, CONTINUE, END_DIALOG2 on separate lines. Flow
    // and blocks must bring their own final newline, because the next keyword is appended
    // directly.
    std::string n = std::to_string(iNumber);
    std::string text = "DIALOG" + n + " '" + name + "' \"Caption\" 1 2 3 4, NO_LOGPIXELS\n\"Arial\" 15 500\nBEGIN\n";
    // An empty argument leaves out the whole block, which lets a test run a drawing mode on a
    // dialog without one.
    if (!before.empty())
        text += "  START_BEFORE_DRAWING\n  START_ACTION\n" + before + "  FINISH_ACTION\n";
    if (!after.empty())
        text += "  START_AFTER_DRAWING\n  START_ACTION\n" + after + "  FINISH_ACTION\n";
    return text + "END\n" + flow + "END_DIALOG" + n + "\n";
}

// Four dialogs "one" to "four"; the runs are made in dialog two.
class FlowTest : public testing::Test
{
protected:
    FlowTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    // Replaces the dialog list, so it can be called again within a test; the size check would fail
    // if dialogs were added to the old ones. A failed ASSERT here leaves just this helper, not the
    // test that called it.
    void Load(const std::string &flow, const std::string &before = "", const std::string &after = "")
    {
        std::string script = Dialog(1, "one", "CONTINUE\n") + Dialog(2, "two", flow, before, after) +
                             Dialog(3, "three", "CONTINUE\n") + Dialog(4, "four", "CONTINUE\n");
        ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iLoadMainList(script.c_str()));
        ASSERT_EQ(4, m_wizard.m_arDialogs.GetSize());
        // Makes dialog two both the current one and the target, so an untouched target reads 2,
        // CONTINUE gives 3 and a jump to "four" gives 4.
        m_wizard.m_iTargetDialog = 2;
        m_wizard.m_iCurrentDialog = 2;
    }

    int Run(FlowMode eMode, int &iAction, const char *szCommand = NULL, BaseControl *pControl = NULL)
    {
        // A value outside the expected actions, so a run that leaves the action unset cannot pass
        // by repeating the previous one.
        iAction = -12345;
        return m_wizard.iDecideNextDialog(2, eMode, szCommand, pControl, iAction);
    }

    TempDir m_dir;
    ScriptedWizard m_wizard;
};

// One run of dialog two: the state before it, its flow text, and the state expected after it.
struct FlowCase
{
    const char *szTitle;
    std::vector<std::pair<std::string, std::string>> variables;
    // The outcome is what a command reports as its action. As a condition, 1 is true and 0 is
    // false; as a statement, the same field can steer the wizard.
    std::vector<std::pair<std::string, int>> answers;  // command name, outcome
    const char *szFlow;                                // END_DIALOG follows
    int iResult;
    int iAction;
    // The target starts at 2. CONTINUE moves it to 3, DIALOG "four" to 4, and a flow that reaches
    // its end without a jump sets -1. It stays 2 when the run fails or when the action tells the
    // caller what to do.
    int iTarget;
    // Variables to compare after the run; they show which branch was taken where the target alone
    // would not.
    std::vector<std::pair<std::string, std::string>> expected;
};

// The branch stands on the line after THEN and consists of that one statement; CONTINUE below it
// belongs to the flow again.
const char *const kIfCallThenDialog = "IF (F ()) THEN\nDIALOG \"four\"\nCONTINUE\n";
// Both branches fall through to the same CONTINUE, so r tells which of them ran.
const char *const kIfElse = "IF (x == \"a\") THEN\n  r = \"then\"\nELSE\n  r = \"else\"\nCONTINUE\n";
const char *const kAnd = "IF ((x == \"a\") && (y == \"b\")) THEN DIALOG \"four\"\nCONTINUE\n";
// Tells numbers from text: 10 is greater than 9 as a number but would sort before it as text. The
// value abc counts as 0 and fails the comparison.
const char *const kGreater = "IF (n > \"9\") THEN DIALOG \"four\"\nCONTINUE\n";
// The DEFAULT branch has no braces here, so its statements simply run on to CONTINUE.
const char *const kSwitch =
    "SWITCH (x)\n"
    "CASE (\"a\")\n"
    "{\n"
    "  r = \"A\"\n"
    "  DIALOG \"four\"\n"
    "}\n"
    "CASE (\"b\")\n"
    "{\n"
    "  r = \"B\"\n"
    "  CONTINUE\n"
    "}\n"
    "DEFAULT\n"
    "r = \"D\"\n"
    "CONTINUE\n";
// DEFAULT written before and between the CASEs is still taken only without
// a matching CASE.
const char *const kSwitchDefaultFirst =
    "SWITCH (x)\n"
    "DEFAULT\n"
    "{\n"
    "  r = \"D\"\n"
    "  CONTINUE\n"
    "}\n"
    "CASE (\"a\")\n"
    "{\n"
    "  r = \"A\"\n"
    "  DIALOG \"four\"\n"
    "}\n";
// With x equal to b, the search must go past the DEFAULT block to reach the matching CASE behind
// it.
const char *const kSwitchDefaultBetween =
    "SWITCH (x)\n"
    "CASE (\"a\")\n"
    "{\n"
    "  r = \"A\"\n"
    "  CONTINUE\n"
    "}\n"
    "DEFAULT\n"
    "{\n"
    "  r = \"D\"\n"
    "  CONTINUE\n"
    "}\n"
    "CASE (\"b\")\n"
    "{\n"
    "  r = \"B\"\n"
    "  DIALOG \"four\"\n"
    "}\n";

// A failed call or two unset variables in a condition skip both THEN and ELSE, and the flow goes
// on without an error. A command that fails as a statement ends the run with FUNCTION_ERROR
// instead.
TEST_F(FlowTest, FlowBlocksDecideTheNextDialog)
{
    // A braced CASE block ends the flow at its closing brace, so a CONTINUE after it is not
    // reached and the target becomes -1. Without braces the statements run on into the next CASE:
    // r becomes A and then AB. BREAK as a plain statement does nothing, but as an IF branch it
    // ends the run with the target still at 2. Commands answering ACTION_NEXT or ACTION_CONTINUE
    // both yield ACTION_CONTINUE and leave the target to the caller.
    const FlowCase cases[] = {
        {"only CONTINUE", {}, {}, "CONTINUE\n", EVERYTHING_IS_OK, ACTION_NONE, 3, {}},
        {"falling off the end", {}, {}, "r = \"1\"\n", EVERYTHING_IS_OK, ACTION_NONE, -1, {{"r", "1"}}},
        {"END_DIALOG first", {}, {}, "", EVERYTHING_IS_OK, ACTION_NONE, -1, {}},
        {"blank lines and indentation", {}, {}, "\n   \n  r = \"1\"\n\n   CONTINUE\n", EVERYTHING_IS_OK, ACTION_NONE,
         3, {{"r", "1"}}},
        {"call true", {}, {{"F", 1}}, kIfCallThenDialog, EVERYTHING_IS_OK, ACTION_GOTO_DIALOG, 4, {}},
        {"call false", {}, {{"F", 0}}, kIfCallThenDialog, EVERYTHING_IS_OK, ACTION_NONE, 3, {}},
        {"call failed", {}, {{"F", ACTION_FAILED}}, kIfCallThenDialog, EVERYTHING_IS_OK, ACTION_NONE, 3, {}},
        {"else not taken", {{"x", "a"}}, {}, kIfElse, EVERYTHING_IS_OK, ACTION_NONE, 3, {{"r", "then"}}},
        {"else taken", {{"x", "b"}}, {}, kIfElse, EVERYTHING_IS_OK, ACTION_NONE, 3, {{"r", "else"}}},
        {"else of a missing variable", {}, {}, kIfElse, EVERYTHING_IS_OK, ACTION_NONE, 3, {{"r", "else"}}},
        {"neither after a failed call", {{"r", "kept"}}, {{"F", ACTION_FAILED}},
         "IF (F ()) THEN\n  r = \"then\"\nELSE\n  r = \"else\"\nCONTINUE\n", EVERYTHING_IS_OK, ACTION_NONE, 3,
         {{"r", "kept"}}},
        {"neither for two missing variables", {{"r", "kept"}}, {},
         "IF (u == v) THEN r = \"then\"\nELSE r = \"else\"\nCONTINUE\n", EVERYTHING_IS_OK, ACTION_NONE, 3,
         {{"r", "kept"}}},
        {"else on the ELSE line", {{"x", "b"}}, {}, "IF (x == \"a\") THEN r = \"then\"\nELSE r = \"else\"\nCONTINUE\n",
         EVERYTHING_IS_OK, ACTION_NONE, 3, {{"r", "else"}}},
        {"&& both", {{"x", "a"}, {"y", "b"}}, {}, kAnd, EVERYTHING_IS_OK, ACTION_GOTO_DIALOG, 4, {}},
        {"&& case differs", {{"x", "A"}, {"y", "b"}}, {}, kAnd, EVERYTHING_IS_OK, ACTION_NONE, 3, {}},
        {"&& second differs", {{"x", "a"}, {"y", "c"}}, {}, kAnd, EVERYTHING_IS_OK, ACTION_NONE, 3, {}},
        {"> numeric", {{"n", "10"}}, {}, kGreater, EVERYTHING_IS_OK, ACTION_GOTO_DIALOG, 4, {}},
        {"> letters", {{"n", "abc"}}, {}, kGreater, EVERYTHING_IS_OK, ACTION_NONE, 3, {}},
        {"> equal", {{"n", "9"}}, {}, kGreater, EVERYTHING_IS_OK, ACTION_NONE, 3, {}},
        {"literal plus variable", {{"x", "val"}}, {}, "r = \"pre\" + x\nCONTINUE\n", EVERYTHING_IS_OK, ACTION_NONE, 3,
         {{"r", "preval"}}},
        {"variable minus one", {{"x", "abc"}}, {}, "r = x - \"1\"\nCONTINUE\n", EVERYTHING_IS_OK, ACTION_NONE, 3,
         {{"r", "ab"}}},
        {"switch first block", {{"x", "a"}}, {}, kSwitch, EVERYTHING_IS_OK, ACTION_GOTO_DIALOG, 4, {{"r", "A"}}},
        {"switch second block", {{"x", "b"}}, {}, kSwitch, EVERYTHING_IS_OK, ACTION_NONE, 3, {{"r", "B"}}},
        {"switch default", {{"x", "z"}}, {}, kSwitch, EVERYTHING_IS_OK, ACTION_NONE, 3, {{"r", "D"}}},
        {"switch case after DEFAULT", {{"x", "a"}}, {}, kSwitchDefaultFirst, EVERYTHING_IS_OK, ACTION_GOTO_DIALOG,
         4, {{"r", "A"}}},
        {"switch DEFAULT first", {{"x", "z"}}, {}, kSwitchDefaultFirst, EVERYTHING_IS_OK, ACTION_NONE, 3,
         {{"r", "D"}}},
        {"switch case before DEFAULT", {{"x", "a"}}, {}, kSwitchDefaultBetween, EVERYTHING_IS_OK, ACTION_NONE, 3,
         {{"r", "A"}}},
        {"switch case behind DEFAULT", {{"x", "b"}}, {}, kSwitchDefaultBetween, EVERYTHING_IS_OK,
         ACTION_GOTO_DIALOG, 4, {{"r", "B"}}},
        {"switch DEFAULT between", {{"x", "z"}}, {}, kSwitchDefaultBetween, EVERYTHING_IS_OK, ACTION_NONE, 3,
         {{"r", "D"}}},
        {"switch block without jump", {{"x", "a"}}, {}, "SWITCH (x)\nCASE (\"a\")\n{\nr = \"A\"\n}\nCONTINUE\n",
         EVERYTHING_IS_OK, ACTION_NONE, -1, {{"r", "A"}}},
        {"switch without braces runs on", {{"x", "a"}}, {},
         "SWITCH (x)\nCASE (\"a\")\nr = \"A\"\nCASE (\"b\")\nr = r + \"B\"\nCONTINUE\n", EVERYTHING_IS_OK,
         ACTION_NONE, 3, {{"r", "AB"}}},
        {"switch without branch", {{"x", "q"}}, {}, "SWITCH (x)\nCASE (\"a\")\nCONTINUE\n", FUNCTION_ERROR,
         ACTION_FAILED, 2, {}},
        {"switch nested in a block", {{"x", "a"}, {"y", "2"}}, {},
         "SWITCH (x)\nCASE (\"a\")\n{\nSWITCH (y)\nCASE (\"1\")\n{\nr = \"one\"\n}\nCASE (\"2\")\n{\nr = \"two\"\n"
         "CONTINUE\n}\n}\nCASE (\"b\")\n{\nr = \"b\"\n}\n",
         EVERYTHING_IS_OK, ACTION_NONE, 3, {{"r", "two"}}},
        {"plain BREAK has no effect", {}, {}, "BREAK\nr = \"after\"\nCONTINUE\n", EVERYTHING_IS_OK, ACTION_NONE, 3,
         {{"r", "after"}}},
        {"BREAK as a branch ends the run", {{"x", "a"}}, {}, "IF (x == \"a\") THEN BREAK\nCONTINUE\n",
         EVERYTHING_IS_OK, ACTION_NONE, 2, {}},
        {"CONTINUE as a branch", {{"x", "a"}}, {}, "IF (x == \"a\") THEN CONTINUE\nDIALOG \"four\"\n",
         EVERYTHING_IS_OK, ACTION_NONE, 3, {}},
        {"EXIT", {}, {}, "EXIT\nCONTINUE\n", EVERYTHING_IS_OK, ACTION_EXIT, 2, {}},
        {"command goes next", {}, {{"F", ACTION_NEXT}}, "F ()\nDIALOG \"four\"\n", EVERYTHING_IS_OK,
         ACTION_CONTINUE, 2, {}},
        {"command continues", {}, {{"F", ACTION_CONTINUE}}, "F ()\n", EVERYTHING_IS_OK, ACTION_CONTINUE, 2, {}},
        {"command goes back", {}, {{"F", ACTION_BACK}}, "F ()\nCONTINUE\n", EVERYTHING_IS_OK, ACTION_BACK, 2, {}},
        {"command fails", {}, {{"F", ACTION_FAILED}}, "F ()\nCONTINUE\n", FUNCTION_ERROR, ACTION_FAILED, 2, {}},
        {"branch fails", {}, {{"F", ACTION_FAILED}}, "IF (_TRUE == _TRUE) THEN F ()\nCONTINUE\n", FUNCTION_ERROR,
         ACTION_FAILED, 2, {}},
        {"unknown command does nothing", {}, {}, "Unknown (x)\nCONTINUE\n", EVERYTHING_IS_OK, ACTION_NONE, 3, {}},
        {"DIALOG to a missing dialog", {}, {}, "DIALOG \"nowhere\"\nCONTINUE\n", FUNCTION_ERROR, ACTION_FAILED, 2, {}},
        {"IF without THEN", {{"x", "a"}}, {}, "IF (x == \"a\")\nDIALOG \"four\"\nCONTINUE\n", SYNTAX_ERROR,
         SYNTAX_ERROR, 2, {}},
        {"IF with unbalanced parentheses", {}, {}, "IF ((x == \"a\") THEN CONTINUE\n", FUNCTION_ERROR, ACTION_FAILED, 2,
         {}},
        {"missing closing brace", {{"x", "a"}}, {}, "SWITCH (x)\nCASE (\"a\")\n{\nr = \"A\"\nCONTINUE\n", SYNTAX_ERROR,
         SYNTAX_ERROR, 2, {}},
    };
    for (const FlowCase &c : cases)
    {
        SCOPED_TRACE(c.szTitle);
        // A new wizard for each case keeps variables, answers and history from leaking into the
        // next one; cases on missing variables depend on this.
        ScriptedWizard wizard;
        for (const auto &v : c.variables)
            wizard.iSetVariable(v.first.c_str(), v.second.c_str());
        for (const auto &a : c.answers)
            wizard.Answer(a.first, a.second);
        std::string script = Dialog(1, "one", "CONTINUE\n") + Dialog(2, "two", c.szFlow) +
                             Dialog(3, "three", "CONTINUE\n") + Dialog(4, "four", "CONTINUE\n");
        ASSERT_EQ(EVERYTHING_IS_OK, wizard.iLoadMainList(script.c_str()));
        // Sets the starting target that the cases expecting 2 rely on.
        wizard.m_iTargetDialog = 2;
        int iAction = -12345;
        EXPECT_EQ(c.iResult, wizard.iDecideNextDialog(2, FLOW_LEAVE, NULL, NULL, iAction));
        EXPECT_EQ(c.iAction, iAction);
        EXPECT_EQ(c.iTarget, wizard.m_iTargetDialog);
        for (const auto &v : c.expected)
            EXPECT_EQ(v.second, wizard.Get(v.first.c_str())) << v.first;
        // Compares the text, not the pointer. The single recorded call shows that the condition is
        // evaluated once and not again when its branch is chosen.
        if (std::string(c.szFlow) == kIfCallThenDialog)
        {
            EXPECT_EQ(std::vector<std::string>{"F"}, wizard.CallNames());
        }
    }
}

// Compares the complete log of a failing run. Lines appear from the innermost function outwards,
// as each caller adds its own after the one it called.
TEST_F(FlowTest, FailuresWriteTheirLogLines)
{
    // The caller translates the failure of a condition: a missing THEN becomes SYNTAX_ERROR, while
    // unbalanced parentheses, refused as PRECONDITIONS_NOT_VALID, become FUNCTION_ERROR.
    const struct
    {
        const char *szFlow;
        std::vector<std::string> lines;
    } cases[] = {
        {"IF (x == \"a\")\nCONTINUE\n",
         {"ERROR: CQuelmWizard::iEvaluateExpression -> (*iExpLength==-1) -> return FUNCTION_ERROR",
          "ERROR: CQuelmWizard::iDecideNextDialog -> Missing THEN -> return SYNTAX_ERROR"}},
        {"IF ((x) THEN CONTINUE\n",
         {"ERROR: CQuelmWizard::iEvaluateExpression -> !szText -> return PRECONDITIONS_NOT_VALID",
          "ERROR: CQuelmWizard::iDecideNextDialog -> iEvaluateExpression -> return FUNCTION_ERROR"}},
        {"DIALOG \"nowhere\"\n",
         {"ERROR: CQuelmWizard::iGetDialogNumberByName -> no dialog 'nowhere' -> return -1",
          "EXIT: CQuelmWizard::iExecuteCommand -> iGetDialogNumberByName -> return FUNCTION_ERROR",
          "ERROR: CQuelmWizard::iDecideNextDialog -> iExecuteCommand(IF) -> return FUNCTION_ERROR"}},
        {"Fail ()\n", {"ERROR: CQuelmWizard::iDecideNextDialog -> iExecuteCommand -> return FUNCTION_ERROR"}},
        {"IF (_TRUE == _TRUE) THEN Fail ()\n", {"ERROR: CQuelmWizard::iDecideNextDialog -> return FUNCTION_ERROR"}},
        {"IF (_TRUE == _TRUE) THEN nonsense\n",
         {"EXIT: CQuelmWizard::iExecuteCommand -> return FUNCTION_ERROR",
          "ERROR: CQuelmWizard::iDecideNextDialog -> iExecuteCommand -> return FUNCTION_ERROR"}},
        {"SWITCH (x)\nCASE (\"a\")\n{\nCONTINUE\n",
         {"ERROR: CQuelmWizard::iDecideNextDialog -> Missing } -> return SYNTAX_ERROR"}},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.szFlow);
        // Needed because the whole log is compared, not just searched.
        m_dir.Write("execution.log", "");
        ScriptedWizard wizard;
        wizard.iSetVariable("x", "a");
        // Gives an outcome of failure without naming a result code. The expected log has no line
        // from iExecuteCommand for it, so iDecideNextDialog recognises the failure by the outcome.
        wizard.Answer("Fail", ACTION_FAILED);
        std::string script = Dialog(1, "one", "CONTINUE\n") + Dialog(2, "two", c.szFlow);
        ASSERT_EQ(EVERYTHING_IS_OK, wizard.iLoadMainList(script.c_str()));
        int iAction = 0;
        EXPECT_NE(EVERYTHING_IS_OK, wizard.iDecideNextDialog(2, FLOW_LEAVE, NULL, NULL, iAction));
        EXPECT_EQ(c.lines, LogLines());
    }
}

TEST_F(FlowTest, SwitchWithoutBranchFailsWithoutLogLine)
{
    // The variable x is not set, so the CASE does not match, and there is no DEFAULT to fall back
    // on.
    Load("SWITCH (x)\nCASE (\"a\")\n{\nCONTINUE\n}\n");
    int iAction = 0;
    EXPECT_EQ(FUNCTION_ERROR, Run(FLOW_LEAVE, iAction));
    EXPECT_EQ(ACTION_FAILED, iAction);
    EXPECT_TRUE(LogLines().empty()) << ReadExecutionLog();
}

// The two statements fail differently. An unknown dialog name shows a box and counts as handled,
// so the run reaches the second statement; there the missing quote shows another box and ends the
// run with FUNCTION_ERROR.
TEST_F(FlowTest, UnknownDialogAsCallParameterShowsTheBoxAndGoesOn)
{
    Load("Jump (DIALOG \"nowhere\")\nJump (DIALOG \"four)\nCONTINUE\n");
    int iAction = 0;
    EXPECT_EQ(FUNCTION_ERROR, Run(FLOW_LEAVE, iAction));
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("Dialog \"nowhere\" ne postoji!", boxes[0].text);
    EXPECT_EQ("Gre\x9a" "ka", boxes[0].caption);
    EXPECT_EQ(BOX_OK, boxes[0].uType);
    EXPECT_EQ("missing \" in Action parametar", boxes[1].text);
    EXPECT_EQ("Syntax Error", boxes[1].caption);
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iExecuteCommand -> iGoToDialogByName -> return EVERYTHING_IS_OK"));
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iExecuteCommand -> !ptrEnd-> return FUNCTION_ERROR"));
    // A DIALOG parameter is handled by the interpreter before the command is called, so Jump is
    // not recorded.
    EXPECT_TRUE(m_wizard.m_calls.empty());

    // With a known dialog, the parameter alone makes the jump, whatever the command in front of it
    // is called.
    Load("Jump (DIALOG \"four\")\nCONTINUE\n");
    EXPECT_EQ(EVERYTHING_IS_OK, Run(FLOW_LEAVE, iAction));
    EXPECT_EQ(ACTION_GOTO_DIALOG, iAction);
    EXPECT_EQ(4, m_wizard.m_iTargetDialog);
}

// The parameter is split at the bar into text and caption. Without a bar the whole parameter is
// the text and the caption reads (null).
TEST_F(FlowTest, MessageBoxStatementShowsAnOkBox)
{
    Load("MESSAGE_BOX (Done|Setup)\nMESSAGE_BOX (no caption)\nCONTINUE\n");
    int iAction = 0;
    EXPECT_EQ(EVERYTHING_IS_OK, Run(FLOW_LEAVE, iAction));
    EXPECT_EQ(ACTION_NONE, iAction);
    EXPECT_EQ(3, m_wizard.m_iTargetDialog);
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("Done", boxes[0].text);
    EXPECT_EQ("Setup", boxes[0].caption);
    EXPECT_EQ(BOX_OK, boxes[0].uType);
    EXPECT_EQ("no caption", boxes[1].text);
    EXPECT_EQ("(null)", boxes[1].caption);
    // The interpreter shows the box itself, so the statement does not arrive as a command call.
    EXPECT_TRUE(m_wizard.m_calls.empty());

    // A box that gives no answer leaves the wizard.
    boxanswers::AnswerNext(0);
    // The answer 0 belongs to the first of the two boxes and is enough to turn the run into
    // ACTION_EXIT.
    EXPECT_EQ(EVERYTHING_IS_OK, Run(FLOW_LEAVE, iAction));
    EXPECT_EQ(ACTION_EXIT, iAction);
}

// A leave run records the dialog being left, so that Back can return to it. The first run finds x
// unset, skips EXIT and jumps to four.
TEST_F(FlowTest, LeaveRunPushesTheHistoryAndExitTakesItBack)
{
    Load("IF (x == \"out\") THEN EXIT\nDIALOG \"four\"\n");
    int iAction = 0;
    EXPECT_EQ(EVERYTHING_IS_OK, Run(FLOW_LEAVE, iAction));
    EXPECT_EQ(ACTION_GOTO_DIALOG, iAction);
    ASSERT_EQ(1, m_wizard.m_iNumLastDialog);
    // The entry is 2, the dialog left, and not the target 4.
    EXPECT_EQ(2, m_wizard.m_aiDialogHistory[0]);

    m_wizard.iSetVariable("x", "out");
    EXPECT_EQ(EVERYTHING_IS_OK, Run(FLOW_LEAVE, iAction));
    EXPECT_EQ(ACTION_EXIT, iAction);
    // The count stays at the 1 from the first run. If the entry of the run ending in EXIT were
    // kept, it would be 2.
    EXPECT_EQ(1, m_wizard.m_iNumLastDialog);
}

// Event texts use the same interpreter as flow blocks, but the history grows only when the event
// changes the dialog.
TEST_F(FlowTest, EventRunsThroughTheInterpreterAndAJumpIsRecorded)
{
    Load("CONTINUE\n");
    m_wizard.Answer("b_browse_OnClick", ACTION_NONE);
    int iAction = 0;
    // The list counts from zero, so this is dialog two. It serves as a recognisable pointer that
    // must reach the command unchanged.
    BaseControl *pControl = m_wizard.m_arDialogs[1];
    EXPECT_EQ(EVERYTHING_IS_OK, Run(FLOW_EVENT, iAction, "b_browse_OnClick ( Choose directory:)", pControl));
    EXPECT_EQ(ACTION_NONE, iAction);
    ASSERT_EQ(1u, m_wizard.m_calls.size());
    // The blank after the opening parenthesis is part of the parameter; the command receives it
    // too.
    EXPECT_EQ(" Choose directory:", m_wizard.m_calls[0].param);
    EXPECT_EQ(pControl, m_wizard.m_calls[0].pControl);
    EXPECT_FALSE(m_wizard.m_calls[0].bResultBuffer);
    // The event did not leave the dialog, so there is nothing for Back to return to.
    EXPECT_EQ(0, m_wizard.m_iNumLastDialog);

    EXPECT_EQ(EVERYTHING_IS_OK, Run(FLOW_EVENT, iAction, "DIALOG \"four\""));
    EXPECT_EQ(ACTION_GOTO_DIALOG, iAction);
    EXPECT_EQ(4, m_wizard.m_iTargetDialog);
    ASSERT_EQ(1, m_wizard.m_iNumLastDialog);
    EXPECT_EQ(2, m_wizard.m_aiDialogHistory[0]);

    m_wizard.Answer("Failing_OnClick", ACTION_FAILED);
    EXPECT_EQ(FUNCTION_ERROR, Run(FLOW_EVENT, iAction, "Failing_OnClick ()"));
    EXPECT_EQ(ACTION_FAILED, iAction);
    // An event without any statement is not an error and leaves the wizard where it is.
    EXPECT_EQ(EVERYTHING_IS_OK, Run(FLOW_EVENT, iAction, ""));
    EXPECT_EQ(ACTION_NONE, iAction);
    // A branch missing at the end of the text is an empty statement.
    EXPECT_EQ(FUNCTION_ERROR, Run(FLOW_EVENT, iAction, "IF (_TRUE == _TRUE) THEN"));
    // In an event text nothing follows THEN, so the empty branch is executed and refused. In a
    // dialog's flow block the same gap is followed by END_DIALOG, and the run ends with target -1
    // instead.
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iExecuteCommand -> !*szCommand -> return FUNCTION_ERROR"));
}

// The before-drawing and after-drawing blocks report CONTINUE as ACTION_CONTINUE, unlike a leave
// run, which reports ACTION_NONE and just moves the target. These runs leave the history as it is.
TEST_F(FlowTest, ActionBlocks)
{
    Load("CONTINUE\n", "    CONTINUE\n", "    r = \"drawn\"\n");
    int iAction = 0;
    // A before-drawing block that continues skips its dialog.
    EXPECT_EQ(EVERYTHING_IS_OK, Run(FLOW_BEFORE_DRAWING, iAction));
    EXPECT_EQ(ACTION_CONTINUE, iAction);
    EXPECT_EQ(3, m_wizard.m_iTargetDialog);
    // The dialog was skipped before it was shown, so Back must not return to it.
    EXPECT_EQ(0, m_wizard.m_iNumLastDialog);
    // Next then starts from the dialog being left, not from the moved target.
    EXPECT_EQ(EVERYTHING_IS_OK, Run(FLOW_LEAVE, iAction));
    // Counting from dialog 2 gives 3; counting from the target already moved to 3 would give 4 and
    // skip a dialog.
    EXPECT_EQ(3, m_wizard.m_iTargetDialog);

    // The runs above moved the target, and the check below needs a known start to show that a
    // block without a jump leaves it alone.
    m_wizard.m_iTargetDialog = 2;
    EXPECT_EQ(EVERYTHING_IS_OK, Run(FLOW_AFTER_DRAWING, iAction));
    EXPECT_EQ(ACTION_NONE, iAction);
    EXPECT_EQ("drawn", m_wizard.Get("r"));
    EXPECT_EQ(2, m_wizard.m_iTargetDialog);

    // An after-drawing block that continues leaves its dialog as well.
    Load("CONTINUE\n", "", "    r = \"after\"\n    CONTINUE\n");
    // The leave run above has already made an entry, so the count is compared with its value at
    // this point and not with zero.
    int iHistoryBefore = m_wizard.m_iNumLastDialog;
    EXPECT_EQ(EVERYTHING_IS_OK, Run(FLOW_AFTER_DRAWING, iAction));
    EXPECT_EQ(ACTION_CONTINUE, iAction);
    EXPECT_EQ("after", m_wizard.Get("r"));
    EXPECT_EQ(3, m_wizard.m_iTargetDialog);
    EXPECT_EQ(iHistoryBefore, m_wizard.m_iNumLastDialog);

    // Dialog one has no action blocks.
    m_wizard.m_iTargetDialog = 2;
    // A missing block counts as an empty one: success, no action, and the target as it was.
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iDecideNextDialog(1, FLOW_BEFORE_DRAWING, NULL, NULL, iAction));
    EXPECT_EQ(ACTION_NONE, iAction);
    EXPECT_EQ(2, m_wizard.m_iTargetDialog);

    // A jump before drawing records nothing in the history.
    Load("CONTINUE\n", "    r = \"x\"\n    DIALOG \"four\"\n");
    int iHistory = m_wizard.m_iNumLastDialog;
    EXPECT_EQ(EVERYTHING_IS_OK, Run(FLOW_BEFORE_DRAWING, iAction));
    EXPECT_EQ(ACTION_GOTO_DIALOG, iAction);
    EXPECT_EQ(4, m_wizard.m_iTargetDialog);
    EXPECT_EQ(iHistory, m_wizard.m_iNumLastDialog);
}

// Dialogs are numbered from 1, so with four loaded both 0 and 5 are outside. Zero has a result
// code of its own, while 5 and -1 give FUNCTION_ERROR.
TEST_F(FlowTest, DialogNumberOutsideTheList)
{
    Load("CONTINUE\n");
    int iAction = 0;
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iDecideNextDialog(0, FLOW_LEAVE, NULL, NULL, iAction));
    EXPECT_EQ(ACTION_FAILED, iAction);
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iDecideNextDialog -> !szFileName -> return PRECONDITIONS_NOT_VALID"));
    EXPECT_EQ(FUNCTION_ERROR, m_wizard.iDecideNextDialog(5, FLOW_LEAVE, NULL, NULL, iAction));
    EXPECT_EQ(FUNCTION_ERROR, m_wizard.iDecideNextDialog(-1, FLOW_AFTER_DRAWING, NULL, NULL, iAction));
    EXPECT_EQ(ACTION_FAILED, iAction);
    // The refused runs, two of them in leave mode, must not leave an entry that Back would follow.
    EXPECT_EQ(0, m_wizard.m_iNumLastDialog);
}

// The history is a stack of fixed size that gives up its oldest entries when full. With a size of
// 10, pushing 1 to 12 would keep 3 to 12; the pops return 12 and 11, and 8 entries remain.
TEST(DialogHistoryTest, KeepsTheNewestEntries)
{
    ScriptedWizard wizard;
    // Popping an empty history gives 0, which cannot be mistaken for a dialog because numbering
    // starts at 1.
    EXPECT_EQ(0, wizard.PopDialogHistory());
    for (int i = 1; i <= DIALOG_HISTORY_SIZE + 2; ++i)
        wizard.PushDialogHistory(i);
    EXPECT_EQ(DIALOG_HISTORY_SIZE, wizard.m_iNumLastDialog);
    EXPECT_EQ(3, wizard.m_aiDialogHistory[0]);
    EXPECT_EQ(DIALOG_HISTORY_SIZE + 2, wizard.PopDialogHistory());
    EXPECT_EQ(DIALOG_HISTORY_SIZE + 1, wizard.PopDialogHistory());
    EXPECT_EQ(DIALOG_HISTORY_SIZE - 2, wizard.m_iNumLastDialog);
}

// Scripts are written by people: whatever a flow block holds, the run ends
// with a result and never reads past its text.
TEST_F(FlowTest, MalformedAndHugeTextsEnd)
{
    // Opens 20000 braces and closes none, so the search for the matching brace must reach the end
    // of the text and report SYNTAX_ERROR.
    std::string deepBraces = "SWITCH (x)\nCASE (\"a\")\n";
    for (int i = 0; i < 20000; ++i)
        deepBraces += "{\n";
    // Nests 2000 switches whose CASE matches, since x is a. The run must descend to the CONTINUE
    // in the innermost block without exhausting the stack.
    std::string deepSwitches;
    for (int i = 0; i < 2000; ++i)
        deepSwitches += "SWITCH (x)\nCASE (\"a\")\n{\n";
    deepSwitches += "CONTINUE\n";
    for (int i = 0; i < 2000; ++i)
        deepSwitches += "}\n";
    // Appends 5000 characters one at a time. The value of r reaches its maximum length on the way,
    // and later additions must be cut without stopping the flow.
    std::string manyStatements;
    for (int i = 0; i < 5000; ++i)
        manyStatements += "r = r + \"x\"\n";
    manyStatements += "CONTINUE\n";
    // A true comparison inside 3000 pairs of parentheses, which must be reduced group by group
    // down to a single value.
    std::string deepParentheses = "IF " + std::string(3000, '(') + "x == \"a\"" + std::string(3000, ')') +
                                  " THEN CONTINUE\n";

    // Several broken texts still succeed. A quote left open in an assignment does not swallow the
    // CONTINUE on the next line, and an open quote in a condition still leads to dialog 3. A lone
    // THEN at the end of the flow gives -1, as the flow runs out. Stray braces and command calls
    // without a closing parenthesis fail and leave the target at 2.
    const struct
    {
        std::string flow;
        int iResult;
        int iTarget;
    } cases[] = {
        {deepBraces, SYNTAX_ERROR, 2},
        {deepSwitches, EVERYTHING_IS_OK, 3},
        {manyStatements, EVERYTHING_IS_OK, 3},
        {deepParentheses, EVERYTHING_IS_OK, 3},
        {"r = \"unclosed\nCONTINUE\n", EVERYTHING_IS_OK, 3},
        {"IF (x == \"a) THEN CONTINUE\n", EVERYTHING_IS_OK, 3},
        {"IF (x == \"a\") THEN\n", EVERYTHING_IS_OK, -1},
        {"IF (x == \"a\") THEN CONTINUE\nELSE\n", EVERYTHING_IS_OK, 3},
        {"SWITCH\nCASE\nDEFAULT\n{\n}\n", FUNCTION_ERROR, 2},
        {"SWITCH (x\nCASE (\"a\"\n{ CONTINUE }\n", EVERYTHING_IS_OK, 3},
        {"}\n{\n", FUNCTION_ERROR, 2},
        {"F (\n", FUNCTION_ERROR, 2},
        {"MESSAGE_BOX (text|caption\n", FUNCTION_ERROR, 2},
    };
    for (const auto &c : cases)
    {
        // Shortens the trace, because some of the flows are tens of thousands of characters long.
        SCOPED_TRACE(c.flow.substr(0, 60));
        ScriptedWizard wizard;
        wizard.iSetVariable("x", "a");
        // Dialog three is there so that CONTINUE from dialog two has somewhere to go; its own flow
        // is not run.
        std::string script = Dialog(1, "one", "CONTINUE\n") + Dialog(2, "two", c.flow) + Dialog(3, "three", "");
        ASSERT_EQ(EVERYTHING_IS_OK, wizard.iLoadMainList(script.c_str()));
        wizard.m_iTargetDialog = 2;
        int iAction = 0;
        EXPECT_EQ(c.iResult, wizard.iDecideNextDialog(2, FLOW_LEAVE, NULL, NULL, iAction));
        EXPECT_EQ(c.iTarget, wizard.m_iTargetDialog);
    }
}
}
