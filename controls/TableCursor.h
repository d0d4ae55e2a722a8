// A reading position in a table text that ends at a known address. No
// operation looks at or past the end, so a text cut anywhere is read safely.
#pragma once

#include "controls/TableErrorReport.h"

class TableCursor
{
public:
    // Errors go to the report when one is given, else to their box.
    TableCursor(const char *szBegin, const char *szEnd, const TableErrorReport &report = TableErrorReport());

    const char *Pos() const { return m_szPos; }
    const char *End() const { return m_szEnd; }
    bool bAtEnd() const { return m_szPos >= m_szEnd; }
    // Moves to szPos, at most to the end.
    void MoveTo(const char *szPos);

    // The first occurrence of szWord from the position on that starts before
    // szLimit (the end when NULL) and lies wholly inside the text, or NULL.
    const char *Find(const char *szWord, const char *szLimit = nullptr) const;
    const char *FindChar(char c, const char *szLimit = nullptr) const;
    // The next szWord of the block the position is in: the first one from
    // the position on, when no closing brace comes before it; else NULL.
    const char *FindInBlock(const char *szWord) const;
    // Moves past the closing brace of the block, or to the end.
    void LeaveBlock();
    // Whether the text at the position begins with the first iCount
    // characters of szWord.
    bool bStartsWith(const char *szWord, int iCount) const;
    // Passes blanks, tabs and line breaks.
    void SkipSpace();
    // The line break that ends the current line, or the end.
    const char *LineEnd() const;
    // The first byte of a bounded range equal to c, or NULL.
    static const char *FindIn(const char *szFrom, const char *szTo, char c);
    static const char *FindIn(const char *szFrom, const char *szTo, const char *szWord);
    // A decimal number (an optional minus sign, then digits) at szFrom, read
    // no further than szTo; 0 without digits. szAfter is left behind it.
    static int iReadNumber(const char *szFrom, const char *szTo, const char *&szAfter);

    // Reports a syntax error at szPosition, a place in the text: to the
    // report, or without one as the box szBoxText.
    void ReportError(const char *szPosition, const char *szEnglish, const char *szBoxText) const;

private:
    const char *m_szPos;
    const char *m_szEnd;
    TableErrorReport m_report;
};
