/*
 * Keeps a counted text in a heap block that the object owns, allocated with two zero bytes past
 * the length. A NULL block means no text at all, which several methods treat differently from an
 * empty text. Methods that lengthen or replace the text fill a new block before they free the old
 * one, so a failed allocation keeps the old text, and a success ends the life of pointers handed
 * out earlier. ToLower, Trim and TrimRight work in place. The length may count zero bytes, but
 * searches built on strstr or strchr stop at the first one.
 */
#include "CNString.h"

#include "CNBuffer.h"
#include "Log.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// First size of the formatting buffer, and the step it grows by while the
// formatted text does not fit. The formatter may fill all but three bytes, so
// the limits are 8,095, 16,191, 24,287 ... bytes.
const long PRINTF_BUFFER_SIZE = 8098;
const long PRINTF_BUFFER_STEP = 8096;

// A zero-filled block for a text of lLength bytes and its two zero bytes.
char *NewBuffer(long lLength)
{
    // Even a text of length 0 gets a block of two bytes, so callers can take NULL to mean that the
    // allocation failed.
    return static_cast<char *>(calloc(static_cast<size_t>(lLength) + 2, 1));
}

char LowerAscii(char c)
{
    // Only A to Z change, whatever the locale: 'Q' is 81 - 65 + 97 = 113, 'q'. Accented letters
    // keep their case.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The 16-bit unit at a unit index of a byte sequence; reads byte-wise because
// the argument of a search need not be aligned.
unsigned int Unit(const char *p, long lIndex)
{
    // The low byte comes first: 0x41 followed by 0x01 gives 0x0141. The bytes are read as unsigned
    // so that values above 0x7F do not turn negative.
    const unsigned char *q = reinterpret_cast<const unsigned char *>(p) + 2 * lIndex;
    return static_cast<unsigned int>(q[0] | (q[1] << 8));
}
}

CNString::CNString() : m_szString(NULL), m_lLength(0), m_iKind(KIND_TEXT)
{
}

CNString::CNString(int iKind) : m_szString(NULL), m_lLength(0), m_iKind(iKind)
{
}

CNString::CNString(const char *szString, int iKind)
    : m_szString(NULL), m_lLength(0), m_iKind(iKind)
{
    if (szString)
        Replace(szString, static_cast<long>(strlen(szString)));
}

// Copies by length, not up to the first zero byte, so zero bytes inside the text survive. The
// members must be set first, because Replace frees m_szString.
CNString::CNString(const CNString &csString)
    : m_szString(NULL), m_lLength(0), m_iKind(csString.m_iKind)
{
    if (csString.m_szString)
        Replace(csString.m_szString, csString.m_lLength);
}

CNString::~CNString()
{
    Release();
}

// The kind goes back to plain text even if the string was wide before. NULL drops the block, while
// "" leaves an empty text.
CNString &CNString::operator=(const char *szString)
{
    m_iKind = KIND_TEXT;
    if (!szString)
        Release();
    else
        Replace(szString, static_cast<long>(strlen(szString)));
    return *this;
}

CNString &CNString::operator=(const CNString &csString)
{
    if (this == &csString)
        return *this;
    m_iKind = csString.m_iKind;
    if (!csString.m_szString)
        Release();
    else
        Replace(csString.m_szString, csString.m_lLength);
    return *this;
}

// Can be called repeatedly, since free ignores NULL.
void CNString::Release()
{
    free(m_szString);
    m_szString = NULL;
    m_lLength = 0;
}

char *CNString::Replace(const char *pBytes, long lLength)
{
    return Replace(pBytes, lLength, lLength);
}

// Makes a block for lLength bytes, fills the first lCopy from pBytes and leaves the rest zero.
// Callers must keep lCopy at or below lLength. The old block is freed only after the copy, so
// pBytes may point into it, as SetLength and AddSlash rely on. On failure the result is NULL and
// the string is unchanged.
char *CNString::Replace(const char *pBytes, long lCopy, long lLength)
{
    char *szNew = NewBuffer(lLength);
    if (!szNew)
        return NULL;
    if (lCopy > 0)
        memcpy(szNew, pBytes, static_cast<size_t>(lCopy));
    free(m_szString);
    m_szString = szNew;
    m_lLength = lLength;
    return m_szString;
}

char *CNString::Concat(const char *szString)
{
    if (!szString)
        return m_szString;
    return Concat(szString, static_cast<long>(strlen(szString)));
}

char *CNString::Concat(const char *pBytes, long lCount)
{
    if (!pBytes)
        return m_szString;
    // A negative count is treated as 0, not refused as in Copy.
    if (lCount < 0)
        lCount = 0;
    // Without a block a count of 0 goes on, so that the string ends up as an empty text and not as
    // NULL.
    if (m_szString && lCount == 0)
        return m_szString;

    // A new block first, so that bytes taken from this string stay readable.
    char *szNew = NewBuffer(m_lLength + lCount);
    if (!szNew)
        return LogReturn<char *>(NULL, "ERROR: CNString::Concat -> !m_szString -> return NULL");
    if (m_lLength > 0)
        memcpy(szNew, m_szString, static_cast<size_t>(m_lLength));
    if (lCount > 0)
        memcpy(szNew + m_lLength, pBytes, static_cast<size_t>(lCount));
    free(m_szString);
    m_szString = szNew;
    m_lLength += lCount;
    return m_szString;
}

// Replaces the text. A refused argument or a failed allocation returns NULL and keeps the old
// text; a count of 0 gives an empty text.
char *CNString::Copy(const char *pMem, long lCount)
{
    if (!pMem)
        return LogReturn<char *>(NULL, "ERROR: CNString::Copy -> !mem -> return NULL");
    if (lCount < 0)
        return LogReturn<char *>(NULL, "ERROR: CNString::Copy -> lLength<0 -> return NULL");
    if (!Replace(pMem, lCount))
        return LogReturn<char *>(NULL, "ERROR: CNString::Copy -> !m_szString -> return NULL");
    return m_szString;
}

int CNString::iInsert(const char *szString, long iAt)
{
    if (!szString)
        return LogReturn(0, "ERROR: CNString::iInsert -> !string -> return NULL");
    // iAt equal to the length is allowed and appends. A string without a block has length 0, so
    // only position 0 passes.
    if (iAt < 0 || iAt > m_lLength)
        return LogReturn(0, "ERROR: CNString::iInsert -> iAt>m_lLength -> return NULL");
    long lCount = static_cast<long>(strlen(szString));
    if (lCount == 0)
        return 1;

    char *szNew = NewBuffer(m_lLength + lCount);
    if (!szNew)
        return LogReturn(0, "ERROR: CNString::iInsert -> !szNewString -> return NULL");
    if (iAt > 0)
        memcpy(szNew, m_szString, static_cast<size_t>(iAt));
    memcpy(szNew + iAt, szString, static_cast<size_t>(lCount));
    // Moves the tail behind the inserted text. Inserting "XY" into "abcd" at 1 copies "a", then
    // "XY", then the three bytes "bcd", for a length of 6.
    if (m_lLength > iAt)
        memcpy(szNew + iAt + lCount, m_szString + iAt, static_cast<size_t>(m_lLength - iAt));
    free(m_szString);
    m_szString = szNew;
    m_lLength += lCount;
    return 1;
}

// Growing adds zero bytes that count as part of the length, which makes the string usable as a
// read buffer, as in CNFile::lRead. From 6 bytes to 4 it copies 4; from 6 to 8 it copies 6 and
// leaves 2 zero.
char *CNString::SetLength(long lNewLength)
{
    if (lNewLength < 0)
        return LogReturn<char *>(NULL, "ERROR: CNString::SetLength -> lNewLength<0 -> return NULL");
    if (m_szString && lNewLength == m_lLength)
        return m_szString;
    // Copying at most the new length cuts the text; the zero fill terminates it.
    if (!Replace(m_szString, m_lLength < lNewLength ? m_lLength : lNewLength, lNewLength))
        return LogReturn<char *>(NULL, "ERROR: CNString::SetLength -> !m_szString -> return NULL");
    return m_szString;
}

bool CNString::Has(const char *szSubStr) const
{
    if (!m_szString || !szSubStr)
        return false;
    if (m_iKind != KIND_WIDE)
        return strstr(m_szString, szSubStr) != NULL;

    // Text of 16-bit units: the buffer's second zero byte completes the last
    // unit of a text of odd length.
    long lUnits = (m_lLength + 1) / 2;
    // Tries each start until the text's end or its first zero unit, as strstr does for bytes. A
    // length of 5 gives 3 units.
    for (long lStart = 0; lStart < lUnits && Unit(m_szString, lStart); ++lStart)
    {
        long i = 0;
        // szSubStr must end in a 16-bit zero; testing its unit first keeps the loop from running
        // past that end. The bound on lStart + i likewise comes before the read of the text.
        while (Unit(szSubStr, i) && lStart + i < lUnits &&
               Unit(m_szString, lStart + i) == Unit(szSubStr, i))
            ++i;
        if (!Unit(szSubStr, i))
            return true;
    }
    // Reached with an empty text or no match; then only an empty search text counts as found.
    return !Unit(szSubStr, 0);
}

bool CNString::Has(char c) const
{
    // strchr would find the terminating zero if asked for it, so a zero byte is ruled out first.
    if (!m_szString || !c)
        return false;
    return strchr(m_szString, c) != NULL;
}

// Gives the byte offset of the first match. An empty search text is -1 here, though Has finds it
// in any plain text.
long CNString::Find(const char *szSubStr) const
{
    if (!m_szString || !szSubStr || !*szSubStr)
        return -1;
    const char *p = strstr(m_szString, szSubStr);
    return p ? static_cast<long>(p - m_szString) : -1;
}

// Ignores the case of A to Z only. The result points into the string's own block, so it is valid
// only until that block is replaced.
char *CNString::IHas(const char *szSubStr, bool bWholeWord) const
{
    if (!m_szString || !szSubStr)
        return LogReturn<char *>(NULL, "ERROR: CNString::IHas -> !m_szString || !szSubStr-> return 0");
    long lCount = static_cast<long>(strlen(szSubStr));
    if (lCount == 0)
        return NULL;

    for (char *p = m_szString; *p; ++p)
    {
        long i = 0;
        while (i < lCount && p[i] && LowerAscii(p[i]) == LowerAscii(szSubStr[i]))
            ++i;
        if (i < lCount)
            continue;
        if (!bWholeWord)
            return p;
        // With bWholeWord a match may not touch a letter on either side, and a rejected match lets
        // the search go on. In "concat cat", "cat" at index 3 follows 'n' and is passed over; the
        // one at 7 is returned. Digits are no letters, so "cat" matches in "cat2". The test of p
        // keeps p[-1] inside the block.
        bool bLetterBefore = p > m_szString && IsLetter(p[-1]);
        bool bLetterAfter = p[lCount] && IsLetter(p[lCount]);
        if (!bLetterBefore && !bLetterAfter)
            return p;
    }
    return NULL;
}

bool CNString::EndsWith(const char *szString) const
{
    if (!m_szString || !szString)
        return LogReturn(false, "ERROR: CNString::EndsWith -> !m_szString || !str -> return 0");
    long lCount = static_cast<long>(strlen(szString));
    // Keeps the start of the comparison inside the block. For "data.txt" and ".txt" the comparison
    // starts at offset 8 - 4 = 4; an empty ending matches any text.
    if (lCount > m_lLength)
        return false;
    return memcmp(m_szString + m_lLength - lCount, szString, static_cast<size_t>(lCount)) == 0;
}

bool CNString::operator==(const char *szString) const
{
    // A string without a block equals nothing, not even "".
    if (!m_szString || !szString)
        return false;
    return strcmp(m_szString, szString) == 0;
}

char *CNString::ToLower()
{
    for (long i = 0; i < m_lLength; ++i)
        m_szString[i] = LowerAscii(m_szString[i]);
    return m_szString;
}

// Cuts the text at the last c and drops c too: "a\b\c" with a backslash becomes "a\b", length 3.
// If c is not found the index reaches 0 and the text becomes empty.
char *CNString::Trim(char c)
{
    if (!m_szString)
        return LogReturn<char *>(NULL, "ERROR: CNString::Trim -> !m_szString -> return NULL");
    // Index 0 is never tested: a path with no separator past its first byte
    // has no folder part.
    long i = m_lLength;
    while (i >= 1 && m_szString[i] != c)
        --i;
    m_szString[i] = 0;
    m_lLength = i;
    return m_szString;
}

char *CNString::TrimRight()
{
    if (!m_szString)
        return LogReturn<char *>(NULL, "ERROR: CNString::TrimRight -> !m_szString -> return NULL");
    // Takes off any run of carriage returns and line feeds, in any order, and leaves spaces alone.
    // Each removed byte becomes zero, so the text stays terminated.
    while (m_lLength > 0 && (m_szString[m_lLength - 1] == 13 || m_szString[m_lLength - 1] == 10))
        m_szString[--m_lLength] = 0;
    return m_szString;
}

char *CNString::AddSlash()
{
    if (!m_szString)
        return LogReturn<char *>(NULL, "ERROR: CNString::AddSlash -> !m_szString -> return NULL");
    // A final '/' is turned first so that the next test accepts it: "dir/" becomes "dir\" without
    // growing. Slashes further inside are left as they are.
    if (m_lLength > 0 && m_szString[m_lLength - 1] == '/')
        m_szString[m_lLength - 1] = '\\';
    if (m_lLength > 0 && m_szString[m_lLength - 1] == '\\')
        return m_szString;
    // Copies the old text into a block one byte longer. Replace has already raised m_lLength, so
    // the new last byte is at m_lLength - 1.
    if (!Replace(m_szString, m_lLength, m_lLength + 1))
        return LogReturn<char *>(NULL, "ERROR: CNString::AddSlash -> !m_szString -> return NULL");
    m_szString[m_lLength - 1] = '\\';
    return m_szString;
}

char *CNString::SubstituteAll(const char *szFunction, const char *szVariable,
                              const char *szSearch, const char *szReplace)
{
    if (!m_szString)
        return LogReturn<char *>(NULL,
            "ERROR: CNString::SubstituteAll -> !m_szString -> szFunction=%s, szVariable=%s -> return NULL",
            szFunction, szVariable);
    if (!szSearch)
        return LogReturn<char *>(NULL,
            "ERROR: CNString::SubstituteAll -> !str -> szFunction=%s, szVariable=%s -> return NULL",
            szFunction, szVariable);
    if (!szReplace)
        return LogReturn<char *>(NULL,
            "ERROR: CNString::SubstituteAll -> !newstr -> szFunction=%s, szVariable=%s -> return NULL",
            szFunction, szVariable);
    // An empty search text occurs everywhere and would never advance.
    long lSearch = static_cast<long>(strlen(szSearch));
    if (lSearch == 0)
        return m_szString;

    long lReplace = static_cast<long>(strlen(szReplace));
    CNBuffer buffer;
    const char *szCursor = m_szString;
    // Goes from left to right and resumes behind each match, so matches do not overlap and
    // inserted text is not searched again. Replacing "aa" by "b" in "aaa" gives "ba".
    for (const char *p; (p = strstr(szCursor, szSearch)) != NULL; szCursor = p + lSearch)
    {
        if (p > szCursor)
            buffer.Write("CNString::SubstituteAll -> strstr", "m_szString", szCursor,
                         static_cast<long>(p - szCursor));
        if (lReplace > 0)
            buffer.Write("CNString::SubstituteAll", "newstr", szReplace, lReplace);
    }
    if (*szCursor)
        buffer.Write("CNString::SubstituteAll", "newstr", szCursor, static_cast<long>(strlen(szCursor)));

    // An empty buffer means that the whole text was removed; the block is then kept and only its
    // first byte cleared.
    if (buffer.lGetSize() > 0)
        Copy(buffer.Ptr(), buffer.lGetSize());
    else
        m_szString[0] = 0;
    m_lLength = static_cast<long>(strlen(m_szString));
    return m_szString;
}

// Replaces the whole text, it does not append. Formatting goes into a separate buffer, so the
// arguments may include this string's own text. On failure the old text stays.
char *CNString::vPrintf(const char *szFunction, const char *szVariable,
                        const char *szFormat, va_list args)
{
    if (!szFormat)
        return LogReturn<char *>(NULL,
            "ERROR: CNString::vPrintf(char *str, va_list args) -> !str -> return NULL -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);

    for (long lBufLen = PRINTF_BUFFER_SIZE;; lBufLen += PRINTF_BUFFER_STEP)
    {
        char *szBuffer = static_cast<char *>(calloc(static_cast<size_t>(lBufLen), 1));
        if (!szBuffer)
            return LogReturn<char *>(NULL,
                "ERROR: CNString::vPrintf(char *str, va_list args) -> !szBuffer & lBufLen=%li -> return NULL",
                lBufLen - 2);

        // Each attempt formats from a fresh copy of the argument list. A
        // buffer of lBufLen - 2 takes lBufLen - 3 characters and the zero.
        va_list argsCopy;
        // vsnprintf uses up the list it is given, so a second attempt with args itself would read
        // wrong arguments.
        va_copy(argsCopy, args);
        int iLength = vsnprintf(szBuffer, static_cast<size_t>(lBufLen - 2), szFormat, argsCopy);
        va_end(argsCopy);

        if (iLength < 0)
        {
            free(szBuffer);
            return LogReturn<char *>(NULL,
                "ERROR: CNString::vPrintf(char *str, va_list args) -> iLength<0 -> return NULL -> szFunction=%s, szVariable=%s",
                szFunction, szVariable);
        }
        // vsnprintf returns the full length needed even when it cuts the text. With 10,000
        // characters the first buffer takes only 8,095, so the loop goes round; the second takes
        // 16,191 and the text is kept.
        if (iLength <= lBufLen - 3)
        {
            szBuffer[lBufLen - 3] = 0;
            char *szResult = Replace(szBuffer, iLength);
            free(szBuffer);
            return szResult;
        }
        free(szBuffer);
    }
}

char *CNString::Printf(const char *szFunction, const char *szVariable, const char *szFormat, ...)
{
    // An empty format returns NULL without logging and leaves the old text in place.
    if (!szFormat || !*szFormat)
        return NULL;
    va_list args;
    va_start(args, szFormat);
    char *szResult = vPrintf(szFunction, szVariable, szFormat, args);
    va_end(args);
    return szResult;
}

bool CNString::IsLetter(char c)
{
    // char may be signed, and then bytes from 0x80 up would be negative and miss the ranges below.
    unsigned char b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
        return true;
    // Code page 1250: the accented capitals and their small letters.
    if ((b >= 0xC0 && b <= 0xD6) || (b >= 0xD8 && b <= 0xDE) ||
        (b >= 0xE0 && b <= 0xF6) || (b >= 0xF8 && b <= 0xFE))
        return true;
    // The remaining letters of the code page lie scattered, so they are listed one by one. IHas
    // depends on them to find word edges in accented text.
    switch (b)
    {
    case 0x8A: case 0x8C: case 0x8D: case 0x8E: case 0x8F:
    case 0xA3: case 0xA5: case 0xAA: case 0xAF: case 0xBC:
    case 0x9A: case 0x9C: case 0x9D: case 0x9E: case 0x9F:
    case 0xB3: case 0xB9: case 0xBA: case 0xBF: case 0xBE:
        return true;
    default:
        return false;
    }
}
