// Where an archive reader takes the archive's bytes from: a file, or the
// payload of a container inflated on the fly. Reads are by offset; the
// reader moves forward through the archive most of the time.
#pragma once

#include <stddef.h>
#include <stdint.h>

class ArchiveSource
{
public:
    virtual ~ArchiveSource() {}
    // The archive's length in bytes; false when it cannot be told.
    virtual bool bLength(uint64_t *pqwLength) = 0;
    // Reads exactly nSize bytes at the offset; false when they cannot all be
    // read.
    virtual bool bReadAt(uint64_t qwOffset, void *pBuffer, size_t nSize) = 0;
};
