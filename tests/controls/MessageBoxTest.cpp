/*
 * Drives CNMessageBox without a user at the screen and checks the text it shows, the answer it
 * returns and what it records. Boxes come from script lines or from direct calls to Create, and
 * the boxanswers list tells which were displayed. The automation hook is global: TestAutomation
 * installs itself when constructed and restores its predecessor when destroyed, so its scope
 * decides whether Create draws an answer or displays a box.
 */
#include "controls/CNMessageBox.h"

#include "base/MessageBoxRoute.h"
#include "controls/CNBoxAutomation.h"
#include "tests/controls/FakeControlHost.h"
#include "tests/support/BoxAnswers.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Plays the part of the macro player, the random tester and the recorder.
class TestAutomation : public CNBoxAutomation
{
public:
    explicit TestAutomation(bool bRandom, bool bRecord) : m_bRandom(bRandom), m_bRecord(bRecord), m_random(17)
    {
        // The hook in force before is kept for the destructor, so nested instances must end in the
        // reverse order of their creation.
        m_pPrevious = SetBoxAutomation(this);
    }
    ~TestAutomation() override { SetBoxAutomation(m_pPrevious); }

    bool bAnswersAtRandom() override { return m_bRandom; }
    // Both bounds are inclusive: for three buttons this yields 0, 1 or 2. iCount must be at least
    // 1, since a range from 0 to -1 is undefined. The fixed seed makes a run repeatable.
    int iRandom(int iCount) override { return std::uniform_int_distribution<int>(0, iCount - 1)(m_random); }
    bool bRecording() override { return m_bRecord; }
    void RecordMessageBox(int iButton, const char *szButtonName) override
    {
        // The name is copied into a string, so the pointer need not outlive the call, but it must
        // not be null.
        m_recorded.push_back({iButton, szButtonName});
    }

    std::vector<std::pair<int, std::string>> m_recorded;

private:
    bool m_bRandom;
    bool m_bRecord;
    std::mt19937 m_random;
    CNBoxAutomation *m_pPrevious;
};

// A declared box read from its script lines, with the engine for its texts.
class DeclaredBox : public testing::Test
{
protected:
    void Read(std::string lines)
    {
        // The second line's address is taken before the newline is overwritten; afterwards the
        // same search would find the end of the second line instead. The text must contain a
        // newline.
        char *szNext = &lines[lines.find('\n') + 1];
        lines[lines.find('\n')] = '\0';
        ASSERT_EQ(0, m_box.iReadScript(&lines[0], szNext));
        m_box.m_pEngine = &m_engine;
    }

    std::string Shown()
    {
        std::vector<boxanswers::Box> boxes = boxanswers::Shown();
        return boxes.size() == 1 ? boxes[0].text : "(" + std::to_string(boxes.size()) + " boxes)";
    }

    FakeControlHost m_engine;
    CNMessageBox m_box;
};

TEST_F(DeclaredBox, ShowsTheValueOfItsVariableWhereverTheTextNamesIt)
{
    Read("MESSAGE_BOX 'msgBox_activeSotware' \"Lumvane Setup\"\n"
         "  ><%software%> is currently active.\n"
         "  >Please close <%software%> before clicking Next.\n"
         "END_MESSAGE_BOX\n");
    m_engine.iSetVariable("software", "Lumvane");
    EXPECT_EQ(IDOK, m_box.ShowBox(NULL, MB_OK));
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Lumvane is currently active.\nPlease close Lumvane before clicking Next.", boxes[0].text);
    EXPECT_EQ("Lumvane Setup", boxes[0].caption);
    // The declared text keeps its token for the next time.
    EXPECT_STREQ("<%software%> is currently active.\nPlease close <%software%> before clicking Next.",
                 m_box.m_csText.Ptr());
}

TEST_F(DeclaredBox, OnlyTheFirstTokensVariableIsSubstituted)
{
    // The first complete token picks the variable, and its repeats are replaced too: in the second
    // row both a tokens become 1 while b stays. An unknown or empty name in first place leaves the
    // whole text as it is, even when a later token has a value.
    m_engine.iSetVariable("a", "1");
    m_engine.iSetVariable("b", "2");
    const struct
    {
        const char *szText;
        const char *szShown;
    } cases[] = {
        {"<%a%> and <%b%>", "1 and <%b%>"},
        {"<%a%>,<%b%>,<%a%>", "1,<%b%>,1"},
        {"<%missing%> then <%b%>", "<%missing%> then <%b%>"},
        {"%> <%a%>", "%> 1"},
        {"<%a", "<%a"},
        {"<%%> <%a%>", "<%%> <%a%>"},
    };
    for (const auto &c : cases)
    {
        // Shown expects exactly one box, so the box of the previous row has to go first.
        boxanswers::Clear();
        m_box.m_pEngine = &m_engine;
        m_box.Create(NULL, c.szText, "c", MB_OK);
        EXPECT_EQ(c.szShown, Shown()) << c.szText;
    }
}

TEST_F(DeclaredBox, AVariableWithAnEmptyValueLeavesTheToken)
{
    m_engine.iSetVariable("empty", "");
    m_box.m_pEngine = &m_engine;
    m_box.Create(NULL, "<%empty%>!", "c", MB_OK);
    EXPECT_EQ("<%empty%>!", Shown());
}

TEST(MessageBoxComponent, AnswersAtRandomAmongTheButtonsOfEachButtonSet)
{
    TestAutomation automation(true, false);
    const struct
    {
        UINT uType;
        std::set<int> answers;
    } cases[] = {
        {MB_OK | MB_ICONERROR, {IDOK}},
        {MB_OKCANCEL, {IDOK, IDCANCEL}},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {IDYES, IDNO}},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
        {MB_CANCELTRYCONTINUE | MB_ICONWARNING, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}},
        // A button set the system does not know gets no answer.
        {0x7, {0}},
        {0xF, {0}},
    };
    CNMessageBox box;
    for (const auto &c : cases)
    {
        std::set<int> answers;
        // With three buttons, the chance that 200 even draws miss a given one is (2/3)^200,
        // practically nothing, so the collected set can be compared exactly.
        for (int i = 0; i < 200; ++i)
            answers.insert(box.Create(NULL, "text", "caption", c.uType));
        EXPECT_EQ(c.answers, answers) << std::hex << c.uType;
    }
    EXPECT_TRUE(boxanswers::Shown().empty());
}

// The answerer in place of a random source that misbehaves: whatever it
// gives, the answer stays one of the box's buttons.
TEST(MessageBoxComponent, ARandomSourceOutOfRangeStillGivesAButtonOfTheSet)
{
    struct WildAutomation : TestAutomation
    {
        WildAutomation() : TestAutomation(true, false) {}
        // Starting from 3, the values are -4, -11, -18 and so on: all negative, and none usable
        // directly as a button index.
        int iRandom(int) override { return m_iNext -= 7; }
        int m_iNext = 3;
    } automation;
    CNMessageBox box;
    for (int i = 0; i < 20; ++i)
    {
        int iAnswer = box.Create(NULL, "t", "c", MB_YESNOCANCEL);
        EXPECT_TRUE(iAnswer == IDYES || iAnswer == IDNO || iAnswer == IDCANCEL) << iAnswer;
    }
}

TEST(MessageBoxComponent, RecordsTheAnswerWithTheButtonNameWhenItWasDrawn)
{
    {
        TestAutomation automation(true, true);
        CNMessageBox box;
        std::vector<std::pair<int, std::string>> expected;
        for (int i = 0; i < 20; ++i)
        {
            // The expectation follows the returned answers, so it does not depend on which ones
            // the seed yields.
            int iAnswer = box.Create(NULL, "Continue?", "Setup", MB_YESNO);
            expected.push_back({iAnswer, iAnswer == IDYES ? "Yes" : "No"});
        }
        EXPECT_EQ(expected, automation.m_recorded);
        box.Create(NULL, "Again?", "Setup", MB_CANCELTRYCONTINUE);
        ASSERT_EQ(21u, automation.m_recorded.size());
        const std::pair<int, std::string> &last = automation.m_recorded.back();
        EXPECT_EQ(last.first == IDCANCEL ? "Cancel" : last.first == IDTRYAGAIN ? "Try" : "Continue", last.second);
    }
    {
        // A displayed box records the user's answer without a name.
        TestAutomation automation(false, true);
        boxanswers::AnswerNext(IDRETRY);
        CNMessageBox box;
        EXPECT_EQ(IDRETRY, box.Create(NULL, "Retry?", "Setup", MB_RETRYCANCEL));
        ASSERT_EQ(1u, boxanswers::Shown().size());
        EXPECT_EQ((std::vector<std::pair<int, std::string>>{{IDRETRY, ""}}), automation.m_recorded);
    }
    {
        // Neither playing nor recording: the box is shown and nothing recorded.
        TestAutomation automation(false, false);
        CNMessageBox box;
        EXPECT_EQ(IDOK, box.Create(NULL, "Done", "Setup", MB_OK));
        // Two, because the box of the previous block is still in the list; the drawn answers of
        // the first block displayed none.
        EXPECT_EQ(2u, boxanswers::Shown().size());
        EXPECT_TRUE(automation.m_recorded.empty());
    }
}
}
