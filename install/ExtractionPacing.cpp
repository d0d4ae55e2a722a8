/*
 * BeforeFile stamps the start of a chunk, and AfterFile adds up bytes until the chunk is whole and
 * then works out a new pause. The two must be called in turn around each file.
 */
#include "install/ExtractionPacing.h"

ExtractionPacing::ExtractionPacing(uint64_t qwTotalBytes, int iFiles, int iSlideShowTotalMs)
    : m_qwRemaining(qwTotalBytes), m_iFilesLeft(iFiles), m_iTotalMs(iSlideShowTotalMs)
{
}

void ExtractionPacing::BeforeFile(uint32_t dwNow)
{
    if (m_qwChunk == 0)
        m_dwChunkStart = dwNow;
}

uint32_t ExtractionPacing::AfterFile(uint32_t dwDataLength, uint32_t dwNow)
{
    int iFiles = m_iFilesLeft > 0 ? m_iFilesLeft : 1;
    if (m_qwRemaining < SMALL_REMAINDER)
        m_dDelay = static_cast<double>(m_iTotalMs) / iFiles;
    else
    {
        m_qwChunk += dwDataLength;
        // Below a whole chunk the last pause stays in force.
        if (m_qwChunk >= CHUNK)
        {
            m_qwRemaining -= m_qwChunk < m_qwRemaining ? m_qwChunk : m_qwRemaining;
            m_qwChunk = 0;
            // With 60000 ms in total, a 1 MiB chunk taking 500 ms, 20 MiB remaining and 10 files:
            // 10000 ms needed, 50000 left, a pause of 5000.
            double dNeeded = static_cast<double>(dwNow - m_dwChunkStart) * static_cast<double>(m_qwRemaining) /
                             static_cast<double>(CHUNK);
            double dLeft = m_iTotalMs - dNeeded;
            m_dDelay = dLeft > 0 ? dLeft / iFiles : 0;
        }
    }
    --m_iFilesLeft;
    return static_cast<uint32_t>(m_dDelay);
}
