/*
 * Checks the message box that DialogInfo::ReportSyntaxError shows. A script and file name are
 * registered as static state through SetupForErrorReport; a position inside that script then
 * becomes a line number, and the kind number picks the wording. Report() collects the shown box
 * and hands back its text for comparison.
 */
#include "controls/DialogInfo.h"

#include "base/MessageBoxRoute.h"
#include "tests/support/BoxAnswers.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace
{
class DialogInfoErrorReportTest : public ::testing::Test
{
protected:
    // The registration is static and would otherwise carry over into the next test, when the local
    // script array it was given is gone.
    void TearDown() override { DialogInfo::CloseErrorReport(); }

    // Returns the text of the one box shown; with none or several it returns a count such as "(0
    // boxes)", which makes the caller's comparison fail.
    std::string Report(int iKind, const char *szPosition, const char *szName = NULL)
    {
        boxanswers::Clear();
        DialogInfo::ReportSyntaxError(iKind, szPosition, szName);
        std::vector<boxanswers::Box> boxes = boxanswers::Shown();
        if (boxes.size() != 1)
            return "(" + std::to_string(boxes.size()) + " boxes)";
        EXPECT_EQ("syntax error", boxes[0].caption);
        EXPECT_EQ(BOX_OK, boxes[0].uType);
        return boxes[0].text;
    }
};

TEST_F(DialogInfoErrorReportTest, TextNamesTheFileAndTheLine)
{
    char szScript[] = "DIALOG1\nBEGIN\nBUTTON 'x\nEND\n";
    const char *szError = strchr(szScript, '\'') + 1;
    DialogInfo::SetupForErrorReport(szScript, "x.txt");
    EXPECT_EQ("U datoteci x.txt, u liniji 3,nedostaje apostrof!", Report(SYNTAX_MISSING_APOSTROPHE, szError));
    EXPECT_EQ("U datoteci x.txt, u liniji 1,nedostaje navodnik!", Report(SYNTAX_MISSING_QUOTE, szScript));
    EXPECT_EQ("U datoteci x.txt,nedostaje zarez!", Report(SYNTAX_MISSING_COMMA, NULL));
    // A position outside the registered text has no line.
    char szOther[] = "other";
    EXPECT_EQ("U datoteci x.txt,nedostaje zarez!", Report(SYNTAX_MISSING_COMMA, szOther));

    // The built-in script has no file: two blanks follow the U.
    DialogInfo::SetupForErrorReport(szScript, NULL);
    EXPECT_EQ("U  u liniji 3,nedostaje apostrof!", Report(SYNTAX_MISSING_APOSTROPHE, szError));
    // The lines are counted in the text as registered, even after the
    // readers have cut it.
    szScript[7] = 0;
    // Index 7 held the line break after DIALOG1, so counting in the cut buffer would no longer
    // give 3.
    EXPECT_EQ("U  u liniji 3,nedostaje apostrof!", Report(SYNTAX_MISSING_APOSTROPHE, szError));

    DialogInfo::CloseErrorReport();
    EXPECT_EQ("U nedostaje apostrof!", Report(SYNTAX_MISSING_APOSTROPHE, szError));
}

TEST_F(DialogInfoErrorReportTest, MessagesByKind)
{
    struct Case
    {
        int iKind;
        const char *szName;
        const char *szText;
    };
    // Kinds 6 and 7 insert the given name, and a missing name leaves a gap before the exclamation
    // mark. 9 and -1 lie outside the known kinds and get the undefined error.
    const Case cases[] = {
        {0, NULL, "U nedostaje apostrof!"},
        {1, NULL, "U nedostaje navodnik!"},
        {2, NULL, "U nedostaje dvotocka!"},
        {3, NULL, "U nedostaje zagrada!"},
        {4, NULL, "U pogresan ID, ili verzija CNControls ne podrzava taj ID"},
        {5, NULL, "U nedostaje zarez!"},
        {6, "END_FRAME", "U nedostaje END_FRAME!"},
        {7, "'>'", "U nedostaje '>'!"},
        {7, NULL, "U nedostaje !"},
        {8, NULL, "U neocekivan kraj skripte!"},
        {9, NULL, "U Greska je nedefinirana!"},
        {-1, NULL, "U Greska je nedefinirana!"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.szText, Report(c.iKind, NULL, c.szName)) << c.iKind;
}
}
