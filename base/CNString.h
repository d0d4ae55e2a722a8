// An owned, growable 8-bit string. A string that holds no buffer is a "null
// string"; one whose buffer starts with a zero byte is an "empty string", and
// several operations refuse the first but work on the second. Every buffer is
// allocated exactly (text length + 2 bytes, zero-filled), so the text is always
// followed by two zero bytes: a 16-bit terminator for text of kind 1.
#pragma once

#include <stdarg.h>

#if defined(__GNUC__)
#define CNSTRING_FORMAT(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#define CNSTRING_FORMAT(fmt, first)
#endif

class CNString
{
public:
    // Kind tag of ordinary 8-bit text, and of text made of 16-bit units.
    static constexpr int KIND_TEXT = -1;
    static constexpr int KIND_WIDE = 1;

    CNString();
    explicit CNString(int iKind);
    // Copies the text; a NULL text gives a null string.
    CNString(const char *szString, int iKind = KIND_TEXT);
    CNString(const CNString &csString);
    ~CNString();

    // Assignment from a C string resets the kind to 8-bit text; assignment from
    // another string copies its kind.
    CNString &operator=(const char *szString);
    CNString &operator=(const CNString &csString);

    long Length() const { return m_lLength; }
    char *Ptr() { return m_szString; }
    const char *Ptr() const { return m_szString; }
    int Kind() const { return m_iKind; }

    // Appends a zero-terminated text, or exactly lCount bytes. A NULL argument
    // changes nothing. A null string gets a buffer.
    char *Concat(const char *szString);
    char *Concat(const char *pBytes, long lCount);
    // Replaces the content with exactly lCount bytes followed by a zero byte.
    char *Copy(const char *pMem, long lCount);
    // Inserts the text so that it starts at iAt (0 to Length()); 1 or 0.
    int iInsert(const char *szString, long iAt);
    // Re-sizes the buffer to lNewLength + 2 bytes; new bytes are zero.
    char *SetLength(long lNewLength);

    // Case-sensitive substring test; text of kind 1 is searched by 16-bit units.
    bool Has(const char *szSubStr) const;
    bool Has(char c) const;
    // Byte offset of the first occurrence, or -1.
    long Find(const char *szSubStr) const;
    // Case-insensitive search (A-Z equal a-z); with bWholeWord a match counts
    // only between non-letters. Returns the match inside the text, or NULL.
    char *IHas(const char *szSubStr, bool bWholeWord = false) const;
    bool EndsWith(const char *szString) const;
    // Case-sensitive; false when either side is NULL.
    bool operator==(const char *szString) const;
    bool operator!=(const char *szString) const { return !(*this == szString); }

    char *ToLower();
    // Cuts the text in front of the last occurrence of c (after the first byte);
    // without one the text becomes empty. "C:\dir\file" with '\\' gives "C:\dir".
    char *Trim(char c);
    // Removes every trailing carriage return and line feed.
    char *TrimRight();
    // Makes the text end in a backslash; a trailing slash becomes one.
    char *AddSlash();
    // Replaces every occurrence of szSearch by szReplace, left to right, without
    // overlapping and without searching the replacements again.
    char *SubstituteAll(const char *szFunction, const char *szVariable,
                        const char *szSearch, const char *szReplace);

    // Replace the content with the formatted text. The context strings name
    // the caller and the variable in the log line of a failure.
    char *vPrintf(const char *szFunction, const char *szVariable,
                  const char *szFormat, va_list args);
    char *Printf(const char *szFunction, const char *szVariable,
                 const char *szFormat, ...) CNSTRING_FORMAT(4, 5);

    // A-Z, a-z and the letters of the Central European code page 1250.
    static bool IsLetter(char c);

private:
    // Takes a fresh zero-filled buffer of lLength + 2 bytes holding the bytes
    // given (which may lie inside the old buffer) and releases the old one.
    char *Replace(const char *pBytes, long lLength);
    // The same for a block of lLength bytes that starts with lCopy of them.
    char *Replace(const char *pBytes, long lCopy, long lLength);
    void Release();

    char *m_szString;
    long m_lLength;
    int m_iKind;
};
