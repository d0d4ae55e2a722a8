// The rules of the archive format that reader and writer share: plain
// relative names, file times and the byte sum.
#include "install/ArchiveFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Runs the name rule, the time conversion and the byte sum against tables or a plain reference
// loop, without building an archive. The tests share no state, so a case can be added to one table
// without touching the others.
TEST(ArchiveFormatTest, PlainRelativeNames)
{
    const char *const plain[] = {
        "a", "readme.txt", "bin/tool.exe", "bin\\tool.exe", "a/b/c/d.e", "conx", "COM0",
        "lpt", "nul_file", ".profile", "x..y", "\xE9t\xE9.txt", "space in name.txt",
        "CON_.txt", "CON x.txt", "CONIN", "CONIN$x", "COM\xB4", "COM\xB9" "1", "$CONOUT",
    };
    for (const char *szName : plain)
        EXPECT_TRUE(ArchiveNameIsPlainRelative(szName)) << szName;
    // Device names are refused in either case, in a folder, with an extension and with blanks
    // before the dot. The bytes B9, B2 and B3, superscript digits in Latin-1, count as digits
    // after COM or LPT.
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
    // The expected value is the upper half of the count of 100 ns units since 1601. 910692730085
    // gives 9223372036850000000, just below 2^63; INT64_MAX seconds stay at 0x7FFFFFFF instead of
    // overflowing.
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

TEST(ArchiveFormatTest, ByteSumOfEveryLengthAndAlignment)
{
    // Every length around the word and fold sizes at every alignment, and
    // runs of 0xFF long enough to fill the accumulators' lanes.
    std::string data(5000, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>((i * 2654435761u) >> 13);
    data.replace(1000, 4000, 4000, '\xFF');
    for (size_t nStart = 0; nStart < 8; ++nStart)
        for (size_t nSize = 0; nStart + nSize <= data.size(); nSize += nSize < 64 ? 1 : 61)
        {
            // The start value 7 shows that the sum continues from what it is given and not from 0.
            uint32_t dwExpected = 7;
            for (size_t i = nStart; i < nStart + nSize; ++i)
                dwExpected += static_cast<unsigned char>(data[i]);
            ASSERT_EQ(dwExpected, ArchiveByteSum(7, data.data() + nStart, nSize)) << nStart << " + " << nSize;
        }
    // 3145728 bytes of 255 sum to 802160640, which still fits 32 bits, so a lost carry shows.
    const std::string ones(3u << 20, '\xFF');
    EXPECT_EQ(static_cast<uint32_t>(255u * ones.size()), ArchiveByteSum(0, ones.data(), ones.size()));
}
}
