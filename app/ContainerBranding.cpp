#include "app/ContainerBranding.h"

#include "base/LittleEndian.h"

namespace
{
void AppendField(std::string &bytes, const std::string &field)
{
    size_t nLength = field.size() < 0xFFFF ? field.size() : 0xFFFF;
    bytes += static_cast<char>(nLength & 0xFF);
    bytes += static_cast<char>(nLength >> 8);
    bytes.append(field, 0, nLength);
}

bool bReadField(const unsigned char *pBytes, size_t nSize, size_t *pnOffset, std::string *pField)
{
    if (nSize - *pnOffset < 2)
        return false;
    size_t nLength = pBytes[*pnOffset] | static_cast<size_t>(pBytes[*pnOffset + 1]) << 8;
    *pnOffset += 2;
    if (nSize - *pnOffset < nLength)
        return false;
    pField->assign(reinterpret_cast<const char *>(pBytes) + *pnOffset, nLength);
    *pnOffset += nLength;
    return true;
}
}

std::string ContainerBranding::Encode() const
{
    unsigned char magic[4];
    PutLittleEndian32(magic, CONTAINER_BRANDING_MAGIC);
    std::string bytes(reinterpret_cast<const char *>(magic), sizeof(magic));
    AppendField(bytes, publisher);
    AppendField(bytes, productVersion);
    return bytes;
}

bool ContainerBranding::bDecode(const unsigned char *pBytes, size_t nSize)
{
    publisher.clear();
    productVersion.clear();
    size_t nOffset = 4;
    ContainerBranding read;
    if (nSize < nOffset || GetLittleEndian32(pBytes) != CONTAINER_BRANDING_MAGIC ||
        !bReadField(pBytes, nSize, &nOffset, &read.publisher) ||
        !bReadField(pBytes, nSize, &nOffset, &read.productVersion))
        return false;
    *this = read;
    return true;
}
