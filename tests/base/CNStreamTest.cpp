#include "base/CNBuffer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <limits.h>

#include <string>

namespace
{
// Runs each test in a fresh current folder with an execution log, so that the
// failure lines can be read back.
class StreamTest : public testing::Test
{
protected:
    StreamTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    static bool Logged(const std::string &line)
    {
        return ReadExecutionLog().find("] " + line) != std::string::npos;
    }

    TempDir m_dir;
};

std::string Data(const CNBuffer &buffer)
{
    return std::string(buffer.Ptr(), static_cast<size_t>(buffer.lGetSize()));
}

// A stream whose writes are recorded, or fail when asked to.
class RecordingStream : public CNStream
{
public:
    long Read(const char *, const char *, char *, long) override { return 0; }
    long Write(const char *, const char *, const char *szBuffer, long lLength) override
    {
        if (m_bFail)
            return -1;
        m_written.append(szBuffer, static_cast<size_t>(lLength));
        return lLength;
    }
    char *ReadLine(const char *, const char *, int) override { return NULL; }

    bool m_bFail = false;
    std::string m_written;
};

using CNBufferTest = StreamTest;

TEST_F(CNBufferTest, CapacityGrowsInBlocksAndKeepsTheData)
{
    CNBuffer buffer;
    EXPECT_EQ(nullptr, buffer.Ptr());
    EXPECT_EQ(1, buffer.Write("f", "v", "x", 1));
    EXPECT_EQ(4096, buffer.lGetBufferSize());
    std::string block(4096, 'y');
    EXPECT_EQ(4096, buffer.Write("f", "v", block.data(), 4096));
    EXPECT_EQ(8192, buffer.lGetBufferSize());
    EXPECT_EQ(4097, buffer.lGetSize());
    EXPECT_EQ("x" + block, Data(buffer));

    CNBuffer big;
    std::string text(9000, 'z');
    big.Write("f", "v", text.data(), 9000);
    EXPECT_EQ(12288, big.lGetBufferSize());
}

TEST_F(CNBufferTest, ResizeRoundsUpToWholeBlocks)
{
    const struct { long lSize; long lCapacity; } cases[] = {
        {0, 4096}, {1, 4096}, {4096, 4096}, {4097, 8192}, {8192, 8192}, {8193, 12288}};
    for (const auto &c : cases)
    {
        CNBuffer fresh;
        fresh.Resize(c.lSize);
        EXPECT_EQ(c.lCapacity, fresh.lGetBufferSize()) << c.lSize;
        ASSERT_NE(nullptr, fresh.Ptr());
        EXPECT_EQ(std::string(4096, '\0'), std::string(fresh.Ptr(), 4096)) << "first block is zeroed";

        CNBuffer used;
        used.Write("f", "v", "abc", 3);
        used.Resize(c.lSize);
        EXPECT_EQ(c.lCapacity, used.lGetBufferSize()) << c.lSize;
        EXPECT_EQ("abc", Data(used));
    }
}

TEST_F(CNBufferTest, ResizeRefusesNegativeAndUnallocatableSizes)
{
    CNBuffer buffer;
    buffer.Write("f", "v", "abc", 3);
    buffer.Resize(-1);
    EXPECT_TRUE(Logged("ERROR: CNBuffer::Resize(long size) -> size<0L -> return"));
    EXPECT_EQ(4096, buffer.lGetBufferSize());
    EXPECT_EQ("abc", Data(buffer));

    buffer.Resize(LONG_MAX);
    EXPECT_TRUE(Logged("ERROR: CNBuffer::Resize(long size) -> !m_szBuffer=(char *)realloc(m_szBuffer, m_lBufferSize) -> return"));
    EXPECT_EQ(nullptr, buffer.Ptr());
    EXPECT_EQ(0, buffer.lGetBufferSize());
    EXPECT_EQ(0, buffer.lGetSize());

    CNBuffer fresh;
    fresh.Resize(LONG_MAX);
    EXPECT_TRUE(Logged("ERROR: CNBuffer::Resize(long size) -> !m_szBuffer=(char *)malloc(m_lBufferSize) -> return"));
    EXPECT_EQ(nullptr, fresh.Ptr());
    EXPECT_EQ(0, fresh.lGetBufferSize());
}

TEST_F(CNBufferTest, ShrinkingDropsTheDataBeyondTheBlock)
{
    CNBuffer buffer;
    std::string text(5000, 'q');
    buffer.Write("f", "v", text.data(), 5000);
    buffer.Resize(0);
    EXPECT_EQ(4096, buffer.lGetBufferSize());
    EXPECT_EQ(4096, buffer.lGetSize());
    std::string out(6000, '\0');
    EXPECT_EQ(4096, buffer.Read("f", "v", &out[0], 6000));
}

TEST_F(CNBufferTest, ReadReturnsAtMostTheRemainingBytes)
{
    CNBuffer buffer;
    buffer.Write("f", "v", "hello", 5);
    char out[16] = {};
    EXPECT_EQ(2, buffer.Read("f", "v", out, 2));
    EXPECT_EQ("he", std::string(out, 2));
    EXPECT_EQ(3, buffer.Read("f", "v", out, 16));
    EXPECT_EQ("llo", std::string(out, 3));
    EXPECT_EQ(0, buffer.Read("f", "v", out, 16));
    EXPECT_EQ(0, buffer.Read("f", "v", out, 0));

    CNBuffer empty;
    EXPECT_EQ(0, empty.Read("f", "v", out, 16));
}

TEST_F(CNBufferTest, ReadLineSplitsAtLineFeeds)
{
    CNBuffer buffer;
    buffer.Write("f", "v", "a\nb", 3);
    EXPECT_STREQ("a", buffer.ReadLine("f", "v", 25));
    EXPECT_STREQ("b", buffer.ReadLine("f", "v", 25));
    EXPECT_EQ(nullptr, buffer.ReadLine("f", "v", 25));

    CNBuffer raw;
    raw.SetStripLineEnds(false);
    raw.Write("f", "v", "a\r\n\nb", 5);
    EXPECT_STREQ("a\r\n", raw.ReadLine("f", "v", 25));
    EXPECT_STREQ("\n", raw.ReadLine("f", "v", 25));
    EXPECT_STREQ("b", raw.ReadLine("f", "v", 25));
    EXPECT_EQ(nullptr, raw.ReadLine("f", "v", 25));

    CNBuffer blank;
    blank.Write("f", "v", "x\r\n\r\ny", 6);
    EXPECT_STREQ("x", blank.ReadLine("f", "v", 25));
    EXPECT_STREQ("", blank.ReadLine("f", "v", 25)) << "an empty line is not the end";
    EXPECT_STREQ("y", blank.ReadLine("f", "v", 25));

    CNBuffer empty;
    EXPECT_EQ(nullptr, empty.ReadLine("f", "v", 25));
}

TEST_F(CNBufferTest, ResetReleasesTheBlockAndAllowsNewWrites)
{
    CNBuffer buffer;
    buffer.Write("f", "v", "abc\n", 4);
    buffer.ReadLine("f", "v", 25);
    EXPECT_EQ(0, buffer.Reset());
    EXPECT_EQ(nullptr, buffer.Ptr());
    EXPECT_EQ(0, buffer.lGetBufferSize());
    EXPECT_EQ(0, buffer.lGetSize());
    EXPECT_TRUE(buffer.bStripLineEnds());
    buffer.Write("f", "v", "de\n", 3);
    EXPECT_STREQ("de", buffer.ReadLine("f", "v", 25));
}

TEST_F(CNBufferTest, RefusedArgumentsAreLoggedWithTheirContext)
{
    CNBuffer buffer;
    char out[4];
    EXPECT_EQ(-1, buffer.Write("Fn", "var", NULL, 3));
    EXPECT_EQ(-1, buffer.Write("Fn", "var", "abc", 0));
    EXPECT_EQ(-1, buffer.Read("Fn", "var", NULL, 3));
    EXPECT_EQ(-1, buffer.Read("Fn", "var", out, -1));
    buffer.Write("f", "v", "a\n", 2);
    EXPECT_EQ(nullptr, buffer.ReadLine("Fn", "var", 0));
    EXPECT_STREQ("a", buffer.ReadLine("f", "v", 25)) << "a refused ReadLine reads nothing";
    EXPECT_TRUE(Logged("ERROR: CNBuffer::Write -> !szBuffer -> return -1 -> szFunction=Fn, szVariable=var"));
    EXPECT_TRUE(Logged("ERROR: CNBuffer::Write -> lBufferLength<=0 -> return -1 -> szFunction=Fn, szVariable=var"));
    EXPECT_TRUE(Logged("ERROR: CNBuffer::Read -> !szBuffer -> return -1 -> szFunction=Fn, szVariable=var"));
    EXPECT_TRUE(Logged("ERROR: CNBuffer::Read -> lMaxReadBufferLength<0 -> return -1 -> szFunction=Fn, szVariable=var"));
    EXPECT_TRUE(Logged("ERROR: CNBuffer::ReadLine -> iTimeOut<=0 -> return NULL -> szFunction=Fn, szVariable=var"));
}

using CNStreamTest = StreamTest;

TEST_F(CNStreamTest, PrintfFormatsThroughWrite)
{
    CNBuffer buffer;
    EXPECT_EQ(7, buffer.Printf("f", "v", "%d-%s\n", 42, "abc"));
    EXPECT_EQ(0, buffer.Printf("f", "v", "%s", ""));
    EXPECT_EQ("42-abc\n", Data(buffer));

    RecordingStream stream;
    EXPECT_EQ(5, stream.Printf("f", "v", "%05d", 7));
    EXPECT_EQ("00007", stream.m_written);
}

TEST_F(CNStreamTest, PrintfFailuresAreLogged)
{
    RecordingStream stream;
    EXPECT_EQ(-1, stream.Printf("Fn", "var", NULL));
    const char *szEmpty = "";
    EXPECT_EQ(-1, stream.Printf("Fn", "var", szEmpty));
    stream.m_bFail = true;
    EXPECT_EQ(-1, stream.Printf("Fn", "var", "x"));
    EXPECT_EQ("", stream.m_written);
    EXPECT_TRUE(Logged("ERROR: CNStream::Printf -> !format || !*format -> return -1 -> szFunction=Fn, szVariable=var"));
    EXPECT_TRUE(Logged("ERROR: CNStream::Printf -> lNumBytesPrinted==-1 -> return -1 -> szFunction=Fn, szVariable=var"));
}

TEST_F(CNStreamTest, LineEndAndStripFlagStartSetAndResetClearsThem)
{
    RecordingStream stream;
    EXPECT_STREQ("\n", stream.LineEnd());
    EXPECT_TRUE(stream.bStripLineEnds());
    stream.SetLineEnd("\r\n");
    EXPECT_STREQ("\r\n", stream.LineEnd());
    EXPECT_EQ(0, stream.Reset());
    EXPECT_STREQ("", stream.LineEnd());
    EXPECT_FALSE(stream.bStripLineEnds());
}
}
