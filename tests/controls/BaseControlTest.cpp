/*
 * Feeds single script lines to the readers of a control and checks the members they fill, the
 * place where they leave the cursor and the text that the writers make of the members again. The
 * readers share one cursor into a writable line, so a script line is read by calling them one
 * after another. Syntax errors show up as recorded message boxes, a missing cursor as a line in
 * the execution log. Further tests turn the style text into colours, margins, anchors and fonts,
 * clone a control, and look up event names and picture paths.
 */
#include "controls/BaseControl.h"

#include "base/CNSystem.h"
#include "base/ResultCodes.h"
#include "controls/CNFont.h"
#include "controls/DialogInfo.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A control on which the shared readers run; the scale is 1 again after
// each test.
class BaseControlTest : public ::testing::Test
{
protected:
    // The scale is static and shared by all controls, so a value left behind would change the
    // geometry in later tests.
    void TearDown() override { BaseControl::SetScale(1.0f); }

    // Runs a reader on a writable copy of the text; returns the cursor's
    // offset from the start of the text afterwards.
    long Read(int (BaseControl::*pfnReader)(char *&), const std::string &text, int *piResult = NULL)
    {
        // The copy is a member so that it outlives the call: a test can go on reading from the
        // returned offset. The next call replaces the text, and older offsets then mean nothing.
        m_buffer.assign(text.begin(), text.end());
        // The readers get no length, so the text needs its terminating null.
        m_buffer.push_back('\0');
        char *szSave = m_buffer.data();
        int iResult = (m_control.*pfnReader)(szSave);
        if (piResult)
            *piResult = iResult;
        return static_cast<long>(szSave - m_buffer.data());
    }

    // The first four values, or an empty vector if no geometry has been read. The further values
    // are checked directly where they matter.
    std::vector<int> Geometry() const
    {
        if (!m_control.m_Size)
            return {};
        return std::vector<int>(m_control.m_Size->aiValue, m_control.m_Size->aiValue + 4);
    }

    BaseControl m_control;
    std::vector<char> m_buffer;
};

// A string that holds no text may give a null pointer, from which std::string cannot be built. The
// tests therefore do not tell null from empty.
std::string Text(const CNString &cs)
{
    return cs.Ptr() ? cs.Ptr() : "";
}

// Asks GDI for the colour, since the control keeps just the brush handle.
COLORREF BrushColor(HBRUSH hBrush)
{
    LOGBRUSH logBrush = {};
    GetObject(hBrush, sizeof(logBrush), &logBrush);
    return logBrush.lbColor;
}

// --- geometry -----------------------------------------------------------------

struct ScaleCase
{
    float fScale;
    const char *szLine;
    std::vector<int> expected;
};

TEST_F(BaseControlTest, GeometryIsScaledOnceAboveNinetySixDpi)
{
    // Scaled values are cut, not rounded: at 1.25, 75 becomes 93.75 and then 93, 23 becomes 28.75
    // and then 28. A scale below 1 changes nothing. NO_LOGPIXELS counts wherever it stands on the
    // line, even inside the action.
    const ScaleCase cases[] = {
        {1.25f, "BUTTON 'b' \"Next\" 10 20 75 23 ,DEFAULT", {12, 25, 93, 28}},
        {1.25f, "BUTTON 'b' \"Next\" 10 20 75 23 ,DEFAULT,NO_LOGPIXELS", {10, 20, 75, 23}},
        {1.25f, "BUTTON 'b' 10 20 75 23 ACTION (NO_LOGPIXELS)", {10, 20, 75, 23}},
        {1.0f, "BUTTON 'b' 10 20 75 23", {10, 20, 75, 23}},
        {0.75f, "BUTTON 'b' 10 20 75 23", {10, 20, 75, 23}},
    };
    for (const ScaleCase &c : cases)
    {
        BaseControl::SetScale(c.fScale);
        BaseControl control;
        std::string line = c.szLine;
        char *szSave = &line[0];
        EXPECT_EQ(EVERYTHING_IS_OK, control.iAddSize(szSave));
        ASSERT_TRUE(control.m_Size.has_value()) << c.szLine;
        EXPECT_EQ(c.expected, std::vector<int>(control.m_Size->aiValue, control.m_Size->aiValue + 4))
            << c.szLine << " at " << c.fScale;
    }
}

TEST_F(BaseControlTest, ReadingStopsAtTheFirstTextThatIsNoInteger)
{
    // The leading minus is skipped with the other non-digits.
    long lCursor = Read(&BaseControl::iAddSize, "IMAGE 'i' -5 7 30 40 4 2 3,CUSTOM");
    // Seven numbers are given: four for the rectangle and three further ones, so the eighth value
    // stays 0.
    EXPECT_EQ((std::vector<int>{5, 7, 30, 40}), Geometry());
    EXPECT_EQ(4, m_control.m_Size->aiValue[4]);
    EXPECT_EQ(0, m_control.m_Size->aiValue[7]);
    // The cursor is left on the comma, where the style reader starts.
    EXPECT_EQ(',', m_buffer[lCursor]);

    // Values not given keep the ones read before.
    Read(&BaseControl::iAddSize, "IMAGE 'i' 1 2,STRETCH 9 9");
    // The comma ends the numbers, so the two nines behind the style word are not taken for width
    // and height.
    EXPECT_EQ((std::vector<int>{1, 2, 30, 40}), Geometry());
}

TEST_F(BaseControlTest, DigitSearchStopsAtTheEndOfTheLine)
{
    // The digits on the next line belong to another control. The search must not cross the line
    // break, however long the line is.
    std::string noDigits = "TEXT_FIELD 'a' " + std::string(10240, 'x') + "\n10 20 30 40";
    // Finding no number leaves the cursor where it was and creates no geometry.
    EXPECT_EQ(0, Read(&BaseControl::iAddSize, noDigits));
    EXPECT_FALSE(m_control.m_Size.has_value());

    // A number too long for an int is clamped, not overflowed.
    Read(&BaseControl::iAddSize, "TEXT_FIELD " + std::string(500, '9') + " 1");
    // The cut number still counts as one value, so the 1 becomes the second; the two that are
    // missing are 0.
    EXPECT_EQ((std::vector<int>{INT_MAX, 1, 0, 0}), Geometry());
}

TEST_F(BaseControlTest, SetSizeScalesUnlessTheStyleSaysNoLogPixels)
{
    BaseControl::SetScale(1.25f);
    ControlGeometry size = {{10, 20, 75, 23, 4, 0, 0, 0}};
    m_control.SetSize(&size);
    EXPECT_EQ((std::vector<int>{12, 25, 93, 28}), Geometry());
    // The further values are scaled too: 4 * 1.25 = 5.
    EXPECT_EQ(5, m_control.m_Size->aiValue[4]);
    EXPECT_EQ(1, m_control.m_iScaled);

    BaseControl plain;
    plain.m_csStyle = ",NO_LOGPIXELS";
    // Uses the same struct again. The 10 below shows that the style word prevents scaling and that
    // the first SetSize did not scale the caller's values in place.
    plain.SetSize(&size);
    EXPECT_EQ(10, plain.m_Size->aiValue[0]);
    EXPECT_EQ(0, plain.m_iScaled);
}

TEST_F(BaseControlTest, WritingGivesTheUnscaledGeometryAndRescalesIt)
{
    BaseControl::SetScale(1.25f);
    Read(&BaseControl::iAddSize, "BUTTON 10 20 75 23");
    CNString csScript("BUTTON");
    m_control.iWriteSize(csScript);
    // Dividing by the scale rounds, whereas scaling cuts, so a round trip can lose a unit: 75 is
    // held as 93, and 93 / 1.25 = 74.4 gives 74. The 12 gives 9.6 and is rounded back to 10.
    EXPECT_EQ("BUTTON 10 20 74 22", Text(csScript));
    // The control takes over the written values and scales them anew: 74 * 1.25 = 92.5 becomes 92,
    // 22 * 1.25 = 27.5 becomes 27. So it matches what reading the written script would give.
    EXPECT_EQ((std::vector<int>{12, 25, 92, 27}), Geometry());
}

TEST_F(BaseControlTest, WritingAddsTheFurtherValuesThatAreSet)
{
    // The rectangle is written in full even if the line gave two numbers. The further values go
    // out in pairs, up to the last pair with a value other than 0: a 6 in sixth place brings the 0
    // before it, a 7 in seventh place the 0 after it. Zeros in front have to be written, since the
    // reader knows a value by its position alone.
    const struct { const char *szLine; const char *szWritten; } cases[] = {
        {"X 1 2 3 4", " 1 2 3 4"},
        {"X 1 2 3 4 0 6", " 1 2 3 4 0 6"},
        {"X 1 2 3 4 0 0 0 8", " 1 2 3 4 0 0 0 8"},
        {"X 1 2 3 4 5 0 7", " 1 2 3 4 5 0 7 0"},
        {"X 0 0", " 0 0 0 0"},
    };
    for (const auto &c : cases)
    {
        BaseControl control;
        std::string line = c.szLine;
        char *szSave = &line[0];
        control.iAddSize(szSave);
        CNString csScript("");
        control.iWriteSize(csScript);
        EXPECT_EQ(c.szWritten, Text(csScript)) << c.szLine;
    }
    CNString csNothing("");
    // A control without geometry adds nothing, which differs from one whose values are all 0.
    BaseControl().iWriteSize(csNothing);
    EXPECT_EQ("", Text(csNothing));
}

// --- name, caption, tooltip -------------------------------------------------------

TEST_F(BaseControlTest, NameIsTheTextInApostrophesAfterTheKeyword)
{
    // The closing apostrophe is at offset 13, so the cursor ends right behind it.
    EXPECT_EQ(14, Read(&BaseControl::iAddControlVariable, "BUTTON  'b_ok' \"OK\""));
    EXPECT_EQ("b_ok", Text(m_control.m_csName));

    BaseControl unnamed;
    std::string line = "BUTTON \"OK\" 'x'";
    char *szSave = &line[0];
    unnamed.iAddControlVariable(szSave);
    // The name has to follow the keyword directly. Here the caption comes first, so the control is
    // taken as unnamed, the cursor stays and no error is shown.
    EXPECT_EQ(&line[0], szSave);
    EXPECT_EQ("", Text(unnamed.m_csName));
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST_F(BaseControlTest, NameWithoutClosingApostropheOnItsLineIsASyntaxError)
{
    // The cursor is left behind the opening apostrophe at offset 7. The apostrophe on the next
    // line does not close the name.
    EXPECT_EQ(8, Read(&BaseControl::iAddControlVariable, "BUTTON 'b_ok \"OK\"\n'"));
    EXPECT_EQ("", Text(m_control.m_csName));
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("syntax error", boxes[0].caption);
    EXPECT_NE(std::string::npos, boxes[0].text.find("nedostaje apostrof!"));
}

TEST_F(BaseControlTest, CaptionJoinsAdjacentPiecesAndResolvesEscapes)
{
    // Pieces are joined across blanks, tabs or nothing at all, and an escaped quote does not end a
    // piece. A line without quotes has an empty caption, even if the next line begins with one.
    const struct { const char *szLine; const char *szCaption; } cases[] = {
        {"TEXT_FIELD 'a' \"abc\" \"def\" 10 10", "abcdef"},
        {"TEXT_FIELD 'a' \"abc\"\t \"def\"\"g\"", "abcdefg"},
        {"TEXT_FIELD 'a' \"one\\ntwo\\r\"", "one\ntwo\r"},
        {"TEXT_FIELD 'a' \"say \\\"hi\\\"\"", "say \"hi\""},
        {"TEXT_FIELD 'a' \"\"", ""},
        {"TEXT_FIELD 'a' 10 10", ""},
        {"TEXT_FIELD 'a' 10 10\n\"next line\"", ""},
    };
    for (const auto &c : cases)
    {
        BaseControl control;
        // An old value shows that the reader also clears the caption when the line has none.
        control.m_csCaption = "old";
        std::string line = c.szLine;
        char *szSave = &line[0];
        EXPECT_EQ(EVERYTHING_IS_OK, control.iAddControlCaption(szSave));
        EXPECT_EQ(c.szCaption, Text(control.m_csCaption)) << c.szLine;
    }
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST_F(BaseControlTest, CaptionWithoutClosingQuoteIsASyntaxErrorAndReadingGoesOn)
{
    long lCursor = Read(&BaseControl::iAddControlCaption, "TEXT_FIELD 'a' \"open 10 20 30 40\n\"");
    EXPECT_EQ("", Text(m_control.m_csCaption));
    // Offset 15 holds the opening quote; the cursor goes just behind it and not to the end of the
    // line, so the rest can still be read.
    EXPECT_EQ(16, lCursor);
    ASSERT_EQ(1u, boxanswers::Shown().size());
    EXPECT_NE(std::string::npos, boxanswers::Shown()[0].text.find("nedostaje navodnik!"));

    // The geometry after the broken caption is still read.
    char *szSave = m_buffer.data() + lCursor;
    // The number search skips the letters of the broken caption and finds the four values behind
    // it.
    m_control.iAddSize(szSave);
    EXPECT_EQ((std::vector<int>{10, 20, 30, 40}), Geometry());
}

TEST_F(BaseControlTest, TooltipIsTheTextInApostrophesAfterTheWord)
{
    std::string line = "BUTTON 'b' \"OK\" TOOLTIP 'Go on' 10 10";
    // The first blank followed by 10 comes right behind the closing apostrophe, where the geometry
    // starts.
    EXPECT_EQ(static_cast<long>(line.find(" 10")), Read(&BaseControl::iAddToolTip, line));
    EXPECT_EQ("Go on", Text(m_control.m_csToolTip));

    // A tooltip is optional: a line without the word leaves the cursor alone and shows no box,
    // although the next line has one.
    EXPECT_EQ(0, Read(&BaseControl::iAddToolTip, "BUTTON 'b' 10 10\nTOOLTIP'x'"));
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST_F(BaseControlTest, TooltipWithoutItsApostrophesIsASyntaxError)
{
    // Once the word is there, the text is required. The first line has no apostrophe at all, the
    // second closes it only after the line break.
    for (const char *szLine : {"BUTTON 'b' TOOLTIP", "BUTTON 'b' TOOLTIP 'open\n'"})
    {
        // Boxes add up within a test, so the list is emptied to count those of one line.
        boxanswers::Clear();
        BaseControl control;
        std::string line = szLine;
        char *szSave = &line[0];
        control.iAddToolTip(szSave);
        EXPECT_EQ("", Text(control.m_csToolTip)) << szLine;
        ASSERT_EQ(1u, boxanswers::Shown().size()) << szLine;
        EXPECT_NE(std::string::npos, boxanswers::Shown()[0].text.find("nedostaje apostrof!"));
    }
}

// --- style text and action ----------------------------------------------------------

TEST_F(BaseControlTest, StyleTextRunsFromTheFirstCommaToTheActionClause)
{
    std::string line = "BUTTON 'b' 1 2 3 4 ,DEFAULT, BOLD ACTION (x)";
    // The style keeps its leading comma, the inner ones and the blank before the action; the
    // cursor moves on to the action.
    EXPECT_EQ(static_cast<long>(line.find("ACTION")), Read(&BaseControl::iAddStyle, line));
    EXPECT_EQ(",DEFAULT, BOLD ", Text(m_control.m_csStyle));

    line = "BUTTON 'b' 1 2 3 4 ,ALEFT\n, ACTION (y)";
    // Without an action on its own line the cursor stays on the first comma. Neither the comma nor
    // the action of the next line is used.
    EXPECT_EQ(static_cast<long>(line.find(',')), Read(&BaseControl::iAddStyle, line));
    EXPECT_EQ(",ALEFT", Text(m_control.m_csStyle));
}

TEST_F(BaseControlTest, ActionClauseKeepsEverythingFromTheParenthesis)
{
    // The text is kept with the blank before the parenthesis, and a colon after the word is
    // dropped. The word without a parenthesis on its line gives an empty pair, whereas a line
    // without the word gives no action at all.
    const struct { const char *szLine; const char *szAction; } cases[] = {
        {"BUTTON 'b' ACTION (a) (b)", " (a) (b)"},
        {"BUTTON 'b' ACTION (Choose directory:)\nACTION (next)", " (Choose directory:)"},
        {"BUTTON 'b' ,BOLD ACTION", " ()"},
        {"BUTTON 'b' ACTION \n(x)", " ()"},
        {"BUTTON 'b' ACTION: (x)", " (x)"},
        {"BUTTON 'b' 1 2 3 4", ""},
    };
    for (const auto &c : cases)
    {
        BaseControl control;
        std::string line = c.szLine;
        char *szSave = &line[0];
        EXPECT_EQ(EVERYTHING_IS_OK, control.iReadAction(szSave)) << c.szLine;
        EXPECT_EQ(c.szAction, Text(control.m_csAction)) << c.szLine;
        // The cursor is at the start of the next line.
        size_t nBreak = line.find('\n');
        // This holds with and without an action, so the next control can be read from here. On the
        // last line the cursor stops at the terminating null.
        EXPECT_EQ(nBreak == std::string::npos ? line.size() : nBreak + 1,
                  static_cast<size_t>(szSave - &line[0])) << c.szLine;
    }
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST_F(BaseControlTest, ActionWithoutClosingParenthesisIsASyntaxError)
{
    int iResult = 0;
    std::string line = "BUTTON 'b' ACTION (open\n)";
    // The closing parenthesis is the first character of the second line, so the cursor has left
    // the faulty line behind, as it does after a good one.
    EXPECT_EQ(static_cast<long>(line.find(')')), Read(&BaseControl::iReadAction, line, &iResult));
    EXPECT_EQ(SYNTAX_ERROR, iResult);
    EXPECT_EQ("", Text(m_control.m_csAction));
    ASSERT_EQ(1u, boxanswers::Shown().size());
    EXPECT_NE(std::string::npos, boxanswers::Shown()[0].text.find("nedostaje zagrada!"));

    // Here the text itself ends after the opening parenthesis, with no line break to stop at.
    Read(&BaseControl::iReadAction, "BUTTON ACTION (", &iResult);
    EXPECT_EQ(SYNTAX_ERROR, iResult);
}

TEST_F(BaseControlTest, SingleLineActionIsTheTextAfterItsColon)
{
    std::string line = "ACCELERATOR \"F1\" ACTION: Help now \nACTION: other";
    EXPECT_EQ(static_cast<long>(line.find('\n') + 1), Read(&BaseControl::iAddSingleLineAction, line));
    // The blanks on both sides of the text are kept.
    EXPECT_EQ(" Help now ", Text(m_control.m_csAction));

    BaseControl none;
    // This form needs the colon. Without it there is no action, yet the line is used up all the
    // same.
    line = "ACCELERATOR \"F1\" ACTION (x)";
    char *szSave = &line[0];
    none.iAddSingleLineAction(szSave);
    EXPECT_EQ("", Text(none.m_csAction));
    EXPECT_EQ(&line[0] + line.size(), szSave);
}

TEST_F(BaseControlTest, ReadersWithoutCursorLogTheirLine)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    // The log texts differ in their first word and in the blank before the arrow. They are
    // compared as they stand, so a change to a message has to be made here too.
    const struct { int (BaseControl::*pfn)(char *&); const char *szLine; } cases[] = {
        {&BaseControl::iAddControlVariable,
         "EXIT_ERROR: BaseControl::iAddControlVariable -> !szSave -> return PRECONDITIONS_NOT_VALID"},
        {&BaseControl::iAddControlCaption,
         "ERROR: BaseControl::iAddControlCaption-> !szSave -> return PRECONDITIONS_NOT_VALID"},
        {&BaseControl::iAddToolTip, "ERROR: BaseControl::iAddToolTip-> !szSave -> return PRECONDITIONS_NOT_VALID"},
        {&BaseControl::iAddSize, "EXIT_ERROR: BaseControl::iAddSize -> !szSave -> return PRECONDITIONS_NOT_VALID"},
        {&BaseControl::iAddStyle, "ERROR: BaseControl::iAddStyle-> !szSave -> return PRECONDITIONS_NOT_VALID"},
        {&BaseControl::iReadAction, "ERROR: BaseControl::iReadAction-> !szSave -> return PRECONDITIONS_NOT_VALID"},
        {&BaseControl::iAddSingleLineAction,
         "ERROR: BaseControl::iAddSingleLineAction-> !szSave -> return PRECONDITIONS_NOT_VALID"},
    };
    for (const auto &c : cases)
    {
        char *szSave = NULL;
        EXPECT_EQ(PRECONDITIONS_NOT_VALID, (m_control.*c.pfn)(szSave));
        EXPECT_NE(std::string::npos, ReadExecutionLog().find(c.szLine)) << c.szLine;
    }
    // Without a size there is nothing to place, so Resize fails and logs it.
    EXPECT_EQ(FUNCTION_ERROR, m_control.Resize());
    EXPECT_NE(std::string::npos, ReadExecutionLog().find("] ERROR: BaseControl::Resize -> !size"));
}

// --- colours, anchors, margins, fonts -------------------------------------------------

TEST_F(BaseControlTest, ColoursComeFromBackgroundAndTextColor)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    // Unlike the readers, iProcessStyle works on the stored style text and accepts a null cursor.
    char *szSave = NULL;
    m_control.m_csStyle = ",TEXT_COLOR (255,0,0), BACKGROUND(0,128,255)";
    m_control.iProcessStyle(szSave);
    EXPECT_EQ(static_cast<DWORD>(0x54010000), m_control.m_dwStyle);
    EXPECT_EQ(RGB(255, 0, 0), m_control.m_crTextColor);
    ASSERT_NE(nullptr, m_control.m_hBackgroundBrush);
    EXPECT_EQ(RGB(0, 128, 255), BrushColor(m_control.m_hBackgroundBrush));
    // Values from 0 to 255 leave no trace in the log, and the blank before the parenthesis is
    // allowed.
    EXPECT_EQ("", ReadExecutionLog());

    m_control.m_csStyle = ",BACKGROUND(300,0,0)";
    m_control.iProcessStyle(szSave);
    // Just the low byte of a value is used: 300 - 256 = 44. The log line keeps the number as it
    // was written.
    EXPECT_EQ(RGB(44, 0, 0), BrushColor(m_control.m_hBackgroundBrush));
    // Each call starts afresh: the red set before is gone because the new text names no text
    // colour. The brush is dropped in the same way further down.
    EXPECT_EQ(0u, m_control.m_crTextColor);
    EXPECT_NE(std::string::npos,
              ReadExecutionLog().find("] ERROR: color out of range : red=300, green=0, blue=0"));

    m_control.m_csStyle = ",ALEFT";
    m_control.iProcessStyle(szSave);
    EXPECT_EQ(nullptr, m_control.m_hBackgroundBrush);
}

TEST_F(BaseControlTest, ColourWordsAtTheEndOfTheStyleTextReadAsBlack)
{
    // Numbers that are missing count as 0, so an unfinished list keeps what it has: (12 gives 12,
    // 0, 0. The search for them must end with the text.
    const char *aszStyles[] = {",BOLD,BACKGROUND", ",TEXT_COLOR   ", ",BACKGROUND(12", ",TEXT_COLOR(1,2"};
    const COLORREF acrColors[] = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(12, 0, 0), RGB(1, 2, 0)};
    for (int i = 0; i < 4; ++i)
    {
        BaseControl control;
        control.m_csStyle = aszStyles[i];
        char *szSave = NULL;
        control.iProcessStyle(szSave);
        // Each style names one colour only, so a brush, if there is one, holds it, and otherwise
        // the text colour does.
        COLORREF crColor = control.m_hBackgroundBrush ? BrushColor(control.m_hBackgroundBrush)
                                                      : control.m_crTextColor;
        EXPECT_EQ(acrColors[i], crColor) << aszStyles[i];
    }
}

TEST_F(BaseControlTest, AnchorsAndMarginsComeFromTheStyleText)
{
    const struct
    {
        const char *szStyle;
        unsigned short usAnchor;
        short asMargins[4];  // left, horizontal total, top, vertical total
    } cases[] = {
        {",ALIGN_LEFT,ALIGN_BOTTOM", ANCHOR_BOTTOM, {0, 0, 0, 0}},
        {",ALIGN_TOP ALIGN_RIGHT", ANCHOR_TOP, {0, 0, 0, 0}},
        {",MARGIN(5)", ANCHOR_NONE, {5, 10, 5, 10}},
        {",MARGIN_LEFT(5) MARGIN_RIGHT(3)", ANCHOR_NONE, {5, 8, 0, 0}},
        {",MARGIN_TOP(2),MARGIN_BOTTOM(4),ALIGN_LEFT", ANCHOR_LEFT, {0, 0, 2, 6}},
        {",MARGIN", ANCHOR_NONE, {0, 0, 0, 0}},
        {",MARGIN_RIGHT", ANCHOR_NONE, {0, 0, 0, 0}},
    };
    for (const auto &c : cases)
    {
        BaseControl control;
        control.m_csStyle = c.szStyle;
        EXPECT_EQ(EVERYTHING_IS_OK, control.iReadLayoutStyle());
        EXPECT_EQ(c.usAnchor, control.m_usAnchor) << c.szStyle;
        EXPECT_EQ(c.asMargins[0], control.m_sLeftMargin) << c.szStyle;
        EXPECT_EQ(c.asMargins[1], control.m_sHorMargins) << c.szStyle;
        EXPECT_EQ(c.asMargins[2], control.m_sTopMargin) << c.szStyle;
        EXPECT_EQ(c.asMargins[3], control.m_sVerMargins) << c.szStyle;
    }
}

TEST_F(BaseControlTest, StyleWordsChooseOneOfTheFiveFonts)
{
    CNFont font;
    ASSERT_EQ(EVERYTHING_IS_OK, font.iCreate("Tahoma", 8, 400, 0));
    // One font is chosen, not a mixture: italic and underlined win over bold in either order.
    // BIGBOLD contains BOLD, so it must not be taken for the plain bold font.
    const struct { const char *szStyle; HFONT hFont; } cases[] = {
        {"", font.Normal()},
        {",ALEFT", font.Normal()},
        {",BIGBOLD", font.BigBold()},
        {",BOLD", font.Bold()},
        {",BOLD,ITALIC", font.Italic()},
        {",UNDERLINE,BOLD", font.Underlined()},
    };
    for (const auto &c : cases)
    {
        m_control.m_csStyle = c.szStyle;
        EXPECT_EQ(c.hFont, m_control.GetStyleFont(&font)) << c.szStyle;
    }

    watchdog::AllowWindows allow({}, {"STATIC"});
    // SetControlFont needs a real window to send the font to. The window is plain and without a
    // parent, and the test destroys it itself.
    m_control.m_hWnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, m_control.m_hWnd);
    m_control.m_csStyle = ",BIGBOLD";
    m_control.SetControlFont(&font);
    // The window answers with the handle it was given, so this compares the very font object.
    EXPECT_EQ(reinterpret_cast<LRESULT>(font.BigBold()), SendMessage(m_control.m_hWnd, WM_GETFONT, 0, 0));
    DestroyWindow(m_control.m_hWnd);
}

// --- the rest ---------------------------------------------------------------------------

TEST_F(BaseControlTest, WritersRenderTheMembersTheyHold)
{
    m_control.m_csName = "b";
    m_control.m_csCaption = "say \"hi\"\nnow\r";
    m_control.m_csToolTip = "tip";
    m_control.m_csStyle = "DEFAULT";
    m_control.m_csAction = " (x)";
    CNString csScript("BUTTON");
    // Each writer appends to the same string, so the order of the calls is the order on the line.
    m_control.iWriteControlVariable(csScript);
    m_control.iWriteControlCaption(csScript);
    m_control.iWriteToolTip(csScript);
    m_control.iWriteStyle(csScript);
    m_control.iWriteAction(csScript);
    // Quotes, line breaks and carriage returns turn back into escapes. The style had no leading
    // comma and gets one, without which it could not be read again.
    EXPECT_EQ("BUTTON 'b' \"say \\\"hi\\\"\\nnow\\r\" TOOLTIP'tip',DEFAULT ACTION: (x)", Text(csScript));

    m_control.m_csCaption = "C:\\pict\\logo.bmp";
    m_control.m_csStyle = ",BOLD ";
    csScript = "IMAGE";
    m_control.iWriteFileName(csScript);
    m_control.iWriteStyle(csScript);
    m_control.iWriteAction(csScript);
    // Only the last part of the path is written. The style already has its comma and gets no
    // second one, and its trailing blank goes, because the action brings its own.
    EXPECT_EQ("IMAGE \"logo.bmp\",BOLD ACTION: (x)", Text(csScript));

    BaseControl empty;
    csScript = "X";
    empty.iWriteControlVariable(csScript);
    empty.iWriteControlCaption(csScript);
    empty.iWriteToolTip(csScript);
    empty.iWriteStyle(csScript);
    empty.iWriteAction(csScript);
    empty.iWriteFileName(csScript);
    EXPECT_EQ("X", Text(csScript));
    // The base control has no script line of its own: iWriteScript replaces the text by an empty
    // one instead of leaving it alone.
    EXPECT_EQ(EVERYTHING_IS_OK, empty.iWriteScript(csScript));
    EXPECT_EQ("", Text(csScript));
}

TEST_F(BaseControlTest, CloneCopiesEveryMemberButOnlyTheRectangle)
{
    std::string line = "X 'n' \"c\" TOOLTIP't' 1 2 3 4 5 6 7 8 ,BACKGROUND(1,2,3),TEXT_COLOR(4,5,6) ACTION (a)";
    char *szSave = &line[0];
    // The calls follow the order of the line, since each reader starts where the one before left
    // the cursor. iProcessStyle needs the text that iAddStyle has stored.
    m_control.iAddControlVariable(szSave);
    m_control.iAddControlCaption(szSave);
    m_control.iAddToolTip(szSave);
    m_control.iAddSize(szSave);
    m_control.iAddStyle(szSave);
    m_control.iProcessStyle(szSave);
    m_control.iReadAction(szSave);
    m_control.m_uId = 77;
    m_control.m_usAnchor = ANCHOR_LEFT;

    BaseControl *pCopy = m_control.Clone();
    EXPECT_EQ("n", Text(pCopy->m_csName));
    EXPECT_EQ("c", Text(pCopy->m_csCaption));
    EXPECT_EQ("t", Text(pCopy->m_csToolTip));
    EXPECT_EQ(",BACKGROUND(1,2,3),TEXT_COLOR(4,5,6) ", Text(pCopy->m_csStyle));
    EXPECT_EQ(" (a)", Text(pCopy->m_csAction));
    EXPECT_EQ(77u, pCopy->m_uId);
    EXPECT_EQ(ANCHOR_LEFT, pCopy->m_usAnchor);
    EXPECT_EQ(KIND_BASE, pCopy->m_iKind);
    EXPECT_EQ(m_control.m_dwStyle, pCopy->m_dwStyle);
    EXPECT_EQ(RGB(4, 5, 6), pCopy->m_crTextColor);
    ASSERT_NE(nullptr, pCopy->m_hBackgroundBrush);
    // The copy has a brush of its own with the same colour, so neither control depends on the
    // handle of the other.
    EXPECT_NE(m_control.m_hBackgroundBrush, pCopy->m_hBackgroundBrush);
    EXPECT_EQ(RGB(1, 2, 3), BrushColor(pCopy->m_hBackgroundBrush));
    ASSERT_TRUE(pCopy->m_Size.has_value());
    // Just the rectangle is carried over; the values 5 to 8 of the line become 0 in the copy.
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 0, 0, 0, 0}),
              std::vector<int>(pCopy->m_Size->aiValue, pCopy->m_Size->aiValue + 8));
    // Clone hands over a new object that the caller has to delete.
    delete pCopy;
}

TEST(ControlEventsTest, EachKindRaisesItsOwnEvents)
{
    // The same number means different things for different kinds: 0 is a click for a button and
    // nothing for an edit field, 256 is the focus for an edit field and nothing for a button.
    // Kinds without events give NULL.
    const struct { int iKind; int iNotification; const char *szSuffix; } cases[] = {
        {KIND_BUTTON, 0, "_OnClick"},       {KIND_STATIC, 0, "_OnClick"},
        {KIND_CHECKBOX, 0, "_OnClick"},     {KIND_EDIT, 256, "_OnSetFocus"},
        {KIND_RTF, 512, "_OnKillFocus"},    {KIND_COMBO, 1, "_OnSelChange"},
        {KIND_COMBO, 5, "_OnEditChange"},   {KIND_COMBO, 6, "_OnEditUpdate"},
        {KIND_COMBO, 7, "_OnDropDown"},     {KIND_COMBO, 8, "_OnDropUp"},
        {KIND_LISTBOX, 2, "_OnDoubleClick"}, {KIND_IMAGE, 100, "_OnMouseIn"},
        {KIND_IMAGE, 101, "_OnMouseOut"},   {KIND_IMAGE, 102, "_OnMouseUp"},
        {KIND_IMAGE, 103, "_OnMouseDown"},  {KIND_EDIT, 0, NULL},
        {KIND_BUTTON, 256, NULL},           {KIND_TOOLBAR_ITEM, 0, NULL},
    };
    for (const auto &c : cases)
    {
        const char *szSuffix = GetEventSuffix(c.iKind, c.iNotification);
        // EXPECT_STREQ accepts two null pointers as equal but tells NULL from an empty string.
        EXPECT_STREQ(c.szSuffix, szSuffix) << c.iKind << "/" << c.iNotification;
    }
}

TEST(PicturePathTest, ResourcesAndExistingFilesStayAsTheyAre)
{
    TempDir dir(true);
    dir.Write("logo.bmp", "BM");
    CNString csPath("logo.bmp");
    BaseControl::ResolvePicturePath(csPath);
    EXPECT_EQ("logo.bmp", Text(csPath));

    // No such file exists here; the res prefix alone keeps the path from being searched for.
    csPath = "res\\IDB_LOGO";
    BaseControl::ResolvePicturePath(csPath);
    EXPECT_EQ("res\\IDB_LOGO", Text(csPath));
}

TEST(PicturePathTest, AMissingPictureBecomesTheLastCandidate)
{
    TempDir dir(true);
    CNString csProgram;
    ASSERT_EQ(EVERYTHING_IS_OK, CNSystem::GetCurrentApplicationDir(csProgram));
    std::string program = Text(csProgram);
    // The folder comes with a separator at its end, which is removed because the expected path
    // adds its own.
    program.pop_back();

    CNString csPath("no_such_picture.bmp");
    BaseControl::ResolvePicturePath(csPath);
    // The search does not report a failure. The path is left at the last place tried, the pict
    // folder beside the program's folder, although no file is there.
    EXPECT_EQ(program + "/../pict/no_such_picture.bmp", Text(csPath));
}
}
