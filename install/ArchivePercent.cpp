#include "install/ArchivePercent.h"

ArchivePercent::ArchivePercent(uint64_t qwTotal, int iStart, int iRange)
    : m_qwTotal(iRange > 0 ? qwTotal : 0), m_iStart(iStart), m_qwRange(iRange > 0 ? static_cast<uint64_t>(iRange) : 0),
      m_qwStep(0)
{
}

bool ArchivePercent::bNext(uint64_t qwDone, int *piPercent)
{
    if (m_qwTotal == 0 || m_qwStep >= m_qwRange)
        return false;
    // The first count whose quotient passes the last one reported. The
    // products stay below 2^63: a record's size is below 2^32 and a range
    // below 2^31, and a file's length times the check's 100 is far below it.
    uint64_t qwAt = ((m_qwStep + 1) * m_qwTotal + m_qwRange - 1) / m_qwRange;
    if (qwAt > qwDone)
        return false;
    m_qwStep = qwAt * m_qwRange / m_qwTotal;
    *piPercent = m_iStart + static_cast<int>(m_qwStep);
    return true;
}
