// The resource tree of a Windows executable as a flat list of resources,
// each named by its type, its name and its language: read from the bytes of
// a resource section and written back as a new one. Plain C++, so that
// mksetup brands a launcher on any system.
#pragma once

#include "mksetup/ResourceBytes.h"

#include <stdint.h>

#include <string>
#include <vector>

// The resource types mksetup works with.
const uint16_t RESOURCE_TYPE_ICON = 3;
const uint16_t RESOURCE_TYPE_RCDATA = 10;
const uint16_t RESOURCE_TYPE_GROUP_ICON = 14;
const uint16_t RESOURCE_TYPE_VERSION = 16;

// A type or name: a number, or a text when the text is not empty.
struct ResourceId
{
    uint16_t wId = 0;
    std::u16string name;
};

struct PeResource
{
    ResourceId type;
    ResourceId name;
    uint16_t wLanguage = 0;
    uint32_t dwCodePage = 0;
    ByteVector data;
};

class PeResources
{
public:
    // Reads the tree from the section's bytes; dwSectionRva is the address of
    // the section's first byte in the loaded image, to which the tree's data
    // addresses refer. Every directory and datum must lie in the section.
    bool bParse(const ByteVector &section, uint32_t dwSectionRva, std::string *pError);
    // The bytes of a resource section at dwSectionRva holding the tree:
    // directories with names before numbers, each group sorted as the
    // system's binary search expects, then the data entries, the names and
    // the data, each datum aligned to 8 bytes.
    ByteVector Build(uint32_t dwSectionRva) const;

    const std::vector<PeResource> &Entries() const { return m_entries; }
    // The resources of a numbered type, in tree order.
    std::vector<const PeResource *> OfType(uint16_t wType) const;
    void RemoveType(uint16_t wType);
    // Removes the resources of a numbered type and name, in every language.
    void Remove(uint16_t wType, uint16_t wName);
    void Add(PeResource resource) { m_entries.push_back(std::move(resource)); }

private:
    bool bParseDirectory(const ByteVector &section, uint32_t dwSectionRva, size_t nOffset, int iLevel,
                         PeResource *pPath, std::string *pError);

    std::vector<PeResource> m_entries;
    // Directories read so far: a tree whose directories share their
    // subdirectories cannot make the reading run long.
    size_t m_nDirectories = 0;
};
