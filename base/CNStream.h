// The byte stream interface of the system, implemented by the memory stream
// CNBuffer and the file stream CNFile. Every operation that can fail takes the
// caller's function name and the variable's name; they only appear in the log
// line of a failure, so that it names the place where it happened.
#pragma once

#include "CNString.h"

#include <stdarg.h>

#if defined(__GNUC__)
#define CNSTREAM_FORMAT(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#define CNSTREAM_FORMAT(fmt, first)
#endif

class CNStream
{
public:
    CNStream();
    virtual ~CNStream();
    CNStream(const CNStream &) = delete;
    CNStream &operator=(const CNStream &) = delete;

    // Slot 0: forgets the stream's state. The base form turns line stripping
    // off and clears the line end.
    virtual int Reset();
    // Slot 1: copies up to lMaxReadBufferLength bytes to szBuffer; the count
    // read, or -1.
    virtual long Read(const char *szFunction, const char *szVariable, char *szBuffer,
                      long lMaxReadBufferLength) = 0;
    // Slot 2: writes lBufferLength bytes; the count written, or -1.
    virtual long Write(const char *szFunction, const char *szVariable, const char *szBuffer,
                       long lBufferLength) = 0;
    // Slot 3: the next line, or NULL at the end. iTimeOut must be above 0.
    // The text stays valid until the next ReadLine or the stream's end.
    virtual char *ReadLine(const char *szFunction, const char *szVariable, int iTimeOut) = 0;
    // Slot 4: formatted write; the count written, or -1.
    virtual long Printf(const char *szFunction, const char *szVariable, const char *format, ...)
        CNSTREAM_FORMAT(4, 5);
    // Slot 5: formatted write from an argument list; the count written.
    virtual long vPrintf(const char *szFunction, const char *szVariable, const char *format,
                         va_list args);

    // The text that writers of line-based files put after each line ("\n"
    // after construction). The stream's own operations do not use it.
    const char *LineEnd() const { return m_szLineEnd; }
    void SetLineEnd(const char *szLineEnd) { m_szLineEnd = szLineEnd; }

    // When set (after construction), ReadLine removes the trailing carriage
    // returns and line feeds of each line.
    bool bStripLineEnds() const { return m_bStripLineEnds; }
    void SetStripLineEnds(bool bStrip) { m_bStripLineEnds = bStrip; }

protected:
    // Makes lLength bytes the current line, strips it if asked and returns it.
    char *TakeLine(const char *pLine, long lLength);

    CNString m_csLine;
    const char *m_szLineEnd;
    bool m_bStripLineEnds;
};
