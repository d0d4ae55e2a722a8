// The ANSI code pages that archive names can be written in. The setup
// program creates files by their 8-bit names, which the target system reads
// in its ANSI code page; the packer takes names as UTF-8 and writes them in
// the code page the container is built for. Each code page is a table of
// the Unicode characters of bytes 0x80 to 0xFF and of each byte's upper-case
// form, as the target system folds names.
#pragma once

#include <stdint.h>

#include <string>

class ArchiveCodePage
{
public:
    static const unsigned DEFAULT_CODE_PAGE = 1252;

    // The code page of that number; NULL when it has no table here.
    static const ArchiveCodePage *Find(unsigned uNumber);
    // The numbers Find knows, for messages: "1250, 1252".
    static std::string Supported();
    // The code page of DEFAULT_CODE_PAGE.
    static const ArchiveCodePage &Default();

    unsigned Number() const { return m_uNumber; }
    // Converts UTF-8 text to the code page; false when the text is not valid
    // UTF-8 or holds a character the code page lacks (*pText is then
    // undefined).
    bool bFromUtf8(const std::string &utf8, std::string *pText) const;
    // Converts text in the code page to UTF-8 (for messages); a byte without
    // a character becomes U+FFFD.
    std::string ToUtf8(const std::string &text) const;
    // The text with every letter in upper case, as the target system
    // compares names.
    std::string Upper(const std::string &text) const;

    // Table rows: for each byte from 0x80 on, its Unicode character (0 when
    // the byte has none) and its upper-case byte.
    ArchiveCodePage(unsigned uNumber, const uint16_t *pUnicode, const unsigned char *pUpper)
        : m_uNumber(uNumber), m_pUnicode(pUnicode), m_pUpper(pUpper) {}

private:
    unsigned m_uNumber;
    const uint16_t *m_pUnicode;
    const unsigned char *m_pUpper;
};
