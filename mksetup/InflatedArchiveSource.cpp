/*
 * Serves reads at any offset from a zlib stream that can only be inflated forwards. A read copies
 * what the window holds, advances the window while its offset lies ahead, and goes back to the
 * payload's start when the offset lies behind it. The FILE's position and the zlib state move
 * together, so nothing else may move that FILE between reads.
 */
#include "mksetup/InflatedArchiveSource.h"

#include "install/FileOffset.h"

#include <string.h>

namespace
{
const size_t kInput = 64 * 1024;
const size_t kWindow = 256 * 1024;
// Bytes of the old window kept when it moves on, so that a small field that
// spans two windows, or the trailer read after the last record, needs no new
// pass.
const size_t kOverlap = 64;
}

InflatedArchiveSource::InflatedArchiveSource(FILE *pContainer, uint64_t qwPayloadOffset, uint64_t qwLength)
    : m_pContainer(pContainer), m_qwPayloadOffset(qwPayloadOffset), m_qwLength(qwLength), m_stream(),
      m_bStream(false), m_bEnd(false), m_in(kInput), m_window(kWindow), m_qwStart(0), m_nFilled(0)
{
}

InflatedArchiveSource::~InflatedArchiveSource()
{
    if (m_bStream)
        inflateEnd(&m_stream);
}

bool InflatedArchiveSource::bLength(uint64_t *pqwLength)
{
    *pqwLength = m_qwLength;
    return true;
}

bool InflatedArchiveSource::bRestart()
{
    // The first read sets zlib up, later restarts only reset it. m_bStream also tells the
    // destructor whether there is state to free.
    if (!m_bStream)
        m_bStream = inflateInit(&m_stream) == Z_OK;
    else if (inflateReset(&m_stream) != Z_OK)
        return false;
    // Compressed bytes left from the old position must go, or the reset stream would be fed from
    // the middle of the payload.
    m_stream.avail_in = 0;
    m_bEnd = false;
    m_qwStart = 0;
    m_nFilled = 0;
    return m_bStream && bFileSeek(m_pContainer, m_qwPayloadOffset);
}

bool InflatedArchiveSource::bAdvance()
{
    size_t nKept = m_nFilled < kOverlap ? m_nFilled : kOverlap;
    memmove(m_window.data(), m_window.data() + m_nFilled - nKept, nKept);
    // A full first window covers offsets 0 to 262143; the next one starts at 262080 with its first
    // 64 bytes already filled.
    m_qwStart += m_nFilled - nKept;
    m_nFilled = nKept;
    m_stream.next_out = m_window.data() + nKept;
    m_stream.avail_out = static_cast<uInt>(m_window.size() - nKept);
    while (m_stream.avail_out > 0 && !m_bEnd)
    {
        if (m_stream.avail_in == 0)
        {
            size_t nRead = fread(m_in.data(), 1, m_in.size(), m_pContainer);
            if (nRead == 0)
                return false;
            m_stream.next_in = m_in.data();
            m_stream.avail_in = static_cast<uInt>(nRead);
        }
        int iInflate = inflate(&m_stream, Z_NO_FLUSH);
        if (iInflate == Z_STREAM_END)
            m_bEnd = true;
        else if (iInflate != Z_OK)
            return false;
    }
    size_t nProduced = m_window.size() - nKept - m_stream.avail_out;
    m_nFilled += nProduced;
    return nProduced > 0;
}

bool InflatedArchiveSource::bReadAt(uint64_t qwOffset, void *pBuffer, size_t nSize)
{
    // Subtracting avoids an overflowing sum: with length 100 and offset 90, a size of 20 exceeds
    // the 10 left and is refused.
    if (qwOffset > m_qwLength || nSize > m_qwLength - qwOffset)
        return false;
    unsigned char *pOut = static_cast<unsigned char *>(pBuffer);
    while (nSize > 0)
    {
        if ((!m_bStream || qwOffset < m_qwStart) && !bRestart())
            return false;
        while (qwOffset >= m_qwStart + m_nFilled)
            if (!bAdvance())
                return false;
        size_t nAt = static_cast<size_t>(qwOffset - m_qwStart);
        size_t nCopy = m_nFilled - nAt < nSize ? m_nFilled - nAt : nSize;
        memcpy(pOut, m_window.data() + nAt, nCopy);
        pOut += nCopy;
        qwOffset += nCopy;
        nSize -= nCopy;
    }
    return true;
}
