/*
 * Gathers writes in one block and passes it to the sink when full or when bFlush is called. The
 * first failure stays in m_bFailed and stops both methods from then on.
 */
#include "app/BufferedPayloadWriter.h"

#include <string.h>

#include <new>

BufferedPayloadWriter::BufferedPayloadWriter(PayloadWriter &sink, size_t nCapacity)
    : m_sink(sink), m_pBuffer(NULL), m_nCapacity(nCapacity), m_nUsed(0), m_bFailed(false)
{
    // A capacity that fits an unsigned int, so that a full buffer is one call.
    if (m_nCapacity == 0 || m_nCapacity > 0x40000000)
        m_nCapacity = DEFAULT_CAPACITY;
    m_pBuffer = new (std::nothrow) unsigned char[m_nCapacity];
    m_bFailed = m_pBuffer == NULL;
}

BufferedPayloadWriter::~BufferedPayloadWriter()
{
    delete[] m_pBuffer;
}

bool BufferedPayloadWriter::bWrite(const void *pData, unsigned int uSize)
{
    const unsigned char *p = static_cast<const unsigned char *>(pData);
    size_t nLeft = uSize;
    while (!m_bFailed && nLeft > 0)
    {
        size_t nCopy = m_nCapacity - m_nUsed;
        if (nCopy > nLeft)
            nCopy = nLeft;
        memcpy(m_pBuffer + m_nUsed, p, nCopy);
        m_nUsed += nCopy;
        p += nCopy;
        nLeft -= nCopy;
        // Flushing as soon as the buffer is full leaves room for the next turn, so the loop always
        // advances. With capacity 1048576 and 1048000 used, 4096 bytes go in as 576, a flush, then
        // 3520.
        if (m_nUsed == m_nCapacity)
            bFlush();
    }
    return !m_bFailed;
}

bool BufferedPayloadWriter::bFlush()
{
    if (m_bFailed)
        return false;
    if (m_nUsed > 0 && !m_sink.bWrite(m_pBuffer, static_cast<unsigned int>(m_nUsed)))
        m_bFailed = true;
    m_nUsed = 0;
    return !m_bFailed;
}
