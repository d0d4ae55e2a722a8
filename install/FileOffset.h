// 64-bit positions in C streams, on 32-bit Windows as well, where fseek and
// ftell stop at 2 GiB.
#pragma once

#include <stdint.h>
#include <stdio.h>

inline bool bFileSeek(FILE *pFile, uint64_t qwOffset)
{
#ifdef _WIN32
    return fseeko64(pFile, static_cast<off64_t>(qwOffset), SEEK_SET) == 0;
#else
    return fseeko(pFile, static_cast<off_t>(qwOffset), SEEK_SET) == 0;
#endif
}

// The stream's length, leaving it positioned at its end.
inline bool bFileLength(FILE *pFile, uint64_t *pqwLength)
{
#ifdef _WIN32
    if (fseeko64(pFile, 0, SEEK_END) != 0)
        return false;
    off64_t offset = ftello64(pFile);
#else
    if (fseeko(pFile, 0, SEEK_END) != 0)
        return false;
    off_t offset = ftello(pFile);
#endif
    if (offset < 0)
        return false;
    *pqwLength = static_cast<uint64_t>(offset);
    return true;
}
