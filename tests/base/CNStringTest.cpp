/*
 * Drives a counted string class through its public calls and compares text, length, terminators
 * and the error lines that refused calls leave in the execution log. The fixture sets up an empty
 * log before the test body, and Logged reads the messages back for comparison as a complete,
 * ordered list. ExpectText suits texts that were changed in place, while ExpectFreshText also
 * checks the second zero byte of a newly allocated buffer. The table tests build a new string for
 * each row, so one row cannot influence the next.
 */
#include "base/CNString.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs each test in a fresh folder with an execution log, so that the lines a
// failure writes can be read back.
class CNStringTest : public testing::Test
{
protected:
    CNStringTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    static std::vector<std::string> Logged() { return LoggedMessages(); }

    TempDir m_dir;
};

// Text and length agree and the text is terminated.
void ExpectText(const CNString &cs, const std::string &text)
{
    // Stops the helper here, before the reads below would go through a null pointer.
    ASSERT_NE(nullptr, cs.Ptr());
    // Built from pointer and length, so that zero bytes inside the text are compared too instead
    // of ending it.
    EXPECT_EQ(text, std::string(cs.Ptr(), cs.Length()));
    EXPECT_EQ(0, cs.Ptr()[cs.Length()]);
}

// A buffer allocated for a text ends in two zero bytes.
void ExpectFreshText(const CNString &cs, const std::string &text)
{
    ExpectText(cs, text);
    // Does not hold after a cut in place: when "abcdef" is shortened to 3, index 4 may still hold
    // the old 'e'. Such texts are checked with ExpectText.
    EXPECT_EQ(0, cs.Ptr()[cs.Length() + 1]);
}

TEST_F(CNStringTest, NullStringIsRefusedWhereTextIsNeeded)
{
    CNString cs;
    EXPECT_EQ(nullptr, cs.Ptr());
    EXPECT_EQ(0, cs.Length());
    EXPECT_FALSE(cs.Has("a"));
    EXPECT_FALSE(cs.Has('a'));
    EXPECT_EQ(-1, cs.Find("a"));
    // A null string has length 0 but is still not equal to an empty text.
    EXPECT_FALSE(cs == "");
    EXPECT_EQ(nullptr, cs.Trim('\\'));
    EXPECT_EQ(nullptr, cs.TrimRight());
    EXPECT_EQ(nullptr, cs.AddSlash());
    EXPECT_FALSE(cs.EndsWith(""));
    EXPECT_EQ(nullptr, cs.IHas("a"));
    EXPECT_EQ(nullptr, cs.SubstituteAll("Caller", "csVar", "a", "b"));
    EXPECT_EQ(nullptr, cs.Ptr());
    // Has, Find and the comparison refuse a null string silently; the other six calls each leave
    // one line, in the order they were made.
    EXPECT_EQ(std::vector<std::string>({
                  "ERROR: CNString::Trim -> !m_szString -> return NULL",
                  "ERROR: CNString::TrimRight -> !m_szString -> return NULL",
                  "ERROR: CNString::AddSlash -> !m_szString -> return NULL",
                  "ERROR: CNString::EndsWith -> !m_szString || !str -> return 0",
                  "ERROR: CNString::IHas -> !m_szString || !szSubStr-> return 0",
                  "ERROR: CNString::SubstituteAll -> !m_szString -> szFunction=Caller, szVariable=csVar -> return NULL",
              }),
              Logged());
}

TEST_F(CNStringTest, ConcatAndInsertGiveANullStringABuffer)
{
    CNString a;
    EXPECT_NE(nullptr, a.Concat("ab"));
    ExpectFreshText(a, "ab");
    CNString b;
    // Position 0 equals the length of a null string, so it is within the accepted range.
    EXPECT_EQ(1, b.iInsert("xy", 0));
    ExpectFreshText(b, "xy");
    CNString c;
    // Even zero bytes give a null string a buffer, which turns it into an empty one.
    ASSERT_NE(nullptr, c.Concat("", 0));
    ExpectFreshText(c, "");
    EXPECT_TRUE(Logged().empty());
}

TEST_F(CNStringTest, NullAndEmptyAreDifferent)
{
    // The cast gives NULL a pointer type, so the constructor taking a text is chosen among the
    // overloads.
    CNString csNull(static_cast<const char *>(NULL));
    EXPECT_EQ(nullptr, csNull.Ptr());
    CNString csEmpty("");
    ExpectFreshText(csEmpty, "");
    EXPECT_TRUE(csEmpty == "");

    CNString cs("text");
    cs = "";
    ExpectFreshText(cs, "");
    cs = static_cast<const char *>(NULL);
    EXPECT_EQ(nullptr, cs.Ptr());
    EXPECT_EQ(0, cs.Length());
    // The null state travels through copy and assignment; csEmpty held a buffer before and must
    // end up without one.
    CNString csCopy(cs);
    EXPECT_EQ(nullptr, csCopy.Ptr());
    csEmpty = cs;
    EXPECT_EQ(nullptr, csEmpty.Ptr());
}

TEST_F(CNStringTest, CopiesDuplicateTextAndKind)
{
    CNString csWide("ab", CNString::KIND_WIDE);
    CNString csCopy(csWide);
    EXPECT_EQ(CNString::KIND_WIDE, csCopy.Kind());
    // Different pointers show that the copy has a buffer of its own rather than sharing the
    // source's.
    EXPECT_NE(csWide.Ptr(), csCopy.Ptr());
    ExpectFreshText(csCopy, "ab");

    CNString csAssigned;
    csAssigned = csWide;
    EXPECT_EQ(CNString::KIND_WIDE, csAssigned.Kind());
    // Assigning a plain text also resets the kind, so a string that was wide does not stay wide.
    csAssigned = "cd";
    EXPECT_EQ(CNString::KIND_TEXT, csAssigned.Kind());
    ExpectFreshText(csAssigned, "cd");

    // Assigning a string to itself, or a part of its own text, keeps the text.
    CNString &csSame = csAssigned;
    csAssigned = csSame;
    ExpectText(csAssigned, "cd");
    // The source lies inside the buffer being replaced, so it has to be read before that buffer is
    // released. Offset 1 of "cd" leaves "d".
    csAssigned = csAssigned.Ptr() + 1;
    ExpectFreshText(csAssigned, "d");
}

TEST_F(CNStringTest, ConcatAppendsTextsAndCountedBytes)
{
    CNString cs("ab");
    char *szBefore = cs.Ptr();
    // Appending NULL changes nothing and returns the present buffer, not a null pointer.
    EXPECT_EQ(szBefore, cs.Concat(static_cast<const char *>(NULL)));
    EXPECT_EQ(cs.Ptr(), cs.Concat("cd"));
    ExpectFreshText(cs, "abcd");
    // The count limits what is taken: two bytes of "xyz" add "xy".
    cs.Concat("xyz", 2);
    ExpectFreshText(cs, "abcdxy");
    // An octal escape takes at most three digits, so the literal is '1', a zero byte and '2'. With
    // a count the zero byte is appended like any other, and the length goes from 6 to 9.
    cs.Concat(std::string("1\0002", 3).data(), 3);
    ExpectFreshText(cs, std::string("abcdxy1\0002", 9));
    // Appending the string to itself reads the text before it is replaced.
    CNString csTwice("ha");
    csTwice.Concat(csTwice.Ptr());
    ExpectFreshText(csTwice, "haha");
}

TEST_F(CNStringTest, CopyTakesExactlyTheCount)
{
    CNString cs("previous");
    ASSERT_EQ(cs.Ptr(), cs.Copy("abcdef", 3));
    ExpectFreshText(cs, "abc");
    cs.Copy("", 0);
    ExpectFreshText(cs, "");
    cs = "kept";
    // A refused copy leaves the old text in place, so the result has to be checked to notice the
    // failure.
    EXPECT_EQ(nullptr, cs.Copy(NULL, 3));
    ExpectText(cs, "kept");
    EXPECT_EQ(std::vector<std::string>({"ERROR: CNString::Copy -> !mem -> return NULL"}), Logged());
}

// Positions 0 to the length are valid, the length itself meaning an append: for "abc", 3 gives
// "abcXY", while 4 and -1 are refused and leave the text alone.
TEST_F(CNStringTest, InsertAcceptsPositionsUpToTheLength)
{
    struct Case
    {
        long iAt;
        int iResult;
        const char *szResult;
    } cases[] = {
        {0, 1, "XYabc"}, {1, 1, "aXYbc"}, {3, 1, "abcXY"}, {4, 0, "abc"}, {-1, 0, "abc"},
    };
    for (const Case &c : cases)
    {
        CNString cs("abc");
        EXPECT_EQ(c.iResult, cs.iInsert("XY", c.iAt)) << c.iAt;
        ExpectFreshText(cs, c.szResult);
    }
    CNString cs("abc");
    // An empty text is a successful insert that changes nothing; NULL is a failure.
    EXPECT_EQ(1, cs.iInsert("", 1));
    EXPECT_EQ(0, cs.iInsert(NULL, 1));
    ExpectText(cs, "abc");
    // Positions 4 and -1 share one message, so it appears twice ahead of the line for the NULL
    // text.
    EXPECT_EQ(std::vector<std::string>({
                  "ERROR: CNString::iInsert -> iAt>m_lLength -> return NULL",
                  "ERROR: CNString::iInsert -> iAt>m_lLength -> return NULL",
                  "ERROR: CNString::iInsert -> !string -> return NULL",
              }),
              Logged());
}

TEST_F(CNStringTest, SetLengthGrowsWithZerosAndCuts)
{
    CNString cs("abcdef");
    cs.SetLength(3);
    ExpectText(cs, "abc");
    char *szSame = cs.Ptr();
    // Asking for the present length keeps the buffer, so pointers into it stay valid.
    EXPECT_EQ(szSame, cs.SetLength(3));
    cs.SetLength(6);
    // The three added bytes must be zeros and not the "def" that was cut off before. The count 6
    // is needed because the std::string would otherwise end at the first zero.
    ExpectFreshText(cs, std::string("abc\0\0\0", 6));
    CNString csNull;
    ASSERT_NE(nullptr, csNull.SetLength(4));
    ExpectFreshText(csNull, std::string(4, '\0'));
}

TEST_F(CNStringTest, HasAndFind)
{
    CNString cs("Hello World");
    EXPECT_TRUE(cs.Has("World"));
    EXPECT_FALSE(cs.Has("world"));
    EXPECT_FALSE(cs.Has(static_cast<const char *>(NULL)));
    EXPECT_TRUE(cs.Has('W'));
    EXPECT_FALSE(cs.Has('w'));
    // The terminator does not count as part of the text.
    EXPECT_FALSE(cs.Has('\0'));
    EXPECT_EQ(6, cs.Find("World"));
    // The first of several hits is returned: 'l' stands at 2, 3 and 9.
    EXPECT_EQ(2, cs.Find("l"));
    EXPECT_EQ(-1, cs.Find("world"));
    // An empty search text counts as not found, the same as NULL, instead of matching at 0.
    EXPECT_EQ(-1, cs.Find(""));
    EXPECT_EQ(-1, cs.Find(NULL));
}

TEST_F(CNStringTest, WideTextIsSearchedByUnits)
{
    // "ab" in 16-bit units; byte-wise the text ends after "a".
    const char wide[] = {'a', 0, 'b', 0};
    // A wide search text ends in a zero unit, that is two zero bytes.
    const char unitB[] = {'b', 0, 0, 0};
    CNString cs(CNString::KIND_WIDE);
    cs.Copy(wide, 4);
    EXPECT_TRUE(cs.Has(unitB));
    CNString csBytes;
    csBytes.Copy(wide, 4);
    EXPECT_FALSE(csBytes.Has(unitB));

    // The bytes "AA" straddle two units and are no unit of the text.
    const char straddle[] = {0, 'A', 'A', 0};
    const char unitAA[] = {'A', 'A', 0, 0};
    CNString csStraddle(CNString::KIND_WIDE);
    csStraddle.Copy(straddle, 4);
    // The pair of 'A' bytes sits at offsets 1 and 2, while units start at 0 and 2, so a byte-wise
    // search would report a false match.
    EXPECT_FALSE(csStraddle.Has(unitAA));
    const char unitA0[] = {0, 'A', 0, 0};
    // This unit begins with a zero byte, so measuring the search text by bytes would take it for
    // empty.
    EXPECT_TRUE(csStraddle.Has(unitA0));
}

TEST_F(CNStringTest, IHasIgnoresAsciiCaseOnly)
{
    CNString cs("Hello World");
    // The result points into the string's own buffer, here at offset 6, and is no separate copy.
    EXPECT_EQ(cs.Ptr() + 6, cs.IHas("WORLD"));
    EXPECT_EQ(cs.Ptr(), cs.IHas("hello"));
    EXPECT_EQ(nullptr, cs.IHas("worlds"));
    EXPECT_EQ(nullptr, cs.IHas(""));
    // In code page 1250 these bytes are the capital and small form of one accented letter, and
    // they still do not match. The literals are split because 'b' would otherwise be read as
    // another hex digit.
    CNString csAccent("\xC1" "b");
    EXPECT_EQ(nullptr, csAccent.IHas("\xE1" "b"));
    EXPECT_EQ(nullptr, cs.IHas(NULL));
    // The empty search text above returned nullptr without a line; NULL alone is logged.
    EXPECT_EQ(std::vector<std::string>({"ERROR: CNString::IHas -> !m_szString || !szSubStr-> return 0"}),
              Logged());
}

TEST_F(CNStringTest, IHasWholeWordNeedsNonLettersAround)
{
    // A match counts when neither neighbour is a letter; digits, underscores and the ends of the
    // text are accepted. In "Worlds World" the hit at 0 is rejected because of the 's' behind it,
    // and the search must go on to find the one at 7.
    struct Case
    {
        const char *szText;
        const char *szWord;
        long lOffset;  // -1: no match
    } cases[] = {
        {"Worlds", "World", -1},
        {"World!", "world", 0},
        {"World", "WORLD", 0},
        {"a world", "World", 2},
        {"aworld", "World", -1},
        {"Worlds World", "world", 7},
        {"1World2", "World", 1},
        {"\x8AWorld", "World", -1},   // a capital of code page 1250 in front
        {"World\xFE", "World", -1},   // a small letter behind
        {"\xD7World\xF7", "World", 1},  // multiplication and division signs
        {"a_World", "World", 2},
    };
    for (const Case &c : cases)
    {
        CNString cs(c.szText);
        char *p = cs.IHas(c.szWord, true);
        EXPECT_EQ(c.lOffset, p ? p - cs.Ptr() : -1) << c.szText;
    }
    CNString cs("Worlds");
    EXPECT_EQ(cs.Ptr(), cs.IHas("World", false));
}

TEST_F(CNStringTest, IsLetterKnowsCodePage1250)
{
    const unsigned char extra[] = {
        0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0xA3, 0xA5, 0xAA, 0xAF, 0xBC,
        0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xB3, 0xB9, 0xBA, 0xBF, 0xBE,
    };
    std::vector<bool> expected(256, false);
    for (int b = 'A'; b <= 'Z'; ++b)
        expected[b] = expected[b + 32] = true;
    // Gives 63 values less the three exceptions, so 60 letters.
    for (int b = 0xC0; b <= 0xFE; ++b)
        expected[b] = b != 0xD7 && b != 0xDF && b != 0xF7;
    for (unsigned char b : extra)
        expected[b] = true;
    int iCount = 0;
    for (int b = 0; b < 256; ++b)
    {
        // Where char is signed, values from 0x80 up arrive negative, and IsLetter has to classify
        // those correctly as well.
        EXPECT_EQ(expected[b], CNString::IsLetter(static_cast<char>(b))) << b;
        iCount += expected[b];
    }
    // 52 ASCII letters, 60 from the upper range and 20 extra ones. A value listed twice in the
    // table above would make this sum fail.
    EXPECT_EQ(52 + 80, iCount);
}

TEST_F(CNStringTest, EndsWithAndEquality)
{
    CNString cs("setup.EXE");
    EXPECT_TRUE(cs.EndsWith(".EXE"));
    EXPECT_FALSE(cs.EndsWith(".exe"));
    EXPECT_TRUE(cs.EndsWith(""));
    EXPECT_TRUE(cs.EndsWith("setup.EXE"));
    // One character longer than the text, so the lengths must be compared first or the comparison
    // would start in front of the buffer.
    EXPECT_FALSE(cs.EndsWith("Xsetup.EXE"));
    EXPECT_FALSE(cs.EndsWith(NULL));

    EXPECT_TRUE(cs == "setup.EXE");
    EXPECT_FALSE(cs == "setup.exe");
    EXPECT_FALSE(cs == NULL);
    EXPECT_TRUE(cs != "setup");
    // The single line comes from EndsWith(NULL); comparing with NULL logs nothing.
    EXPECT_EQ(std::vector<std::string>({"ERROR: CNString::EndsWith -> !m_szString || !str -> return 0"}),
              Logged());
}

TEST_F(CNStringTest, ToLowerChangesAsciiCapitalsOnly)
{
    CNString cs("AbZ-09\xC1");
    EXPECT_EQ(cs.Ptr(), cs.ToLower());
    ExpectText(cs, "abz-09\xC1");
}

// Trim looks for the last occurrence and drops it with everything behind it. Without an occurrence
// the whole text goes, so "file.txt" becomes empty, whereas a zero character leaves the text as it
// is.
TEST_F(CNStringTest, TrimCutsInFrontOfTheLastCharacter)
{
    struct Case
    {
        const char *szText;
        char c;
        const char *szResult;
    } cases[] = {
        {"C:\\dir\\file.txt", '\\', "C:\\dir"},
        {"file.txt", '\\', ""},
        {"\\file", '\\', ""},
        {"a\\b\\", '\\', "a\\b"},
        {"", '\\', ""},
        {"dir/*", '/', "dir"},
        {"abc", '\0', "abc"},
    };
    for (const Case &c : cases)
    {
        CNString cs(c.szText);
        EXPECT_EQ(cs.Ptr(), cs.Trim(c.c));
        ExpectText(cs, c.szResult);
    }
}

// A run of line ends is removed in whatever order they come, and the first other character stops
// it: "line \n" keeps its blank and "a\r\nb" is unchanged.
TEST_F(CNStringTest, TrimRightRemovesLineEnds)
{
    struct Case
    {
        const char *szText;
        const char *szResult;
    } cases[] = {
        {"line\r\n\r\n", "line"}, {"\r\n\n\r", ""}, {"a\r\nb", "a\r\nb"}, {"line \n", "line "}, {"", ""},
    };
    for (const Case &c : cases)
    {
        CNString cs(c.szText);
        EXPECT_EQ(cs.Ptr(), cs.TrimRight());
        ExpectText(cs, c.szResult);
    }
}

// A slash at the end is replaced, not followed, by the backslash, so "C:\\dir/" keeps its length
// of 7. An empty text becomes a lone backslash.
TEST_F(CNStringTest, AddSlashEndsThePathInABackslash)
{
    struct Case
    {
        const char *szText;
        const char *szResult;
    } cases[] = {
        {"C:\\dir", "C:\\dir\\"}, {"C:\\dir/", "C:\\dir\\"}, {"C:\\dir\\", "C:\\dir\\"}, {"", "\\"}, {"/", "\\"},
    };
    for (const Case &c : cases)
    {
        CNString cs(c.szText);
        EXPECT_EQ(cs.Ptr(), cs.AddSlash());
        ExpectFreshText(cs, c.szResult);
    }
}

// The search continues behind each replacement. In "aaa" the first "aa" is used up and one 'a'
// remains, giving "ba"; in "XaX" the inserted "XX" is not searched again, which would never end.
TEST_F(CNStringTest, SubstituteAllReplacesLeftToRight)
{
    struct Case
    {
        const char *szText;
        const char *szSearch;
        const char *szReplace;
        const char *szResult;
    } cases[] = {
        {"aXbXc", "X", "YY", "aYYbYYc"},
        {"aXbXc", "X", "", "abc"},
        {"XX", "X", "", ""},
        {"aaa", "aa", "b", "ba"},
        {"abc", "X", "Y", "abc"},
        {"XaX", "X", "XX", "XXaXX"},
        {"", "X", "Y", ""},
        {"%path%\\bin", "%path%", "C:\\Program Files", "C:\\Program Files\\bin"},
    };
    for (const Case &c : cases)
    {
        CNString cs(c.szText);
        EXPECT_EQ(cs.Ptr(), cs.SubstituteAll("Caller", "cs", c.szSearch, c.szReplace)) << c.szText;
        ExpectText(cs, c.szResult);
    }
    EXPECT_TRUE(Logged().empty());
}

TEST_F(CNStringTest, SubstituteAllRefusesMissingArgumentsAndEmptySearch)
{
    CNString cs("abc");
    EXPECT_EQ(nullptr, cs.SubstituteAll("F", "V", NULL, "x"));
    EXPECT_EQ(nullptr, cs.SubstituteAll("F", "V", "b", NULL));
    // An empty search text would match everywhere: the text stays as it is.
    EXPECT_EQ(cs.Ptr(), cs.SubstituteAll("F", "V", "", "x"));
    ExpectText(cs, "abc");
    EXPECT_EQ(std::vector<std::string>({
                  "ERROR: CNString::SubstituteAll -> !str -> szFunction=F, szVariable=V -> return NULL",
                  "ERROR: CNString::SubstituteAll -> !newstr -> szFunction=F, szVariable=V -> return NULL",
              }),
              Logged());
}

TEST_F(CNStringTest, SubstituteAllMayUseTheOwnTextAsSearch)
{
    CNString cs("abab");
    // The search text "ab" is part of the buffer being rewritten, so it must stay readable until
    // the last replacement is done.
    cs.SubstituteAll("F", "V", cs.Ptr() + 2, "c");
    ExpectText(cs, "cc");
}

TEST_F(CNStringTest, PrintfFormatsIntoTheString)
{
    CNString cs("old");
    EXPECT_EQ(cs.Ptr(), cs.Printf("F", "V", "%s=%d", "x", 42));
    ExpectFreshText(cs, "x=42");

    const char *szEmpty = "";
    // An empty or NULL format returns nullptr and keeps the text without logging, while vPrintf
    // logs a NULL format.
    EXPECT_EQ(nullptr, cs.Printf("F", "V", szEmpty));
    EXPECT_EQ(nullptr, cs.Printf("F", "V", NULL));
    ExpectText(cs, "x=42");
    EXPECT_TRUE(Logged().empty());
}

// Turns variable arguments into the va_list that vPrintf expects. The result is stored first
// because va_end has to run before the return.
char *CallVPrintf(CNString &cs, const char *szFormat, ...)
{
    va_list args;
    va_start(args, szFormat);
    char *szResult = cs.vPrintf("Caller", "csText", szFormat, args);
    va_end(args);
    return szResult;
}

TEST_F(CNStringTest, VPrintfRefusesANullFormat)
{
    CNString cs("kept");
    EXPECT_EQ(nullptr, CallVPrintf(cs, NULL));
    ExpectText(cs, "kept");
    EXPECT_EQ(std::vector<std::string>({
                  "ERROR: CNString::vPrintf(char *str, va_list args) -> !str -> return NULL -> szFunction=Caller, szVariable=csText",
              }),
              Logged());
}

TEST_F(CNStringTest, VPrintfGrowsItsBufferForLongTexts)
{
    // Around the limits of the first and second buffer (8,095 and 16,191
    // characters) and a text that needs a third.
    for (long lLength : {1L, 8094L, 8095L, 8096L, 16191L, 16192L, 20000L})
    {
        // The last character comes from a separate argument, so a text cut one short would lose
        // its 'y' and be noticed. For length 1 the first argument is empty.
        std::string text(static_cast<size_t>(lLength - 1), 'x');
        CNString cs;
        ASSERT_NE(nullptr, CallVPrintf(cs, "%s%c", text.c_str(), 'y')) << lLength;
        EXPECT_EQ(lLength, cs.Length());
        ExpectFreshText(cs, text + "y");
    }
}
}
