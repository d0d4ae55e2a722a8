#include "mksetup/PeResources.h"

#include <algorithm>

namespace
{
const uint32_t kSubdirectory = 0x80000000u;
const size_t kDirectorySize = 16;
const size_t kEntrySize = 8;
const size_t kDataEntrySize = 16;
// More than any launcher holds; a tree that claims more is not one to rebuild.
const size_t kMostResources = 4096;

// The system compares names without regard to case, after numbers come last.
char16_t Upper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool bIdBefore(const ResourceId &a, const ResourceId &b)
{
    if (a.name.empty() != b.name.empty())
        return !a.name.empty();
    if (a.name.empty())
        return a.wId < b.wId;
    return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                        [](char16_t x, char16_t y) { return Upper(x) < Upper(y); });
}

bool bSameId(const ResourceId &a, const ResourceId &b)
{
    return !bIdBefore(a, b) && !bIdBefore(b, a);
}

// The tree while the section is laid out: offsets of each directory and
// name in the section.
struct NameNode
{
    ResourceId id;
    std::vector<const PeResource *> languages;
    size_t nDirectory = 0;
    size_t nName = 0;
};

struct TypeNode
{
    ResourceId id;
    std::vector<NameNode> names;
    size_t nDirectory = 0;
    size_t nName = 0;
};

size_t NameSize(const ResourceId &id)
{
    return id.name.empty() ? 0 : 2 + 2 * id.name.size();
}

void WriteDirectory(ByteVector &bytes, size_t nOffset, size_t nNamed, size_t nNumbered)
{
    Write16(bytes, nOffset + 12, static_cast<uint16_t>(nNamed));
    Write16(bytes, nOffset + 14, static_cast<uint16_t>(nNumbered));
}

void WriteEntry(ByteVector &bytes, size_t nEntry, const ResourceId &id, size_t nName, uint32_t dwTarget)
{
    Write32(bytes, nEntry, id.name.empty() ? id.wId : kSubdirectory | static_cast<uint32_t>(nName));
    Write32(bytes, nEntry + 4, dwTarget);
}

void WriteName(ByteVector &bytes, size_t nOffset, const ResourceId &id)
{
    if (id.name.empty())
        return;
    Write16(bytes, nOffset, static_cast<uint16_t>(id.name.size()));
    for (size_t k = 0; k < id.name.size(); ++k)
        Write16(bytes, nOffset + 2 + 2 * k, static_cast<uint16_t>(id.name[k]));
}

template <class Node>
size_t NamedCount(const std::vector<Node> &nodes)
{
    return static_cast<size_t>(
        std::count_if(nodes.begin(), nodes.end(), [](const Node &node) { return !node.id.name.empty(); }));
}
}

bool PeResources::bParse(const ByteVector &section, uint32_t dwSectionRva, std::string *pError)
{
    m_entries.clear();
    m_nDirectories = 0;
    PeResource path;
    return bParseDirectory(section, dwSectionRva, 0, 0, &path, pError);
}

bool PeResources::bParseDirectory(const ByteVector &section, uint32_t dwSectionRva, size_t nOffset, int iLevel,
                                  PeResource *pPath, std::string *pError)
{
    if (!bBytesAt(section, nOffset, kDirectorySize) || ++m_nDirectories > kMostResources)
    {
        *pError = "a resource directory lies outside the resource section";
        return false;
    }
    size_t nEntries = static_cast<size_t>(Read16(section, nOffset + 12)) + Read16(section, nOffset + 14);
    if (!bBytesAt(section, nOffset + kDirectorySize, nEntries * kEntrySize))
    {
        *pError = "a resource directory lies outside the resource section";
        return false;
    }
    for (size_t i = 0; i < nEntries; ++i)
    {
        size_t nEntry = nOffset + kDirectorySize + i * kEntrySize;
        uint32_t dwName = Read32(section, nEntry);
        uint32_t dwTarget = Read32(section, nEntry + 4);
        ResourceId id;
        if (dwName & kSubdirectory)
        {
            size_t nName = dwName & ~kSubdirectory;
            size_t nLength = bBytesAt(section, nName, 2) ? Read16(section, nName) : 0;
            if (nLength == 0 || !bBytesAt(section, nName + 2, 2 * nLength) || iLevel == 2)
            {
                *pError = "a resource name is damaged";
                return false;
            }
            for (size_t k = 0; k < nLength; ++k)
                id.name += static_cast<char16_t>(Read16(section, nName + 2 + 2 * k));
        }
        else
            id.wId = static_cast<uint16_t>(dwName);
        bool bDirectory = (dwTarget & kSubdirectory) != 0;
        size_t nTarget = dwTarget & ~kSubdirectory;
        // Types hold names, names hold languages, languages hold data; a
        // target at or before its directory would let the tree loop.
        if (bDirectory != (iLevel < 2) || nTarget <= nOffset)
        {
            *pError = "the resource tree is not one of types, names and languages";
            return false;
        }
        if (iLevel == 0)
            pPath->type = id;
        else if (iLevel == 1)
            pPath->name = id;
        else
            pPath->wLanguage = id.wId;
        if (bDirectory)
        {
            if (!bParseDirectory(section, dwSectionRva, nTarget, iLevel + 1, pPath, pError))
                return false;
            continue;
        }
        if (!bBytesAt(section, nTarget, kDataEntrySize) || m_entries.size() >= kMostResources)
        {
            *pError = "a resource's data entry is damaged";
            return false;
        }
        uint32_t dwRva = Read32(section, nTarget);
        uint32_t dwSize = Read32(section, nTarget + 4);
        if (dwRva < dwSectionRva || !bBytesAt(section, dwRva - dwSectionRva, dwSize))
        {
            *pError = "a resource's data lies outside the resource section";
            return false;
        }
        pPath->dwCodePage = Read32(section, nTarget + 8);
        pPath->data.assign(section.begin() + (dwRva - dwSectionRva), section.begin() + (dwRva - dwSectionRva + dwSize));
        m_entries.push_back(*pPath);
    }
    return true;
}

ByteVector PeResources::Build(uint32_t dwSectionRva) const
{
    std::vector<const PeResource *> sorted;
    for (const PeResource &r : m_entries)
        sorted.push_back(&r);
    std::stable_sort(sorted.begin(), sorted.end(), [](const PeResource *x, const PeResource *y) {
        if (!bSameId(x->type, y->type))
            return bIdBefore(x->type, y->type);
        if (!bSameId(x->name, y->name))
            return bIdBefore(x->name, y->name);
        return x->wLanguage < y->wLanguage;
    });
    std::vector<TypeNode> types;
    for (const PeResource *r : sorted)
    {
        if (types.empty() || !bSameId(types.back().id, r->type))
        {
            types.emplace_back();
            types.back().id = r->type;
        }
        std::vector<NameNode> &names = types.back().names;
        if (names.empty() || !bSameId(names.back().id, r->name))
        {
            names.emplace_back();
            names.back().id = r->name;
        }
        names.back().languages.push_back(r);
    }

    // Directories first, then the data entries, the names and the data.
    size_t nOffset = kDirectorySize + kEntrySize * types.size();
    for (TypeNode &type : types)
    {
        type.nDirectory = nOffset;
        nOffset += kDirectorySize + kEntrySize * type.names.size();
    }
    for (TypeNode &type : types)
        for (NameNode &name : type.names)
        {
            name.nDirectory = nOffset;
            nOffset += kDirectorySize + kEntrySize * name.languages.size();
        }
    size_t nDataEntries = nOffset;
    nOffset += kDataEntrySize * sorted.size();
    for (TypeNode &type : types)
    {
        type.nName = nOffset;
        nOffset += NameSize(type.id);
        for (NameNode &name : type.names)
        {
            name.nName = nOffset;
            nOffset += NameSize(name.id);
        }
    }
    size_t nData = (nOffset + 7) & ~static_cast<size_t>(7);
    size_t nSize = nData;
    for (const PeResource *r : sorted)
        nSize = ((nSize + r->data.size()) + 7) & ~static_cast<size_t>(7);

    ByteVector bytes(nSize, 0);
    WriteDirectory(bytes, 0, NamedCount(types), types.size() - NamedCount(types));
    size_t nDataEntry = nDataEntries;
    for (size_t t = 0; t < types.size(); ++t)
    {
        const TypeNode &type = types[t];
        WriteEntry(bytes, kDirectorySize + kEntrySize * t, type.id, type.nName,
                   kSubdirectory | static_cast<uint32_t>(type.nDirectory));
        WriteName(bytes, type.nName, type.id);
        WriteDirectory(bytes, type.nDirectory, NamedCount(type.names), type.names.size() - NamedCount(type.names));
        for (size_t n = 0; n < type.names.size(); ++n)
        {
            const NameNode &name = type.names[n];
            WriteEntry(bytes, type.nDirectory + kDirectorySize + kEntrySize * n, name.id, name.nName,
                       kSubdirectory | static_cast<uint32_t>(name.nDirectory));
            WriteName(bytes, name.nName, name.id);
            WriteDirectory(bytes, name.nDirectory, 0, name.languages.size());
            for (size_t l = 0; l < name.languages.size(); ++l)
            {
                const PeResource &r = *name.languages[l];
                ResourceId language;
                language.wId = r.wLanguage;
                WriteEntry(bytes, name.nDirectory + kDirectorySize + kEntrySize * l, language, 0,
                           static_cast<uint32_t>(nDataEntry));
                Write32(bytes, nDataEntry, dwSectionRva + static_cast<uint32_t>(nData));
                Write32(bytes, nDataEntry + 4, static_cast<uint32_t>(r.data.size()));
                Write32(bytes, nDataEntry + 8, r.dwCodePage);
                std::copy(r.data.begin(), r.data.end(), bytes.begin() + nData);
                nData = (nData + r.data.size() + 7) & ~static_cast<size_t>(7);
                nDataEntry += kDataEntrySize;
            }
        }
    }
    return bytes;
}

std::vector<const PeResource *> PeResources::OfType(uint16_t wType) const
{
    std::vector<const PeResource *> found;
    for (const PeResource &r : m_entries)
        if (r.type.name.empty() && r.type.wId == wType)
            found.push_back(&r);
    return found;
}

void PeResources::RemoveType(uint16_t wType)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const PeResource &r) { return r.type.name.empty() && r.type.wId == wType; }),
                    m_entries.end());
}

void PeResources::Remove(uint16_t wType, uint16_t wName)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const PeResource &r) {
                                       return r.type.name.empty() && r.type.wId == wType && r.name.name.empty() &&
                                              r.name.wId == wName;
                                   }),
                    m_entries.end());
}
