/*
 * Runs GetContainerArgument over a table of command lines and compares the text and length it
 * returns. The cases expect a quoted program token to end at its closing quote, even with no space
 * after it, and an unquoted one at the first space.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace
{
struct Case
{
    const char *szCommandLine;
    const char *szArgument;
};

TEST(CommandLineTest, TakesTheArgumentBehindTheProgramToken)
{
    const Case cases[] = {
        {"\"C:\\Program Files\\My Setup\\setup.exe\" \"C:\\My Files\\Product Setup.exe\"",
         "C:\\My Files\\Product Setup.exe"},
        {"setup.exe C:\\x.bin", "C:\\x.bin"},
        {"setup.exe    C:\\a b\\c.bin", "C:\\a b\\c.bin"},
        {"\"setup.exe\"C:\\x.bin", "C:\\x.bin"},
        {"setup.exe \"C:\\x.bin\"", "C:\\x.bin"},
        {"setup.exe \"\"C:\\x.bin\"\"", "\"C:\\x.bin\""},  // only one pair is removed
        {"setup.exe \"C:\\x.bin", "\"C:\\x.bin"},          // unbalanced quote stays
        {"setup.exe", ""},
        {"\"C:\\Program Files\\setup.exe\"", ""},
        {"\"C:\\Program Files\\setup.exe", ""},            // the token never ends
        {"setup.exe   ", ""},
        {"", ""},
    };
    for (const Case &c : cases)
    {
        CNString csArgument = GetContainerArgument(c.szCommandLine);
        // Even an empty argument must give a non-null pointer; a null ends the test here, whereas
        // a mismatch below lets the remaining cases run.
        ASSERT_NE(nullptr, csArgument.Ptr()) << c.szCommandLine;
        EXPECT_STREQ(c.szArgument, csArgument.Ptr()) << c.szCommandLine;
        EXPECT_EQ(static_cast<long>(strlen(c.szArgument)), csArgument.Length()) << c.szCommandLine;
    }
}
}
