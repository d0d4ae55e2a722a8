/*
 * Keeps bytes in one heap block with two marks: the data length, where writes append, and the read
 * position, which reads move towards it. The order 0 <= read position <= data length <= capacity
 * always holds, and the copying code relies on it. Reading frees nothing, so consumed bytes still
 * count towards the size until the block is released. A failed enlargement drops the block with
 * its data and leaves an empty buffer that a later write can fill again.
 */
#include "CNBuffer.h"

#include "Log.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

namespace
{
const long BLOCK_SIZE = 4096;

// lSize rounded up to a multiple of the block size, at least one block; 0 when
// the result would not fit a long (treated like a failed allocation).
long RoundedCapacity(long lSize)
{
    if (lSize <= BLOCK_SIZE)
        return BLOCK_SIZE;
    // Checked before the addition below, which would overflow a long for any size above LONG_MAX -
    // 4,095.
    if (lSize > LONG_MAX - (BLOCK_SIZE - 1))
        return 0;
    // 4,097 gives 8,192 / 4,096 = 2 blocks, so 8,192 bytes; an exact 8,192 gives 12,287 / 4,096 =
    // 2 and stays as it is.
    return (lSize + BLOCK_SIZE - 1) / BLOCK_SIZE * BLOCK_SIZE;
}
}

CNBuffer::CNBuffer() : m_szBuffer(NULL), m_lBufferSize(0), m_lDataLength(0), m_lReadPosition(0)
{
}

CNBuffer::~CNBuffer()
{
    Release();
}

void CNBuffer::Release()
{
    free(m_szBuffer);
    m_szBuffer = NULL;
    m_lBufferSize = 0;
    m_lDataLength = 0;
    m_lReadPosition = 0;
}

int CNBuffer::Reset()
{
    Release();
    return 0;
}

void CNBuffer::Resize(long size)
{
    if (size < 0L)
    {
        iLogMessage("ERROR: CNBuffer::Resize(long size) -> size<0L -> return");
        return;
    }
    long lCapacity = RoundedCapacity(size);
    if (m_szBuffer)
    {
        char *szResized = lCapacity ? static_cast<char *>(realloc(m_szBuffer, static_cast<size_t>(lCapacity))) : NULL;
        if (!szResized)
        {
            // A failed realloc leaves the old block allocated, so it is freed here. Resize returns
            // nothing; Write detects the failure by the NULL m_szBuffer.
            Release();
            iLogMessage("ERROR: CNBuffer::Resize(long size) -> !m_szBuffer=(char *)realloc(m_szBuffer, m_lBufferSize) -> return");
            return;
        }
        m_szBuffer = szResized;
        m_lBufferSize = lCapacity;
        // A smaller block holds only part of the data: what no longer fits is
        // gone, and reading must not run past the block.
        if (m_lDataLength > m_lBufferSize)
            m_lDataLength = m_lBufferSize;
        // Has to follow the cut of the data length. With 10,000 bytes written and 9,000 read,
        // Resize(5000) sets capacity, length and position to 8,192, and the next read returns 0.
        if (m_lReadPosition > m_lDataLength)
            m_lReadPosition = m_lDataLength;
        return;
    }
    m_szBuffer = lCapacity ? static_cast<char *>(calloc(static_cast<size_t>(lCapacity), 1)) : NULL;
    if (!m_szBuffer)
    {
        iLogMessage("ERROR: CNBuffer::Resize(long size) -> !m_szBuffer=(char *)malloc(m_lBufferSize) -> return");
        return;
    }
    m_lBufferSize = lCapacity;
}

long CNBuffer::Write(const char *szFunction, const char *szVariable, const char *szBuffer,
                     long lBufferLength)
{
    if (!szBuffer)
        return LogReturn(-1L,
            "ERROR: CNBuffer::Write -> !szBuffer -> return -1 -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);
    if (lBufferLength <= 0)
        return LogReturn(-1L,
            "ERROR: CNBuffer::Write -> lBufferLength<=0 -> return -1 -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);

    if (!m_szBuffer)
    {
        long lCapacity = RoundedCapacity(lBufferLength);
        m_szBuffer = lCapacity ? static_cast<char *>(calloc(static_cast<size_t>(lCapacity), 1)) : NULL;
        if (!m_szBuffer)
            return LogReturn(-1L,
                "ERROR: CNBuffer::Write -> !m_szBuffer=(char *)malloc(m_lBufferSize) -> return -1 -> szFunction=%s, szVariable=%s",
                szFunction, szVariable);
        m_lBufferSize = lCapacity;
    }
    else if (m_lBufferSize - m_lDataLength < lBufferLength)
    {
        // A total beyond the range of a long asks for a block that cannot exist.
        Resize(lBufferLength > LONG_MAX - m_lDataLength ? LONG_MAX : m_lDataLength + lBufferLength);
        if (!m_szBuffer)
            return LogReturn(-1L,
                "ERROR: CNBuffer::Write -> !m_szBuffer -> return -1 -> szFunction=%s, szVariable=%s",
                szFunction, szVariable);
    }
    // The block has room by now: with 4,000 bytes held in 4,096, adding 200 exceeds the 96 free,
    // so Resize(4200) has grown it to 8,192.
    memcpy(m_szBuffer + m_lDataLength, szBuffer, static_cast<size_t>(lBufferLength));
    m_lDataLength += lBufferLength;
    return lBufferLength;
}

long CNBuffer::Read(const char *szFunction, const char *szVariable, char *szBuffer,
                    long lMaxReadBufferLength)
{
    if (!szBuffer)
        return LogReturn(-1L,
            "ERROR: CNBuffer::Read -> !szBuffer -> return -1 -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);
    if (lMaxReadBufferLength < 0)
        return LogReturn(-1L,
            "ERROR: CNBuffer::Read -> lMaxReadBufferLength<0 -> return -1 -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);

    long lCount = m_lDataLength - m_lReadPosition;
    if (lCount > lMaxReadBufferLength)
        lCount = lMaxReadBufferLength;
    // A count of 0, at the end of the data or for a zero limit, skips the copy, so memcpy is not
    // given the NULL block of an empty buffer.
    if (lCount > 0)
    {
        memcpy(szBuffer, m_szBuffer + m_lReadPosition, static_cast<size_t>(lCount));
        m_lReadPosition += lCount;
    }
    return lCount;
}

char *CNBuffer::ReadLine(const char *szFunction, const char *szVariable, int iTimeOut)
{
    if (iTimeOut <= 0)
        return LogReturn<char *>(NULL,
            "ERROR: CNBuffer::ReadLine -> iTimeOut<=0 -> return NULL -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);
    if (m_lReadPosition >= m_lDataLength)
        return NULL;

    const char *pStart = m_szBuffer + m_lReadPosition;
    long lRemaining = m_lDataLength - m_lReadPosition;
    // The search is bounded by the unread length because the data may hold zero bytes and need not
    // end in one. With "ab", a line feed and "cd" unread, this call takes 3 bytes and the next one
    // the remaining 2.
    const char *pLineFeed = static_cast<const char *>(memchr(pStart, '\n', static_cast<size_t>(lRemaining)));
    long lLength = pLineFeed ? static_cast<long>(pLineFeed - pStart) + 1 : lRemaining;
    m_lReadPosition += lLength;
    return TakeLine(pStart, lLength);
}
