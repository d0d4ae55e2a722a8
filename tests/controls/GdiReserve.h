// Takes all of the process's GDI handles but a few for its lifetime, so that
// an operation repeated more often than that shows whether it leaks any: a
// leaking one runs out of handles and fails.
#pragma once

#include <windows.h>

#include <vector>

class GdiReserve
{
public:
    explicit GdiReserve(int nLeftFree);
    ~GdiReserve();
    GdiReserve(const GdiReserve &) = delete;
    GdiReserve &operator=(const GdiReserve &) = delete;

private:
    std::vector<HBRUSH> m_brushes;
};
