// The table's arithmetic: sharing the space, placing controls in their
// cells, moving a boundary by a splitter, and writing the table back.
#include "controls/CNTable.h"

#include "base/ResultCodes.h"
#include "controls/Anchor.h"
#include "tests/table/FakeTableControl.h"

#include <gtest/gtest.h>

#include <string.h>

#include <map>
#include <string>
#include <vector>

namespace
{
std::string Text(const TableRect &r)
{
    return "{" + std::to_string(r.iLeft) + "," + std::to_string(r.iTop) + "," + std::to_string(r.iWidth) + "," +
           std::to_string(r.iHeight) + "}";
}

// One row of controls a, b, c ... in columns of these width attributes.
std::string Columns(const std::vector<std::string> &widths)
{
    std::string text = "TABLE_START\n{\nTABLE_ROW (height=100)\n{\n";
    char name = 'a';
    for (const std::string &width : widths)
        text += "TABLE_COLUMN (" + width + ")\n{\nBUTTON '" + std::string(1, name++) + "'\n}\n";
    return text + "}\n}\n";
}

// Rows a, b, c ... of these height attributes, each with one column.
std::string Rows(const std::vector<std::string> &heights)
{
    std::string text = "TABLE_START\n{\n";
    char name = 'a';
    for (const std::string &height : heights)
        text += "TABLE_ROW (" + height + ")\n{\nTABLE_COLUMN (width=100)\n{\nBUTTON '" +
                std::string(1, name++) + "'\n}\n}\n";
    return text + "}\n";
}

struct Table
{
    FakeTableDialog dialog;
    CNTable table;

    explicit Table(const std::string &text)
    {
        for (const char *name : {"a", "b", "c", "d"})
            dialog.Add(name);
        EXPECT_EQ(EVERYTHING_IS_OK, table.iParse(text.data(), static_cast<long>(text.size())));
    }
    void Bind() { table.Bind(dialog.Finder()); }
    std::string Written()
    {
        CNString csText;
        table.Write(csText);
        return csText.Ptr() ? csText.Ptr() : "";
    }
};

struct LayoutCase
{
    const char *what;
    std::string text;
    float scale;
    TableRect space;
    std::map<std::string, TableRect> expected;
};

TEST(TableLayout, SharesTheSpaceAndPlacesEachControl)
{
    const LayoutCase cases[] = {
        {"30 and * across 300", Columns({"width=30", "width=*"}), 1.0f, {0, 0, 300, 50},
         {{"a", {0, 0, 90, 50}}, {"b", {90, 0, 210, 50}}}},
        {"100p, 50, * at 96 dpi", Columns({"width=100p", "width=50", "width=*"}), 1.0f, {0, 0, 500, 40},
         {{"a", {0, 0, 100, 40}}, {"b", {100, 0, 200, 40}}, {"c", {300, 0, 200, 40}}}},
        {"100p, 50, * at 120 dpi: a half rounds down", Columns({"width=100p", "width=50", "width=*"}), 1.25f,
         {0, 0, 500, 40}, {{"a", {0, 0, 125, 40}}, {"b", {125, 0, 187, 40}}, {"c", {312, 0, 187, 40}}}},
        {"a hidden column is 0 x 0 and * takes 100 %", Columns({"width=40 hide=1", "width=*"}), 1.0f,
         {10, 20, 300, 40}, {{"a", {10, 20, 0, 0}}, {"b", {10, 20, 300, 40}}}},
        {"a hidden pixel column still takes its pixels", Columns({"width=100p hide=1", "width=50", "width=*"}),
         1.0f, {0, 0, 500, 40}, {{"a", {0, 0, 0, 0}}, {"b", {0, 0, 200, 40}}, {"c", {200, 0, 200, 40}}}},
        {"every * takes the whole rest", Columns({"width=*", "width=50", "width=*"}), 1.0f, {0, 0, 400, 40},
         {{"a", {0, 0, 200, 40}}, {"b", {200, 0, 200, 40}}, {"c", {400, 0, 200, 40}}}},
        {"rows 30, 6p, 70 in 306", Rows({"height=30", "height=6p", "height=70"}), 1.0f, {5, 0, 100, 306},
         {{"a", {5, 0, 100, 90}}, {"b", {5, 90, 100, 6}}, {"c", {5, 96, 100, 210}}}},
        {"rows 30, 6p, 70 in 310 at 120 dpi", Rows({"height=30", "height=6p", "height=70"}), 1.25f,
         {0, 0, 100, 310}, {{"a", {0, 0, 100, 91}}, {"b", {0, 91, 100, 7}}, {"c", {0, 98, 100, 212}}}},
        {"a hidden row's controls are 0 x 0", Rows({"height=50 hide=1", "height=*"}), 1.0f, {0, 0, 100, 200},
         {{"a", {0, 0, 0, 0}}, {"b", {0, 0, 100, 200}}}},
        {"a nested table in a column",
         "TABLE_START\n{\nTABLE_ROW (height=100)\n{\nTABLE_COLUMN (width=50)\n{\nBUTTON 'a'\n}\n"
         "TABLE_COLUMN (width=50)\n{\nTABLE_ROW (height=25)\n{\nTABLE_COLUMN (width=100)\n{\nBUTTON 'b'\n}\n}\n"
         "TABLE_ROW (height=*)\n{\nTABLE_COLUMN (width=*)\n{\nBUTTON 'c'\n}\n}\n}\n}\n}\n",
         1.0f, {0, 0, 200, 100}, {{"a", {0, 0, 100, 100}}, {"b", {100, 0, 100, 25}}, {"c", {100, 25, 100, 75}}}},
    };
    for (const LayoutCase &c : cases)
    {
        Table t(c.text);
        t.Bind();
        t.table.Layout(c.space, c.scale);
        for (const auto &expected : c.expected)
            EXPECT_EQ(Text(expected.second), Text(t.dialog[expected.first].placed)) << c.what << ": " << expected.first;
    }
}

struct PlaceCase
{
    const char *what;
    std::string style;
    TableRect script;
    int anchor;
    int margin;
    TableRect expected;
};

TEST(TableLayout, ResizeWordsAnchorsAndMarginsPlaceTheControlInItsCell)
{
    // The cell is 200 x 100 at (20, 30).
    const PlaceCase cases[] = {
        {"no style words: fills the cell", "", {10, 10, 50, 20}, ANCHOR_NONE, 0, {20, 30, 200, 100}},
        {"other words: fills the cell", "BOLD", {10, 10, 50, 20}, ANCHOR_NONE, 0, {20, 30, 200, 100}},
        {"FIXED keeps its size", "FIXED", {10, 10, 50, 20}, ANCHOR_NONE, 0, {30, 40, 50, 20}},
        {"RIGHTRESIZABLE BOTTOMRESIZABLE", "RIGHTRESIZABLE BOTTOMRESIZABLE", {10, 10, 50, 20}, ANCHOR_NONE, 0,
         {30, 40, 190, 90}},
        {"... with MARGIN 5", "RIGHTRESIZABLE BOTTOMRESIZABLE", {10, 10, 50, 20}, ANCHOR_NONE, 5,
         {35, 45, 180, 80}},
        {"RIGHTRESIZABLE alone keeps its height", "RIGHTRESIZABLE", {10, 10, 50, 20}, ANCHOR_NONE, 0,
         {30, 40, 190, 20}},
        {"BOTTOMRESIZABLE alone keeps its width", "BOTTOMRESIZABLE", {10, 10, 50, 20}, ANCHOR_NONE, 0,
         {30, 40, 50, 90}},
        {"ALIGN_TOP", "FIXED", {10, 10, 50, 20}, ANCHOR_TOP, 0, {30, 30, 50, 20}},
        {"ALIGN_LEFT", "FIXED", {10, 10, 50, 20}, ANCHOR_LEFT, 0, {20, 40, 50, 20}},
        {"ALIGN_RIGHT", "FIXED", {10, 10, 50, 20}, ANCHOR_RIGHT, 0, {170, 40, 50, 20}},
        {"ALIGN_BOTTOM", "FIXED", {10, 10, 50, 20}, ANCHOR_BOTTOM, 0, {30, 110, 50, 20}},
        {"ALIGN_BOTTOM with MARGIN 5", "FIXED", {10, 10, 50, 20}, ANCHOR_BOTTOM, 5, {35, 115, 40, 10}},
    };
    for (const PlaceCase &c : cases)
    {
        Table t(Columns({"width=*"}));
        FakeTableControl &a = t.dialog.Add("a", c.style, c.script);
        a.anchor = c.anchor;
        a.leftMargin = a.topMargin = c.margin;
        a.horMargins = a.verMargins = 2 * c.margin;
        t.Bind();
        t.table.Layout({20, 30, 200, 100}, 1.0f);
        EXPECT_EQ(Text(c.expected), Text(a.placed)) << c.what;
    }
}

TEST(TableLayout, ControlsWithoutWindowsAreNotPlaced)
{
    Table t(Columns({"width=*"}));
    t.dialog["a"].window = false;
    t.Bind();
    t.table.Layout({0, 0, 100, 100}, 1.0f);
    EXPECT_EQ(Text({-1, -1, -1, -1}), Text(t.dialog["a"].placed));
}

struct SplitterCase
{
    const char *what;
    std::string text;
    float scale;
    TableRect space;
    const char *splitter;
    bool horizontal;
    TableRect bar;
    int result;
    std::vector<std::string> sizes;   // the sizes of the rows (or columns) written afterwards
};

// The size attributes that follow the keyword in the written table, in order.
std::vector<std::string> WrittenSizes(const std::string &written, const std::string &keyword)
{
    std::vector<std::string> sizes;
    const std::string head = keyword + " (";
    for (size_t at = written.find(head); at != std::string::npos; at = written.find(head, at + 1))
    {
        size_t from = written.find('=', at) + 1;
        sizes.push_back(written.substr(from, written.find(')', at) - from));
    }
    return sizes;
}

TEST(TableSplitter, MovesTheBoundaryBetweenItsNeighbours)
{
    const std::vector<std::string> rows = {"height=30", "height=6p", "height=70"};
    const SplitterCase cases[] = {
        {"30/6p/70, dropped 30 below its top", Rows(rows), 1.0f, {0, 0, 100, 306}, "b", true, {0, 120, 100, 6},
         EVERYTHING_IS_OK, {"40%", "6p", "60%"}},
        {"the same at 120 dpi", Rows(rows), 1.25f, {0, 0, 100, 310}, "b", true, {0, 121, 100, 7},
         EVERYTHING_IS_OK, {"40%", "6p", "60%"}},
        {"columns by a vertical splitter", Columns({"width=30", "width=6p", "width=70"}), 1.0f, {0, 0, 306, 50},
         "b", false, {120, 0, 6, 50}, EVERYTHING_IS_OK, {"40%", "6p", "60%"}},
        {"the upper row at most both heights less its one percent", Rows(rows), 1.0f, {0, 0, 100, 306}, "b",
         true, {0, 400, 100, 6}, EVERYTHING_IS_OK, {"99%", "6p", "1%"}},
        {"above the top the upper row keeps 1 %", Rows(rows), 1.0f, {0, 0, 100, 306}, "b", true,
         {0, -40, 100, 6}, EVERYTHING_IS_OK, {"1%", "6p", "99%"}},
        {"an upper * keeps at least one percent of the lower row", Rows({"height=*", "height=6p", "height=70"}),
         1.0f, {0, 0, 100, 306}, "b", true, {0, -50, 100, 6}, EVERYTHING_IS_OK, {"*", "6p", "99%"}},
        {"a lower * keeps its rest", Rows({"height=30", "height=6p", "height=*"}), 1.0f, {0, 0, 100, 306}, "b",
         true, {0, 120, 100, 6}, EVERYTHING_IS_OK, {"40%", "6p", "*"}},
        {"fixed rows between count as fixed space",
         Rows({"height=30", "height=10p", "height=6p", "height=70"}), 1.0f, {0, 0, 100, 316}, "c", true,
         {0, 130, 100, 6}, EVERYTHING_IS_OK, {"40%", "10p", "6p", "60%"}},
        // Nothing changes in these.
        {"a neighbour at 0 %", Rows({"height=0", "height=6p", "height=100"}), 1.0f, {0, 0, 100, 306}, "b", true,
         {0, 120, 100, 6}, FUNCTION_ERROR, {"0%", "6p", "100%"}},
        {"a * with no rest left", Rows({"height=*", "height=6p", "height=100"}), 1.0f, {0, 0, 100, 306}, "b",
         true, {0, 120, 100, 6}, FUNCTION_ERROR, {"*", "6p", "100%"}},
        {"a table of no height", Rows(rows), 1.0f, {0, 0, 100, 6}, "b", true, {0, 3, 100, 6}, FUNCTION_ERROR,
         {"30%", "6p", "70%"}},
        {"no neighbour above", Rows({"height=6p", "height=30", "height=70"}), 1.0f, {0, 0, 100, 306}, "a", true,
         {0, 120, 100, 6}, FUNCTION_ERROR, {"6p", "30%", "70%"}},
    };
    for (const SplitterCase &c : cases)
    {
        Table t(c.text);
        t.Bind();
        t.table.Layout(c.space, c.scale);
        EXPECT_EQ(c.result, t.table.iResizeBySplitter(&t.dialog[c.splitter], c.horizontal, c.bar)) << c.what;
        EXPECT_EQ(c.sizes, WrittenSizes(t.Written(), c.horizontal ? "TABLE_ROW" : "TABLE_COLUMN")) << c.what;
    }
}

TEST(TableSplitter, AControlInNoColumnChangesNothing)
{
    Table t(Rows({"height=30", "height=6p", "height=70"}));
    t.Bind();
    t.table.Layout({0, 0, 100, 306}, 1.0f);
    EXPECT_EQ(FUNCTION_ERROR, t.table.iResizeBySplitter(&t.dialog["d"], true, {0, 120, 100, 6}));
    EXPECT_EQ(nullptr, t.table.FindColumn(&t.dialog["d"]));
    EXPECT_NE(nullptr, t.table.FindColumn(&t.dialog["b"]));
}

TEST(TableWriting, WritesTheTableIndentedWithSizesAsRead)
{
    Table t("TABLE_START\n{\nTABLE_ROW (height=50)\n{\nTABLE_COLUMN (width=100p)\n{\nBUTTON 'a'\n}\n"
            "TABLE_COLUMN (width=* hide=1)\n{\nTABLE_ROW (height=20p)\n{\nTABLE_COLUMN (width=*)\n{\n"
            "BUTTON 'b'\nBUTTON 'c'\n}\n}\n}\n}\n}\n");
    t.Bind();
    // Laid out at 120 dpi, the pixel sizes are still written as read.
    t.table.Layout({0, 0, 400, 300}, 1.25f);
    const std::string expected = "TABLE_START\n{\n"
                                 "\tTABLE_ROW (height=50%)\n\t{\n"
                                 "\t\tTABLE_COLUMN (width=100p)\n\t\t{\n\t\t\tBUTTON 'a'\n\t\t}\n"
                                 "\t\tTABLE_COLUMN (width=* hide=1)\n\t\t{\n"
                                 "\t\t\tTABLE_ROW (height=20p)\n\t\t\t{\n"
                                 "\t\t\t\tTABLE_COLUMN (width=*)\n\t\t\t\t{\n"
                                 "\t\t\t\t\tBUTTON 'b'\n\t\t\t\t\tBUTTON 'c'\n\t\t\t\t}\n"
                                 "\t\t\t}\n\t\t}\n\t}\n}\n";
    EXPECT_EQ(expected, t.Written());
    // Read back, it is the same table.
    Table again(expected);
    again.Bind();
    EXPECT_EQ(expected, again.Written());
}
}
