/*
 * Inflates one zlib stream from a job's reader to its writer through two blocks of fixed size.
 * Each turn refills the input if it is used up, inflates into an empty output block, checks the
 * limit, writes and reports progress. Inflation releases the stream and blocks on every return
 * path.
 */
#include "app/PayloadExpansion.h"

#include "base/Log.h"
#include "base/ResultCodes.h"

#include <zlib.h>

#include <new>

namespace
{
// The zlib interface version the stream is initialised for; zlib accepts any
// library of the same major version.
const char *const kZlibInterfaceVersion = "1.1.4";

// Owns the inflation stream and both blocks for the duration of one run.
class Inflation
{
public:
    // Zeroing the stream matters: null allocator fields make zlib use its own allocation
    // functions.
    Inflation() : m_stream(), m_bStream(false), m_pIn(NULL), m_pOut(NULL) {}
    ~Inflation()
    {
        if (m_bStream)
            inflateEnd(&m_stream);
        delete[] m_pIn;
        delete[] m_pOut;
    }
    Inflation(const Inflation &) = delete;
    Inflation &operator=(const Inflation &) = delete;

    z_stream m_stream;
    bool m_bStream;
    unsigned char *m_pIn;
    unsigned char *m_pOut;
};
}

int iExpandPayload(const PayloadJob &job)
{
    if (!job.pInput || !job.pOutput || !job.uBlockSize)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: iExpandPayload -> !job.pInput || !job.pOutput || !job.uBlockSize -> "
                         "return PRECONDITIONS_NOT_VALID");
    Inflation z;
    if (inflateInit_(&z.m_stream, kZlibInterfaceVersion, static_cast<int>(sizeof(z_stream))) != Z_OK)
        return LogReturn(FUNCTION_ERROR, "ERROR: iExpandPayload -> inflateInit_ != Z_OK -> return FUNCTION_ERROR");
    z.m_bStream = true;
    z.m_pIn = new (std::nothrow) unsigned char[job.uBlockSize];
    z.m_pOut = new (std::nothrow) unsigned char[job.uBlockSize];
    if (!z.m_pIn || !z.m_pOut)
        return LogReturn(FUNCTION_ERROR, "ERROR: iExpandPayload -> !pIn || !pOut -> return FUNCTION_ERROR");

    uint64_t qwRead = 0;
    uint64_t qwWritten = 0;
    int iInflate = Z_OK;
    do
    {
        // Input can be left over when the output block fills up first; reading then would
        // overwrite it. At the end of input uRead is 0, and inflate soon returns Z_BUF_ERROR,
        // which ends the loop.
        if (z.m_stream.avail_in == 0)
        {
            unsigned int uRead = 0;
            if (!job.pInput->bRead(z.m_pIn, job.uBlockSize, &uRead) || uRead > job.uBlockSize)
                return LogReturn(FUNCTION_ERROR, "ERROR: iExpandPayload -> !bRead -> return FUNCTION_ERROR");
            z.m_stream.next_in = z.m_pIn;
            z.m_stream.avail_in = uRead;
            qwRead += uRead;
        }
        z.m_stream.next_out = z.m_pOut;
        z.m_stream.avail_out = job.uBlockSize;
        iInflate = inflate(&z.m_stream, Z_SYNC_FLUSH);
        unsigned int uProduced = job.uBlockSize - z.m_stream.avail_out;
        qwWritten += uProduced;
        // Checked before the write, so the block that crosses the limit is dropped whole. With
        // blocks of 4096 and a limit of 10000, the third full block makes 12288 and fails;
        // reaching the limit exactly passes.
        if (job.qwLimit && qwWritten > job.qwLimit)
            return LogReturn(FUNCTION_ERROR,
                             "ERROR: iExpandPayload -> qwWritten > job.qwLimit -> return FUNCTION_ERROR");
        if (uProduced && !job.pOutput->bWrite(z.m_pOut, uProduced))
            return LogReturn(FUNCTION_ERROR, "ERROR: iExpandPayload -> !bWrite -> return FUNCTION_ERROR");
        // Bytes read but still pending do not count: 8192 read with 1000 pending reports 7192.
        if (job.pfnProgress)
            job.pfnProgress(PayloadProgress{job.pUser, qwRead - z.m_stream.avail_in});
    } while (iInflate == Z_OK);

    if (iInflate != Z_STREAM_END)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: iExpandPayload -> inflate != Z_STREAM_END -> return FUNCTION_ERROR -> %d",
                         iInflate);
    return EVERYTHING_IS_OK;
}
