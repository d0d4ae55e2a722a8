// The inflation loop on whole, damaged and cut streams, with memory and file
// streams, and its buffered file adapters.
#include "app/BufferedPayloadReader.h"
#include "app/BufferedPayloadWriter.h"
#include "app/ContainerFormat.h"
#include "app/FilePayloadReader.h"
#include "app/FilePayloadWriter.h"
#include "app/PayloadExpansion.h"
#include "base/ResultCodes.h"
#include "tests/container/ContainerFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Serves a string as a payload source. The end of the data is a successful read of zero bytes,
// while false stands for a read error, so the loop under test has to tell the two apart.
class MemoryReader : public PayloadReader
{
public:
    explicit MemoryReader(const std::string &data, size_t nFailAt = std::string::npos)
        : m_data(data), m_nFailAt(nFailAt) {}
    bool bRead(void *pBuffer, unsigned int uSize, unsigned int *puRead) override
    {
        // Noted before the failure check, so a refused request counts towards the largest size as
        // well.
        m_largest = std::max<size_t>(m_largest, uSize);
        // Only the position at the start of a read is compared. With nFailAt 4096 and reads of
        // 4096, the first read succeeds and the second fails; the default npos is out of reach.
        if (m_nPos >= m_nFailAt)
            return false;
        // Clamped to what is left, which gives 0 once the position is at the end of the data.
        size_t n = std::min<size_t>(uSize, m_data.size() - m_nPos);
        std::copy(m_data.begin() + m_nPos, m_data.begin() + m_nPos + n, static_cast<char *>(pBuffer));
        m_nPos += n;
        *puRead = static_cast<unsigned int>(n);
        return true;
    }
    std::string m_data;
    size_t m_nFailAt;
    size_t m_nPos = 0;
    size_t m_largest = 0;
};

// Collects the output in memory and notes the size of each call, so that tests can check the block
// sizes as well as the bytes.
class MemoryWriter : public PayloadWriter
{
public:
    bool bWrite(const void *pData, unsigned int uSize) override
    {
        // Recorded before the failure check, so a failing write still leaves a trace and the
        // attempts can be counted.
        m_sizes.push_back(uSize);
        if (m_bFail)
            return false;
        m_data.append(static_cast<const char *>(pData), uSize);
        return true;
    }
    std::string m_data;
    std::vector<unsigned int> m_sizes;
    bool m_bFail = false;
};

int Expand(PayloadReader &reader, PayloadWriter &writer, uint64_t qwLimit = 0)
{
    // The fields go in by position: reader, writer, block size, progress callback, the callback's
    // user pointer, limit. A limit of 0 means no limit.
    PayloadJob job = {&reader, &writer, CONTAINER_EXPANSION_BLOCK_SIZE, NULL, NULL, qwLimit};
    return iExpandPayload(job);
}

// Compressible text of many blocks.
std::string Text(size_t nSize)
{
    std::string text;
    // The unsigned product wraps around, so the numbers look scattered but are the same on each
    // run: 0, 35761, 4226 for n = 0, 1, 2. That keeps the text from shrinking to almost nothing
    // when compressed.
    for (unsigned n = 0; text.size() < nSize; ++n)
        text += "line " + std::to_string(n * 2654435761u % 100000) + " of the product\n";
    // The loop ends at or past the wanted size, so the last line is cut to fit.
    text.resize(nSize);
    return text;
}

struct StreamCase
{
    const char *szName;
    std::string payload;
    bool bOk;
    std::string expected;
};

TEST(PayloadExpansionTest, WholeDamagedAndForeignStreams)
{
    const std::string data = Text(50000);
    const std::string stream = fixture::Zlib(data, 9);
    std::string badAdler = stream;
    // A zlib stream ends with its Adler-32 checksum. Changing the last byte leaves the compressed
    // data intact, so only the final check can find the damage.
    badAdler.back() ^= 0x01;
    std::string badData = stream;
    badData[stream.size() / 2] ^= 0x40;
    // A stream that needs a preset dictionary: zlib asks for it and the loop
    // must end rather than wait for one.
    z_stream z = {};
    deflateInit(&z, 9);
    // The dictionary has to be set before the first deflate call; it makes zlib mark the stream
    // header as needing one.
    deflateSetDictionary(&z, reinterpret_cast<const Bytef *>("dictionary"), 10);
    std::string withDictionary(256, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>("dictionary dictionary"));
    // Two words of 10 letters and a blank make 21 bytes, without the terminating null.
    z.avail_in = 21;
    z.next_out = reinterpret_cast<Bytef *>(&withDictionary[0]);
    z.avail_out = 256;
    // One call has to finish the stream, which works because 256 bytes are ample for so short a
    // text.
    deflate(&z, Z_FINISH);
    // What is left of avail_out is the unused part of the 256 bytes, so the difference is the
    // length of the stream.
    withDictionary.resize(256 - z.avail_out);
    deflateEnd(&z);

    const StreamCase cases[] = {
        {"whole stream", stream, true, data},
        {"bytes after the stream are ignored", stream + "trailing bytes", true, data},
        {"empty stored stream", fixture::Zlib("", 0), true, ""},
        {"stored stream", fixture::Zlib(data, 0), true, data},
        {"corrupted Adler-32", badAdler, false, ""},
        {"corrupted data", badData, false, ""},
        {"no bytes at all", "", false, ""},
        {"not a zlib stream", "this is not compressed", false, ""},
        {"raw gzip instead of zlib", fixture::Gzip(data, 9), false, ""},
        {"preset dictionary", withDictionary, false, ""},
    };
    for (const StreamCase &c : cases)
    {
        MemoryReader reader(c.payload);
        MemoryWriter writer;
        int iResult = Expand(reader, writer);
        EXPECT_EQ(c.bOk ? EVERYTHING_IS_OK : FUNCTION_ERROR, iResult) << c.szName;
        // The output of a failed expansion is not compared, because blocks inflated before the
        // damage may already have been written.
        if (c.bOk)
        {
            EXPECT_TRUE(writer.m_data == c.expected) << c.szName;
        }
    }
}

TEST(PayloadExpansionTest, EveryCutOfTheStreamFails)
{
    const std::string stream = fixture::Zlib(Text(20000), 6);
    // Runs from no bytes up to one byte short of the whole. The last cuts fall inside the four
    // checksum bytes, where all the text has been inflated but the stream has not ended.
    for (size_t nCut = 0; nCut < stream.size(); ++nCut)
    {
        MemoryReader reader(stream.substr(0, nCut));
        MemoryWriter writer;
        ASSERT_EQ(FUNCTION_ERROR, Expand(reader, writer)) << "cut to " << nCut << " bytes";
    }
}

TEST(PayloadExpansionTest, BlocksOfAtMost4096AndProgressAfterEachPass)
{
    // Highly compressible: one read block inflates to many write blocks.
    const std::string data = std::string(300000, 'a') + Text(100000);
    const std::string stream = fixture::Zlib(data, 9);
    MemoryReader reader(stream);
    MemoryWriter writer;
    struct Seen
    {
        std::vector<uint64_t> consumed;
        void *pUser = nullptr;
    } seen;
    // The callback captures nothing, so it reaches the record of this test through pUser alone.
    PayloadJob job = {&reader, &writer, CONTAINER_EXPANSION_BLOCK_SIZE,
                      [](const PayloadProgress &p) {
                          Seen *pSeen = static_cast<Seen *>(p.pUser);
                          pSeen->pUser = p.pUser;
                          pSeen->consumed.push_back(p.qwBytesConsumed);
                      },
                      &seen, 0};
    ASSERT_EQ(EVERYTHING_IS_OK, iExpandPayload(job));
    EXPECT_TRUE(writer.m_data == data);
    EXPECT_EQ(4096u, reader.m_largest);
    EXPECT_EQ(4096u, *std::max_element(writer.m_sizes.begin(), writer.m_sizes.end()));
    // 400000 bytes in blocks of at most 4096 need more than 97 passes, and each of them reports
    // progress.
    EXPECT_GE(seen.consumed.size(), data.size() / 4096);
    // Equal neighbours are allowed: while one input block still yields output, the count of
    // consumed bytes stands still.
    EXPECT_TRUE(std::is_sorted(seen.consumed.begin(), seen.consumed.end()));
    EXPECT_EQ(stream.size(), seen.consumed.back());
    EXPECT_EQ(&seen, seen.pUser);
}

// A payload that inflates past the job's limit stops there: a small stream
// of zeros cannot fill the disk.
TEST(PayloadExpansionTest, LimitStopsTheExpansion)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    const std::string zeros(1024 * 1024, '\0');
    const std::string stream = fixture::Zlib(zeros, 9);
    struct LimitCase
    {
        uint64_t qwLimit;
        bool bOk;
    };
    // The size itself is still allowed: 1048576 bytes pass a limit of 1048576 and fail at 1048575.
    const LimitCase cases[] = {
        {0, true}, {zeros.size(), true}, {zeros.size() + 1, true}, {zeros.size() - 1, false}, {1000, false},
    };
    for (const LimitCase &c : cases)
    {
        MemoryReader reader(stream);
        MemoryWriter writer;
        EXPECT_EQ(c.bOk ? EVERYTHING_IS_OK : FUNCTION_ERROR, Expand(reader, writer, c.qwLimit)) << c.qwLimit;
        if (c.bOk)
        {
            EXPECT_EQ(zeros.size(), writer.m_data.size()) << c.qwLimit;
        }
        else
        {
            // The limit has to be checked before the write, so that bytes beyond it do not reach
            // the writer.
            EXPECT_LE(writer.m_data.size(), c.qwLimit) << c.qwLimit;
        }
    }
    EXPECT_NE(std::string::npos,
              ReadExecutionLog().find("] ERROR: iExpandPayload -> qwWritten > job.qwLimit -> return FUNCTION_ERROR"));
}

TEST(PayloadExpansionTest, ReadAndWriteErrorsFailWithTheirLogLines)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    const std::string stream = fixture::Zlib(Text(100000), 9);
    // The first block of 4096 bytes is delivered and the next read fails, so the error comes in
    // the middle of the stream.
    MemoryReader failingReader(stream, 4096);
    MemoryWriter writer;
    EXPECT_EQ(FUNCTION_ERROR, Expand(failingReader, writer));
    MemoryReader reader(stream);
    MemoryWriter failingWriter;
    failingWriter.m_bFail = true;
    EXPECT_EQ(FUNCTION_ERROR, Expand(reader, failingWriter));
    // The loop must stop at the first refused write and not try again.
    EXPECT_EQ(1u, failingWriter.m_sizes.size());
    // A stream that merely ends too early is no read error: the reader goes on succeeding with
    // zero bytes and inflate can make no progress, which zlib reports as Z_BUF_ERROR, the -5 in
    // the log line below.
    MemoryReader cut(stream.substr(0, 100));
    EXPECT_EQ(FUNCTION_ERROR, Expand(cut, writer));
    // All fields are zero, so there is neither a reader nor a writer; the job is refused before
    // any work.
    PayloadJob empty = {};
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, iExpandPayload(empty));
    std::string log = ReadExecutionLog();
    EXPECT_NE(std::string::npos, log.find("] ERROR: iExpandPayload -> !bRead -> return FUNCTION_ERROR")) << log;
    EXPECT_NE(std::string::npos, log.find("] ERROR: iExpandPayload -> !bWrite -> return FUNCTION_ERROR")) << log;
    EXPECT_NE(std::string::npos,
              log.find("] ERROR: iExpandPayload -> inflate != Z_STREAM_END -> return FUNCTION_ERROR -> -5"))
        << log;
    EXPECT_NE(std::string::npos, log.find("return PRECONDITIONS_NOT_VALID")) << log;
}

// The stream read from a file at an offset, ending exactly at the end of the
// file, written through the buffered file writer.
TEST(PayloadExpansionTest, FileToFileThroughTheBuffers)
{
    TempDir dir;
    const std::string data = Text(3 * 1024 * 1024 + 123);
    const std::string prefix(CONTAINER_MIN_SIZE, 'x');
    dir.Write("container", prefix + fixture::Zlib(data, 6));
    FILE *pIn = fopen((dir / "container").c_str(), "rb");
    FILE *pOut = fopen((dir / "archive").c_str(), "wb");
    ASSERT_TRUE(pIn && pOut);
    // Turns off the buffer of the C library, which is allowed only before the first operation on
    // the stream.
    setvbuf(pIn, NULL, _IONBF, 0);
    fseek(pIn, static_cast<long>(prefix.size()), SEEK_SET);
    FilePayloadReader rawReader(pIn);
    BufferedPayloadReader reader(rawReader);
    // Sits between the buffer and the file and counts the writes that get through the buffer.
    struct CountingWriter : PayloadWriter
    {
        explicit CountingWriter(PayloadWriter &sink) : m_sink(sink) {}
        bool bWrite(const void *p, unsigned int u) override
        {
            ++m_nCalls;
            return m_sink.bWrite(p, u);
        }
        PayloadWriter &m_sink;
        int m_nCalls = 0;
    };
    FilePayloadWriter fileWriter(pOut);
    CountingWriter counted(fileWriter);
    BufferedPayloadWriter writer(counted);
    EXPECT_EQ(EVERYTHING_IS_OK, Expand(reader, writer));
    // The last 123 bytes do not fill a buffer and wait in memory until this call. It has to come
    // before fclose, or the archive would lack its end.
    EXPECT_TRUE(writer.bFlush());
    fclose(pIn);
    fclose(pOut);
    EXPECT_EQ(4, counted.m_nCalls);  // three full MiB and the rest
    EXPECT_TRUE(dir.Read("archive") == data);
}

TEST(PayloadExpansionTest, BufferedWriterKeepsAFailure)
{
    MemoryWriter sink;
    BufferedPayloadWriter writer(sink, 10);
    // Seven bytes do not fill the buffer of ten, so nothing reaches the sink yet.
    EXPECT_TRUE(writer.bWrite("0123456", 7));
    EXPECT_TRUE(sink.m_sizes.empty());
    // Three of the 24 bytes complete the first block, twenty make two more, and one stays behind
    // for the flush: 7 + 24 = 3 * 10 + 1.
    EXPECT_TRUE(writer.bWrite("789abcdefghijklmnopqrstu", 24));
    EXPECT_EQ((std::vector<unsigned int>{10, 10, 10}), sink.m_sizes);
    EXPECT_TRUE(writer.bFlush());
    EXPECT_EQ("0123456789abcdefghijklmnopqrstu", sink.m_data);
    sink.m_bFail = true;
    // Ten bytes fill the empty buffer, so the sink is called at once and its failure comes back
    // from this very call.
    EXPECT_FALSE(writer.bWrite("0123456789", 10));
    sink.m_bFail = false;
    // The sink works again, but the writer stays failed. Going on would leave a gap in the output
    // where the lost block belongs.
    EXPECT_FALSE(writer.bWrite("x", 1));
    EXPECT_FALSE(writer.bFlush());
}

TEST(PayloadExpansionTest, BufferedReaderServesAndPassesErrorsOn)
{
    MemoryReader source("abcdefghij");
    BufferedPayloadReader reader(source, 4);
    std::string got;
    char buffer[3];
    unsigned int uRead = 0;
    // The end shows as a successful read of zero bytes, so both conditions are needed to stop.
    while (reader.bRead(buffer, sizeof(buffer), &uRead) && uRead > 0)
        got.append(buffer, uRead);
    EXPECT_EQ("abcdefghij", got);
    // The source is asked for blocks of the buffer's size, 4, although the caller wants 3 at a
    // time.
    EXPECT_EQ(4u, source.m_largest);
    MemoryReader failing("abcdefghij", 4);
    BufferedPayloadReader failingReader(failing, 4);
    EXPECT_TRUE(failingReader.bRead(buffer, 3, &uRead));
    // One byte of the first four is still buffered. It is handed out as a short read, and the
    // error of the source shows only in the call after it.
    EXPECT_TRUE(failingReader.bRead(buffer, 3, &uRead));
    EXPECT_EQ(1u, uRead);
    EXPECT_FALSE(failingReader.bRead(buffer, 3, &uRead));
}
}
