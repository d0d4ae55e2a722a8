// The self-extracting container: an executable (the launcher) whose MS-DOS
// header carries, in bytes the system ignores, a 28-byte header that locates
// the setup program stored in the file and the compressed payload.
//
//   file offset  size  field
//   28           4     magic "rSFX" (0x58465372)
//   32           4     offset of the stored setup program, 0 when none
//   36           4     size of the stored setup program in bytes, as stored
//   40           4     CRC-32 of the setup program as it runs, after any
//                      inflation (zlib's crc32)
//   44           4     payload offset: one zlib stream, the installation archive
//   48           4     size of the archive after inflation, 0 when not recorded
//   52           4     size of the setup program after inflation; 0 when it
//                      is stored as it is, else it is stored as one zlib stream
//
// All fields are unsigned 32-bit little-endian. The expansion reads only the
// magic and the payload offset; the launcher reads the setup program's four
// fields; the container tools also check the archive size.
//
// Branding: mksetup --product-name, --product-version, --publisher and --icon
// rebuild the launcher's resource section, which stays its last section, in
// front of the setup program: the version resource, the icons, and, for the
// publisher and the product version, a resource of type RT_RCDATA (10) and
// number CONTAINER_BRANDING_RESOURCE_ID in the neutral language, whose bytes
// are a ContainerBranding block (app/ContainerBranding.h). setup.exe reads
// the publisher and product version from it; a container without it is not
// branded. The header above does not change.
//
// Shared by the launcher, setup.exe, mksetup and the tests: plain C++ with no
// system headers and no C++ library.
#pragma once

#include "base/LittleEndian.h"

#include <stdint.h>

const uint32_t CONTAINER_HEADER_OFFSET = 28;
const uint32_t CONTAINER_HEADER_SIZE = 28;
// A file shorter than this cannot hold the header.
const uint32_t CONTAINER_MIN_SIZE = CONTAINER_HEADER_OFFSET + CONTAINER_HEADER_SIZE;

// The bytes "rSFX" read as a little-endian u32.
const uint32_t CONTAINER_MAGIC = 0x58465372;

// Offsets of the fields inside the header (add CONTAINER_HEADER_OFFSET for
// the file offset).
const uint32_t CONTAINER_FIELD_MAGIC = 0;
const uint32_t CONTAINER_FIELD_SETUP_OFFSET = 4;
const uint32_t CONTAINER_FIELD_SETUP_SIZE = 8;
const uint32_t CONTAINER_FIELD_SETUP_CRC = 12;
const uint32_t CONTAINER_FIELD_PAYLOAD_OFFSET = 16;
const uint32_t CONTAINER_FIELD_ARCHIVE_SIZE = 20;
const uint32_t CONTAINER_FIELD_SETUP_INFLATED_SIZE = 24;

// The number of the branding block's resource in the launcher.
const uint16_t CONTAINER_BRANDING_RESOURCE_ID = 0x5142;

// Exit code of the launcher when it cannot run the stored setup program
// (after telling the user why).
const int CONTAINER_LAUNCHER_FAILED = -300;

// The most a stored setup program may inflate to: the launcher refuses more.
const uint32_t CONTAINER_SETUP_LIMIT = 64 * 1024 * 1024;

// Block size of the payload expansion's reads and writes.
const unsigned int CONTAINER_EXPANSION_BLOCK_SIZE = 4096;

struct ContainerHeader
{
    uint32_t dwMagic;
    uint32_t dwSetupOffset;
    uint32_t dwSetupSize;
    uint32_t dwSetupCrc;
    uint32_t dwPayloadOffset;
    uint32_t dwArchiveSize;
    uint32_t dwSetupInflatedSize;
};

// Reads the header from its CONTAINER_HEADER_SIZE bytes.
inline ContainerHeader ContainerHeaderRead(const unsigned char *pHeader)
{
    ContainerHeader header;
    header.dwMagic = GetLittleEndian32(pHeader + CONTAINER_FIELD_MAGIC);
    header.dwSetupOffset = GetLittleEndian32(pHeader + CONTAINER_FIELD_SETUP_OFFSET);
    header.dwSetupSize = GetLittleEndian32(pHeader + CONTAINER_FIELD_SETUP_SIZE);
    header.dwSetupCrc = GetLittleEndian32(pHeader + CONTAINER_FIELD_SETUP_CRC);
    header.dwPayloadOffset = GetLittleEndian32(pHeader + CONTAINER_FIELD_PAYLOAD_OFFSET);
    header.dwArchiveSize = GetLittleEndian32(pHeader + CONTAINER_FIELD_ARCHIVE_SIZE);
    header.dwSetupInflatedSize = GetLittleEndian32(pHeader + CONTAINER_FIELD_SETUP_INFLATED_SIZE);
    return header;
}

// Writes the header into CONTAINER_HEADER_SIZE bytes.
inline void ContainerHeaderWrite(const ContainerHeader &header, unsigned char *pHeader)
{
    PutLittleEndian32(pHeader + CONTAINER_FIELD_MAGIC, header.dwMagic);
    PutLittleEndian32(pHeader + CONTAINER_FIELD_SETUP_OFFSET, header.dwSetupOffset);
    PutLittleEndian32(pHeader + CONTAINER_FIELD_SETUP_SIZE, header.dwSetupSize);
    PutLittleEndian32(pHeader + CONTAINER_FIELD_SETUP_CRC, header.dwSetupCrc);
    PutLittleEndian32(pHeader + CONTAINER_FIELD_PAYLOAD_OFFSET, header.dwPayloadOffset);
    PutLittleEndian32(pHeader + CONTAINER_FIELD_ARCHIVE_SIZE, header.dwArchiveSize);
    PutLittleEndian32(pHeader + CONTAINER_FIELD_SETUP_INFLATED_SIZE, header.dwSetupInflatedSize);
}

// Whether the stored setup program lies inside a file of the given size,
// after the header and before the payload. A header without a setup program
// (offset and size 0) passes.
inline bool ContainerSetupInBounds(const ContainerHeader &header, uint64_t qwFileSize)
{
    if (header.dwSetupOffset == 0 && header.dwSetupSize == 0)
        return true;
    uint64_t qwEnd = static_cast<uint64_t>(header.dwSetupOffset) + header.dwSetupSize;
    return header.dwSetupOffset >= CONTAINER_MIN_SIZE && header.dwSetupSize > 0 &&
           qwEnd <= header.dwPayloadOffset && qwEnd <= qwFileSize;
}
