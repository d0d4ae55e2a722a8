#include "mksetup/VersionResource.h"

#include <stdio.h>

namespace
{
const uint32_t kFixedSignature = 0xFEEF04BD;
const size_t kFixedSize = 52;
const uint16_t kBinary = 0;
const uint16_t kText = 1;

void AppendKey(ByteVector &bytes, const std::string &key)
{
    std::u16string wide;
    bUtf8ToUtf16(key, &wide);
    for (char16_t c : wide)
        Append16(bytes, static_cast<uint16_t>(c));
    Append16(bytes, 0);
}

// One node of the version tree: length, value length, type, key, value and
// children, each part aligned to 4 bytes. The length counts the node with
// its children but without the padding after it.
ByteVector Node(const std::string &key, uint16_t wType, const ByteVector &value, uint16_t wValueLength,
                const std::vector<ByteVector> &children)
{
    ByteVector bytes(6, 0);
    AppendKey(bytes, key);
    AppendPadding(bytes, 4);
    bytes.insert(bytes.end(), value.begin(), value.end());
    for (const ByteVector &child : children)
    {
        AppendPadding(bytes, 4);
        bytes.insert(bytes.end(), child.begin(), child.end());
    }
    Write16(bytes, 0, static_cast<uint16_t>(bytes.size()));
    Write16(bytes, 2, wValueLength);
    Write16(bytes, 4, wType);
    return bytes;
}

ByteVector TextNode(const std::string &name, const std::string &value)
{
    std::u16string wide;
    bUtf8ToUtf16(value, &wide);
    ByteVector bytes;
    for (char16_t c : wide)
        Append16(bytes, static_cast<uint16_t>(c));
    Append16(bytes, 0);
    return Node(name, kText, bytes, static_cast<uint16_t>(wide.size() + 1), {});
}

// A node read in place: where its key, value and children lie.
struct ReadNode
{
    size_t nEnd = 0;
    std::string key;
    size_t nValue = 0;
    size_t nValueBytes = 0;
    size_t nChildren = 0;
};

size_t Align4(size_t n)
{
    return (n + 3) & ~static_cast<size_t>(3);
}

bool bReadNode(const ByteVector &data, size_t nOffset, size_t nLimit, ReadNode *pNode)
{
    if (nOffset + 6 > nLimit)
        return false;
    size_t nLength = Read16(data, nOffset);
    size_t nValueLength = Read16(data, nOffset + 2);
    uint16_t wType = Read16(data, nOffset + 4);
    if (nLength < 6 || nOffset + nLength > nLimit)
        return false;
    pNode->nEnd = nOffset + nLength;
    std::u16string key;
    size_t n = nOffset + 6;
    for (; n + 2 <= pNode->nEnd && Read16(data, n) != 0; n += 2)
        key += static_cast<char16_t>(Read16(data, n));
    if (n + 2 > pNode->nEnd)
        return false;
    pNode->key = Utf16ToUtf8(key);
    pNode->nValue = Align4(n + 2);
    pNode->nValueBytes = wType == kText ? 2 * nValueLength : nValueLength;
    // Some tools count a text's value in bytes: a value past the node ends
    // with the node.
    if (pNode->nValue > pNode->nEnd)
        pNode->nValue = pNode->nEnd;
    if (pNode->nValueBytes > pNode->nEnd - pNode->nValue)
        pNode->nValueBytes = pNode->nEnd - pNode->nValue;
    pNode->nChildren = Align4(pNode->nValue + pNode->nValueBytes);
    return true;
}

// The children of a node, in order.
bool bChildren(const ByteVector &data, const ReadNode &parent, std::vector<ReadNode> *pChildren)
{
    pChildren->clear();
    for (size_t n = parent.nChildren; n < parent.nEnd; n = Align4(pChildren->back().nEnd))
    {
        pChildren->emplace_back();
        if (!bReadNode(data, n, parent.nEnd, &pChildren->back()))
            return false;
    }
    return true;
}
}

std::string VersionInfo::Text(const std::string &name) const
{
    for (const auto &text : texts)
        if (text.first == name)
            return text.second;
    return "";
}

bool VersionResource::bParseNumbers(const std::string &text, uint16_t numbers[4])
{
    for (int i = 0; i < 4; ++i)
        numbers[i] = 0;
    size_t n = 0;
    for (int i = 0; i < 4; ++i)
    {
        if (n >= text.size() || text[n] < '0' || text[n] > '9')
            return i > 0;
        uint32_t dwValue = 0;
        for (; n < text.size() && text[n] >= '0' && text[n] <= '9'; ++n)
        {
            dwValue = dwValue * 10 + static_cast<uint32_t>(text[n] - '0');
            if (dwValue > 0xFFFF)
                return false;
        }
        numbers[i] = static_cast<uint16_t>(dwValue);
        if (n + 1 >= text.size() || text[n] != '.' || text[n + 1] < '0' || text[n + 1] > '9')
            return true;
        ++n;
    }
    return true;
}

ByteVector VersionResource::Build(const VersionInfo &info)
{
    ByteVector fixed;
    uint32_t dwMost = static_cast<uint32_t>(info.numbers[0]) << 16 | info.numbers[1];
    uint32_t dwLeast = static_cast<uint32_t>(info.numbers[2]) << 16 | info.numbers[3];
    for (uint32_t dw : {kFixedSignature, 0x00010000u, dwMost, dwLeast, dwMost, dwLeast,
                        0x3Fu,         // the flags defined
                        0u,            // none set
                        0x00040004u,   // for 32-bit Windows NT
                        1u,            // an application
                        0u, 0u, 0u})
        Append32(fixed, dw);

    std::vector<ByteVector> texts;
    for (const auto &text : info.texts)
        texts.push_back(TextNode(text.first, text.second));
    char szTable[9];
    snprintf(szTable, sizeof(szTable), "%04X%04X", VERSION_LANGUAGE, VERSION_CODE_PAGE);
    ByteVector strings = Node("StringFileInfo", kText, {}, 0, {Node(szTable, kText, {}, 0, texts)});
    ByteVector translation;
    Append16(translation, VERSION_LANGUAGE);
    Append16(translation, VERSION_CODE_PAGE);
    ByteVector vars = Node("VarFileInfo", kText, {}, 0, {Node("Translation", kBinary, translation, 4, {})});
    return Node("VS_VERSION_INFO", kBinary, fixed, static_cast<uint16_t>(kFixedSize), {strings, vars});
}

bool VersionResource::bRead(const ByteVector &data, VersionInfo *pInfo, std::string *pError)
{
    *pInfo = VersionInfo();
    ReadNode root;
    if (!bReadNode(data, 0, data.size(), &root) || root.key != "VS_VERSION_INFO" || root.nValueBytes != kFixedSize ||
        Read32(data, root.nValue) != kFixedSignature)
    {
        *pError = "the version resource is damaged";
        return false;
    }
    uint32_t dwMost = Read32(data, root.nValue + 8), dwLeast = Read32(data, root.nValue + 12);
    pInfo->numbers[0] = static_cast<uint16_t>(dwMost >> 16);
    pInfo->numbers[1] = static_cast<uint16_t>(dwMost);
    pInfo->numbers[2] = static_cast<uint16_t>(dwLeast >> 16);
    pInfo->numbers[3] = static_cast<uint16_t>(dwLeast);
    std::vector<ReadNode> blocks, tables, texts;
    if (!bChildren(data, root, &blocks))
    {
        *pError = "the version resource is damaged";
        return false;
    }
    for (const ReadNode &block : blocks)
    {
        if (block.key != "StringFileInfo")
            continue;
        if (!bChildren(data, block, &tables) || tables.empty() || !bChildren(data, tables[0], &texts))
        {
            *pError = "the version resource's texts are damaged";
            return false;
        }
        for (const ReadNode &text : texts)
        {
            std::u16string value;
            for (size_t n = text.nValue; n + 2 <= text.nValue + text.nValueBytes && Read16(data, n) != 0; n += 2)
                value += static_cast<char16_t>(Read16(data, n));
            pInfo->texts.emplace_back(text.key, Utf16ToUtf8(value));
        }
    }
    return true;
}
