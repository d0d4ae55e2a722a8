/*
 * Runs condition, assignment and statement texts through the wizard's script interpreter and
 * compares result code, action, value and log with tables of expected outcomes. A condition goes
 * to iEvaluateExpression, the right side of an assignment to iCalculateValue, and a whole
 * statement to iExecuteCommand, which uses iCalculateValue for its assignments. Commands named in
 * the texts end in iExecuteFunction, where ScriptedWizard gives prepared answers and records the
 * call in m_calls. The fixture sets up variables, answers and an empty execution.log; checks on
 * the whole log or on the number of calls need these cleared just before the call they judge.
 */
#include "base/ResultCodes.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"
#include "tests/wizard/ScriptedWizard.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace
{
// Holds the scripted wizard and its log directory. The names unknown and missing are deliberately
// not set here, since many cases depend on a variable that does not exist.
class ExpressionTest : public testing::Test
{
protected:
    ExpressionTest() : m_dir(true)
    {
        // Starts with an empty log, so that LogLines and LogHas see what the test itself caused.
        m_dir.Write("execution.log", "");
        m_wizard.iSetVariable("x", "a");
        m_wizard.iSetVariable("y", "b");
        m_wizard.iSetVariable("ten", "10");
        m_wizard.iSetVariable("word", "abc");
        // A variable set to an empty text differs from one that was not set: (empty == "") gives
        // 1, but (unknown == "") gives 0.
        m_wizard.iSetVariable("empty", "");
        // The value carries parentheses, the characters that also delimit groups. Within a
        // condition it compares equal to "f[1]", so a value's own parentheses do not disturb the
        // grouping.
        m_wizard.iSetVariable("paren", "f(1)");
        m_wizard.Answer("Yes", 1);
        m_wizard.Answer("No", 0);
        // Fails in both ways, by outcome and by result code. A condition still evaluates with
        // EVERYTHING_IS_OK and reports ACTION_FAILED as its value, whereas an assignment using
        // this command fails altogether.
        m_wizard.Answer("Broken", ACTION_FAILED, FUNCTION_ERROR);
        m_wizard.Answer("Text", ACTION_NONE, EVERYTHING_IS_OK, "result");
    }

    TempDir m_dir;
    ScriptedWizard m_wizard;
};

// Text equality respects case, while the order operators compare numbers: ten > "9" holds because
// 10 exceeds 9, and word or an unset name counts as 0. Two unset names give -1, neither true nor
// false, so a flow takes neither branch. A bare name such as (x), a single = or a text without
// outer parentheses gives 0 without an error. THEN inside quotes or inside AUTHENTICATED must not
// be taken for the keyword.
TEST_F(ExpressionTest, ConditionsAreRewrittenGroupByGroup)
{
    const struct
    {
        const char *szText;
        int iValue;
    } cases[] = {
        {"(x == \"a\") THEN", 1},
        {"(x == \"A\") THEN", 0},
        {"(x != \"A\") THEN", 1},
        {"(x == y) THEN", 0},
        {"(x == unknown) THEN", 0},
        {"(x != unknown) THEN", 1},
        {"(empty == \"\") THEN", 1},
        {"(unknown == \"\") THEN", 0},
        {"(unknown == missing) THEN", -1},
        {"(ten > \"9\") THEN", 1},
        {"(ten >= \"10\") THEN", 1},
        {"(ten < \"9\") THEN", 0},
        {"(ten <= \"10\") THEN", 1},
        {"(word > \"9\") THEN", 0},
        {"(word < \"1\") THEN", 1},
        {"(\"-5\" < \"2\") THEN", 1},
        {"(unknown < \"1\") THEN", 1},
        {"((x == \"a\") && (y == \"b\")) THEN", 1},
        {"((x == \"a\") && (y == \"c\")) THEN", 0},
        {"((x == \"z\") || (y == \"b\")) THEN", 1},
        {"((x == \"z\") || (y == \"c\")) THEN", 0},
        {"(x && y) THEN", 0},
        {"(\"TRUE\" && \"TRUE\") THEN", 1},
        {"(_TRUE == _TRUE) THEN", 1},
        {"(_TRUE == _FALSE) THEN", 0},
        {"(paren == \"f[1]\") THEN", 1},
        {"(x == \"*a\") THEN", 1},
        {"([x] == \"a\") THEN", 1},
        {"((x) == \"a\") THEN", 1},
        {"(Yes ()) THEN", 1},
        {"(No ()) THEN", 0},
        {"(Broken ()) THEN", ACTION_FAILED},
        {"(Unknown ()) THEN", 0},
        {"((Yes ()) && (No ())) THEN", 0},
        {"((Yes ()) && (_TRUE == _TRUE)) THEN", 1},
        {"(x == \"THEN\") THEN", 0},
        {"(AUTHENTICATED == unknown) THEN", -1},
        {"x == \"a\" THEN", 0},
        {"() THEN", 0},
        {"(x) THEN", 0},
        {"(x = \"a\") THEN", 0},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.szText);
        // Starts both outputs at -2, which is no valid length and none of the numbers in the
        // table, so an output the call forgot to set is noticed.
        int iLength = -2;
        int iValue = -2;
        EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iEvaluateExpression(c.szText, iLength, iValue));
        EXPECT_EQ(c.iValue, iValue);
        // The length is the offset of the closing THEN, from which the caller goes on reading. For
        // (x == "a") THEN the text has 15 characters and THEN has 4, which leaves 11: ten for the
        // group and one for the space.
        EXPECT_EQ(static_cast<int>(strlen(c.szText)) - 4, iLength);
    }
}

// The operators are tried in table order, two-character ones first: taken
// for > or <, a >= or <= would leave "=" to a second operand that then reads
// as an empty name, and so as the number 0.
TEST_F(ExpressionTest, TwoCharacterOperatorsAreTriedBeforeOneCharacterOnes)
{
    // Three pairs would change their result if the shorter operator won. "3" >= "4" would become 3
    // > 0 and give 1, "3" <= "3" would become 3 < 0 and give 0, and "-3" <= "-4" would become -3 <
    // 0 and give 1. The reversed => is not an operator for greater or equal and gives 0.
    const struct
    {
        const char *szText;
        int iValue;
    } cases[] = {
        {"(\"3\" >= \"4\") THEN", 0},   {"(\"4\" >= \"4\") THEN", 1},   {"(\"3\" <= \"3\") THEN", 1},
        {"(\"-3\" <= \"-4\") THEN", 0}, {"(\"3\" > \"-4\") THEN", 1},   {"(\"-3\" < \"-2\") THEN", 1},
        {"(x != \"a\") THEN", 0},        {"(x => \"a\") THEN", 0},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.szText);
        int iLength = -2;
        int iValue = -2;
        EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iEvaluateExpression(c.szText, iLength, iValue));
        EXPECT_EQ(c.iValue, iValue);
    }
}

// The parameter reaches the command as written between its parentheses, with quotes and semicolons
// kept; the blank between name and parenthesis is optional. Splitting the parameter is left to the
// command.
TEST_F(ExpressionTest, CallGroupsPassTheirParameter)
{
    const struct
    {
        const char *szText;
        const char *szParam;
    } cases[] = {
        {"(Yes ()) THEN", ""},
        {"(Yes (abc)) THEN", "abc"},
        {"(Yes(abc)) THEN", "abc"},
        {"(Yes (a b)) THEN", "a b"},
        {"(Yes (\"a\";\"b\")) THEN", "\"a\";\"b\""},
        {"(Yes (path;\".exe\")) THEN", "path;\".exe\""},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.szText);
        // Forgets the calls of the previous case, otherwise the count of one below would fail from
        // the second case on.
        m_wizard.m_calls.clear();
        int iLength = 0;
        int iValue = 0;
        EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iEvaluateExpression(c.szText, iLength, iValue));
        // Must be a fatal check, because the lines after it index the first element.
        ASSERT_EQ(1u, m_wizard.m_calls.size());
        EXPECT_EQ("Yes", m_wizard.m_calls[0].name);
        EXPECT_EQ(c.szParam, m_wizard.m_calls[0].param);
        EXPECT_EQ(NULL, m_wizard.m_calls[0].pControl);
        // A condition needs just the outcome of a command, so no result buffer is passed;
        // iCalculateValue does pass one.
        EXPECT_FALSE(m_wizard.m_calls[0].bResultBuffer);
    }
}

// Separates a missing THEN, which gives FUNCTION_ERROR and length -1, from parentheses that do not
// pair up, which give PRECONDITIONS_NOT_VALID.
TEST_F(ExpressionTest, ConditionFailures)
{
    int iLength = 0;
    int iValue = 0;
    EXPECT_EQ(FUNCTION_ERROR, m_wizard.iEvaluateExpression("(x == \"a\")", iLength, iValue));
    EXPECT_EQ(-1, iLength);
    EXPECT_EQ(ACTION_FAILED, iValue);
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iEvaluateExpression -> (*iExpLength==-1) -> return FUNCTION_ERROR"));

    // THEN on a later line does not belong to this condition.
    EXPECT_EQ(FUNCTION_ERROR, m_wizard.iEvaluateExpression("(x == \"a\")\nIF (y) THEN", iLength, iValue));

    // One parenthesis too few, one too many, and a pair in the wrong order. The last has equal
    // counts of both kinds, so counting alone would not reject it.
    for (const char *szText : {"((x == \"a\") THEN", "(x == \"a\")) THEN", ")x == \"a\"( THEN"})
    {
        SCOPED_TRACE(szText);
        // The check below compares the whole log, so lines of earlier calls must be gone.
        m_dir.Write("execution.log", "");
        EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iEvaluateExpression(szText, iLength, iValue));
        EXPECT_EQ(std::vector<std::string>{
                      "ERROR: CQuelmWizard::iEvaluateExpression -> !szText -> return PRECONDITIONS_NOT_VALID"},
                  LogLines());
    }
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iEvaluateExpression(NULL, iLength, iValue));

    // Comparing two unset variables is logged with an EXIT line although the call succeeds.
    // Clearing the log first ties that line to this call.
    m_dir.Write("execution.log", "");
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iEvaluateExpression("(unknown == missing) THEN", iLength, iValue));
    EXPECT_TRUE(LogHas(
        "EXIT: CQuelmWizard::iEvaluateAtom -> !csValue1.Ptr() || !csValue2.Ptr() -> return EVERYTHING_IS_OK"));
}

// Terms are joined from left to right, and a missing operator joins like a plus. Minus with a
// quoted number drops that many characters from the end, so word - "2" + "!" goes from abc to a to
// a!. A count of 0, one as long as the text, or a literal that is no number leaves the text alone,
// while minus before a variable appends it. A command's result replaces what was collected before
// it, and "__" stands for an empty text.
TEST_F(ExpressionTest, AssignmentValues)
{
    m_wizard.Answer("Long", ACTION_NONE, EVERYTHING_IS_OK, std::string(5000, 'L'));
    const struct
    {
        const char *szText;
        const char *szValue;
    } cases[] = {
        {"\"pre\" + x", "prea"},
        {"x + \"-\" + y", "a-b"},
        {"word - \"1\"", "ab"},
        {"word - \"2\" + \"!\"", "a!"},
        {"word - \"3\"", "abc"},
        {"word - \"0\"", "abc"},
        {"word - \"x\"", "abc"},
        {"word - y", "abcb"},
        {"\"__\"", ""},
        {"\"a\" + \"__\" + \"b\"", "ab"},
        {"\"\"", ""},
        {"unknown", ""},
        {"\"a\"   +   x   ", "aa"},
        {"\"a\" x", "aa"},
        {"\"one\" + Text (p)", "result"},
        {"Text (p) + \"!\"", "result!"},
        {"Text(p)", "result"},
        {"\"unclosed", "unclosed"},
        {"x(", ""},
        {"\"a\"\n+ \"b\"", "ab"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.szText);
        // The buffer is not initialised, so the comparison also requires the call to terminate the
        // text, even when the value is empty.
        char szValue[ASSIGNMENT_VALUE_SIZE];
        int iAction = 0;
        EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iCalculateValue(c.szText, szValue, iAction));
        EXPECT_STREQ(c.szValue, szValue);
        EXPECT_EQ(ACTION_ASSIGNED, iAction);
    }

    m_wizard.m_calls.clear();
    char szValue[ASSIGNMENT_VALUE_SIZE];
    int iAction = 0;
    // Blanks inside the parentheses belong to the parameter and are kept, while the blank before
    // them does not become part of the name.
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iCalculateValue("Text ( p q )", szValue, iAction));
    ASSERT_EQ(1u, m_wizard.m_calls.size());
    EXPECT_EQ(" p q ", m_wizard.m_calls[0].param);
    EXPECT_TRUE(m_wizard.m_calls[0].bResultBuffer);
    EXPECT_EQ(NULL, m_wizard.m_calls[0].pControl);
}

// Overlong input is not an error: the value keeps its first ASSIGNMENT_VALUE_SIZE - 1 characters
// and a terminating zero, and the call reports success.
TEST_F(ExpressionTest, OverlongTextsAreCut)
{
    // The value buffer sits between two guards that must stay untouched.
    struct
    {
        char szBefore[16];
        char szValue[ASSIGNMENT_VALUE_SIZE];
        char szAfter[16];
    } buffer;
    // Fills the guards as well as the value, so that a write beyond either end replaces a # and
    // shows in the two checks further down.
    memset(&buffer, '#', sizeof(buffer));
    int iAction = 0;

    // The 3000 characters of the literal already fill the value, so nothing of x may appear at its
    // end.
    std::string longLiteral = "\"" + std::string(3000, 'v') + "\" + x";
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iCalculateValue(longLiteral.c_str(), buffer.szValue, iAction));
    EXPECT_EQ(std::string(ASSIGNMENT_VALUE_SIZE - 1, 'v'), buffer.szValue);

    m_wizard.iSetVariable("huge", std::string(20000, 'h').c_str());
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iCalculateValue("\"ab\" + huge + huge", buffer.szValue, iAction));
    // The two characters of "ab" and ASSIGNMENT_VALUE_SIZE - 3 of the variable make
    // ASSIGNMENT_VALUE_SIZE - 1, leaving the last byte for the terminator.
    EXPECT_EQ("ab" + std::string(ASSIGNMENT_VALUE_SIZE - 3, 'h'), buffer.szValue);

    // A command's result is cut to its buffer, then to the value's.
    m_wizard.Answer("Long", ACTION_NONE, EVERYTHING_IS_OK, std::string(9000, 'L'));
    m_wizard.m_calls.clear();
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iCalculateValue("Long ()", buffer.szValue, iAction));
    ASSERT_EQ(1u, m_wizard.m_calls.size());
    EXPECT_EQ(static_cast<size_t>(FUNCTION_RESULT_SIZE - 1), m_wizard.m_calls[0].result.size());
    EXPECT_EQ(std::string(ASSIGNMENT_VALUE_SIZE - 1, 'L'), buffer.szValue);

    // The guards have no terminating zero, so their length is given explicitly.
    EXPECT_EQ(std::string(16, '#'), std::string(buffer.szBefore, 16));
    EXPECT_EQ(std::string(16, '#'), std::string(buffer.szAfter, 16));

    // Through an assignment statement the stored value is cut the same way.
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iExecuteCommand("r = huge + \"tail\"", NULL, iAction));
    // The variable alone fills the value, and "tail" is lost entirely.
    EXPECT_EQ(std::string(ASSIGNMENT_VALUE_SIZE - 1, 'h'), m_wizard.Get("r"));
}

TEST_F(ExpressionTest, AssignmentFailures)
{
    char szValue[ASSIGNMENT_VALUE_SIZE];
    int iAction = 0;
    // The failing command spoils the whole value, although a valid literal stands before it.
    EXPECT_EQ(FUNCTION_ERROR, m_wizard.iCalculateValue("\"a\" + Broken ()", szValue, iAction));
    EXPECT_EQ(ACTION_FAILED, iAction);
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iCalculateValue -> iExecuteFunction -> return FUNCTION_ERROR"));

    // A missing text, an empty text and a missing buffer are told apart by their log lines alone;
    // the result code is the same.
    const struct
    {
        const char *szText;
        char *szValue;
        const char *szLine;
    } cases[] = {
        {NULL, szValue, "ERROR: CQuelmWizard::iCalculateValue -> !szText -> return PRECONDITIONS_NOT_VALID"},
        {"", szValue, "ERROR: CQuelmWizard::iCalculateValue -> !*szText  -> return PRECONDITIONS_NOT_VALID"},
        {"x", NULL, "ERROR: CQuelmWizard::iCalculateValue -> !szValue -> return PRECONDITIONS_NOT_VALID"},
    };
    for (const auto &c : cases)
    {
        m_dir.Write("execution.log", "");
        EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iCalculateValue(c.szText, c.szValue, iAction));
        EXPECT_EQ(std::vector<std::string>{c.szLine}, LogLines());
    }
}

// Covers the statement kinds and their broken forms. A command statement hands on the command's
// outcome, so Yes (p) gives 1. For (p) the empty name is refused in iExecuteFunction with
// PRECONDITIONS_NOT_VALID, but the statement itself reports FUNCTION_ERROR.
TEST_F(ExpressionTest, StatementForms)
{
    // Gives the name two a dialog to resolve to, number 2 in the list.
    m_wizard.iLoadMainList("DIALOG1 'one' \"c\" 1 2 3 4\n\"Arial\" 15 500\nBEGIN\nEND\nEND_DIALOG1\n"
                           "DIALOG2 'two' \"c\" 1 2 3 4\n\"Arial\" 15 500\nBEGIN\nEND\nEND_DIALOG2\n");
    m_wizard.Answer("Fail", ACTION_FAILED, FUNCTION_ERROR);
    const struct
    {
        const char *szStatement;
        int iResult;
        int iAction;
        const char *szLine;  // the statement's own log line, or NULL
    } cases[] = {
        {"BREAK", EVERYTHING_IS_OK, ACTION_BREAK, NULL},
        {"  EXIT", EVERYTHING_IS_OK, ACTION_EXIT, NULL},
        {"DIALOG \"two\"", EVERYTHING_IS_OK, ACTION_GOTO_DIALOG, NULL},
        {"DIALOG two", FUNCTION_ERROR, ACTION_FAILED,
         "EXIT: CQuelmWizard::iExecuteCommand -> Missing \" -> retuirn FUNCTION_ERROR"},
        {"DIALOG \"two", FUNCTION_ERROR, ACTION_FAILED,
         "EXIT: CQuelmWizard::iExecuteCommand -> !szSave (missing \") -> return FUNCTION_ERROR"},
        {"r = \"v\"", EVERYTHING_IS_OK, ACTION_ASSIGNED, NULL},
        {"r=\"v\"", EVERYTHING_IS_OK, ACTION_ASSIGNED, NULL},
        {"r =", FUNCTION_ERROR, ACTION_FAILED,
         "ERROR: CQuelmWizard::iExecuteCommand -> iCalculateValue -> return FUNCTION_ERROR"},
        {"r = Fail ()", FUNCTION_ERROR, ACTION_FAILED,
         "ERROR: CQuelmWizard::iExecuteCommand -> iCalculateValue -> return FUNCTION_ERROR"},
        {"Yes (p)", EVERYTHING_IS_OK, 1, NULL},
        {"Fail (p)", FUNCTION_ERROR, ACTION_FAILED,
         "ERROR: CQuelmWizard::iExecuteCommand -> iExecuteFunction -> return FUNCTION_ERROR"},
        {"Yes (p", FUNCTION_ERROR, ACTION_FAILED,
         "ERROR: CQuelmWizard::iExecuteCommand -> !ptrSearch -> return FUNCTION_ERROR"},
        {"Yes", FUNCTION_ERROR, ACTION_FAILED, "EXIT: CQuelmWizard::iExecuteCommand -> return FUNCTION_ERROR"},
        {"Yes p (q)", FUNCTION_ERROR, ACTION_FAILED, "EXIT: CQuelmWizard::iExecuteCommand -> return FUNCTION_ERROR"},
        {"   ", FUNCTION_ERROR, ACTION_FAILED,
         "ERROR: CQuelmWizard::iExecuteCommand -> !*szCommand -> return FUNCTION_ERROR"},
        {NULL, FUNCTION_ERROR, ACTION_FAILED,
         "ERROR: CQuelmWizard::iExecuteCommand -> !szCommand -> return FUNCTION_ERROR"},
        {"(p)", FUNCTION_ERROR, ACTION_FAILED,
         "ERROR: CQuelmWizard::iExecuteFunction -> !szFunction || !*szFunction -> return PRECONDITIONS_NOT_VALID"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.szStatement ? c.szStatement : "NULL");
        m_dir.Write("execution.log", "");
        // Put back for each case, so that a target of 2 afterwards can come from this statement's
        // jump alone. Failing DIALOG statements must leave it at 1.
        m_wizard.m_iTargetDialog = 1;
        int iAction = -12345;
        EXPECT_EQ(c.iResult, m_wizard.iExecuteCommand(c.szStatement, NULL, iAction));
        EXPECT_EQ(c.iAction, iAction);
        if (c.szLine)
        {
            EXPECT_TRUE(LogHas(c.szLine)) << ReadExecutionLog();
        }
        else
        {
            EXPECT_TRUE(LogLines().empty()) << ReadExecutionLog();
        }
        EXPECT_EQ(c.iAction == ACTION_GOTO_DIALOG ? 2 : 1, m_wizard.m_iTargetDialog);
    }
    // The failing assignments to r run after the successful ones, so the old value proves that a
    // failed assignment does not overwrite its variable.
    EXPECT_EQ("v", m_wizard.Get("r"));
}

// References between <% and %> inside a literal are replaced by the variable's value: "<%x%>-"
// becomes a- and y adds b.
TEST_F(ExpressionTest, AssignmentExpandsReferences)
{
    int iAction = 0;
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iExecuteCommand("r = \"<%x%>-\" + y", NULL, iAction));
    EXPECT_EQ("a-b", m_wizard.Get("r"));
    // The variable still holds a-b here, so an empty value shows that "__" really overwrites it.
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iExecuteCommand("r = \"__\"", NULL, iAction));
    EXPECT_EQ("", m_wizard.Get("r"));
    EXPECT_TRUE(LogLines().empty()) << ReadExecutionLog();
}

// Uses the plain wizard class instead of the scripted one, to pin down what iExecuteFunction does
// before a derived class adds commands. An unknown name succeeds with ACTION_NONE, so a script can
// go on; a missing name or parameter pointer is refused.
TEST(EngineCommandHookTest, AnswersUnknownCommandsAndRefusesMissingNames)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    CQuelmWizard wizard;
    char szResult[FUNCTION_RESULT_SIZE] = "untouched";
    int iAction = -1;
    EXPECT_EQ(EVERYTHING_IS_OK, wizard.iExecuteFunction("SomethingElse", "", NULL, iAction, szResult));
    EXPECT_EQ(ACTION_NONE, iAction);
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, wizard.iExecuteFunction("", "", NULL, iAction, NULL));
    EXPECT_EQ(ACTION_FAILED, iAction);
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, wizard.iExecuteFunction(NULL, "", NULL, iAction, NULL));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, wizard.iExecuteFunction("Next", NULL, NULL, iAction, NULL));
    EXPECT_TRUE(LogHas("ERROR: CQuelmWizard::iExecuteFunction -> !szParam -> return PRECONDITIONS_NOT_VALID"));

    // Ten characters more than the buffer size are cut to one less than the size, with the
    // terminator in the last byte.
    CQuelmWizard::CopyFunctionResult(szResult, std::string(FUNCTION_RESULT_SIZE + 10, 'r').c_str());
    EXPECT_EQ(std::string(FUNCTION_RESULT_SIZE - 1, 'r'), szResult);
    // A missing text empties the buffer, so the result of the previous command cannot remain in
    // it.
    CQuelmWizard::CopyFunctionResult(szResult, NULL);
    EXPECT_STREQ("", szResult);
    // There is nothing to compare; the call passes if it returns without writing through the null
    // pointer.
    CQuelmWizard::CopyFunctionResult(NULL, "no buffer");
}
}
