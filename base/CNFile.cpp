/*
 * Wraps one C library stream and guards it with the object's own m_Sem. Open closes the old
 * stream, lets a recording macro save the file's state and then sets m_File, on which the other
 * methods work; without it they return -1, NULL or false. That lock is not re-entrant, so a method
 * that holds it may call only those that do not take it, as lRead does with lGetSize. Each path
 * out releases it, or the next call on the object would wait for ever. A line read ends up in the
 * base class's m_csLine.
 */
#include "CNFile.h"

#include "CNFileCapture.h"
#include "Log.h"
#include "Platform.h"

#include <string.h>

namespace
{
// A line is read into a zero-filled buffer of this size, at most three bytes
// short of it per call; longer lines come back in pieces.
const int LINE_BUFFER_SIZE = 4096;
const int LINE_PIECE_LENGTH = 4093;
}

CNFile::CNFile() : m_File(NULL), m_bFileOpened(false)
{
}

// A missing name or mode leaves the object closed but usable, and a later Open can still give it a
// file. The result of Open is not returned here, so callers ask bFileOpened.
CNFile::CNFile(const char *szFile, const char *szType) : m_File(NULL), m_bFileOpened(false)
{
    if (!szFile || !*szFile)
    {
        iLogMessage("ERROR: CNFile::CNFile(char *file, char *type) -> !file || !*file -> return");
        return;
    }
    if (!szType || !*szType)
    {
        iLogMessage("ERROR: CNFile::CNFile(char *file, char *type) -> !type || !*type -> return");
        return;
    }
    Open(szFile, szType);
}

CNFile::~CNFile()
{
    Close();
}

// The mode is checked before anything changes, so a bad mode leaves the present file open. Past
// that check the old stream is closed, and stays closed if the new open fails.
int CNFile::Open(const char *szFile, const char *szType)
{
    if (!szType || !*szType)
        return LogReturn(0, "ERROR: CNFile::Open -> !type || !*type -> return 0");
    // Close takes and releases the lock itself, so it has to run before GetSem below; inside the
    // lock it would wait for ever.
    Close();
    if (szFile)
        m_csFileName = szFile;
    if (!m_csFileName.Length())
        return LogReturn(0, "ERROR: CNFile::Open -> !m_csFileName.Length() -> return 0");

    m_Sem.GetSem();
    // A macro being recorded keeps the file as it was before this run
    // changes it, so that playing the macro starts from the same state. A
    // file created exclusively had no state before.
    CNFileCapture *pCapture = GetFileCapture();
    // This must come before the open, because a "w" mode empties the file as it opens it. "wb" and
    // "a" are captured here, while "wbx" is skipped.
    if (pCapture && pCapture->bRecording() && (strchr(szType, 'w') || strchr(szType, 'a')) && !strchr(szType, 'x'))
        pCapture->CaptureInitialFile(m_csFileName.Ptr());
    m_File = PlatformFileOpen(m_csFileName.Ptr(), szType);
    m_bFileOpened = m_File != NULL;
    m_Sem.ReleaseSem();
    return m_bFileOpened ? 1 : 0;
}

void CNFile::Close()
{
    m_Sem.GetSem();
    // fclose must not be given NULL, and a closed or never opened object gets here too, through
    // Open and the destructor. Clearing m_File afterwards makes a second Close harmless.
    if (m_File)
        fclose(m_File);
    m_File = NULL;
    m_bFileOpened = false;
    m_Sem.ReleaseSem();
}

bool CNFile::bFlush()
{
    m_Sem.GetSem();
    // The test of m_File matters: fflush(NULL) would flush every open output stream of the
    // process.
    bool bFlushed = m_File && fflush(m_File) == 0;
    m_Sem.ReleaseSem();
    return bFlushed;
}

// Returns 0 at the end of the file, and less than asked when fewer bytes remain. No terminating
// zero is added, so a caller that wants text must leave room and add it.
long CNFile::lRead(const char *szFunction, const char *szVariable, char *szBuffer,
                   long lMaxReadBufferLength)
{
    if (!szBuffer)
        return LogReturn(-1L,
            "ERROR: CNFile::lRead -> !szBuffer -> return -1 -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);
    if (lMaxReadBufferLength < 0)
        return LogReturn(-1L,
            "ERROR: CNFile::lRead -> lMaxReadBufferLength-> return -1 -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);

    m_Sem.GetSem();
    if (!m_File)
    {
        m_Sem.ReleaseSem();
        return LogReturn(-1L, "ERROR: CNFile::lRead -> !m_File -> return 0");
    }
    long lRead = static_cast<long>(fread(szBuffer, 1, static_cast<size_t>(lMaxReadBufferLength), m_File));
    m_Sem.ReleaseSem();
    return lRead;
}

long CNFile::lRead(CNString &csTarget)
{
    m_Sem.GetSem();
    if (!m_File)
    {
        m_Sem.ReleaseSem();
        return LogReturn(-1L, "ERROR: CNFile::lRead -> !m_File -> return 0");
    }
    // From here on a failure leaves csTarget empty; when no file is open it keeps its old text.
    csTarget = "";
    // lGetSize does not take the lock, which is why it can be called while the lock is held.
    long lSize = lGetSize();
    if (lSize == 0)
    {
        m_Sem.ReleaseSem();
        return LogReturn(-1L, "INFO: CNFile::lRead -> empty file -> return -1");
    }
    if (lSize < 0)
    {
        m_Sem.ReleaseSem();
        return LogReturn(-1L, "ERROR: CNFile::lRead -> lSize<0 -> return -1");
    }
    // A failed allocation is logged by the string.
    if (!csTarget.SetLength(lSize))
    {
        m_Sem.ReleaseSem();
        return -1;
    }
    // In text mode fewer bytes arrive than the file holds; from a position
    // after the start, fewer as well.
    long lRead = static_cast<long>(fread(csTarget.Ptr(), 1, static_cast<size_t>(lSize), m_File));
    // Cuts the string to what arrived. For a file of 100 bytes read from position 40, the string
    // is first 100 long, fread delivers 60 and the length becomes 60.
    csTarget.SetLength(lRead);
    m_Sem.ReleaseSem();
    return lRead;
}

// The count can be below lBufferLength when the stream fails part of the way. The bytes may still
// sit in the C library's buffer until bFlush or Close.
long CNFile::Write(const char *szFunction, const char *szVariable, const char *szBuffer,
                   long lBufferLength)
{
    if (!szBuffer || !*szBuffer)
        return LogReturn(-1L,
            "ERROR: CNFile::Write -> !szBuffer || !*szBuffer -> return -1 -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);
    if (lBufferLength <= 0)
        return LogReturn(-1L,
            "ERROR: CNFile::Write -> lBufferLength<0 -> return -1 -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);

    m_Sem.GetSem();
    if (!m_File)
    {
        m_Sem.ReleaseSem();
        return LogReturn(-1L,
            "ERROR: CNFile::Write -> !m_File -> return -1 -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);
    }
    long lWritten = static_cast<long>(fwrite(szBuffer, 1, static_cast<size_t>(lBufferLength), m_File));
    m_Sem.ReleaseSem();
    return lWritten;
}

// The timeout is only checked for being above 0, as the stream interface demands; reading a file
// does not use it.
char *CNFile::ReadLine(const char *szFunction, const char *szVariable, int iTimeOut)
{
    if (iTimeOut <= 0)
        return LogReturn<char *>(NULL,
            "ERROR: CNFile::ReadLine -> iTimeOut<=0 -> return NULL -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);

    m_Sem.GetSem();
    if (!m_File)
    {
        m_Sem.ReleaseSem();
        return LogReturn<char *>(NULL,
            "ERROR: CNFile::ReadLine -> !m_File -> return NULL -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);
    }
    char szLine[LINE_BUFFER_SIZE];
    memset(szLine, 0, sizeof(szLine));
    char *szResult = NULL;
    // fgets stores at most one byte less than its size argument, so 4,094 gives pieces of up to
    // 4,093 bytes. TakeLine copies the piece, since szLine ends with this call.
    if (fgets(szLine, LINE_PIECE_LENGTH + 1, m_File))
        szResult = TakeLine(szLine, static_cast<long>(strlen(szLine)));
    m_Sem.ReleaseSem();
    return szResult;
}

long CNFile::Printf(const char *szFunction, const char *szVariable, const char *format, ...)
{
    if (!m_File)
        return LogReturn(-1L,
            "ERROR: CNFile::Printf -> !m_File -> return -1 -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);
    va_list args;
    va_start(args, format);
    long lWritten = vPrintf(szFunction, szVariable, format, args);
    va_end(args);
    return lWritten;
}

// Replaces the base version, which formats into a string first and then calls Write. Any negative
// result of vfprintf becomes -1.
long CNFile::vPrintf(const char *szFunction, const char *szVariable, const char *format,
                     va_list args)
{
    if (!m_File)
        return LogReturn(-1L,
            "ERROR: CNFile::vPrintf -> !m_File -> return -1 -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);
    if (!format)
        return LogReturn(-1L,
            "ERROR: CNFile::vPrintf -> !format -> return -1 -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);
    int iWritten = vfprintf(m_File, format, args);
    return iWritten < 0 ? -1 : iWritten;
}

long CNFile::lGetNumLines()
{
    if (!m_File)
        return LogReturn(-1L, "ERROR: CNFile::lGetNumLines -> !m_File -> return -1");
    long lPosition = ftell(m_File);
    char szLine[LINE_BUFFER_SIZE];
    long lLines = 0;
    // A last line without a line feed counts too: "a\nb" gives 2. Going back to lPosition also
    // clears the end-of-file state, so reading can go on.
    while (fgets(szLine, sizeof(szLine), m_File))
        ++lLines;
    fseek(m_File, lPosition, SEEK_SET);
    return lLines;
}

// Moves to the end, takes that position as the size and moves back. It shifts the shared file
// position for a moment, so other threads must not use the stream meanwhile; lRead calls it under
// the lock.
long CNFile::lGetSize()
{
    if (!m_File)
        return -1;
    long lPosition = ftell(m_File);
    if (lPosition < 0 || fseek(m_File, 0, SEEK_END) != 0)
        return -1;
    long lSize = ftell(m_File);
    fseek(m_File, lPosition, SEEK_SET);
    return lSize;
}
