// Scanning helpers for script text: the lines of a dialog body, the INIT
// block, flow blocks and statements. A line ends at its first line feed or at
// the terminating zero of the text; none of these helpers looks beyond that
// end, whatever the line holds, nor beyond a given end.
#pragma once

// A blank or a tab.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// A blank, a tab or a line break.
inline bool IsSpace(char c) { return IsBlank(c) || c == '\n' || c == '\r'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the line that sz is in: its line feed or its terminating zero.
const char *LineEnd(const char *sz);
// The start of the next line: after the line feed, or on the terminating zero
// when the line is the last one.
const char *NextLine(const char *sz);
// The same within a text that ends at szEnd: the end of the line is szEnd at
// the latest, and the next line starts at szEnd at the latest.
const char *LineEnd(const char *sz, const char *szEnd);
const char *NextLine(const char *sz, const char *szEnd);
// Whether the text from sz, before szEnd, begins with szWord.
bool StartsWith(const char *sz, const char *szEnd, const char *szWord);
// The first occurrence of szWord lying wholly on the line from szFrom, or NULL.
const char *FindInLine(const char *szFrom, const char *szWord);
const char *FindCharInLine(const char *szFrom, char c);
// The first c on the line from szFrom that lies outside double-quoted texts
// and before the first szStopWord outside them, or NULL. A double quote after
// a backslash does not end a quoted text.
const char *FindCharBeforeWord(const char *szFrom, char c, const char *szStopWord);
// The first line from szFrom on whose text, after its blanks, begins with
// szWord (the end line of a block of rows), or NULL.
const char *FindLineStartingWith(const char *szFrom, const char *szWord);
// Skips blanks, control characters and other non-graphic characters, but
// never beyond szEnd.
const char *SkipNonGraphic(const char *sz, const char *szEnd);
// Skips blanks and tabs, never beyond szEnd.
const char *SkipBlanks(const char *sz, const char *szEnd);
// Skips blanks, tabs and line breaks (so empty lines too), never beyond szEnd.
const char *SkipSpace(const char *sz, const char *szEnd);
// Reads a decimal integer in the manner of "%d": blanks and tabs, an optional
// sign, digits; all before szEnd. Values beyond the int range are clamped.
// On success sz moves past the digits; on failure it stays.
bool bReadLineInt(const char *&sz, const char *szEnd, int &iValue);
// Reads "(%d)": the number after the opening parenthesis at sz; 0 when there
// is none.
int iReadParenthesisedInt(const char *sz, const char *szEnd);
// Reads "(%d,%d,%d)" at sz into the three values; a value that is not there
// stays 0. False when sz is not an opening parenthesis.
bool bReadRgbTriple(const char *sz, const char *szEnd, int aiColor[3]);
// Reads a double-quoted text at sz (blanks before it skipped): szText and
// lLength give its characters and sz moves past the closing quote. False,
// with sz unchanged, when no quote opens there or the line holds no closing
// one before szEnd.
bool bReadQuoted(const char *&sz, const char *szEnd, const char *&szText, long &lLength);
// Reads a colour pair "<RGB(r,g,b),RGB(r,g,b)>" at sz (blanks before it
// skipped); either colour may be left empty, which gives 0. The colours are
// packed as r | g << 8 | b << 16, each component cut to eight bits; sz moves
// past the '>'. False, with sz and both colours unchanged, when the pair is
// not complete before szEnd.
bool bReadRgbPair(const char *&sz, const char *szEnd, unsigned long &ulFirst, unsigned long &ulSecond);

// The same for the writable texts that the readers work on.
inline char *LineEnd(char *sz) { return const_cast<char *>(LineEnd(static_cast<const char *>(sz))); }
inline char *NextLine(char *sz) { return const_cast<char *>(NextLine(static_cast<const char *>(sz))); }
inline char *LineEnd(char *sz, const char *szEnd)
{
    return const_cast<char *>(LineEnd(static_cast<const char *>(sz), szEnd));
}
inline char *FindInLine(char *szFrom, const char *szWord)
{
    return const_cast<char *>(FindInLine(static_cast<const char *>(szFrom), szWord));
}
inline char *FindCharInLine(char *szFrom, char c)
{
    return const_cast<char *>(FindCharInLine(static_cast<const char *>(szFrom), c));
}
inline char *FindCharBeforeWord(char *szFrom, char c, const char *szStopWord)
{
    return const_cast<char *>(FindCharBeforeWord(static_cast<const char *>(szFrom), c, szStopWord));
}
inline char *FindLineStartingWith(char *szFrom, const char *szWord)
{
    return const_cast<char *>(FindLineStartingWith(static_cast<const char *>(szFrom), szWord));
}
inline char *SkipNonGraphic(char *sz, const char *szEnd)
{
    return const_cast<char *>(SkipNonGraphic(static_cast<const char *>(sz), szEnd));
}
inline char *SkipBlanks(char *sz, const char *szEnd)
{
    return const_cast<char *>(SkipBlanks(static_cast<const char *>(sz), szEnd));
}
inline char *SkipSpace(char *sz, const char *szEnd)
{
    return const_cast<char *>(SkipSpace(static_cast<const char *>(sz), szEnd));
}
