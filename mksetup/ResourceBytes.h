// Little-endian reading and writing of the Windows executable and resource
// formats that mksetup rebuilds: bounds-checked reads from a byte vector and
// appends to one.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

typedef std::vector<uint8_t> ByteVector;

// Whether nSize bytes at nOffset lie inside the bytes.
inline bool bBytesAt(const ByteVector &bytes, size_t nOffset, size_t nSize)
{
    return nOffset <= bytes.size() && nSize <= bytes.size() - nOffset;
}

// Reads at nOffset, which the caller has checked with bBytesAt.
inline uint16_t Read16(const ByteVector &bytes, size_t nOffset)
{
    return static_cast<uint16_t>(bytes[nOffset] | bytes[nOffset + 1] << 8);
}

inline uint32_t Read32(const ByteVector &bytes, size_t nOffset)
{
    return static_cast<uint32_t>(Read16(bytes, nOffset)) | static_cast<uint32_t>(Read16(bytes, nOffset + 2)) << 16;
}

inline void Write16(ByteVector &bytes, size_t nOffset, uint16_t wValue)
{
    bytes[nOffset] = static_cast<uint8_t>(wValue);
    bytes[nOffset + 1] = static_cast<uint8_t>(wValue >> 8);
}

inline void Write32(ByteVector &bytes, size_t nOffset, uint32_t dwValue)
{
    Write16(bytes, nOffset, static_cast<uint16_t>(dwValue));
    Write16(bytes, nOffset + 2, static_cast<uint16_t>(dwValue >> 16));
}

inline void Append16(ByteVector &bytes, uint16_t wValue)
{
    bytes.push_back(static_cast<uint8_t>(wValue));
    bytes.push_back(static_cast<uint8_t>(wValue >> 8));
}

inline void Append32(ByteVector &bytes, uint32_t dwValue)
{
    Append16(bytes, static_cast<uint16_t>(dwValue));
    Append16(bytes, static_cast<uint16_t>(dwValue >> 16));
}

// Pads with zero bytes to a multiple of nAlignment.
inline void AppendPadding(ByteVector &bytes, size_t nAlignment)
{
    while (bytes.size() % nAlignment)
        bytes.push_back(0);
}

// UTF-16 code units of UTF-8 text; false for bytes that are not UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
bool bUtf8ToUtf16(const std::string &text, std::u16string *pUtf16);
// UTF-8 of UTF-16 code units; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::u16string &text);
