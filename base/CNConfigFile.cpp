#include "CNConfigFile.h"

#include "CNFile.h"
#include "CNFileCapture.h"
#include "Log.h"
#include "Platform.h"
#include "ResultCodes.h"
#include "Seam.h"

#include <stdlib.h>
#include <string.h>

#include <atomic>

namespace
{
const char *const DEFAULT_FILE_NAME = "config.ini";
const char *const LINE_BREAK = "\r\n";
const int LINE_TIME_OUT = 25;
// Values are meant to stay within this many characters.
const long MAX_VALUE_LENGTH = 255;
// The fill byte of uninitialised memory.
const unsigned char UNINITIALISED_BYTE = 0xCC;
// Names tried for the temporary file before giving up.
const int TEMPORARY_NAME_TRIES = 100;

const char *const CONSTRUCT = "CNConfigFile::CNConfigFile";
const char *const WRITE = "CNConfigFile::iWriteConfigString";
const char *const READ = "CNConfigFile::iReadConfigString";
const char *const REMOVE = "CNConfigFile::iRemoveConfigString";

bool WriteWhole(CNFile &file, const char *szFunction, const CNString &csContent)
{
    // A short write counts as a failure, so iReplaceFile does not put a truncated file in place.
    return file.Write(szFunction, "csBuffer", csContent.Ptr(), csContent.Length()) == csContent.Length();
}

// One pointer serves all CNConfigFile objects, so a replacement writer affects every object until
// it is restored.
CNConfigFile::PFN_WRITE_CONTENT s_pfnWriteContent = WriteWhole;

// True when the entry line, whose "=" is at szEquals, is one of the key.
bool bLineHasKey(const char *szLine, const char *szEquals, const char *szKeyName)
{
    // The lengths are compared first because strncmp looks only at the line's key: for the line
    // "Pat=1" and the key "Path" its three characters match, but 3 differs from 4.
    size_t nKeyLength = static_cast<size_t>(szEquals - szLine);
    return nKeyLength == strlen(szKeyName) && strncmp(szLine, szKeyName, nKeyLength) == 0;
}

bool bHasLineBreak(const char *szText)
{
    return strchr(szText, '\r') || strchr(szText, '\n');
}

// The content of a file: the count line, built from the count, a line break
// and the entry lines.
CNString Content(const char *szFunction, int iCount, const CNString &csEntries)
{
    CNString csContent;
    csContent.Printf(szFunction, "csBuffer", "%.3d", iCount);
    csContent.Concat(LINE_BREAK);
    csContent.Concat(csEntries.Ptr());
    return csContent;
}
}

CNConfigFile::CNConfigFile(const char *szFileName)
    : m_csFileName(szFileName && *szFileName ? szFileName : DEFAULT_FILE_NAME), m_iEntries(0)
{
    CNFile file;
    file.SetStripLineEnds(true);
    // The order matters: "rb+" opens an existing file with its content, while "wb+" would empty it
    // and so is tried only when the first open fails. If both fail, the count stays 0 and the
    // later operations report the error.
    if (!file.Open(m_csFileName.Ptr(), "rb+") && !file.Open(m_csFileName.Ptr(), "wb+"))
        return;
    if (file.lGetSize() > 0)
    {
        const char *szCount = file.ReadLine(CONSTRUCT, "file", LINE_TIME_OUT);
        if (szCount)
            m_iEntries = atoi(szCount);
    }
}

CNConfigFile::PFN_WRITE_CONTENT CNConfigFile::SetContentWriter(PFN_WRITE_CONTENT pfnWrite)
{
    return ReplaceSeam(s_pfnWriteContent, pfnWrite, WriteWhole);
}

int CNConfigFile::iWriteConfigString(const char *szKeyName, const char *szKeyValue)
{
    if (!szKeyName || !*szKeyName)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNConfigFile::iWriteConfigString -> !szKeyName || !*szKeyName -> return PRECONDITIONS_NOT_VALID");
    if (!szKeyValue)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNConfigFile::iWriteConfigString -> !szKeyValue -> return PRECONDITIONS_NOT_VALID");
    if (strchr(szKeyName, '=') || bHasLineBreak(szKeyName))
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNConfigFile::iWriteConfigString -> szKeyName holds '=' or a line break -> return PRECONDITIONS_NOT_VALID");
    if (bHasLineBreak(szKeyValue))
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNConfigFile::iWriteConfigString -> szKeyValue holds a line break -> return PRECONDITIONS_NOT_VALID");
    long lValueLength = static_cast<long>(strlen(szKeyValue));
    // The 1 stands for the "=": a key of 10 characters leaves room for a value of 4,080, since 10
    // + 1 + 4,080 = 4,091.
    if (static_cast<long>(strlen(szKeyName)) + 1 + lValueLength > MAX_CONFIG_LINE_LENGTH)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNConfigFile::iWriteConfigString -> key and value longer than a line -> return PRECONDITIONS_NOT_VALID");

    if (!*szKeyValue)
        iLogMessage("ERROR: CNConfigFile::iWriteConfigString -> !*szKeyValue == 0");
    // The cast is needed where char is signed: the byte 0xCC would read as -52 there and not equal
    // 204.
    if (static_cast<unsigned char>(*szKeyValue) == UNINITIALISED_BYTE)
        iLogMessage("ERROR: CNConfigFile::iWriteConfigString -> !szKeyValue == %s", szKeyValue);
    // Logs once for each character past the limit: a value of 258 characters gives three messages,
    // for l = 255, 256 and 257.
    for (long l = MAX_VALUE_LENGTH; l < lValueLength; ++l)
        iLogMessage("ERROR: CNConfigFile::iWriteConfigString -> !szKeyValue length > 255");

    CNFile file;
    file.SetStripLineEnds(true);
    if (!file.Open(m_csFileName.Ptr(), "rb+"))
        return LogReturn(FILE_COULD_NOT_BE_OPENED,
            "ERROR: CNConfigFile::iWriteConfigString -> !file.bFileOpened() -> return FILE_COULD_NOT_BE_OPEN");

    // The count line as read, and the count it holds; an empty file has none.
    CNString csCountLine(file.lGetSize() > 0 ? file.ReadLine(WRITE, "file", LINE_TIME_OUT) : NULL);
    // An empty file skips the loop below and takes the branch for a new entry, which gives it the
    // count line "001" and one entry.
    bool bHasCountLine = csCountLine.Ptr() != NULL;
    int iCount = bHasCountLine ? atoi(csCountLine.Ptr()) : 0;
    CNString csEntries("");
    bool bFound = false;
    int iLines = 0;
    while (const char *szLine = bHasCountLine ? file.ReadLine(WRITE, "file", LINE_TIME_OUT) : NULL)
    {
        ++iLines;
        const char *szEquals = strchr(szLine, '=');
        if (!szEquals)
            return LogReturn(FUNCTION_ERROR,
                "ERROR: CNConfigFile::iWriteConfigString -> !'='(%s) -> return FUNCTION_ERROR", szLine);
        if (bLineHasKey(szLine, szEquals, szKeyName))
        {
            bFound = true;
            csEntries.Concat(szKeyName);
            csEntries.Concat("=");
            csEntries.Concat(szKeyValue);
        }
        else
            csEntries.Concat(szLine);
        if (iLines < iCount)
            csEntries.Concat(LINE_BREAK);
    }
    // Closed before iReplaceFile renames the new file over this one, as an open handle can make
    // that fail on Windows.
    file.Close();

    CNString csContent;
    if (bFound)
    {
        // The count line stays as it was read.
        csContent = csCountLine;
        csContent.Concat(LINE_BREAK);
        csContent.Concat(csEntries.Ptr());
    }
    else
    {
        // A file whose count line is all that is left, or whose last line
        // has a break after it, takes the new entry without another one: an
        // empty line would stop every later operation.
        if (csEntries.Length() && !csEntries.EndsWith(LINE_BREAK))
            csEntries.Concat(LINE_BREAK);
        csEntries.Concat(szKeyName);
        csEntries.Concat("=");
        csEntries.Concat(szKeyValue);
        // The new count comes from the lines actually read, plus the one appended: three lines
        // under "003" become four under "004".
        ++iLines;
        csContent = Content(WRITE, iLines, csEntries);
    }
    int iResult = iReplaceFile(WRITE, csContent);
    // Updated only after the replacement succeeded, so that a failed write leaves the count of the
    // content still on disk.
    if (iResult == EVERYTHING_IS_OK)
        m_iEntries = iLines;
    return iResult;
}

int CNConfigFile::iReadConfigString(const char *szKeyName, char *szKeyValue)
{
    if (!szKeyName || !*szKeyName)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNConfigFile::iReadConfigString -> !szKeyName || !*szKeyName -> return PRECONDITIONS_NOT_VALID");
    if (!szKeyValue)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNConfigFile::iReadConfigString -> !szKeyValue -> return PRECONDITIONS_NOT_VALID");

    CNFile file;
    file.SetStripLineEnds(true);
    if (!file.Open(m_csFileName.Ptr(), "rb"))
        return LogReturn(FILE_COULD_NOT_BE_OPENED,
            "ERROR: CNConfigFile::iReadConfigString -> !file.bFileOpened() -> return FILE_COULD_NOT_BE_OPEN");
    *szKeyValue = 0;
    // A file without a count line has no entries, so the key counts as absent and the value stays
    // "".
    if (!file.ReadLine(READ, "file", LINE_TIME_OUT))
        return EVERYTHING_IS_OK;
    while (const char *szLine = file.ReadLine(READ, "file", LINE_TIME_OUT))
    {
        const char *szEquals = strchr(szLine, '=');
        if (!szEquals)
            return LogReturn(FUNCTION_ERROR,
                "ERROR: CNConfigFile::iReadConfigString -> !'='(%s) -> return FUNCTION_ERROR", szLine);
        if (bLineHasKey(szLine, szEquals, szKeyName))
        {
            // A line holds at most MAX_CONFIG_LINE_LENGTH characters, so the
            // value fits a buffer of CONFIG_VALUE_BUFFER_SIZE.
            strcpy(szKeyValue, szEquals + 1);
            // The first match wins. Lines behind it are not read, so a malformed one there does
            // not turn this call into an error.
            break;
        }
    }
    return EVERYTHING_IS_OK;
}

int CNConfigFile::iRemoveConfigString(const char *szKeyName)
{
    if (!szKeyName || !*szKeyName)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNConfigFile::iRemoveConfigString -> !szKeyName || !*szKeyName -> return PRECONDITIONS_NOT_VALID");

    CNFile file;
    file.SetStripLineEnds(true);
    if (!file.Open(m_csFileName.Ptr(), "rb+"))
        return LogReturn(FILE_COULD_NOT_BE_OPENED,
            "ERROR: CNConfigFile::iRemoveConfigString -> !file.bFileOpened() -> return FILE_COULD_NOT_BE_OPEN");
    // An empty file stays empty.
    const char *szCountLine = file.lGetSize() > 0 ? file.ReadLine(REMOVE, "file", LINE_TIME_OUT) : NULL;
    if (!szCountLine)
        return EVERYTHING_IS_OK;
    int iCount = atoi(szCountLine);
    CNString csEntries("");
    bool bDropped = false;
    int iLines = 0;
    while (const char *szLine = file.ReadLine(REMOVE, "file", LINE_TIME_OUT))
    {
        ++iLines;
        const char *szEquals = strchr(szLine, '=');
        if (!szEquals)
            return LogReturn(FUNCTION_ERROR,
                "ERROR: CNConfigFile::iRemoveConfigString -> !'='(%s) -> return FUNCTION_ERROR", szLine);
        if (bLineHasKey(szLine, szEquals, szKeyName))
        {
            bDropped = true;
            // Skips the line together with its break, but iLines has already counted it, so the
            // lines after it keep their original numbers for the test below.
            continue;
        }
        csEntries.Concat(szLine);
        // iCount is still the old count here. Removing b from a, b, c leaves a with a break and c
        // without; removing c leaves a break after b, which iWriteConfigString allows for when it
        // appends.
        if (iLines < iCount)
            csEntries.Concat(LINE_BREAK);
    }
    file.Close();

    if (bDropped && iCount > 0)
        --iCount;
    int iResult = iReplaceFile(REMOVE, Content(REMOVE, iCount, csEntries));
    if (iResult == EVERYTHING_IS_OK)
        m_iEntries = iCount;
    return iResult;
}

int CNConfigFile::iReplaceFile(const char *szFunction, const CNString &csContent)
{
    CNFile file;
    CNString csTemporary;
    if (!bCreateTemporaryFile(szFunction, file, csTemporary))
        return LogReturn(FUNCTION_ERROR, "ERROR: %s -> no temporary file beside %s -> return FUNCTION_ERROR",
                         szFunction, m_csFileName.Ptr());
    // The flush belongs to the success test because buffered bytes may fail only when they are
    // sent on, for instance on a full disk.
    bool bWritten = s_pfnWriteContent(file, szFunction, csContent) && file.bFlush();
    // Closed on both paths, before the temporary file is deleted or renamed.
    file.Close();
    if (!bWritten)
    {
        PlatformDeleteFile(csTemporary.Ptr());
        return LogReturn(FUNCTION_ERROR, "ERROR: %s -> csBuffer not written -> return FUNCTION_ERROR", szFunction);
    }
    // A macro being recorded keeps the file as it was before this change.
    CNFileCapture *pCapture = GetFileCapture();
    // Has to come before the replacement, after which the earlier content can no longer be read
    // under this name. It also comes after the write check, so a failed write captures nothing.
    if (pCapture && pCapture->bRecording())
        pCapture->CaptureInitialFile(m_csFileName.Ptr());
    if (!PlatformReplaceFile(csTemporary.Ptr(), m_csFileName.Ptr()))
    {
        PlatformDeleteFile(csTemporary.Ptr());
        return LogReturn(FUNCTION_ERROR, "ERROR: %s -> !PlatformReplaceFile(%s) -> return FUNCTION_ERROR",
                         szFunction, m_csFileName.Ptr());
    }
    return EVERYTHING_IS_OK;
}

bool CNConfigFile::bCreateTemporaryFile(const char *szFunction, CNFile &file, CNString &csTemporary)
{
    // The thread id tells writers of other threads and processes apart, the
    // counter the files of one thread; a name in use is passed over.
    static std::atomic<unsigned> s_uCounter(0);
    for (int i = 0; i < TEMPORARY_NAME_TRIES; ++i)
    {
        // Thread id 0x1a4 and counter 0 give "config.ini.1a4-0.tmp". The counter advances on each
        // try, so a retry asks for a different name. The temporary file shares the target's
        // folder, which lets a rename put it in place.
        csTemporary.Printf(szFunction, "csTemporary", "%s.%lx-%x.tmp", m_csFileName.Ptr(), PlatformThreadId(),
                           s_uCounter++);
        // The "x" makes the open fail when the name exists, so checking and creating are one step
        // and another writer's file is not emptied. On success the file stays open for the caller
        // and csTemporary holds its name.
        if (file.Open(csTemporary.Ptr(), "wbx"))
            return true;
    }
    return false;
}
