/*
 * Pulls input from the source into one buffer, runs zlib over it and hands what comes out to the
 * sink, until an empty read ends the stream. Both buffers are allocated once and reused, so a
 * Deflater serves one bDeflate call at a time.
 */
#include "install/Deflater.h"

#include <zlib.h>

namespace
{
// System byte of the gzip header: FAT/Windows, whatever system packs.
const int kGzipSystem = 0;
}

Deflater::Deflater(size_t nChunk) : m_in(nChunk), m_out(nChunk)
{
}

bool Deflater::bDeflate(Wrapper wrapper, int iLevel, const DeflateSource &source, const DeflateSink &sink,
                        std::string *pError)
{
    z_stream stream = {};
    // Window bits 15 + 16: a gzip wrapper instead of the zlib one.
    int iWindowBits = wrapper == WRAPPER_GZIP ? 15 + 16 : 15;
    if (deflateInit2(&stream, iLevel, Z_DEFLATED, iWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    {
        *pError = "cannot start compression (level " + std::to_string(iLevel) + ")";
        return false;
    }
    // zlib keeps a pointer to this header and reads it during deflate, so it must live as long as
    // the stream.
    gz_header header = {};
    header.os = kGzipSystem;
    if (wrapper == WRAPPER_GZIP)
        deflateSetHeader(&stream, &header);

    bool bOk = true;
    int iFlush = Z_NO_FLUSH;
    while (bOk && iFlush != Z_FINISH)
    {
        size_t nRead = 0;
        if (!source(m_in.data(), m_in.size(), &nRead))
        {
            bOk = false;
            break;
        }
        // Empty input still gets one Z_FINISH round, which makes it a complete stream.
        iFlush = nRead == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = m_in.data();
        stream.avail_in = static_cast<uInt>(nRead);
        // A full output buffer may leave more pending, so deflate runs again until it leaves room.
        do
        {
            stream.next_out = m_out.data();
            stream.avail_out = static_cast<uInt>(m_out.size());
            deflate(&stream, iFlush);
            size_t nProduced = m_out.size() - stream.avail_out;
            bOk = nProduced == 0 || sink(m_out.data(), nProduced);
        } while (bOk && stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return bOk;
}
