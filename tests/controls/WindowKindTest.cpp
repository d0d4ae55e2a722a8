#include "controls/WindowKind.h"

#include <gtest/gtest.h>

// Words are matched by prefix in table order, so a row placed after a row
// whose word begins its own could never be matched: FLAT before FLAT_BORDER
// would turn every FLAT_BORDER into a FLAT. Every row's word must therefore
// find that very row, and the default's word none.
TEST(WindowKindTest, EveryKindIsMatchedByItsOwnWord)
{
    const struct
    {
        const char *szTable;
        const WindowKindTable &table;
    } tables[] = {
        {"dialog header", g_DialogWindowKinds},
        {"FRAME line", g_FrameWindowKinds},
    };
    for (const auto &t : tables)
    {
        SCOPED_TRACE(t.szTable);
        for (size_t i = 0; i < t.table.nRows; ++i)
        {
            const WindowKind &row = t.table.pRows[i];
            EXPECT_EQ(&row, MatchWindowKind(t.table, row.szWord)) << row.szWord;
            EXPECT_EQ(&row, &FindWindowKind(t.table, CNString(row.szWord))) << row.szWord;
        }
        EXPECT_EQ(nullptr, MatchWindowKind(t.table, t.table.defaultKind.szWord));
        EXPECT_EQ(&t.table.defaultKind, &FindWindowKind(t.table, CNString(t.table.defaultKind.szWord)));
        EXPECT_EQ(&t.table.defaultKind, &FindWindowKind(t.table, CNString()));
    }
}
