#include "controls/ScriptLine.h"

#include <gtest/gtest.h>

#include <string.h>

// The scanners that take an end never step over it, even where the text goes
// on: a SWITCH block's statements end at its closing brace, an INIT entry at
// END_INIT.
TEST(ScriptLineTest, BoundedScannersStopAtTheGivenEnd)
{
    const struct
    {
        const char *szText;
        int iEnd;        // offset of the end given
        int iLineEnd;    // offsets of the results
        int iNextLine;
        int iSpaceSkipped;
    } cases[] = {
        {"ab\ncd", 5, 2, 3, 0},
        {"abcd\nx", 2, 2, 2, 0},      // the end comes before the line feed
        {"ab", 2, 2, 2, 0},           // the last line, on its terminating zero
        {" \n\t\r x", 6, 1, 2, 5},    // blanks, tabs and line breaks
        {"  \n  x", 3, 2, 3, 3},      // space up to the end only
        {"", 0, 0, 0, 0},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.szText);
        const char *szEnd = c.szText + c.iEnd;
        EXPECT_EQ(c.iLineEnd, LineEnd(c.szText, szEnd) - c.szText);
        EXPECT_EQ(c.iNextLine, NextLine(c.szText, szEnd) - c.szText);
        EXPECT_EQ(c.iSpaceSkipped, SkipSpace(c.szText, szEnd) - c.szText);
    }

    const struct
    {
        const char *szText;
        int iEnd;
        const char *szWord;
        bool bStarts;
    } words[] = {
        {"CONTINUE}", 8, "CONTINUE", true},
        {"CONT}INUE", 4, "CONTINUE", false},  // the word runs over the end
        {"ELSEWHERE", 9, "ELSE", true},       // a prefix is enough
        {"ELS", 3, "ELSE", false},
        {"IF (x)", 6, "IF", true},
    };
    for (const auto &w : words)
        EXPECT_EQ(w.bStarts, StartsWith(w.szText, w.szText + w.iEnd, w.szWord)) << w.szText << " " << w.iEnd;
}

// The comma that opens a control line's style list: never one inside a quoted
// text, nor one after the word that starts the action clause.
TEST(ScriptLineTest, CharBeforeWordSkipsQuotedTextsAndStopsAtTheWord)
{
    const struct
    {
        const char *szText;
        int iFound;  // offset of the comma, -1 for none
    } cases[] = {
        {" 1 2 ,BOLD ACTION (a, b)", 5},
        {" 1 2 ACTION (a, b) ,BOLD", -1},
        {" \"a, b\" ,BOLD", 8},
        {" \"a \\\", b\" ,BOLD", 11},     // an escaped quote stays inside
        {" \"ACTION\" ,BOLD", 10},        // the word inside a quoted text
        {" \"open, ACTION", -1},          // a quoted text to the end of the line
        {" 1 2\n,BOLD", -1},              // the next line
        {"", -1},
    };
    for (const auto &c : cases)
    {
        const char *szFound = FindCharBeforeWord(c.szText, ',', "ACTION");
        EXPECT_EQ(c.iFound, szFound ? static_cast<int>(szFound - c.szText) : -1) << c.szText;
    }
}
