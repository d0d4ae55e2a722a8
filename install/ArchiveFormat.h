// The installation archive: file records, each holding one file as a gzip
// stream, closed by an end marker, a checksum and the directory offset.
//
//   from the directory offset on: records, one after the other
//     u32  name length N: bytes of the name block, terminating zero included
//     N    name block: the path relative to the destination folder, zero-
//          terminated, optionally followed by a second zero-terminated text
//          (a sub-folder name); "/" or "\" separate the components (the
//          writer uses "/", which the progress display shortens at)
//     u32  creation time, high 32 bits of the FILETIME
//     u32  last-access time, high 32 bits of the FILETIME
//     u32  last-write time, high 32 bits of the FILETIME
//     u32  file attributes to apply after extraction
//     u32  uncompressed size
//     u32  data length D
//     D    the data: one gzip stream, or the file itself when it carries no
//          gzip header
//   u32  0: end of the records
//   u32  checksum: makes the byte sum of the whole file come out to zero
//   u32  directory offset: file offset of the first record
//
// All integers are unsigned 32-bit little-endian. Shared by the writer, the
// checker, the extraction and the tests; plain C++, no system headers.
#pragma once

#include "base/LittleEndian.h"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

// The record length that ends the records.
const uint32_t ARCHIVE_END_OF_RECORDS = 0;

// The checksum and the directory offset at the end of the file.
const uint32_t ARCHIVE_TRAILER_SIZE = 8;
// End marker and trailer: the smallest archive (no records).
const uint32_t ARCHIVE_MIN_SIZE = 4 + ARCHIVE_TRAILER_SIZE;

// The longest name block: the system's path limit of 260 characters, the
// terminating zero included. Longer names cannot be created by the setup
// program, and a reader refuses them before allocating anything.
const uint32_t ARCHIVE_MAX_NAME_BLOCK = 260;

// The six u32 fields between the name block and the data.
const uint32_t ARCHIVE_FIELDS_SIZE = 24;

// File attributes as the system defines them.
const uint32_t ARCHIVE_ATTRIBUTE_READONLY = 0x01;
const uint32_t ARCHIVE_ATTRIBUTE_HIDDEN = 0x02;
const uint32_t ARCHIVE_ATTRIBUTE_SYSTEM = 0x04;
const uint32_t ARCHIVE_ATTRIBUTE_ARCHIVE = 0x20;
const uint32_t ARCHIVE_ATTRIBUTE_NORMAL = 0x80;

// The fields of a record after its name block.
struct ArchiveRecordFields
{
    uint32_t dwCreationHigh;
    uint32_t dwAccessHigh;
    uint32_t dwWriteHigh;
    uint32_t dwAttributes;
    uint32_t dwSize;
    uint32_t dwDataLength;
};

inline ArchiveRecordFields ArchiveFieldsRead(const unsigned char *p)
{
    ArchiveRecordFields fields;
    fields.dwCreationHigh = GetLittleEndian32(p);
    fields.dwAccessHigh = GetLittleEndian32(p + 4);
    fields.dwWriteHigh = GetLittleEndian32(p + 8);
    fields.dwAttributes = GetLittleEndian32(p + 12);
    fields.dwSize = GetLittleEndian32(p + 16);
    fields.dwDataLength = GetLittleEndian32(p + 20);
    return fields;
}

inline void ArchiveFieldsWrite(const ArchiveRecordFields &fields, unsigned char *p)
{
    PutLittleEndian32(p, fields.dwCreationHigh);
    PutLittleEndian32(p + 4, fields.dwAccessHigh);
    PutLittleEndian32(p + 8, fields.dwWriteHigh);
    PutLittleEndian32(p + 12, fields.dwAttributes);
    PutLittleEndian32(p + 16, fields.dwSize);
    PutLittleEndian32(p + 20, fields.dwDataLength);
}

// Adds bytes to the archive's byte sum (unsigned 32-bit, wrapping). A word
// at a time: its even and its odd bytes go into 16-bit lanes of two
// accumulators, which take 256 words before a lane could overflow
// (256 × 255 < 65536) and are then folded into the sum.
inline uint32_t ArchiveByteSum(uint32_t dwSum, const void *pData, size_t nSize)
{
    const unsigned char *p = static_cast<const unsigned char *>(pData);
    const size_t nMask = static_cast<size_t>(-1) / 0xFFFF * 0xFF;  // 0x00FF in every lane
    while (nSize >= sizeof(size_t))
    {
        size_t nWords = nSize / sizeof(size_t) < 256 ? nSize / sizeof(size_t) : 256;
        size_t nEven = 0, nOdd = 0;
        for (size_t i = 0; i < nWords; ++i, p += sizeof(size_t))
        {
            size_t nWord;
            memcpy(&nWord, p, sizeof(nWord));
            nEven += nWord & nMask;
            nOdd += (nWord >> 8) & nMask;
        }
        for (size_t nShift = 0; nShift < 8 * sizeof(size_t); nShift += 16)
            dwSum += static_cast<uint32_t>((nEven >> nShift & 0xFFFF) + (nOdd >> nShift & 0xFFFF));
        nSize -= nWords * sizeof(size_t);
    }
    for (size_t i = 0; i < nSize; ++i)
        dwSum += p[i];
    return dwSum;
}

// The checksum field for an archive whose other bytes (the directory
// offset's four included) add up to dwSum: the byte sum plus the field read
// as a u32 is zero.
inline uint32_t ArchiveChecksumFor(uint32_t dwSum)
{
    return 0u - dwSum;
}

// The high 32 bits of the FILETIME (100-ns units since 1601-01-01 UTC) of a
// time given in seconds and nanoseconds since 1970-01-01 UTC; times before
// 1601 give 0, times after the year 30827 (the last the system accepts)
// give 0x7FFFFFFF.
inline uint32_t ArchiveFileTimeHigh(int64_t i64UnixSeconds, uint32_t dwNanoseconds)
{
    const int64_t i64EpochDifference = 11644473600LL;  // seconds from 1601 to 1970
    const uint32_t dwLatest = 0x7FFFFFFF;
    const int64_t i64LatestSeconds = static_cast<int64_t>(((static_cast<uint64_t>(dwLatest) + 1) << 32) / 10000000u);
    if (i64UnixSeconds < -i64EpochDifference)
        return 0;
    if (i64UnixSeconds >= i64LatestSeconds - i64EpochDifference)
        return dwLatest;
    uint64_t qwTicks = static_cast<uint64_t>(i64UnixSeconds + i64EpochDifference) * 10000000u +
                       dwNanoseconds % 1000000000u / 100;
    return static_cast<uint32_t>(qwTicks >> 32);
}

// Whether a path from a name block is a plain relative path that stays inside
// the destination folder and that the system can create: not empty, no
// leading separator, no drive or stream colon, no empty, "." or ".."
// component, no character the system forbids in names (control characters
// and < > : " | ? *), no component ending in a dot or a blank (the system
// drops them), no device name (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1-9,
// LPT1-9 and COM or LPT with a superscript 1, 2 or 3, with or without an
// extension, and with blanks before the extension, as in "CON .txt"). Both
// separators count.
bool ArchiveNameIsPlainRelative(const char *szName);
