#include "app/SetupProgram.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
TEST(SetupMainTest, ExistingContainerPassesTheOpenCheck)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    dir.Write("Product Setup.exe", "container");
    std::string commandLine = "\"C:\\a b\\setup.exe\" \"" + (dir / "Product Setup.exe") + "\"";
    EXPECT_EQ(0, iSetupMain(GetModuleHandle(NULL), commandLine.c_str()));
    EXPECT_TRUE(boxanswers::Shown().empty());
    EXPECT_EQ("", ReadExecutionLog());
}

TEST(SetupMainTest, UnopenableContainerShowsTheBoxAndLogsOneLine)
{
    struct Case
    {
        std::string commandLine;
        std::string argument;
    };
    const Case cases[] = {
        {"\"C:\\a b\\setup.exe\" \"C:\\no such\\file.bin\"", "C:\\no such\\file.bin"},
        {"\"C:\\a b\\setup.exe\"", ""},
        {"setup.exe   ", ""},
    };
    for (const Case &c : cases)
    {
        TempDir dir(true);
        dir.Write("execution.log", "");
        boxanswers::Clear();
        EXPECT_EQ(-200, iSetupMain(GetModuleHandle(NULL), c.commandLine.c_str()));

        std::vector<boxanswers::Box> boxes = boxanswers::Shown();
        ASSERT_EQ(1u, boxes.size()) << c.commandLine;
        EXPECT_EQ("Failed to Open the SFX!?\n" + c.commandLine + "\n" + c.argument, boxes[0].text);
        EXPECT_EQ("(null)", boxes[0].caption);  // the system's default caption
        EXPECT_EQ(static_cast<unsigned>(MB_ICONERROR), boxes[0].uType);

        std::string log = ReadExecutionLog();
        std::string expected = "ERROR: Failed to Open the SFX!? -> " + c.commandLine + " -> " + c.argument;
        ASSERT_GE(log.size(), expected.size());
        EXPECT_EQ(expected, log.substr(log.size() - expected.size())) << log;
        EXPECT_EQ(1u, std::count(log.begin(), log.end(), '['));
    }
}
}
