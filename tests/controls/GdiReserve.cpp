#include "tests/controls/GdiReserve.h"

GdiReserve::GdiReserve(int nLeftFree)
{
    // Every brush a handle; stop at the system's limit (a safety cap keeps a
    // system without one from filling memory).
    const size_t nCap = 1000000;
    while (m_brushes.size() < nCap)
    {
        HBRUSH hBrush = CreateSolidBrush(RGB(1, 2, 3));
        if (!hBrush)
            break;
        m_brushes.push_back(hBrush);
    }
    for (int i = 0; i < nLeftFree && !m_brushes.empty(); ++i)
    {
        DeleteObject(m_brushes.back());
        m_brushes.pop_back();
    }
}

GdiReserve::~GdiReserve()
{
    for (HBRUSH hBrush : m_brushes)
        DeleteObject(hBrush);
}
