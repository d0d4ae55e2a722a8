#include "mksetup/PeImage.h"

#include <utility>

namespace
{
const uint16_t kMagic32 = 0x10B;
const uint16_t kMagic64 = 0x20B;
const size_t kSectionHeaderSize = 40;
const int kResourceDirectory = 2;
const int kSecurityDirectory = 4;
const int kRelocationDirectory = 5;
const uint32_t kInitialisedData = 0x40;
// Optional header fields of both kinds.
const size_t kSizeOfInitializedData = 8;
const size_t kSectionAlignment = 32;
const size_t kFileAlignment = 36;
const size_t kSizeOfImage = 56;
const size_t kCheckSum = 64;
// Section header fields.
const size_t kVirtualSize = 8;
const size_t kVirtualAddress = 12;
const size_t kSizeOfRawData = 16;
const size_t kPointerToRawData = 20;
const size_t kCharacteristics = 36;

uint32_t AlignUp(uint64_t qwValue, uint32_t dwAlignment)
{
    return static_cast<uint32_t>((qwValue + dwAlignment - 1) / dwAlignment * dwAlignment);
}

bool bPowerOfTwo(uint32_t dwValue)
{
    return dwValue != 0 && (dwValue & (dwValue - 1)) == 0;
}
}

uint32_t PeImage::Directory32(int iIndex, size_t nField) const
{
    return static_cast<uint32_t>(iIndex) < m_dwDirectoryCount ? Read32(m_bytes, m_nDirectories + 8 * iIndex + nField)
                                                               : 0;
}

bool PeImage::bLoad(ByteVector bytes, std::string *pError)
{
    m_bytes = std::move(bytes);
    const ByteVector &b = m_bytes;
    size_t nPe = bBytesAt(b, 60, 4) ? Read32(b, 60) : 0;
    if (!bBytesAt(b, 0, 64) || b[0] != 'M' || b[1] != 'Z' || nPe < 64 || !bBytesAt(b, nPe, 24) ||
        Read32(b, nPe) != 0x00004550)
    {
        *pError = "not a Windows executable";
        return false;
    }
    size_t nSections = Read16(b, nPe + 6);
    size_t nOptionalSize = Read16(b, nPe + 20);
    m_nOptional = nPe + 24;
    uint16_t wMagic = bBytesAt(b, m_nOptional, 2) ? Read16(b, m_nOptional) : 0;
    size_t nDirectoryField = wMagic == kMagic32 ? 92 : 108;
    if ((wMagic != kMagic32 && wMagic != kMagic64) || nOptionalSize < nDirectoryField + 4 ||
        !bBytesAt(b, m_nOptional, nOptionalSize))
    {
        *pError = "the executable's optional header is damaged";
        return false;
    }
    m_dwDirectoryCount = Optional32(nDirectoryField);
    m_nDirectories = m_nOptional + nDirectoryField + 4;
    if (m_dwDirectoryCount > (nOptionalSize - nDirectoryField - 4) / 8)
    {
        *pError = "the executable's optional header is damaged";
        return false;
    }
    size_t nTable = m_nOptional + nOptionalSize;
    if (nSections == 0 || !bBytesAt(b, nTable, nSections * kSectionHeaderSize))
    {
        *pError = "the executable's section table is damaged";
        return false;
    }
    m_dwResourceRva = Directory32(kResourceDirectory, 0);
    m_dwResourceSize = Directory32(kResourceDirectory, 4);
    // The resource section must come last, in the file and in memory, or be
    // followed by the base relocations alone, which only their data
    // directory refers to, so that they can move in front of it.
    m_nResourceHeader = 0;
    for (size_t i = 0; i < nSections; ++i)
        if (m_dwResourceRva != 0 && Read32(b, nTable + i * kSectionHeaderSize + kVirtualAddress) == m_dwResourceRva)
            m_nResourceHeader = nTable + i * kSectionHeaderSize;
    if (!m_nResourceHeader)
    {
        *pError = "the executable has no resource section of its own";
        return false;
    }
    m_dwResourceRaw = Read32(b, m_nResourceHeader + kPointerToRawData);
    m_dwResourceRawSize = Read32(b, m_nResourceHeader + kSizeOfRawData);
    m_nRelocationHeader = 0;
    for (size_t i = 0; i < nSections; ++i)
    {
        size_t nHeader = nTable + i * kSectionHeaderSize;
        if (nHeader == m_nResourceHeader || (Read32(b, nHeader + kVirtualAddress) < m_dwResourceRva &&
                                             Read32(b, nHeader + kPointerToRawData) < m_dwResourceRaw))
            continue;
        bool bRelocations = nHeader == m_nResourceHeader + kSectionHeaderSize && !m_nRelocationHeader &&
                            Read32(b, nHeader + kVirtualAddress) == Directory32(kRelocationDirectory, 0) &&
                            Read32(b, nHeader + kPointerToRawData) >= m_dwResourceRaw + m_dwResourceRawSize;
        if (!bRelocations)
        {
            *pError = "the executable's resource section is not its last section";
            return false;
        }
        m_nRelocationHeader = nHeader;
    }
    if (!bBytesAt(b, m_dwResourceRaw, m_dwResourceRawSize) || m_dwResourceSize > m_dwResourceRawSize)
    {
        *pError = "the executable's resource section lies outside the file";
        return false;
    }
    return true;
}

bool PeImage::bReadResources(PeResources *pResources, std::string *pError) const
{
    ByteVector section(m_bytes.begin() + m_dwResourceRaw, m_bytes.begin() + m_dwResourceRaw + m_dwResourceSize);
    return pResources->bParse(section, m_dwResourceRva, pError);
}

bool PeImage::bReplaceResources(const PeResources &resources, std::string *pError)
{
    size_t nLast = m_nRelocationHeader ? m_nRelocationHeader : m_nResourceHeader;
    if (m_bytes.size() != static_cast<uint64_t>(Read32(m_bytes, nLast + kPointerToRawData)) +
                              Read32(m_bytes, nLast + kSizeOfRawData))
    {
        *pError = "the executable has data after its last section";
        return false;
    }
    if (Directory32(kSecurityDirectory, 4) != 0)
    {
        *pError = "the executable is signed, and a new resource section would break its signature";
        return false;
    }
    uint32_t dwFileAlignment = Optional32(kFileAlignment);
    uint32_t dwSectionAlignment = Optional32(kSectionAlignment);
    if (!bPowerOfTwo(dwFileAlignment) || !bPowerOfTwo(dwSectionAlignment))
    {
        *pError = "the executable's section alignment is damaged";
        return false;
    }
    ByteVector section = resources.Build(m_dwResourceRva);
    uint32_t dwRawSize = AlignUp(section.size(), dwFileAlignment);
    if (static_cast<uint64_t>(m_dwResourceRaw) + dwRawSize > 0x7FFFFFFF)
    {
        *pError = "the resources are too large";
        return false;
    }
    // The relocations, if they follow, move to where the resources began.
    uint32_t dwRva = m_dwResourceRva, dwRaw = m_dwResourceRaw;
    if (m_nRelocationHeader)
    {
        uint32_t dwRelocationRaw = Read32(m_bytes, m_nRelocationHeader + kPointerToRawData);
        uint32_t dwRelocationRawSize = Read32(m_bytes, m_nRelocationHeader + kSizeOfRawData);
        uint32_t dwRelocationSize = Read32(m_bytes, m_nRelocationHeader + kVirtualSize);
        ByteVector relocations(m_bytes.begin() + dwRelocationRaw,
                               m_bytes.begin() + dwRelocationRaw + dwRelocationRawSize);
        m_bytes.resize(dwRaw);
        m_bytes.insert(m_bytes.end(), relocations.begin(), relocations.end());
        // The section table stays in address order: the two headers swap.
        for (size_t i = 0; i < kSectionHeaderSize; ++i)
            std::swap(m_bytes[m_nResourceHeader + i], m_bytes[m_nRelocationHeader + i]);
        std::swap(m_nResourceHeader, m_nRelocationHeader);
        Write32(m_bytes, m_nRelocationHeader + kVirtualAddress, dwRva);
        Write32(m_bytes, m_nRelocationHeader + kPointerToRawData, dwRaw);
        Write32(m_bytes, m_nDirectories + 8 * kRelocationDirectory, dwRva);
        dwRva = AlignUp(static_cast<uint64_t>(dwRva) + dwRelocationSize, dwSectionAlignment);
        dwRaw += dwRelocationRawSize;
        Write32(m_bytes, m_nResourceHeader + kVirtualAddress, dwRva);
        Write32(m_bytes, m_nResourceHeader + kPointerToRawData, dwRaw);
        Write32(m_bytes, m_nDirectories + 8 * kResourceDirectory, dwRva);
        section = resources.Build(dwRva);
        dwRawSize = AlignUp(section.size(), dwFileAlignment);
        m_nRelocationHeader = 0;
    }
    m_bytes.resize(dwRaw);
    m_bytes.insert(m_bytes.end(), section.begin(), section.end());
    m_bytes.resize(dwRaw + static_cast<size_t>(dwRawSize), 0);
    m_dwResourceRva = dwRva;
    m_dwResourceRaw = dwRaw;

    uint32_t dwSize = static_cast<uint32_t>(section.size());
    if (Read32(m_bytes, m_nResourceHeader + kCharacteristics) & kInitialisedData)
        Write32(m_bytes, m_nOptional + kSizeOfInitializedData,
                Optional32(kSizeOfInitializedData) - m_dwResourceRawSize + dwRawSize);
    Write32(m_bytes, m_nResourceHeader + kVirtualSize, dwSize);
    Write32(m_bytes, m_nResourceHeader + kSizeOfRawData, dwRawSize);
    Write32(m_bytes, m_nDirectories + 8 * kResourceDirectory + 4, dwSize);
    Write32(m_bytes, m_nOptional + kSizeOfImage, AlignUp(static_cast<uint64_t>(dwRva) + dwSize,
                                                         dwSectionAlignment));
    m_dwResourceRawSize = dwRawSize;
    m_dwResourceSize = dwSize;
    if (Optional32(kCheckSum) != 0)
        Write32(m_bytes, m_nOptional + kCheckSum, Checksum(m_bytes, m_nOptional + kCheckSum));
    return true;
}

uint32_t PeImage::Checksum(const ByteVector &bytes, size_t nChecksumOffset)
{
    uint64_t qwSum = 0;
    for (size_t i = 0; i < bytes.size(); i += 2)
    {
        if (i >= nChecksumOffset && i < nChecksumOffset + 4)
            continue;
        qwSum += i + 1 < bytes.size() ? Read16(bytes, i) : bytes[i];
        qwSum = (qwSum & 0xFFFF) + (qwSum >> 16);
    }
    qwSum = (qwSum & 0xFFFF) + (qwSum >> 16);
    return static_cast<uint32_t>(qwSum + bytes.size());
}
