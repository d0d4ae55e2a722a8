#include "mksetup/IconFile.h"

#include <stdio.h>
#include <string.h>

namespace
{
const size_t kDirectorySize = 6;
const size_t kFileEntrySize = 16;
const size_t kGroupEntrySize = 14;
// Larger than any icon a launcher needs; a larger file is not an icon.
const uint64_t kMostBytes = 8 * 1024 * 1024;
const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A width or height byte: 0 stands for 256.
unsigned Dimension(uint8_t b)
{
    return b ? b : 256;
}
}

bool IconFile::bLoad(const std::filesystem::path &path, std::string *pError)
{
    std::error_code ec;
    uint64_t qwSize = std::filesystem::file_size(path, ec);
    if (ec)
    {
        *pError = path.string() + ": cannot read the icon: " + ec.message();
        return false;
    }
    if (qwSize > kMostBytes)
    {
        *pError = path.string() + ": not an icon file (" + std::to_string(qwSize) + " bytes is too large)";
        return false;
    }
#ifdef _WIN32
    FILE *pFile = _wfopen(path.c_str(), L"rb");
#else
    FILE *pFile = fopen(path.c_str(), "rb");
#endif
    ByteVector bytes(static_cast<size_t>(qwSize));
    bool bRead = pFile && fread(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
    if (pFile)
        fclose(pFile);
    if (!bRead)
    {
        *pError = path.string() + ": cannot read the icon";
        return false;
    }
    if (!bParse(bytes, pError))
    {
        *pError = path.string() + ": not an icon file (" + *pError + ")";
        return false;
    }
    return true;
}

bool IconFile::bParse(const ByteVector &bytes, std::string *pError)
{
    m_images.clear();
    m_entries.clear();
    if (!bBytesAt(bytes, 0, kDirectorySize) || Read16(bytes, 0) != 0 || Read16(bytes, 2) != 1)
    {
        *pError = "no icon directory at its start";
        return false;
    }
    size_t nCount = Read16(bytes, 4);
    if (nCount == 0 || !bBytesAt(bytes, kDirectorySize, nCount * kFileEntrySize))
    {
        *pError = nCount == 0 ? "it holds no image" : "its directory is cut short";
        return false;
    }
    for (size_t i = 0; i < nCount; ++i)
    {
        size_t nEntry = kDirectorySize + i * kFileEntrySize;
        uint32_t dwSize = Read32(bytes, nEntry + 8);
        uint32_t dwOffset = Read32(bytes, nEntry + 12);
        std::string which = "image " + std::to_string(i + 1);
        if (dwSize == 0 || !bBytesAt(bytes, dwOffset, dwSize))
        {
            *pError = which + " lies outside the file";
            return false;
        }
        const uint8_t *pData = &bytes[dwOffset];
        bool bPng = dwSize >= sizeof(kPng) && memcmp(pData, kPng, sizeof(kPng)) == 0;
        bool bBitmap = dwSize >= 40 && pData[0] == 40 && pData[1] == 0 && pData[2] == 0 && pData[3] == 0;
        if (!bPng && !bBitmap)
        {
            *pError = which + " is neither a bitmap nor a PNG image";
            return false;
        }
        IconImage image;
        image.uWidth = Dimension(bytes[nEntry]);
        image.uHeight = Dimension(bytes[nEntry + 1]);
        image.wBitCount = Read16(bytes, nEntry + 6);
        image.data.assign(pData, pData + dwSize);
        m_images.push_back(std::move(image));
        Entry entry;
        memcpy(entry.header, &bytes[nEntry], sizeof(entry.header));
        m_entries.push_back(entry);
    }
    return true;
}

void IconFile::AddResources(PeResources *pResources, uint16_t wGroupId, uint16_t wFirstId, uint16_t wLanguage) const
{
    PeResource group;
    group.type.wId = RESOURCE_TYPE_GROUP_ICON;
    group.name.wId = wGroupId;
    group.wLanguage = wLanguage;
    Append16(group.data, 0);
    Append16(group.data, 1);
    Append16(group.data, static_cast<uint16_t>(m_images.size()));
    for (size_t i = 0; i < m_images.size(); ++i)
    {
        uint16_t wId = static_cast<uint16_t>(wFirstId + i);
        group.data.insert(group.data.end(), m_entries[i].header, m_entries[i].header + sizeof(m_entries[i].header));
        Append16(group.data, wId);
        PeResource icon;
        icon.type.wId = RESOURCE_TYPE_ICON;
        icon.name.wId = wId;
        icon.wLanguage = wLanguage;
        icon.data = m_images[i].data;
        pResources->Add(std::move(icon));
    }
    pResources->Add(std::move(group));
}

bool IconFile::bReadGroup(const PeResources &resources, const PeResource &group, std::vector<IconImage> *pImages)
{
    pImages->clear();
    const ByteVector &g = group.data;
    if (!bBytesAt(g, 0, kDirectorySize) || Read16(g, 2) != 1 ||
        !bBytesAt(g, kDirectorySize, Read16(g, 4) * kGroupEntrySize))
        return false;
    std::vector<const PeResource *> icons = resources.OfType(RESOURCE_TYPE_ICON);
    for (size_t i = 0; i < Read16(g, 4); ++i)
    {
        size_t nEntry = kDirectorySize + i * kGroupEntrySize;
        uint16_t wId = Read16(g, nEntry + 12);
        const PeResource *pIcon = NULL;
        for (const PeResource *p : icons)
            if (p->name.name.empty() && p->name.wId == wId)
                pIcon = p;
        if (!pIcon)
            return false;
        IconImage image;
        image.uWidth = Dimension(g[nEntry]);
        image.uHeight = Dimension(g[nEntry + 1]);
        image.wBitCount = Read16(g, nEntry + 6);
        image.data = pIcon->data;
        pImages->push_back(std::move(image));
    }
    return true;
}
