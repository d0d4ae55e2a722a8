/*
 * Exercises the execution log through iLogMessage and LogReturn, each test in its own TempDir. An
 * existing execution.log is what turns logging on, so the tests that expect output create it empty
 * first and then read it back with ReadExecutionLog. Entries are checked for their header, their
 * length limit and their integrity when two threads write at once.
 */
#include "base/Log.h"
#include "base/ResultCodes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>

namespace
{
// "\n[thread, Www Mmm dd hh:mm:ss yyyy] message" with the platform's line end.
const char *const kEntry = R"((\r?\n)\[(\d+), \w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4}\] )";

TEST(LogTest, WithoutLogFileNothingIsWritten)
{
    TempDir dir(true);
    EXPECT_EQ(0, iLogMessage("ERROR: X::Y -> return %s", "FUNCTION_ERROR"));
    EXPECT_FALSE(dir.Exists("execution.log"));
}

TEST(LogTest, EntryHasHeaderAndNoTrailingNewline)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    iLogMessage("ERROR: %s -> return %d", "CQuelmWizard::iLoadMainList", 9);
    std::string log = ReadExecutionLog();
    std::smatch m;
    // regex_match must cover the whole log, so a newline after the message or a second entry would
    // fail here.
    ASSERT_TRUE(std::regex_match(log, m, std::regex(std::string(kEntry) +
        "ERROR: CQuelmWizard::iLoadMainList -> return 9"))) << log;
    EXPECT_EQ(log.back(), '9');
}

TEST(LogTest, LogReturnWritesTheLineAndReturnsTheCode)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    EXPECT_EQ(PRECONDITIONS_NOT_VALID,
              LogReturn(PRECONDITIONS_NOT_VALID, "EXIT: A::b-> (!p) -> return PRECONDITIONS_NOT_VALID"));
    // The template argument is spelled out because a bare nullptr would deduce std::nullptr_t as
    // the return type.
    EXPECT_EQ(nullptr, LogReturn<const char *>(nullptr, "ERROR: A::c -> !s -> return NULL -> v=%s", "x"));
    std::string log = ReadExecutionLog();
    EXPECT_NE(std::string::npos, log.find("] EXIT: A::b-> (!p) -> return PRECONDITIONS_NOT_VALID"));
    EXPECT_NE(std::string::npos, log.find("] ERROR: A::c -> !s -> return NULL -> v=x"));
}

TEST(LogTest, OverlongMessageIsCutToTheBuffer)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    std::string big(LOG_MESSAGE_BUFFER_SIZE + 1000, 'x');
    iLogMessage("%s", big.c_str());
    std::string log = ReadExecutionLog();
    // The message holds only 'x', so the first "] " is the end of the header and the limit is
    // measured on the message alone.
    size_t body = log.find("] ") + 2;
    EXPECT_EQ(static_cast<size_t>(LOG_MESSAGE_BUFFER_SIZE - 1), log.size() - body);
}

TEST(LogTest, TwoThreadsWriteWholeEntries)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    const int kEntries = 200;
    auto writer = [](char c) {
        std::string text(300, c);
        for (int i = 0; i < kEntries; ++i)
            iLogMessage("%s", text.c_str());
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    std::string log = ReadExecutionLog();
    // kEntry already holds groups 1 and 2, so the letter is group 3; one letter plus 299 repeats
    // makes the 300 written.
    std::regex entry(std::string(kEntry) + "([ab])\\3{299}");
    int count = 0;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), entry); it != std::sregex_iterator(); ++it)
        ++count;
    EXPECT_EQ(2 * kEntries, count);
    // The count alone would miss stray bytes between entries; the match lengths add up to the file
    // size only if entries cover it completely.
    size_t total = 0;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), entry); it != std::sregex_iterator(); ++it)
        total += it->length();
    EXPECT_EQ(log.size(), total) << "entries interleaved or extra bytes";
}
}
