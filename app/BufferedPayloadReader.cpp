/*
 * Serves small reads out of one large block, refilled from the source only when used up. Between
 * calls m_nServed never exceeds m_nFilled; equal counts mean an empty block.
 */
#include "app/BufferedPayloadReader.h"

#include <string.h>

#include <new>

BufferedPayloadReader::BufferedPayloadReader(PayloadReader &source, size_t nCapacity)
    : m_source(source), m_pBuffer(NULL), m_nCapacity(nCapacity), m_nFilled(0), m_nServed(0)
{
    if (m_nCapacity == 0 || m_nCapacity > 0x40000000)
        m_nCapacity = DEFAULT_CAPACITY;
    m_pBuffer = new (std::nothrow) unsigned char[m_nCapacity];
}

BufferedPayloadReader::~BufferedPayloadReader()
{
    delete[] m_pBuffer;
}

bool BufferedPayloadReader::bRead(void *pBuffer, unsigned int uSize, unsigned int *puRead)
{
    *puRead = 0;
    if (!m_pBuffer)
        return false;
    if (m_nServed == m_nFilled)
    {
        unsigned int uFilled = 0;
        if (!m_source.bRead(m_pBuffer, static_cast<unsigned int>(m_nCapacity), &uFilled) ||
            uFilled > m_nCapacity)
            return false;
        m_nFilled = uFilled;
        m_nServed = 0;
    }
    // May be less than asked for: with 100 bytes left, a request for 4096 gets 100. A refill of 0
    // bytes gives 0 with true, the end of input.
    size_t nCopy = m_nFilled - m_nServed;
    if (nCopy > uSize)
        nCopy = uSize;
    memcpy(pBuffer, m_pBuffer + m_nServed, nCopy);
    m_nServed += nCopy;
    *puRead = static_cast<unsigned int>(nCopy);
    return true;
}
