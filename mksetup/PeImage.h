// A Windows executable (32- or 64-bit) whose resource section is its last
// section, or followed only by its base relocations: its resources are
// read, and replaced by a rebuilt last section (relocations that followed
// move in front of it) with the headers fixed to match (section sizes and
// places, image size, the resource and relocation data directories,
// initialised-data size and, when the file has one, its checksum). Plain C++, for mksetup on any system; bytes after the image,
// such as a container's, are kept for reading but refused for rebuilding.
#pragma once

#include "mksetup/PeResources.h"
#include "mksetup/ResourceBytes.h"

#include <stdint.h>

#include <string>

class PeImage
{
public:
    // Takes the file's bytes and checks its headers; false with the reason.
    bool bLoad(ByteVector bytes, std::string *pError);
    bool bReadResources(PeResources *pResources, std::string *pError) const;
    // Writes the resources as the new last section. Refused for an image
    // with bytes after its sections or with a signature, which the new
    // section would break.
    bool bReplaceResources(const PeResources &resources, std::string *pError);
    const ByteVector &Bytes() const { return m_bytes; }
    // The checksum field's value as the system computes it for the bytes.
    static uint32_t Checksum(const ByteVector &bytes, size_t nChecksumOffset);

private:
    uint32_t Optional32(size_t nField) const { return Read32(m_bytes, m_nOptional + nField); }
    uint32_t Directory32(int iIndex, size_t nField) const;

    ByteVector m_bytes;
    size_t m_nOptional = 0;      // file offset of the optional header
    size_t m_nDirectories = 0;   // file offset of the data directories
    uint32_t m_dwDirectoryCount = 0;
    size_t m_nResourceHeader = 0;  // file offset of the resource section's header
    size_t m_nRelocationHeader = 0;  // the relocation section's after it, 0 for none
    uint32_t m_dwResourceRva = 0;
    uint32_t m_dwResourceRaw = 0;      // file offset of its data
    uint32_t m_dwResourceRawSize = 0;  // bytes of it in the file
    uint32_t m_dwResourceSize = 0;     // bytes of the tree
};
