#include "wizard/ScriptText.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace
{
TEST(ScriptTextTest, TabsOutsideQuotesBecomeBlanksAndCarriageReturnsGo)
{
    struct Case
    {
        const char *szText;
        const char *szExpected;
    };
    const Case cases[] = {
        {"a\tb\r\nc\r\n", "a b\nc\n"},
        {"\"in\tside\"\tout", "\"in\tside\" out"},
        // An escaped double quote neither opens nor closes a quoted text.
        {"x \\\"\ty", "x \\\" y"},
        {"\"a \\\" \tb\"\tc", "\"a \\\" \tb\" c"},
        // An unclosed quote keeps its tabs to the end of the text.
        {"\"open\t\r\nstill\t", "\"open\t\nstill\t"},
        {"\r\r\r", ""},
        {"", ""},
    };
    for (const Case &c : cases)
    {
        std::vector<char> text(c.szText, c.szText + strlen(c.szText) + 1);
        PrepareScriptText(text.data());
        EXPECT_EQ(c.szExpected, std::string(text.data())) << c.szText;
    }
}
}
