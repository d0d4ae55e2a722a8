/*
 * Scans script text in place through pointers, without copying or changing it. The searches stop
 * at a line break or the terminating zero, and the bounded helpers also at szEnd. The readers that
 * take the cursor by reference build on these: integers feed the colour triples, and triples feed
 * the colour pairs. bReadLineInt, bReadQuoted and bReadRgbPair move the caller's cursor and set
 * their results only on success, so a caller can try another form from the same place.
 */
#include "controls/ScriptLine.h"

#include <limits.h>
#include <string.h>

const char *LineEnd(const char *sz)
{
    while (*sz && *sz != '\n')
        ++sz;
    return sz;
}

const char *NextLine(const char *sz)
{
    const char *szEnd = LineEnd(sz);
    // On the last line the result is the terminating zero itself, which ends loops that test the
    // character.
    return *szEnd ? szEnd + 1 : szEnd;
}

const char *LineEnd(const char *sz, const char *szEnd)
{
    while (sz < szEnd && *sz && *sz != '\n')
        ++sz;
    return sz;
}

const char *NextLine(const char *sz, const char *szEnd)
{
    const char *szLineEnd = LineEnd(sz, szEnd);
    // A zero before szEnd is not stepped over: the result stays on it.
    return szLineEnd < szEnd && *szLineEnd ? szLineEnd + 1 : szLineEnd;
}

bool StartsWith(const char *sz, const char *szEnd, const char *szWord)
{
    size_t nLength = strlen(szWord);
    // The length is checked first so that the comparison cannot match beyond szEnd. szEnd must not
    // lie before sz, or the cast turns the difference into a huge length.
    return static_cast<size_t>(szEnd - sz) >= nLength && strncmp(sz, szWord, nLength) == 0;
}

const char *FindLineStartingWith(const char *szFrom, const char *szWord)
{
    // The blanks are skipped for the comparison only; the result is the start of the line,
    // indentation included.
    for (const char *szLine = szFrom; *szLine; szLine = NextLine(szLine))
        if (strncmp(SkipBlanks(szLine, LineEnd(szLine)), szWord, strlen(szWord)) == 0)
            return szLine;
    return NULL;
}

const char *FindInLine(const char *szFrom, const char *szWord)
{
    size_t nWord = strlen(szWord);
    const char *szEnd = LineEnd(szFrom);
    // An empty word is never found.
    if (nWord == 0 || static_cast<size_t>(szEnd - szFrom) < nWord)
        return NULL;
    for (const char *p = szFrom; p + nWord <= szEnd; ++p)
    {
        if (*p == *szWord && memcmp(p, szWord, nWord) == 0)
            return p;
    }
    return NULL;
}

const char *FindCharInLine(const char *szFrom, char c)
{
    for (const char *p = szFrom; *p && *p != '\n'; ++p)
    {
        if (*p == c)
            return p;
    }
    return NULL;
}

const char *FindCharBeforeWord(const char *szFrom, char c, const char *szStopWord)
{
    const char *szEnd = LineEnd(szFrom);
    bool bQuoted = false;
    for (const char *p = szFrom; p < szEnd; ++p)
    {
        // A backslash keeps a quote inside the quoted text from closing it. Searching "a\",b",c
        // for a comma therefore finds the one before c. Reading p[-1] stays within the text, since
        // bQuoted is set only after an earlier character.
        if (*p == '"' && !(bQuoted && p[-1] == '\\'))
            bQuoted = !bQuoted;
        else if (bQuoted)
            continue;
        else if (*p == c)
            return p;
        else if (StartsWith(p, szEnd, szStopWord))
            return NULL;
    }
    return NULL;
}

const char *SkipNonGraphic(const char *sz, const char *szEnd)
{
    // Bytes above 127 are the letters of the code page and count as graphic.
    while (sz < szEnd && (static_cast<unsigned char>(*sz) <= ' ' || *sz == 0x7F))
        ++sz;
    return sz;
}

const char *SkipBlanks(const char *sz, const char *szEnd)
{
    while (sz < szEnd && IsBlank(*sz))
        ++sz;
    return sz;
}

const char *SkipSpace(const char *sz, const char *szEnd)
{
    while (sz < szEnd && IsSpace(*sz))
        ++sz;
    return sz;
}

bool bReadLineInt(const char *&sz, const char *szEnd, int &iValue)
{
    const char *p = SkipBlanks(sz, szEnd);
    bool bNegative = false;
    if (p < szEnd && (*p == '-' || *p == '+'))
    {
        bNegative = *p == '-';
        ++p;
    }
    // A digit must follow the sign directly; a blank between them fails the read.
    if (p >= szEnd || !IsDigit(*p))
        return false;
    long long llValue = 0;
    for (; p < szEnd && IsDigit(*p); ++p)
    {
        // Growth stops once the value passes INT_MAX, so it cannot overflow, but the remaining
        // digits are still consumed. For 99999999999 the value stops at ten nines, is clamped to
        // 2147483647, and the cursor lands behind all eleven digits.
        if (llValue <= INT_MAX)
            llValue = llValue * 10 + (*p - '0');
    }
    if (bNegative)
        llValue = -llValue;
    if (llValue > INT_MAX)
        llValue = INT_MAX;
    if (llValue < INT_MIN)
        llValue = INT_MIN;
    iValue = static_cast<int>(llValue);
    sz = p;
    return true;
}

int iReadParenthesisedInt(const char *sz, const char *szEnd)
{
    if (sz >= szEnd || *sz != '(')
        return 0;
    ++sz;
    int iValue = 0;
    // A missing or unreadable number gives 0, the same as a written zero. The closing parenthesis
    // is not checked.
    return bReadLineInt(sz, szEnd, iValue) ? iValue : 0;
}

bool bReadRgbTriple(const char *sz, const char *szEnd, int aiColor[3])
{
    aiColor[0] = aiColor[1] = aiColor[2] = 0;
    if (sz >= szEnd || *sz != '(')
        return false;
    ++sz;
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
        {
            if (sz >= szEnd || *sz != ',')
                break;
            ++sz;
        }
        if (!bReadLineInt(sz, szEnd, aiColor[i]))
            break;
    }
    // The opening parenthesis alone decides success; components that were not reached stay 0, so
    // (10,20 gives 10, 20, 0.
    return true;
}

bool bReadQuoted(const char *&sz, const char *szEnd, const char *&szText, long &lLength)
{
    const char *p = SkipBlanks(sz, szEnd);
    if (p >= szEnd || *p != '"')
        return false;
    const char *szClose = p + 1;
    while (szClose < szEnd && *szClose != '"' && *szClose != '\n')
        ++szClose;
    if (szClose >= szEnd || *szClose != '"')
        return false;
    // The text is a pointer into the line and not zero-terminated, so it is valid only together
    // with lLength, which is 0 for an empty pair of quotes.
    szText = p + 1;
    lLength = static_cast<long>(szClose - szText);
    sz = szClose + 1;
    return true;
}

namespace
{
// One side of a colour pair: "RGB(r,g,b)" or nothing, up to szStop.
bool bReadPairColor(const char *&p, const char *szEnd, unsigned long &ulColor)
{
    p = SkipBlanks(p, szEnd);
    ulColor = 0;
    // An absent colour counts as 0 and succeeds; the caller's check for the separator then rejects
    // any other text found here.
    if (!StartsWith(p, szEnd, "RGB"))
        return true;
    p = SkipBlanks(p + 3, szEnd);
    int aiColor[3];
    if (!bReadRgbTriple(p, szEnd, aiColor))
        return false;
    // The triple reader does not tell where it stopped, so the closing parenthesis is searched for
    // separately.
    const char *szClose = p;
    while (szClose < szEnd && *szClose != ')' && *szClose != '\n')
        ++szClose;
    if (szClose >= szEnd || *szClose != ')')
        return false;
    // Red goes into the lowest byte: RGB(255,128,0) becomes 0x0080FF. Each component keeps only
    // its low eight bits, so 256 becomes 0.
    ulColor = (static_cast<unsigned long>(aiColor[0]) & 0xFF) | (static_cast<unsigned long>(aiColor[1]) & 0xFF) << 8 |
              (static_cast<unsigned long>(aiColor[2]) & 0xFF) << 16;
    p = SkipBlanks(szClose + 1, szEnd);
    return true;
}
}

bool bReadRgbPair(const char *&sz, const char *szEnd, unsigned long &ulFirst, unsigned long &ulSecond)
{
    const char *p = SkipBlanks(sz, szEnd);
    if (p >= szEnd || *p != '<')
        return false;
    ++p;
    unsigned long ulA = 0, ulB = 0;
    if (!bReadPairColor(p, szEnd, ulA) || p >= szEnd || *p != ',')
        return false;
    ++p;
    if (!bReadPairColor(p, szEnd, ulB) || p >= szEnd || *p != '>')
        return false;
    // Both colours are held back until the closing bracket is seen. <RGB(1,2,3),> gives 0x030201
    // and 0.
    ulFirst = ulA;
    ulSecond = ulB;
    sz = p + 1;
    return true;
}
