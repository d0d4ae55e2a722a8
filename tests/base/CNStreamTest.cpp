/*
 * Checks the stream base class and the two classes that store data, one in memory and one in a
 * file. Data goes in through Write and Printf and comes back through Read, lRead or ReadLine, from
 * a position that moves on with each read. Many calls pass a function and a variable name that
 * turn up in the log line when the call is refused, next to a result of -1 or a null pointer. The
 * last tests install a capture, one global pointer that CNFile consults before it opens a file in
 * certain modes.
 */
#include "base/CNBuffer.h"
#include "base/CNFile.h"
#include "base/CNFileCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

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
        // The "] " ends the prefix of a log line, so the text has to start right behind it. Its
        // end is not checked: a longer line that begins the same way matches too.
        return ReadExecutionLog().find("] " + line) != std::string::npos;
    }

    TempDir m_dir;
};

std::string Data(const CNBuffer &buffer)
{
    // The length comes from the buffer and not from a terminator, so zero bytes in the data are
    // compared too.
    return std::string(buffer.Ptr(), static_cast<size_t>(buffer.lGetSize()));
}

// A stream whose writes are recorded, or fail when asked to.
class RecordingStream : public CNStream
{
public:
    long Read(const char *, const char *, char *, long) override { return 0; }
    long Write(const char *, const char *, const char *szBuffer, long lLength) override
    {
        // Fails before anything is recorded, so m_written stays empty after a failed call.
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
    // No memory is allocated before the first write.
    EXPECT_EQ(nullptr, buffer.Ptr());
    EXPECT_EQ(1, buffer.Write("f", "v", "x", 1));
    EXPECT_EQ(4096, buffer.lGetBufferSize());
    std::string block(4096, 'y');
    // One byte is already there, so 1 + 4096 = 4097 bytes no longer fit into one block and a
    // second one is added.
    EXPECT_EQ(4096, buffer.Write("f", "v", block.data(), 4096));
    EXPECT_EQ(8192, buffer.lGetBufferSize());
    EXPECT_EQ(4097, buffer.lGetSize());
    EXPECT_EQ("x" + block, Data(buffer));

    CNBuffer big;
    std::string text(9000, 'z');
    big.Write("f", "v", text.data(), 9000);
    // 9000 bytes need three blocks of 4096, as two hold just 8192. A single large write grows the
    // buffer by several blocks.
    EXPECT_EQ(12288, big.lGetBufferSize());
}

TEST_F(CNBufferTest, ResizeRoundsUpToWholeBlocks)
{
    // The size is rounded up to whole blocks, and 0 still gives one block. 4096 fits exactly,
    // while 4097 takes a second block.
    const struct { long lSize; long lCapacity; } cases[] = {
        {0, 4096}, {1, 4096}, {4096, 4096}, {4097, 8192}, {8192, 8192}, {8193, 12288}};
    for (const auto &c : cases)
    {
        CNBuffer fresh;
        fresh.Resize(c.lSize);
        EXPECT_EQ(c.lCapacity, fresh.lGetBufferSize()) << c.lSize;
        // Has to be an ASSERT: the next line reads from this pointer.
        ASSERT_NE(nullptr, fresh.Ptr());
        EXPECT_EQ(std::string(4096, '\0'), std::string(fresh.Ptr(), 4096)) << "first block is zeroed";

        CNBuffer used;
        used.Write("f", "v", "abc", 3);
        used.Resize(c.lSize);
        EXPECT_EQ(c.lCapacity, used.lGetBufferSize()) << c.lSize;
        // Resize changes the capacity and not the amount of data: the three bytes are still there
        // and still count as three.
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

    // When the block cannot be enlarged, the buffer ends up empty: the pointer is null and both
    // sizes are 0. The data from before the call is lost, unlike after the refused negative size.
    buffer.Resize(LONG_MAX);
    EXPECT_TRUE(Logged("ERROR: CNBuffer::Resize(long size) -> !m_szBuffer=(char *)realloc(m_szBuffer, m_lBufferSize) -> return"));
    EXPECT_EQ(nullptr, buffer.Ptr());
    EXPECT_EQ(0, buffer.lGetBufferSize());
    EXPECT_EQ(0, buffer.lGetSize());

    // A buffer without a block takes the other path, malloc instead of realloc, and the log line
    // tells which one failed.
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
    // The 5000 bytes took two blocks. Going back to one cuts the data to 4096 bytes, so the last
    // 904 are gone.
    buffer.Resize(0);
    EXPECT_EQ(4096, buffer.lGetBufferSize());
    EXPECT_EQ(4096, buffer.lGetSize());
    std::string out(6000, '\0');
    // Asks for more than there is, and gets the 4096 bytes that are left.
    EXPECT_EQ(4096, buffer.Read("f", "v", &out[0], 6000));
}

TEST_F(CNBufferTest, ReadReturnsAtMostTheRemainingBytes)
{
    CNBuffer buffer;
    buffer.Write("f", "v", "hello", 5);
    char out[16] = {};
    EXPECT_EQ(2, buffer.Read("f", "v", out, 2));
    EXPECT_EQ("he", std::string(out, 2));
    // Two of the five bytes have been read, so three are left although 16 are asked for. At the
    // end of the data the result is 0 and not -1.
    EXPECT_EQ(3, buffer.Read("f", "v", out, 16));
    EXPECT_EQ("llo", std::string(out, 3));
    EXPECT_EQ(0, buffer.Read("f", "v", out, 16));
    // A length of 0 is allowed when reading; a negative one is refused.
    EXPECT_EQ(0, buffer.Read("f", "v", out, 0));

    CNBuffer empty;
    EXPECT_EQ(0, empty.Read("f", "v", out, 16));
}

TEST_F(CNBufferTest, ReadLineSplitsAtLineFeeds)
{
    CNBuffer buffer;
    buffer.Write("f", "v", "a\nb", 3);
    EXPECT_STREQ("a", buffer.ReadLine("f", "v", 25));
    // The last line needs no line feed to be returned. The null pointer comes with the call after
    // it.
    EXPECT_STREQ("b", buffer.ReadLine("f", "v", 25));
    EXPECT_EQ(nullptr, buffer.ReadLine("f", "v", 25));

    CNBuffer raw;
    raw.SetStripLineEnds(false);
    // With stripping off, the line ends stay in the text. A line feed on its own is a line of its
    // own.
    raw.Write("f", "v", "a\r\n\nb", 5);
    EXPECT_STREQ("a\r\n", raw.ReadLine("f", "v", 25));
    EXPECT_STREQ("\n", raw.ReadLine("f", "v", 25));
    EXPECT_STREQ("b", raw.ReadLine("f", "v", 25));
    EXPECT_EQ(nullptr, raw.ReadLine("f", "v", 25));

    CNBuffer blank;
    // By default the CR is removed together with the LF. The empty line comes back as "", so a
    // loop has to test for a null pointer and not for an empty text.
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
    // Moves the read position before the reset. The "de" read at the end shows that Reset puts the
    // position back as well.
    buffer.ReadLine("f", "v", 25);
    EXPECT_EQ(0, buffer.Reset());
    EXPECT_EQ(nullptr, buffer.Ptr());
    EXPECT_EQ(0, buffer.lGetBufferSize());
    EXPECT_EQ(0, buffer.lGetSize());
    // The buffer keeps its strip flag over a reset, while the Reset of the plain stream, tested
    // further down, clears it.
    EXPECT_TRUE(buffer.bStripLineEnds());
    buffer.Write("f", "v", "de\n", 3);
    EXPECT_STREQ("de", buffer.ReadLine("f", "v", 25));
}

TEST_F(CNBufferTest, RefusedArgumentsAreLoggedWithTheirContext)
{
    CNBuffer buffer;
    char out[4];
    EXPECT_EQ(-1, buffer.Write("Fn", "var", NULL, 3));
    // Writing 0 bytes is an error here, although reading 0 bytes is not.
    EXPECT_EQ(-1, buffer.Write("Fn", "var", "abc", 0));
    EXPECT_EQ(-1, buffer.Read("Fn", "var", NULL, 3));
    EXPECT_EQ(-1, buffer.Read("Fn", "var", out, -1));
    // Gives the refused ReadLine something it could have used up. The line is still there for the
    // call after it.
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
    // "42-abc" and the line feed make seven bytes.
    EXPECT_EQ(7, buffer.Printf("f", "v", "%d-%s\n", 42, "abc"));
    // Text that comes out empty is a success of 0 bytes, although CNBuffer::Write itself refuses a
    // length of 0.
    EXPECT_EQ(0, buffer.Printf("f", "v", "%s", ""));
    EXPECT_EQ("42-abc\n", Data(buffer));

    RecordingStream stream;
    // RecordingStream has no Printf of its own, so the base class does the formatting and passes
    // the result to the overridden Write.
    EXPECT_EQ(5, stream.Printf("f", "v", "%05d", 7));
    EXPECT_EQ("00007", stream.m_written);
}

TEST_F(CNStreamTest, PrintfFailuresAreLogged)
{
    RecordingStream stream;
    EXPECT_EQ(-1, stream.Printf("Fn", "var", NULL));
    const char *szEmpty = "";
    EXPECT_EQ(-1, stream.Printf("Fn", "var", szEmpty));
    // From here on the format is valid and the -1 comes from Write. Printf passes it on and logs a
    // different line than for a missing format.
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
    // Reset does not bring back the starting values "\n" and true: it leaves an empty line end and
    // turns stripping off.
    EXPECT_STREQ("", stream.LineEnd());
    EXPECT_FALSE(stream.bStripLineEnds());
}

using CNFileTest = StreamTest;

TEST_F(CNFileTest, WritesAndReadsLinesBack)
{
    CNFile file;
    EXPECT_FALSE(file.bFileOpened());
    ASSERT_EQ(1, file.Open("lines.txt", "wb"));
    EXPECT_TRUE(file.bFileOpened());
    EXPECT_EQ(6, file.Write("f", "v", "first\n", 6));
    // "second 2" and the line feed make nine bytes. Binary mode leaves the line feed as it is, so
    // the file holds the same number.
    EXPECT_EQ(9, file.Printf("f", "v", "second %d\n", 2));
    EXPECT_EQ(4, file.Write("f", "v", "last", 4));
    // The file has to be closed before it is read back below, as bytes may still be waiting in the
    // stream's buffer.
    file.Close();
    EXPECT_FALSE(file.bFileOpened());
    EXPECT_EQ("first\nsecond 2\nlast", m_dir.Read("lines.txt"));

    CNFile reader("lines.txt", "r");
    ASSERT_TRUE(reader.bFileOpened());
    EXPECT_STREQ("first", reader.ReadLine("f", "v", 25));
    EXPECT_STREQ("second 2", reader.ReadLine("f", "v", 25));
    EXPECT_STREQ("last", reader.ReadLine("f", "v", 25)) << "a last line without line feed";
    EXPECT_EQ(nullptr, reader.ReadLine("f", "v", 25));
    EXPECT_STREQ("lines.txt", reader.FileName().Ptr());
}

TEST_F(CNFileTest, BinaryModeKeepsCarriageReturnsUntilStripped)
{
    m_dir.Write("crlf.txt", "a\r\nb\r\n");
    CNFile file("crlf.txt", "rb");
    file.SetStripLineEnds(false);
    EXPECT_STREQ("a\r\n", file.ReadLine("f", "v", 25));
    // The flag is looked at on each read, so it can be changed between two lines of an open file.
    file.SetStripLineEnds(true);
    EXPECT_STREQ("b", file.ReadLine("f", "v", 25));
}

TEST_F(CNFileTest, LongLinesComeBackInPieces)
{
    m_dir.Write("long.txt", std::string(5000, 'x') + "\nend\n");
    CNFile file("long.txt", "r");
    // The long line counts as two and "end" as the third. Counting leaves the position at the
    // start, as the first piece read below shows.
    EXPECT_EQ(3, file.lGetNumLines()) << "a line beyond 4,095 bytes counts twice";
    char *szPiece = file.ReadLine("f", "v", 25);
    ASSERT_NE(nullptr, szPiece);
    // The pieces add up to the whole line, 4093 + 907 = 5000, so nothing is lost at the cut. The
    // text itself does not tell the caller that the first piece is not a complete line.
    EXPECT_EQ(std::string(4093, 'x'), szPiece);
    szPiece = file.ReadLine("f", "v", 25);
    ASSERT_NE(nullptr, szPiece);
    EXPECT_EQ(std::string(907, 'x'), szPiece);
    EXPECT_STREQ("end", file.ReadLine("f", "v", 25));
}

TEST_F(CNFileTest, CountsLinesAndMeasuresWithoutMoving)
{
    m_dir.Write("three.txt", "one\ntwo\nthree");
    CNFile file("three.txt", "rb");
    EXPECT_EQ(3, file.lGetNumLines());
    // The line feeds count too: 3 + 1 + 3 + 1 + 5 = 13. The size is that of the whole file, so it
    // is the same after a line has been read.
    EXPECT_EQ(13, file.lGetSize());
    EXPECT_STREQ("one", file.ReadLine("f", "v", 25));
    EXPECT_EQ(2, file.lGetNumLines()) << "counted from the current position";
    EXPECT_EQ(13, file.lGetSize());
    EXPECT_STREQ("two", file.ReadLine("f", "v", 25));
}

TEST_F(CNFileTest, ReadsBytesAndWholeFiles)
{
    m_dir.Write("ten.bin", "0123456789");
    CNFile file("ten.bin", "rb");
    CNString csContent;
    EXPECT_EQ(10, file.lRead(csContent));
    EXPECT_EQ(10, csContent.Length());
    EXPECT_STREQ("0123456789", csContent.Ptr());

    // The read above has moved to the end of the file. Opening the kept name again starts over
    // from the first byte.
    file.Open(NULL, "rb");
    char szBytes[8] = {};
    EXPECT_EQ(4, file.lRead("f", "v", szBytes, 4));
    EXPECT_EQ("0123", std::string(szBytes, 4));
    // Read and lRead share one position: four of the ten bytes are gone, so six come back although
    // eight are asked for.
    EXPECT_EQ(6, file.Read("f", "v", szBytes, 8)) << "the stream's read slot";
    EXPECT_EQ(0, file.lRead("f", "v", szBytes, 8));

    file.Open(NULL, "rb");
    file.lRead("f", "v", szBytes, 3);
    EXPECT_EQ(7, file.lRead(csContent)) << "the rest from the current position";
    EXPECT_STREQ("3456789", csContent.Ptr());

    m_dir.Write("empty.bin", "");
    CNFile empty("empty.bin", "rb");
    // The old text shows that an empty file clears the string, although the result is -1. The log
    // calls this INFO and not ERROR.
    csContent = "old";
    EXPECT_EQ(-1, empty.lRead(csContent));
    EXPECT_STREQ("", csContent.Ptr());
    EXPECT_TRUE(Logged("INFO: CNFile::lRead -> empty file -> return -1"));
}

TEST_F(CNFileTest, OpenReopensTheKeptNameAndKeepsItOnFailure)
{
    CNFile file;
    // No name has been given yet, so there is none to fall back on.
    EXPECT_EQ(0, file.Open(NULL, "r"));
    EXPECT_TRUE(Logged("ERROR: CNFile::Open -> !m_csFileName.Length() -> return 0"));
    EXPECT_EQ(0, file.Open("", "w"));
    EXPECT_EQ(0, file.Open("x.txt", ""));
    EXPECT_EQ(0, file.Open("x.txt", NULL));
    EXPECT_TRUE(Logged("ERROR: CNFile::Open -> !type || !*type -> return 0"));

    // The open fails, but the name is kept. The call with NULL below therefore creates this very
    // file.
    EXPECT_EQ(0, file.Open("missing.txt", "r"));
    EXPECT_FALSE(file.bFileOpened());
    EXPECT_STREQ("missing.txt", file.FileName().Ptr());
    EXPECT_EQ(1, file.Open(NULL, "w")) << "the kept name is opened again";
    file.Write("f", "v", "a", 1);
    // The "a" written before must reach the file before it is opened for appending, which gives
    // "ab" at the end.
    EXPECT_EQ(1, file.Open(NULL, "a")) << "an open file is closed first";
    file.Write("f", "v", "b", 1);
    file.Close();
    EXPECT_EQ("ab", m_dir.Read("missing.txt"));
}

TEST_F(CNFileTest, ExclusiveModeCreatesOnlyNewFiles)
{
    CNFile file;
    // The x makes opening fail if the file exists, so a file opened this way has just been created
    // by this call.
    ASSERT_EQ(1, file.Open("new.txt", "wbx"));
    EXPECT_EQ(3, file.Write("f", "v", "one", 3));
    EXPECT_TRUE(file.bFlush());
    // The file is still open here, so the bytes can be seen in it because of the flush and not
    // because of Close.
    EXPECT_EQ("one", m_dir.Read("new.txt")) << "flushed bytes are in the file before it is closed";
    file.Close();
    EXPECT_FALSE(file.bFlush()) << "no file open";

    CNFile second;
    EXPECT_EQ(0, second.Open("new.txt", "wbx"));
    EXPECT_EQ("one", m_dir.Read("new.txt")) << "an existing file is neither shared nor emptied";
}

TEST_F(CNFileTest, AcceptsBothSeparators)
{
    m_dir.Write("sub/inner.txt", "");
    // Opened with a backslash and read back with a slash, so both forms lead to the same file.
    CNFile file("sub\\inner.txt", "w");
    ASSERT_TRUE(file.bFileOpened());
    file.Write("f", "v", "in", 2);
    file.Close();
    EXPECT_EQ("in", m_dir.Read("sub/inner.txt"));
}

TEST_F(CNFileTest, ConstructorRefusesMissingNameOrMode)
{
    CNFile noName(NULL, "r");
    CNFile emptyName("", "r");
    CNFile noMode("x.txt", NULL);
    EXPECT_FALSE(noName.bFileOpened() || emptyName.bFileOpened() || noMode.bFileOpened());
    // A name without a mode is refused before the disk is touched, so no file is created.
    EXPECT_FALSE(m_dir.Exists("x.txt"));
    EXPECT_TRUE(Logged("ERROR: CNFile::CNFile(char *file, char *type) -> !file || !*file -> return"));
    EXPECT_TRUE(Logged("ERROR: CNFile::CNFile(char *file, char *type) -> !type || !*type -> return"));
}

TEST_F(CNFileTest, RefusedArgumentsAreLogged)
{
    m_dir.Write("data.txt", "line\n");
    // Open for reading and writing, so that the arguments are the one reason for each refusal.
    CNFile file("data.txt", "rb+");
    char szBytes[4];
    EXPECT_EQ(-1, file.Write("Fn", "var", NULL, 1));
    EXPECT_EQ(-1, file.Write("Fn", "var", "\0abc", 4)) << "data may not start with a zero byte";
    EXPECT_EQ(-1, file.Write("Fn", "var", "abc", 0));
    EXPECT_EQ(-1, file.lRead("Fn", "var", NULL, 1));
    EXPECT_EQ(-1, file.lRead("Fn", "var", szBytes, -1));
    EXPECT_EQ(nullptr, file.ReadLine("Fn", "var", 0));
    EXPECT_STREQ("line", file.ReadLine("f", "v", 25)) << "a refused ReadLine reads nothing";
    EXPECT_TRUE(Logged("ERROR: CNFile::Write -> !szBuffer || !*szBuffer -> return -1 -> szFunction=Fn, szVariable=var"));
    EXPECT_TRUE(Logged("ERROR: CNFile::Write -> lBufferLength<0 -> return -1 -> szFunction=Fn, szVariable=var"));
    EXPECT_TRUE(Logged("ERROR: CNFile::lRead -> !szBuffer -> return -1 -> szFunction=Fn, szVariable=var"));
    EXPECT_TRUE(Logged("ERROR: CNFile::lRead -> lMaxReadBufferLength-> return -1 -> szFunction=Fn, szVariable=var"));
    EXPECT_TRUE(Logged("ERROR: CNFile::ReadLine -> iTimeOut<=0 -> return NULL -> szFunction=Fn, szVariable=var"));
}

TEST_F(CNFileTest, OperationsWithoutAnOpenFileFail)
{
    // The arguments below are valid, so the results come from the missing file alone. Each call
    // reports it with -1 or a null pointer.
    CNFile file;
    char szBytes[4];
    CNString csContent;
    EXPECT_EQ(-1, file.Write("Fn", "var", "abc", 3));
    EXPECT_EQ(-1, file.lRead("Fn", "var", szBytes, 4));
    EXPECT_EQ(-1, file.lRead(csContent));
    EXPECT_EQ(nullptr, file.ReadLine("Fn", "var", 25));
    // Formatting never gets as far as Write: the missing file is logged under the name of Printf.
    EXPECT_EQ(-1, file.Printf("Fn", "var", "%d", 1));
    EXPECT_EQ(-1, file.lGetNumLines());
    EXPECT_EQ(-1, file.lGetSize());
    EXPECT_TRUE(Logged("ERROR: CNFile::Write -> !m_File -> return -1 -> szFunction=Fn, szVariable=var"));
    EXPECT_TRUE(Logged("ERROR: CNFile::lRead -> !m_File -> return 0"));
    EXPECT_TRUE(Logged("ERROR: CNFile::ReadLine -> !m_File -> return NULL -> szFunction=Fn, szVariable=var"));
    EXPECT_TRUE(Logged("ERROR: CNFile::Printf -> !m_File -> return -1 -> szFunction=Fn, szVariable=var"));
    EXPECT_TRUE(Logged("ERROR: CNFile::lGetNumLines -> !m_File -> return -1"));
}

// Records the files handed over and what they held at that moment.
class TestCapture : public CNFileCapture
{
public:
    bool bRecording() override { return m_bRecording; }
    void CaptureInitialFile(const char *szFileName) override
    {
        m_captured.push_back(szFileName);
        // Opening for reading is not handed to the capture, so this does not lead back here. Both
        // branches add one entry, which keeps m_contents in step with m_captured; an empty file
        // ends up in the second one, as lRead gives -1 for it.
        CNFile file(szFileName, "rb");
        CNString csContent;
        if (file.bFileOpened() && file.lRead(csContent) > 0)
            m_contents.push_back(csContent.Ptr());
        else
            m_contents.push_back("");
    }

    bool m_bRecording = true;
    std::vector<std::string> m_captured;
    std::vector<std::string> m_contents;
};

// Installs a capture for one test and removes it again.
class CNFileCaptureTest : public StreamTest
{
protected:
    CNFileCaptureTest() { m_pPrevious = SetFileCapture(&m_capture); }
    // Runs before m_capture is destroyed, so the global pointer does not outlive the object it
    // points to.
    ~CNFileCaptureTest() override { SetFileCapture(m_pPrevious); }

    TestCapture m_capture;
    CNFileCapture *m_pPrevious;
};

TEST_F(CNFileCaptureTest, NoCaptureIsInstalledByDefault)
{
    // Undoes what the fixture has installed, so the check below sees the state from before the
    // test.
    SetFileCapture(m_pPrevious);
    EXPECT_EQ(nullptr, GetFileCapture());
    CNFile file("plain.txt", "w");
    EXPECT_TRUE(file.bFileOpened());
}

TEST_F(CNFileCaptureTest, WritingModesHandTheFileOverBeforeOpening)
{
    EXPECT_EQ(&m_capture, GetFileCapture());
    m_dir.Write("config.ini", "before");
    // The modes with w or a hand the file over. "rb+" does not, although it can write, and neither
    // does "wbx", which works on new files alone and so finds no earlier content.
    const struct { const char *szMode; bool bCaptured; } cases[] = {
        {"r", false}, {"rb", false}, {"rb+", false}, {"w", true},
        {"wb", true}, {"wb+", true}, {"a", true}, {"wbx", false}};
    for (const auto &c : cases)
    {
        m_capture.m_captured.clear();
        m_capture.m_contents.clear();
        // The writing modes of earlier rounds have emptied the file, so the content is put back
        // for each mode.
        m_dir.Write("config.ini", "before");
        // An exclusive mode fails on an existing file, so the file has to go first.
        if (strchr(c.szMode, 'x'))
            std::remove("config.ini");
        CNFile file("config.ini", c.szMode);
        EXPECT_TRUE(file.bFileOpened()) << c.szMode;
        if (!c.bCaptured)
        {
            EXPECT_TRUE(m_capture.m_captured.empty()) << c.szMode;
            continue;
        }
        // Has to be an ASSERT, as the next lines use element 0 of both lists.
        ASSERT_EQ(1u, m_capture.m_captured.size()) << c.szMode;
        EXPECT_EQ("config.ini", m_capture.m_captured[0]);
        EXPECT_EQ("before", m_capture.m_contents[0]) << c.szMode << ": captured before truncation";
    }
}

TEST_F(CNFileCaptureTest, NothingIsHandedOverWhileNotRecording)
{
    // The capture stays installed and is asked on opening; its answer alone decides that nothing
    // is handed over.
    m_capture.m_bRecording = false;
    CNFile file("out.txt", "w");
    EXPECT_TRUE(file.bFileOpened());
    EXPECT_TRUE(m_capture.m_captured.empty());

    m_capture.m_bRecording = true;
    // Opened with NULL, yet the capture gets the kept name.
    file.Open(NULL, "a");
    EXPECT_EQ(std::vector<std::string>{"out.txt"}, m_capture.m_captured) << "a reopen is handed over too";
}
}
