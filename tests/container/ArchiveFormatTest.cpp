// The rules of the archive format that reader and writer share: plain
// relative names and file times.
#include "install/ArchiveFormat.h"

#include <gtest/gtest.h>

namespace
{
TEST(ArchiveFormatTest, PlainRelativeNames)
{
    const char *const plain[] = {
        "a", "readme.txt", "bin/tool.exe", "bin\\tool.exe", "a/b/c/d.e", "conx", "COM0",
        "lpt", "nul_file", ".profile", "x..y", "\xE9t\xE9.txt", "space in name.txt",
        "CON_.txt", "CON x.txt", "CONIN", "CONIN$x", "COM\xB4", "COM\xB9" "1", "$CONOUT",
    };
    for (const char *szName : plain)
        EXPECT_TRUE(ArchiveNameIsPlainRelative(szName)) << szName;
    const char *const refused[] = {
        "", "/etc/passwd", "\\windows\\x", "C:\\x", "c:x", "../x", "a/../../x", "a/..", "..", ".", "a/./b",
        "a//b", "a/", "a\\\\b", "file:stream", "a<b", "a>b", "a\"b", "a|b", "a?b", "a*b", "tab\there",
        "dot.", "blank ", "dir./x", "CON", "con.txt", "aux", "Nul.tar.gz", "prn", "COM1", "lpt9.log",
        "dir/com3", "con.d/x", "\\\\server\\share", "CON .txt", "AUX .x.y", "nul  .txt", "CONIN$",
        "conout$.log", "dir/CONIN$", "COM\xB9", "lpt\xB2.txt", "COM\xB3 .x",
    };
    for (const char *szName : refused)
        EXPECT_FALSE(ArchiveNameIsPlainRelative(szName)) << szName;
    EXPECT_FALSE(ArchiveNameIsPlainRelative(NULL));
}

TEST(ArchiveFormatTest, FileTimeHighParts)
{
    struct Case
    {
        int64_t i64Seconds;
        uint32_t dwNanoseconds;
        uint32_t dwHigh;
    };
    const Case cases[] = {
        {0, 0, 0x019DB1DE},                 // 1970-01-01: FILETIME 116444736000000000
        {1577880000, 0, 0x01D5C09A},        // 2020-01-01 12:00 UTC
        {-11644473600LL, 0, 0},             // 1601-01-01
        {-11644473601LL, 0, 0},             // before 1601
        {910692730085LL, 0, 0x7FFFFFFF},    // the year 30828
        {INT64_MAX, 999999999, 0x7FFFFFFF},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.dwHigh, ArchiveFileTimeHigh(c.i64Seconds, c.dwNanoseconds)) << c.i64Seconds;
}
}
