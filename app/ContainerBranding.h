// The publisher's branding of a container as setup.exe reads it: the block
// that mksetup puts into a branded container's launcher as a resource (see
// ContainerFormat.h). Its bytes, little-endian:
//
//   offset  size  field
//   0       4     magic "QBRD" (0x44524251)
//   4       2     length N of the publisher's name in bytes
//   6       N     the publisher's name, UTF-8
//   6+N     2     length M of the product version in bytes
//   8+N     M     the product version, UTF-8
//
// An empty field was not given. Bytes after the last field are ignored, so
// that later fields can follow. Plain C++, shared by mksetup, setup.exe and
// the tests.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

const uint32_t CONTAINER_BRANDING_MAGIC = 0x44524251;

class ContainerBranding
{
public:
    std::string publisher;
    std::string productVersion;

    std::string Encode() const;
    // Reads a block; false when it is not one or is cut short.
    bool bDecode(const unsigned char *pBytes, size_t nSize);
};
