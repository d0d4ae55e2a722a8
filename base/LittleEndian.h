// Unsigned 32-bit little-endian fields of the container and archive formats,
// read and written byte by byte so that alignment and host byte order do not
// matter.
#pragma once

#include <stdint.h>

inline uint32_t GetLittleEndian32(const unsigned char *p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline void PutLittleEndian32(unsigned char *p, uint32_t dwValue)
{
    p[0] = static_cast<unsigned char>(dwValue);
    p[1] = static_cast<unsigned char>(dwValue >> 8);
    p[2] = static_cast<unsigned char>(dwValue >> 16);
    p[3] = static_cast<unsigned char>(dwValue >> 24);
}
