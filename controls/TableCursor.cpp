// Bounded scanning of a table text.
#include "controls/TableCursor.h"

#include "base/MessageBoxRoute.h"

#include <limits.h>
#include <string.h>

TableCursor::TableCursor(const char *szBegin, const char *szEnd, const TableErrorReport &report)
    : m_szPos(szBegin), m_szEnd(szEnd), m_report(report)
{
    if (m_szPos > m_szEnd)
        m_szPos = m_szEnd;
}

void TableCursor::ReportError(const char *szPosition, const char *szEnglish, const char *szBoxText) const
{
    if (m_report)
        m_report(szPosition, szEnglish, szBoxText);
    else
        iPresentMessageBox(nullptr, szBoxText, nullptr, BOX_OK);
}

void TableCursor::MoveTo(const char *szPos)
{
    m_szPos = szPos < m_szEnd ? szPos : m_szEnd;
}

const char *TableCursor::FindIn(const char *szFrom, const char *szTo, char c)
{
    if (szFrom >= szTo)
        return nullptr;
    return static_cast<const char *>(memchr(szFrom, c, static_cast<size_t>(szTo - szFrom)));
}

const char *TableCursor::FindIn(const char *szFrom, const char *szTo, const char *szWord)
{
    size_t nWord = strlen(szWord);
    for (const char *p = szFrom; p && szTo - p >= static_cast<long>(nWord); ++p)
    {
        p = FindIn(p, szTo - nWord + 1, szWord[0]);
        if (!p)
            return nullptr;
        if (memcmp(p, szWord, nWord) == 0)
            return p;
    }
    return nullptr;
}

const char *TableCursor::Find(const char *szWord, const char *szLimit) const
{
    const char *szFound = FindIn(m_szPos, m_szEnd, szWord);
    if (szFound && szLimit && szFound >= szLimit)
        return nullptr;
    return szFound;
}

const char *TableCursor::FindChar(char c, const char *szLimit) const
{
    return FindIn(m_szPos, szLimit && szLimit < m_szEnd ? szLimit : m_szEnd, c);
}

bool TableCursor::bStartsWith(const char *szWord, int iCount) const
{
    return m_szEnd - m_szPos >= iCount && strncmp(m_szPos, szWord, static_cast<size_t>(iCount)) == 0;
}

const char *TableCursor::FindInBlock(const char *szWord) const
{
    const char *szFound = Find(szWord);
    const char *szClose = FindChar('}');
    return szFound && !(szClose && szClose < szFound) ? szFound : nullptr;
}

void TableCursor::LeaveBlock()
{
    const char *szClose = FindChar('}');
    MoveTo(szClose ? szClose + 1 : m_szEnd);
}

void TableCursor::SkipSpace()
{
    while (m_szPos < m_szEnd && (*m_szPos == ' ' || *m_szPos == '\t' || *m_szPos == '\r' || *m_szPos == '\n'))
        ++m_szPos;
}

const char *TableCursor::LineEnd() const
{
    const char *szBreak = FindIn(m_szPos, m_szEnd, '\n');
    return szBreak ? szBreak : m_szEnd;
}

int TableCursor::iReadNumber(const char *szFrom, const char *szTo, const char *&szAfter)
{
    const char *p = szFrom;
    bool bNegative = p < szTo && *p == '-';
    if (bNegative)
        ++p;
    long long llValue = 0;
    while (p < szTo && *p >= '0' && *p <= '9')
    {
        // A number too large for the size is kept at the largest one.
        if (llValue < INT_MAX)
            llValue = llValue * 10 + (*p - '0');
        ++p;
    }
    if (llValue > INT_MAX)
        llValue = INT_MAX;
    szAfter = p;
    return static_cast<int>(bNegative ? -llValue : llValue);
}
