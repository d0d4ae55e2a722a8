// The inflation loop that turns a container's payload (one zlib stream) into
// the installation archive. Input and output are small interfaces, so that
// setup.exe hands it system file handles and the tools and tests hand it
// files.
#pragma once

#include <stdint.h>

// Source of the compressed bytes.
class PayloadReader
{
public:
    virtual ~PayloadReader() {}
    // Reads up to uSize bytes; *puRead is 0 at the end of the input. False on
    // a read error.
    virtual bool bRead(void *pBuffer, unsigned int uSize, unsigned int *puRead) = 0;
};

// Destination of the inflated bytes.
class PayloadWriter
{
public:
    virtual ~PayloadWriter() {}
    // Writes all uSize bytes; false on a write error.
    virtual bool bWrite(const void *pData, unsigned int uSize) = 0;
};

// What the progress callback receives after every block.
struct PayloadProgress
{
    void *pUser;               // the job's user value
    uint64_t qwBytesConsumed;  // compressed bytes inflated so far
};

typedef void (*PayloadProgressCallback)(const PayloadProgress &progress);

// One expansion: filled before the loop starts.
struct PayloadJob
{
    PayloadReader *pInput;     // positioned at the payload
    PayloadWriter *pOutput;
    unsigned int uBlockSize;   // read and write block, CONTAINER_EXPANSION_BLOCK_SIZE
    PayloadProgressCallback pfnProgress;  // may be NULL
    void *pUser;
    uint64_t qwLimit;          // most bytes the output may receive; 0 for no limit
};

// Inflates the zlib stream from the input to the output, block by block:
// reads a block when the stream has no pending input, inflates with
// Z_SYNC_FLUSH into the write block, writes what was produced and reports
// the bytes consumed. zlib checks the stream's Adler-32. Bytes after the
// stream's end are not read further. Returns EVERYTHING_IS_OK only when the
// stream ended; FUNCTION_ERROR for a damaged or cut stream, a stream that
// inflates to more than the job's limit (nothing past the limit is written),
// a read or write error or a failed set-up, each with its log line. Memory use is the two
// blocks and zlib's window, whatever the payload's size.
int iExpandPayload(const PayloadJob &job);
