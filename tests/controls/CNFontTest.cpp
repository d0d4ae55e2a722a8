/*
 * Checks that one font description yields five GDI fonts which differ in slant, underline, weight
 * or height, and that the object holding them copies and releases them properly. Each test first
 * calls iCreate and then reads the resulting handles back through Describe, so the expectations
 * are compared with what GDI made and not with what was asked for. Refused names, self-assignment,
 * copies that outlive their source and repeated re-creation follow the plain case.
 */
#include "controls/CNFont.h"

#include "base/ResultCodes.h"
#include "tests/controls/GdiReserve.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// GetObjectA returns the number of bytes it stored, so a null or deleted handle fails the size
// check here. The check is an EXPECT because ASSERT cannot be used in a function that returns a
// value; after a failure the zeroed description goes back to the caller.
LOGFONTA Describe(HFONT hFont)
{
    LOGFONTA description = {};
    EXPECT_EQ(static_cast<int>(sizeof(description)), GetObjectA(hFont, sizeof(description), &description));
    return description;
}

TEST(CNFontTest, OneDescriptionGivesFiveFonts)
{
    CNFont font;
    ASSERT_EQ(EVERYTHING_IS_OK, font.iCreate("Arial", 15, 500, 0));
    struct Case
    {
        const char *szWhich;
        HFONT hFont;
        int iHeight;
        int iWeight;
        bool bItalic;
        bool bUnderline;
    } aCases[] = {
        {"normal", font.Normal(), 15, 500, false, false},
        {"italic", font.Italic(), 15, 500, true, false},
        {"underlined", font.Underlined(), 15, 500, false, true},
        {"bold", font.Bold(), 15, 600, false, false},
        {"big bold", font.BigBold(), 25, 600, false, false},
    };
    for (const Case &c : aCases)
    {
        ASSERT_TRUE(c.hFont) << c.szWhich;
        LOGFONTA d = Describe(c.hFont);
        // Character set 0 was passed to iCreate and 238 comes out, while the next test shows that
        // a given 186 is kept.
        EXPECT_EQ(238, d.lfCharSet) << c.szWhich;
        EXPECT_STREQ("Arial", d.lfFaceName) << c.szWhich;
        EXPECT_EQ(c.iHeight, d.lfHeight) << c.szWhich;
        EXPECT_EQ(c.iWeight, d.lfWeight) << c.szWhich;
        EXPECT_EQ(c.bItalic, d.lfItalic != 0) << c.szWhich;
        EXPECT_EQ(c.bUnderline, d.lfUnderline != 0) << c.szWhich;
    }
}

TEST(CNFontTest, GivenCharacterSetIsKeptAndBigBoldHeightIsFixed)
{
    CNFont font;
    ASSERT_EQ(EVERYTHING_IS_OK, font.iCreate("Tahoma", -40, 400, 186));
    EXPECT_EQ(186, Describe(font.Normal()).lfCharSet);
    EXPECT_EQ(-40, Describe(font.Bold()).lfHeight);
    // The big bold height is 25 for a description of 15 and for one of -40, so it does not depend
    // on the height passed in.
    EXPECT_EQ(25, Describe(font.BigBold()).lfHeight);
    EXPECT_EQ(186, Describe(font.BigBold()).lfCharSet);
}

TEST(CNFontTest, MissingNameIsRefusedAndKeepsTheFonts)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    CNFont font;
    ASSERT_EQ(EVERYTHING_IS_OK, font.iCreate("Arial", 15, 500, 0));
    HFONT hNormal = font.Normal();
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, font.iCreate(NULL, 15, 500, 0));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, font.iCreate("", 15, 500, 0));
    EXPECT_EQ(hNormal, font.Normal());
    EXPECT_STREQ("Arial", Describe(font.Normal()).lfFaceName);
    std::string log = ReadExecutionLog();
    const std::string line = "] ERROR: CNFont::iCreate -> !szFontName || !*szFontName -> return PRECONDITIONS_NOT_VALID";
    size_t first = log.find(line);
    ASSERT_NE(std::string::npos, first) << log;
    // Searching on from first + 1 finds a second copy of the line, which shows that the NULL name
    // and the empty name were both logged.
    EXPECT_NE(std::string::npos, log.find(line, first + 1)) << log;
}

TEST(CNFontTest, SelfAssignmentKeepsTheFonts)
{
    CNFont font;
    ASSERT_EQ(EVERYTHING_IS_OK, font.iCreate("Arial", 15, 500, 0));
    HFONT hBigBold = font.BigBold();
    CNFont &same = font;
    // An assignment that released the old fonts before copying would destroy its own source here,
    // so the handle has to stay the same.
    font = same;
    EXPECT_EQ(hBigBold, font.BigBold());
    EXPECT_EQ(25, Describe(font.BigBold()).lfHeight);
    EXPECT_STREQ("Arial", Describe(font.Normal()).lfFaceName);
}

TEST(CNFontTest, CopiesHaveFontsOfTheirOwn)
{
    CNFont assigned;
    ASSERT_EQ(EVERYTHING_IS_OK, assigned.iCreate("Courier New", 12, 400, 0));
    {
        CNFont source;
        ASSERT_EQ(EVERYTHING_IS_OK, source.iCreate("Arial", 15, 500, 0));
        assigned = source;
        CNFont constructed(source);
        EXPECT_NE(source.Italic(), assigned.Italic());
        EXPECT_NE(source.Italic(), constructed.Italic());
        EXPECT_TRUE(Describe(constructed.Italic()).lfItalic);
    }
    // source and constructed are destroyed by now. Had assigned shared their handles, GetObjectA
    // would fail on them.
    EXPECT_STREQ("Arial", Describe(assigned.Normal()).lfFaceName);
    EXPECT_TRUE(Describe(assigned.Underlined()).lfUnderline);
    EXPECT_EQ(25, Describe(assigned.BigBold()).lfHeight);

    CNFont empty;
    assigned = empty;
    EXPECT_EQ(NULL, assigned.Normal());
    EXPECT_EQ(NULL, assigned.BigBold());
}

TEST(CNFontTest, RecreatingAndCopyingReleaseTheOldFonts)
{
    CNFont font;
    CNFont copy;
    GdiReserve reserve(30);
    // Ten fonts are live after a round, five in each object, but 200 rounds create 2000, so fonts
    // left over from earlier rounds would pile up.
    for (int i = 0; i < 200; ++i)
    {
        ASSERT_EQ(EVERYTHING_IS_OK, font.iCreate("Arial", 10 + i % 7, 500, 0));
        copy = font;
        ASSERT_TRUE(font.BigBold() && copy.BigBold() && copy.Normal()) << i;
    }
    // The last round has i = 199, and 199 % 7 is 3, so the height is 13.
    EXPECT_EQ(10 + 199 % 7, Describe(copy.Normal()).lfHeight);
}
}
