// The code pages that archive names are written in: UTF-8 names converted,
// refused when a code page cannot hold them, and folded to upper case.
#include "install/ArchiveCodePage.h"

#include <gtest/gtest.h>

namespace
{
TEST(ArchiveCodePageTest, ConvertsUtf8NamesOrRefusesThem)
{
    struct Case
    {
        unsigned uCodePage;
        const char *szUtf8;
        const char *szExpected;  // NULL: refused
    };
    const Case cases[] = {
        {1252, "readme.txt", "readme.txt"},
        {1252, "caf\xC3\xA9/\xC3\x89t\xC3\xA9.txt", "caf\xE9/\xC9t\xE9.txt"},
        {1252, "\xE2\x82\xAC \xC5\xB8 \xC2\xB9", "\x80 \x9F \xB9"},         // euro sign, Y diaeresis, superscript one
        {1252, "\xC5\x82\xC3\xB3" "d\xC5\xBA", NULL},                         // Polish: l stroke lacks in 1252
        {1250, "\xC5\x82\xC3\xB3" "d\xC5\xBA", "\xB3\xF3" "d\x9F"},
        {1250, "\xE2\x82\xAC \xC5\xA0", "\x80 \x8A"},
        {1250, "\xC2\xB9", NULL},                                          // superscript one lacks in 1250
        {1252, "\xE6\x97\xA5\xE6\x9C\xAC", NULL},                          // Japanese
        {1252, "\xC2\x81", NULL},                                          // a byte 1252 leaves undefined
        {1252, "\xFF.txt", NULL},                                          // not UTF-8
        {1252, "caf\xC3", NULL},                                           // cut short
        {1252, "\xC0\xAF", NULL},                                          // overlong "/"
        {1252, "\xED\xA0\x80", NULL},                                      // surrogate
        {1252, "\xF4\x90\x80\x80", NULL},                                  // past U+10FFFF
        {1252, "\xC3\xA9\x80", NULL},                                      // stray continuation byte
    };
    for (const Case &c : cases)
    {
        const ArchiveCodePage *pCodePage = ArchiveCodePage::Find(c.uCodePage);
        ASSERT_TRUE(pCodePage);
        std::string text;
        EXPECT_EQ(c.szExpected != NULL, pCodePage->bFromUtf8(c.szUtf8, &text)) << c.uCodePage << " " << c.szUtf8;
        if (c.szExpected)
        {
            EXPECT_EQ(c.szExpected, text) << c.uCodePage << " " << c.szUtf8;
            EXPECT_EQ(c.szUtf8, pCodePage->ToUtf8(text)) << c.uCodePage;
        }
    }
}

TEST(ArchiveCodePageTest, EveryCharacterComesBackToItsByte)
{
    for (unsigned uCodePage : {1250u, 1252u})
    {
        const ArchiveCodePage &codePage = *ArchiveCodePage::Find(uCodePage);
        int iCharacters = 0;
        for (int i = 0x80; i < 0x100; ++i)
        {
            const std::string byte(1, static_cast<char>(i));
            const std::string utf8 = codePage.ToUtf8(byte);
            std::string back;
            if (utf8 == "\xEF\xBF\xBD")
                continue;
            ++iCharacters;
            EXPECT_TRUE(codePage.bFromUtf8(utf8, &back)) << uCodePage << " byte " << i;
            EXPECT_EQ(byte, back) << uCodePage << " byte " << i;
        }
        EXPECT_EQ(123, iCharacters) << uCodePage;
    }
}

TEST(ArchiveCodePageTest, FoldsLettersAsTheTargetComparesNames)
{
    struct Case
    {
        unsigned uCodePage;
        const char *szText;
        const char *szUpper;
    };
    const Case cases[] = {
        {1252, "readme.txt", "README.TXT"},
        {1252, "\xE9t\xE9", "\xC9T\xC9"},          // e acute
        {1252, "\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},  // s caron, oe, z caron, y diaeresis
        {1252, "\xDF\xB5\xF7", "\xDF\xB5\xF7"},    // sharp s, micro sign and division sign stay
        {1250, "\xB3\xB9\x9F\xF8", "\xA3\xA5\x8F\xD8"},  // l stroke, a ogonek, z acute, r caron
        {1250, "\xFF", "\xFF"},                    // dot above stays
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.szUpper, ArchiveCodePage::Find(c.uCodePage)->Upper(c.szText)) << c.uCodePage << " " << c.szText;
}

TEST(ArchiveCodePageTest, UnknownCodePages)
{
    for (unsigned uCodePage : {0u, 437u, 1251u, 65001u})
        EXPECT_EQ(nullptr, ArchiveCodePage::Find(uCodePage)) << uCodePage;
    EXPECT_EQ("1250, 1252", ArchiveCodePage::Supported());
    EXPECT_EQ(1252u, ArchiveCodePage::Default().Number());
}
}
