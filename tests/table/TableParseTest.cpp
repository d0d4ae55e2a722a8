// Reading a table text: the required words and their boxes, control lines,
// skipped container blocks, nesting, and texts cut at every byte.
#include "controls/CNTable.h"

#include "base/ResultCodes.h"
#include "controls/CNTableColumn.h"
#include "controls/PanelDepth.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"
#include "tests/table/FakeTableControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Parses a copy of the text in a buffer of exactly its size, with no zero
// behind it, so that a read past the end is caught by the sanitizer.
int Parse(CNTable &table, const std::string &text)
{
    std::unique_ptr<char[]> copy(new char[text.size() ? text.size() : 1]);
    std::copy(text.begin(), text.end(), copy.get());
    return table.iParse(copy.get(), static_cast<long>(text.size()));
}

// The names of the first column of the first row.
std::vector<std::string> FirstColumnNames(const CNTable &table)
{
    std::vector<std::string> names;
    if (table.Rows().empty() || table.Rows()[0]->m_arColumns.empty())
        return names;
    const CNStringArray &saNames = table.Rows()[0]->m_arColumns[0]->m_saNames;
    for (int i = 0; i < saNames.GetSize(); ++i)
        names.push_back(saNames[i]->Ptr() ? saNames[i]->Ptr() : "");
    return names;
}

std::string OneColumn(const std::string &lines)
{
    return "TABLE_START\n{\nTABLE_ROW (height=100)\n{\nTABLE_COLUMN (width=100)\n{\n" + lines + "}\n}\n}\n";
}

TEST(TableParse, ATextWithoutARequiredWordShowsItsBoxAndLoadsNoTable)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    const struct { const char *what; std::string text; const char *box; } cases[] = {
        {"no brace", "TABLE_START\nTABLE_ROW TABLE_COLUMN\n",
         "Error: After TABLE_START Missing \"{\", Tables will not load"},
        {"no TABLE_ROW (a closing brace is enough)", "TABLE_START\n}\nTABLE_COLUMN\n",
         "Error: After TABLE_START Missing \"TABLE_ROW\", Tables will not load"},
        {"no TABLE_COLUMN", "TABLE_START\n{\nTABLE_ROW (height=100)\n{\n}\n}\n",
         "Error: After TABLE_START Missing \"TABLE_COLUMN\", Tables will not load"},
        {"nothing", "", "Error: After TABLE_START Missing \"{\", Tables will not load"},
    };
    for (const auto &c : cases)
    {
        boxanswers::Clear();
        CNTable table;
        EXPECT_EQ(FUNCTION_ERROR, Parse(table, c.text)) << c.what;
        EXPECT_TRUE(table.bEmpty()) << c.what;
        std::vector<boxanswers::Box> boxes = boxanswers::Shown();
        ASSERT_EQ(1u, boxes.size()) << c.what;
        EXPECT_EQ(c.box, boxes[0].text) << c.what;
        EXPECT_EQ("(null)", boxes[0].caption) << c.what;
        EXPECT_EQ("EXIT: DialogInfo::iSaveTableBuffer-> return FUNCTION_ERROR", LoggedMessages().back()) << c.what;
    }
}

TEST(TableParse, ControlLinesNameTheirControlsByKeywordPrefix)
{
    const struct { const char *what; std::string lines; std::vector<std::string> names; } cases[] = {
        {"whole keywords", "BUTTON 'ok', \"OK\"\n  EDIT_FIELD 'e'\n\tSPLITTER 's'\n", {"ok", "e", "s"}},
        {"the short prefixes", "PROGRE 'p'\nACC 'a'\nCUR 'c'\nWAV 'w'\n", {"p", "a", "c", "w"}},
        {"a prefix too short is no keyword", "PROGR 'p'\nBUTTO 'b'\n", {}},
        {"other words are ignored", "TEXT 'x'\nSTART_ACTION 'y'\n", {}},
        {"non-letters before the keyword", "// BUTTON 'b'\n", {"b"}},
        {"a line without apostrophes adds nothing", "BUTTON ok\n", {}},
        {"the first two apostrophes of the line", "BUTTON 'a' 'b'\nTEXT_FIELD ''\n", {"a", ""}},
        {"the name may not run onto the next line", "BUTTON 'a\nb'\n", {}},
        {"a container takes the cell, its block is passed over",
         "FRAME 'f', 0 0 10 10\nBUTTON 'in'\nFRAME 'g'\nBUTTON 'deeper'\nEND_FRAME\nBUTTON 'in2'\n  END_FRAME\n"
         "GROUP_BOX 'gb'\nCHECK_BOX 'x'\nEND_GROUP_BOX\nTAB_CONTROL 't'\nTAB 'p' \"P\"\nEND_TAB\n"
         "END_TAB_CONTROL\nBUTTON 'after'\n",
         {"f", "gb", "t", "after"}},
    };
    for (const auto &c : cases)
    {
        boxanswers::Clear();
        CNTable table;
        EXPECT_EQ(EVERYTHING_IS_OK, Parse(table, OneColumn(c.lines))) << c.what;
        EXPECT_EQ(c.names, FirstColumnNames(table)) << c.what;
    }
}

TEST(TableParse, ANameWithoutItsClosingApostropheShowsTheLine)
{
    boxanswers::Clear();
    CNTable table;
    EXPECT_EQ(EVERYTHING_IS_OK, Parse(table, OneColumn("BUTTON 'ok\nBUTTON 'next'\nBUTTON '%s%n\r\n")));
    EXPECT_EQ(std::vector<std::string>{"next"}, FirstColumnNames(table));
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("Missing single quotation marks (') in line: \n\n\"BUTTON 'ok\"\n", boxes[0].text);
    EXPECT_EQ("(null)", boxes[0].caption);
    // The line is shown as text, never read as a format.
    EXPECT_EQ("Missing single quotation marks (') in line: \n\n\"BUTTON '%s%n\"\n", boxes[1].text);
}

// With a report the errors go to it, at their places in the text, and no
// box is shown.
TEST(TableParse, AReportTakesTheErrorsWithTheirPlaces)
{
    struct Report
    {
        size_t nOffset;
        std::string english;
        std::string box;
    };
    const std::string text = OneColumn("BUTTON 'next'\nBUTTON 'ok\n");
    const struct { const char *what; std::string text; Report expected; } cases[] = {
        {"a missing word, at the table's start", "TABLE_START\n{\n}\n",
         {0, "TABLE_START without TABLE_ROW; the table is not read",
          "Error: After TABLE_START Missing \"TABLE_ROW\", Tables will not load"}},
        {"a name without its apostrophe, at its line", text,
         {text.find("BUTTON 'ok"), "a control line of the table without the closing apostrophe of its name",
          "Missing single quotation marks (') in line: \n\n\"BUTTON 'ok\"\n"}},
    };
    for (const auto &c : cases)
    {
        boxanswers::Clear();
        std::vector<Report> reports;
        CNTable table;
        table.iParse(c.text.data(), static_cast<long>(c.text.size()),
                     [&](const char *szPosition, const char *szEnglish, const char *szBoxText) {
                         reports.push_back({static_cast<size_t>(szPosition - c.text.data()), szEnglish, szBoxText});
                     });
        ASSERT_EQ(1u, reports.size()) << c.what;
        EXPECT_EQ(c.expected.nOffset, reports[0].nOffset) << c.what;
        EXPECT_EQ(c.expected.english, reports[0].english) << c.what;
        EXPECT_EQ(c.expected.box, reports[0].box) << c.what;
        EXPECT_TRUE(boxanswers::Shown().empty()) << c.what;
    }
}

TEST(TableParse, RowsAndColumnsReadTheirSizesAndHideFlags)
{
    CNTable table;
    ASSERT_EQ(EVERYTHING_IS_OK,
              Parse(table, "TABLE_START\n{\nTABLE_ROW (height=25p hide=3)\n{\nTABLE_COLUMN (width= *)\n{\n}\n"
                           "TABLE_COLUMN (width=40x)\n{\n}\nTABLE_COLUMN (width=7p) hide=1\n{\n}\n}\n"
                           "TABLE_ROW (hide=0 height=60)\n{\nTABLE_COLUMN\n{\n}\n}\n}\nTABLE_ROW (height=5)\n"));
    ASSERT_EQ(2u, table.Rows().size());
    const CNTableRow &first = *table.Rows()[0];
    EXPECT_TRUE(first.m_bPixel);
    EXPECT_FALSE(first.m_bVisible);
    EXPECT_EQ(25, first.m_iSize);
    ASSERT_EQ(3u, first.m_arColumns.size());
    EXPECT_EQ(CNTableNode::REST, first.m_arColumns[0]->m_iSize);
    EXPECT_EQ(40, first.m_arColumns[1]->m_iSize);
    EXPECT_FALSE(first.m_arColumns[1]->m_bPixel);
    // A hide= behind the closing parenthesis does not count.
    EXPECT_TRUE(first.m_arColumns[2]->m_bVisible);
    EXPECT_TRUE(first.m_arColumns[2]->m_bPixel);
    const CNTableRow &second = *table.Rows()[1];
    EXPECT_TRUE(second.m_bVisible);
    EXPECT_EQ(60, second.m_iSize);
    // A column without its size word takes 0 %.
    EXPECT_EQ(0, second.m_arColumns[0]->m_iSize);
}

TEST(TableParse, UnknownNamesAreLoggedAndLeftOut)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    FakeTableDialog dialog;
    dialog.Add("known");
    CNTable table;
    ASSERT_EQ(EVERYTHING_IS_OK, Parse(table, OneColumn("BUTTON 'unknown'\nBUTTON 'known'\n")));
    table.Bind(dialog.Finder());
    EXPECT_EQ(std::vector<std::string>{"ERROR: CNArray::Add -> !el -> return"}, LoggedMessages());
    ASSERT_EQ(1u, table.Rows()[0]->m_arColumns[0]->m_arControls.size());
    EXPECT_EQ(&dialog["known"], table.Rows()[0]->m_arColumns[0]->m_arControls[0]->Control());
}

// A text of nested tables iDepth deep, holding BUTTON 'x' innermost.
std::string Nested(int iDepth)
{
    std::string open, close;
    for (int i = 0; i < iDepth; ++i)
    {
        open += "TABLE_ROW (height=*)\n{\nTABLE_COLUMN (width=*)\n{\n";
        close += "}\n}\n";
    }
    return "TABLE_START\n{\n" + open + "BUTTON 'x'\n" + close + "}\nBUTTON 'after'\n";
}

int Depth(const CNTable &table)
{
    int iDepth = 0;
    const std::vector<std::unique_ptr<CNTableRow>> *pRows = &table.Rows();
    while (!pRows->empty() && !(*pRows)[0]->m_arColumns.empty())
    {
        ++iDepth;
        pRows = &(*pRows)[0]->m_arColumns[0]->m_arRows;
    }
    return iDepth;
}

TEST(TableParse, TablesNestAtMostThePanelDepth)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    CNTable table;
    ASSERT_EQ(EVERYTHING_IS_OK, Parse(table, Nested(MAX_PANEL_DEPTH)));
    EXPECT_EQ(MAX_PANEL_DEPTH, Depth(table));
    EXPECT_TRUE(LoggedMessages().empty());

    ASSERT_EQ(EVERYTHING_IS_OK, Parse(table, Nested(10000)));
    EXPECT_EQ(MAX_PANEL_DEPTH, Depth(table));
    EXPECT_EQ(std::vector<std::string>{
                  "ERROR: CNTableColumn::Parse -> tables nested deeper than MAX_PANEL_DEPTH -> return"},
              LoggedMessages());
    // The dropped table is passed over as a whole: the root has one row.
    EXPECT_EQ(1u, table.Rows().size());
}

TEST(TableParse, TextsCutAtEveryByteAreReadWithinTheirBounds)
{
    const std::string texts[] = {
        Nested(3),
        OneColumn("BUTTON 'a'\nFRAME 'f'\nBUTTON 'b'\nEND_FRAME\nBUTTON 'c\nPROGRE 'p'\n"),
        "TABLE_START\n{\nTABLE_ROW (height=30p hide=1)\n{\nTABLE_COLUMN (width=*)\n{\nSPLITTER 's'\n}\n"
        "TABLE_COLUMN (width=-2147483648)\n{\nTABLE_ROW (height=99999999999)\n{\n}\n}\n}\n}\n",
    };
    FakeTableDialog dialog;
    for (const char *name : {"a", "b", "c", "p", "s", "x", "f"})
        dialog.Add(name);
    for (const std::string &text : texts)
        for (size_t n = 0; n <= text.size(); ++n)
        {
            CNTable table;
            Parse(table, text.substr(0, n));
            table.Bind(dialog.Finder());
            table.Layout({0, 0, 640, 480}, 1.25f);
            table.iResizeBySplitter(&dialog["s"], true, {0, 10, 640, 6});
            CNString csText;
            table.Write(csText);
        }
    boxanswers::Clear();
}
}
