/*
 * Streams one record's data from the archive to the target through two heap blocks. iCopy prepares
 * them with bReady, keeps the target, size and callback in members and reads the data block by
 * block; the first block decides between plain copying and inflation. Either way the output goes
 * through iWrite, which counts it, caps it at the file's size and reports progress. A failure
 * returns at once, leaving earlier output in the target.
 */
#include "install/ArchiveDataCopy.h"

#include "install/CNArchive.h"

#include <stdlib.h>

namespace
{
// Large enough that a read or a write costs little beside the bytes it moves,
// small enough that memory stays flat whatever the files' sizes.
const size_t kBlock = 256 * 1024;
// Inflation of a gzip stream (RFC 1952) only: zlib's window bits plus 16.
const int kGzipWindowBits = 16 + MAX_WBITS;
}

ArchiveDataCopy::ArchiveDataCopy()
    : m_pIn(NULL), m_pOut(NULL), m_stream(), m_bStream(false), m_pTarget(NULL), m_dwSize(0), m_qwWritten(0),
      m_pfnWritten(NULL), m_pContext(NULL)
{
}

ArchiveDataCopy::~ArchiveDataCopy()
{
    if (m_bStream)
        inflateEnd(&m_stream);
    free(m_pIn);
    free(m_pOut);
}

bool ArchiveDataCopy::bReady()
{
    // Each piece is made only if still missing, so a copy after a failed one retries just what is
    // lacking.
    if (!m_pIn)
        m_pIn = static_cast<unsigned char *>(malloc(kBlock));
    if (!m_pOut)
        m_pOut = static_cast<unsigned char *>(malloc(kBlock));
    if (!m_bStream)
        m_bStream = inflateInit2(&m_stream, kGzipWindowBits) == Z_OK;
    return m_pIn && m_pOut && m_bStream;
}

int ArchiveDataCopy::iWrite(const unsigned char *pData, size_t nSize, const char **pszReason)
{
    // The subtraction cannot wrap, as this check keeps m_qwWritten at or below m_dwSize: with 100
    // of 120 bytes written, 20 more pass and 21 fail.
    if (nSize > m_dwSize - m_qwWritten)
    {
        *pszReason = "the data holds more bytes than the file's size";
        return ARCHIVE_DATA_FAILED;
    }
    if (fwrite(pData, 1, nSize, m_pTarget) != nSize)
    {
        *pszReason = "the target cannot be written";
        return ARCHIVE_TARGET_FAILED;
    }
    m_qwWritten += nSize;
    if (m_pfnWritten)
        m_pfnWritten(m_pContext, m_qwWritten);
    return EVERYTHING_IS_OK;
}

int ArchiveDataCopy::iCopy(FILE *pArchive, uint32_t dwLength, uint32_t dwSize, FILE *pTarget, Written pfnWritten,
                           void *pContext, const char **pszReason)
{
    if (!bReady())
    {
        *pszReason = "no memory for the blocks and the inflation";
        return ARCHIVE_DATA_FAILED;
    }
    m_pTarget = pTarget;
    m_dwSize = dwSize;
    m_qwWritten = 0;
    m_pfnWritten = pfnWritten;
    m_pContext = pContext;

    uint32_t dwLeft = dwLength;
    bool bFirst = true, bGzip = false;
    int iInflate = Z_OK;
    while (dwLeft > 0)
    {
        size_t nRead = dwLeft < kBlock ? dwLeft : kBlock;
        if (fread(m_pIn, 1, nRead, pArchive) != nRead)
        {
            *pszReason = "the data cannot be read";
            return ARCHIVE_DATA_FAILED;
        }
        dwLeft -= static_cast<uint32_t>(nRead);
        if (bFirst)
        {
            bFirst = false;
            bGzip = nRead >= 2 && m_pIn[0] == 0x1f && m_pIn[1] == 0x8b;
            // The stream may still hold the state of an earlier copy, finished or broken off; the
            // reset clears it but keeps its memory.
            if (bGzip && inflateReset(&m_stream) != Z_OK)
            {
                *pszReason = "the inflation cannot start";
                return ARCHIVE_DATA_FAILED;
            }
        }
        if (!bGzip)
        {
            int iResult = iWrite(m_pIn, nRead, pszReason);
            if (iResult != EVERYTHING_IS_OK)
                return iResult;
            continue;
        }
        // After Z_STREAM_END the loop below is skipped, yet reading goes on, so a successful copy
        // leaves the archive just behind the data.
        m_stream.next_in = m_pIn;
        m_stream.avail_in = static_cast<uInt>(nRead);
        // Inflates until the block is used up and no output is pending.
        while (iInflate == Z_OK && (m_stream.avail_in > 0 || m_stream.avail_out == 0))
        {
            m_stream.next_out = m_pOut;
            m_stream.avail_out = static_cast<uInt>(kBlock);
            iInflate = inflate(&m_stream, Z_NO_FLUSH);
            // Without progress the block is used up and nothing is pending.
            if (iInflate == Z_BUF_ERROR && m_stream.avail_in == 0)
            {
                // No output was produced either, so the state returns to Z_OK and the next block
                // can continue the stream.
                iInflate = Z_OK;
                break;
            }
            if (iInflate != Z_OK && iInflate != Z_STREAM_END)
            {
                *pszReason = "the gzip stream is damaged";
                return ARCHIVE_DATA_FAILED;
            }
            int iResult = iWrite(m_pOut, kBlock - m_stream.avail_out, pszReason);
            if (iResult != EVERYTHING_IS_OK)
                return iResult;
        }
    }
    // Still Z_OK here, the input ran out before the gzip trailer was complete.
    if (bGzip && iInflate != Z_STREAM_END)
    {
        *pszReason = "the gzip stream is cut short";
        return ARCHIVE_DATA_FAILED;
    }
    // Too many bytes were refused in iWrite, so only a shortfall is caught here; empty data passes
    // when dwSize is 0.
    if (m_qwWritten != dwSize)
    {
        *pszReason = "the data holds fewer bytes than the file's size";
        return ARCHIVE_DATA_FAILED;
    }
    return EVERYTHING_IS_OK;
}
