// A file stream over the C library's buffered stream functions. Each object
// has its own lock, held around open, close, read, write and line read, so
// that one file may be used from several threads; Printf, vPrintf,
// lGetNumLines and lGetSize do not take it.
#pragma once

#include "CNSem.h"
#include "CNStream.h"

#include <stdio.h>

class CNFile : public CNStream
{
public:
    CNFile();
    // Opens the file at once; a missing name or mode is logged.
    CNFile(const char *szFile, const char *szType);
    ~CNFile() override;

    // Opens a file with an fopen mode ("r", "rb", "rb+", "w", "wb", "wb+", "a",
    // and "wbx", which creates a file that must not exist yet).
    // A NULL name reopens the name of the last Open. Returns 1 when open, else 0.
    int Open(const char *szFile, const char *szType);
    void Close();
    // Hands the buffered writes to the system; false when that fails (a full
    // disk shows here at the latest) or no file is open.
    bool bFlush();
    bool bFileOpened() const { return m_bFileOpened; }

    // The read slot of the stream.
    long Read(const char *szFunction, const char *szVariable, char *szBuffer,
              long lMaxReadBufferLength) override
    {
        return lRead(szFunction, szVariable, szBuffer, lMaxReadBufferLength);
    }
    // Reads up to lMaxReadBufferLength bytes from the current position.
    long lRead(const char *szFunction, const char *szVariable, char *szBuffer,
               long lMaxReadBufferLength);
    // Reads the file from the current position into csTarget; the count read,
    // or -1 for an empty file.
    long lRead(CNString &csTarget);
    // Writes the bytes; data that starts with a zero byte is refused.
    long Write(const char *szFunction, const char *szVariable, const char *szBuffer,
               long lBufferLength) override;
    // The next line, in pieces of at most 4,093 bytes; NULL at the end.
    char *ReadLine(const char *szFunction, const char *szVariable, int iTimeOut) override;
    // Formatted writes straight into the file, without a length limit.
    long Printf(const char *szFunction, const char *szVariable, const char *format, ...) override
        CNSTREAM_FORMAT(4, 5);
    long vPrintf(const char *szFunction, const char *szVariable, const char *format,
                 va_list args) override;

    // The number of lines from the current position to the end; the position
    // is kept. -1 when no file is open.
    long lGetNumLines();
    // The size of the open file in bytes, or -1 when no file is open.
    long lGetSize();

    const CNString &FileName() const { return m_csFileName; }

private:
    FILE *m_File;
    CNString m_csFileName;
    CNSem m_Sem;
    bool m_bFileOpened;
};
