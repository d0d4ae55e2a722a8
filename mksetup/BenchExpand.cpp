// bench_expand CONTAINER OUTPUT: expands a container's payload into OUTPUT
// with the setup program's own inflation loop (4096-byte blocks,
// Z_SYNC_FLUSH) behind the 1 MiB file buffers, and prints the time it took
// inside the process: "bench_expand: expand N bytes in-process S s".
// bench_expand --nop only starts and ends, for the cost of process start-up.
// Exit code 0 on success, 1 on failure, 2 on a wrong command line.
#include "app/BufferedPayloadReader.h"
#include "app/BufferedPayloadWriter.h"
#include "app/ContainerFormat.h"
#include "app/FilePayloadReader.h"
#include "app/FilePayloadWriter.h"
#include "app/PayloadExpansion.h"
#include "base/ResultCodes.h"
#include "install/FileOffset.h"

#include <stdio.h>
#include <string.h>

#include <chrono>

namespace
{
// Counts the bytes that reach the file.
class CountingWriter : public PayloadWriter
{
public:
    explicit CountingWriter(PayloadWriter &sink) : m_sink(sink), m_qwBytes(0) {}
    bool bWrite(const void *pData, unsigned int uSize) override
    {
        m_qwBytes += uSize;
        return m_sink.bWrite(pData, uSize);
    }
    uint64_t Bytes() const { return m_qwBytes; }

private:
    PayloadWriter &m_sink;
    uint64_t m_qwBytes;
};

void NoProgress(const PayloadProgress &)
{
}

bool bExpand(const char *szContainer, const char *szOutput, uint64_t *pqwBytes)
{
    FILE *pIn = fopen(szContainer, "rb");
    if (!pIn)
        return false;
    setvbuf(pIn, NULL, _IONBF, 0);
    unsigned char bytes[CONTAINER_HEADER_SIZE];
    ContainerHeader header = {};
    if (bFileSeek(pIn, CONTAINER_HEADER_OFFSET) && fread(bytes, 1, sizeof(bytes), pIn) == sizeof(bytes))
        header = ContainerHeaderRead(bytes);
    FILE *pOut = header.dwMagic == CONTAINER_MAGIC && bFileSeek(pIn, header.dwPayloadOffset)
                     ? fopen(szOutput, "wb")
                     : NULL;
    if (!pOut)
    {
        fclose(pIn);
        return false;
    }
    setvbuf(pOut, NULL, _IONBF, 0);
    FilePayloadReader fileReader(pIn);
    BufferedPayloadReader reader(fileReader);
    FilePayloadWriter fileWriter(pOut);
    CountingWriter counter(fileWriter);
    BufferedPayloadWriter writer(counter);
    PayloadJob job = {&reader, &writer, CONTAINER_EXPANSION_BLOCK_SIZE, NoProgress, NULL, header.dwArchiveSize};
    bool bOk = iExpandPayload(job) == EVERYTHING_IS_OK && writer.bFlush();
    bOk = fclose(pOut) == 0 && bOk;
    fclose(pIn);
    *pqwBytes = counter.Bytes();
    return bOk;
}
}

int main(int argc, char **argv)
{
    if (argc == 2 && !strcmp(argv[1], "--nop"))
        return 0;
    if (argc != 3)
    {
        fprintf(stderr, "usage: bench_expand CONTAINER OUTPUT\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    uint64_t qwBytes = 0;
    bool bOk = bExpand(argv[1], argv[2], &qwBytes);
    double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fprintf(stderr, "bench_expand: expand %llu bytes%s in-process %.3f s\n", static_cast<unsigned long long>(qwBytes),
            bOk ? "" : " FAILED", dSeconds);
    return bOk ? 0 : 1;
}
