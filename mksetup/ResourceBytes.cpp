#include "mksetup/ResourceBytes.h"

bool bUtf8ToUtf16(const std::string &text, std::u16string *pUtf16)
{
    pUtf16->clear();
    for (size_t i = 0; i < text.size();)
    {
        uint8_t b = static_cast<uint8_t>(text[i]);
        int nFollow = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (nFollow < 0 || text.size() - i <= static_cast<size_t>(nFollow))
            return false;
        uint32_t c = nFollow == 0 ? b : b & (0x3F >> nFollow);
        for (int k = 1; k <= nFollow; ++k)
        {
            uint8_t f = static_cast<uint8_t>(text[i + k]);
            if ((f & 0xC0) != 0x80)
                return false;
            c = c << 6 | (f & 0x3F);
        }
        static const uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (c < kLeast[nFollow] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        if (c >= 0x10000)
        {
            pUtf16->push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            pUtf16->push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
        else
            pUtf16->push_back(static_cast<char16_t>(c));
        i += nFollow + 1;
    }
    return true;
}

std::string Utf16ToUtf8(const std::u16string &text)
{
    std::string utf8;
    for (size_t i = 0; i < text.size(); ++i)
    {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x80)
            utf8 += static_cast<char>(c);
        else if (c < 0x800)
        {
            utf8 += static_cast<char>(0xC0 | c >> 6);
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            utf8 += static_cast<char>(0xE0 | c >> 12);
            utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            utf8 += static_cast<char>(0xF0 | c >> 18);
            utf8 += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}
