/*
 * Reads an archive made of consecutive records, an end marker and a trailer, checks its byte sum,
 * lists its records and extracts one of them to disk. bWalk follows the records from the directory
 * offset in the last four bytes, each head giving the offset of the next, and keeps what it finds
 * in m_arListed. Extraction takes the record's offset from that listing, walking first when
 * needed, reads the head again and hands the stream, by then at the data, to m_copy. Helpers that
 * read the archive return NULL or a reason text, which the public methods put into the log.
 */
#include "install/CNArchive.h"

#include "base/Log.h"
#include "base/Platform.h"
#include "base/ResultCodes.h"
#include "base/ScopeHolders.h"
#include "install/ArchiveFolderPath.h"
#include "install/ArchiveFormat.h"
#include "install/ArchivePercent.h"
#include "install/FileOffset.h"

#include <string.h>

namespace
{
// The check reads the archive in blocks of this size.
const size_t kCheckBlock = 64 * 1024;

// The head of one record: its name block and fields.
struct RecordHead
{
    bool bEnd;  // the end marker stands where a record was looked for
    uint32_t dwNameBlock;
    char block[ARCHIVE_MAX_NAME_BLOCK];
    ArchiveRecordFields fields;
    uint64_t qwData;  // offset of the data
    uint64_t qwNext;  // offset of the next record
};

// Reads the directory offset of an archive of qwLength bytes: NULL, or the
// reason there is none.
const char *szReadDirectory(FILE *pFile, uint64_t qwLength, uint64_t *pqwOffset)
{
    unsigned char u32[4];
    // This has to come first: qwLength - ARCHIVE_MIN_SIZE, here and in szReadHead, is unsigned and
    // would wrap to a huge limit for a shorter file.
    if (qwLength < ARCHIVE_MIN_SIZE)
        return "the archive is shorter than its end";
    if (!bFileSeek(pFile, qwLength - 4) || fread(u32, 1, 4, pFile) != 4)
        return "the directory offset cannot be read";
    *pqwOffset = GetLittleEndian32(u32);
    if (*pqwOffset > qwLength - ARCHIVE_MIN_SIZE)
        return "the directory offset lies past the end marker";
    return NULL;
}

// Reads the head of the record at qwOffset, leaving the stream at its data.
// The records and the end marker lie before the trailer: every length is
// checked against that room before a byte it counts is read. NULL, or the
// reason the record does not fit.
const char *szReadHead(FILE *pFile, uint64_t qwLength, uint64_t qwOffset, RecordHead *pHead)
{
    const uint64_t qwEndMarker = qwLength - ARCHIVE_MIN_SIZE;
    unsigned char u32[4];
    if (qwOffset > qwEndMarker)
        return "the record starts past the end marker";
    if (!bFileSeek(pFile, qwOffset) || fread(u32, 1, 4, pFile) != 4)
        return "the name length cannot be read";
    pHead->dwNameBlock = GetLittleEndian32(u32);
    // The marker stands in place of a name length, so it is compared before the value is judged as
    // a length. With bEnd set the rest of the head stays unfilled.
    pHead->bEnd = pHead->dwNameBlock == ARCHIVE_END_OF_RECORDS;
    if (pHead->bEnd)
        return NULL;
    // qwOffset makes the whole sum 64 bits wide, so a large 32-bit name length cannot wrap it and
    // slip under the limit checked next.
    pHead->qwData = qwOffset + 4 + pHead->dwNameBlock + ARCHIVE_FIELDS_SIZE;
    // The first test also keeps the read below inside block, which holds ARCHIVE_MAX_NAME_BLOCK
    // bytes.
    if (pHead->dwNameBlock > ARCHIVE_MAX_NAME_BLOCK || pHead->qwData > qwEndMarker)
        return "the name length runs past the archive";
    unsigned char fields[ARCHIVE_FIELDS_SIZE];
    if (fread(pHead->block, 1, pHead->dwNameBlock, pFile) != pHead->dwNameBlock ||
        fread(fields, 1, sizeof(fields), pFile) != sizeof(fields))
        return "the record cannot be read";
    pHead->fields = ArchiveFieldsRead(fields);
    // Subtracting cannot wrap, as qwData is known to be at most qwEndMarker. With the end marker
    // at 1000 and the data at 900, a length of 100 passes and the next head is read at 1000; 101
    // is refused.
    if (pHead->fields.dwDataLength > qwEndMarker - pHead->qwData)
        return "the data length runs past the archive";
    // The next offset is always larger than this one, even for a record without data, so a walk
    // along qwNext cannot loop.
    pHead->qwNext = pHead->qwData + pHead->fields.dwDataLength;
    return NULL;
}

// Where the extraction's progress goes while the data is written.
struct ExtractProgress
{
    ArchivePercent percent;
    const char *szProgressControl;
    const char *szPercentControl;
    CNArchiveProgress *pProgress;
};

// Callback for m_copy.iCopy. One call can pass several percent steps, hence the loop until bNext
// has no more. pProgress is used unchecked, because iExtractRecord hands this function over only
// when both pProgress and the progress control are given; the percent text remains optional.
void ReportExtracted(void *pContext, uint64_t qwWritten)
{
    ExtractProgress *pExtract = static_cast<ExtractProgress *>(pContext);
    int iPercent;
    while (pExtract->percent.bNext(qwWritten, &iPercent))
    {
        pExtract->pProgress->SetPosition(pExtract->szProgressControl, iPercent);
        if (pExtract->szPercentControl)
        {
            char szText[16];
            snprintf(szText, sizeof(szText), "%d%%", iPercent);
            pExtract->pProgress->SetText(pExtract->szPercentControl, szText);
        }
    }
}

// Creates the target for writing; where that fails, makes its folders, and
// where it still fails, clears its attributes, which overwrites a read-only
// file.
FILE *OpenTarget(const char *szTarget)
{
    // Mode "wb" empties an existing file at once, so the old content is gone even if the
    // extraction fails later.
    FILE *pTarget = PlatformFileOpen(szTarget, "wb");
    if (!pTarget)
    {
        // The result says nothing about success; the second open decides that.
        CNArchive::iMakeFolders(szTarget);
        pTarget = PlatformFileOpen(szTarget, "wb");
    }
    if (!pTarget && PlatformSetAttributesNormal(szTarget))
        pTarget = PlatformFileOpen(szTarget, "wb");
    // Unbuffered, each write goes straight to the system: a failure shows at the write, and the
    // close has no data left to write after the file times were set. setvbuf must come before any
    // other operation on the stream.
    if (pTarget)
        setvbuf(pTarget, NULL, _IONBF, 0);
    return pTarget;
}

// The system's text for the last error, for a log line.
const char *LastErrorText(char *szText, int iSize)
{
    // Call this directly after the failing operation, since another system call may replace the
    // last error. It returns the caller's buffer, so that it can stand as an argument of
    // LogReturn.
    PlatformErrorText(PlatformLastError(), szText, iSize);
    return szText;
}
}

CNArchive::CNArchive(const char *szPath) : m_csPath(szPath), m_bListed(false)
{
}

// Adds up every byte of the file, then replaces the four checksum bytes in the sum by their value
// as one number; the result must be 0 modulo 2^32. If the other bytes sum to 1000, the field holds
// 0xFFFFFC18, whose bytes sum to 786: 1786 + 0xFFFFFC18 wraps to 786, and minus 786 leaves 0.
int CNArchive::iCheck(const char *szProgressControl, CNArchiveProgress *pProgress)
{
    FILE *pOpened = m_csPath.Ptr() ? PlatformFileOpen(m_csPath.Ptr(), "rb") : NULL;
    if (!pOpened)
        return ErrZipFileNotFound;
    CNScopedFile file(pOpened);
    setvbuf(file.Get(), NULL, _IONBF, 0);
    uint64_t qwLength = 0;
    if (!bFileLength(file.Get(), &qwLength) || !bFileSeek(file.Get(), 0))
        return ErrZipFileNotFound;

    // Without a control name there is nothing to move, so from here on pProgress alone tells
    // whether to report.
    if (!szProgressControl)
        pProgress = NULL;
    ArchivePercent percent(qwLength, 0, 100);
    unsigned char block[kCheckBlock];
    uint32_t dwSum = 0;
    uint64_t qwRead = 0;
    bool bRead = true;
    while (bRead && qwRead < qwLength)
    {
        // The comparison is made in 64 bits before the cast, so a remainder too large for size_t
        // is not cut. A file of 100000 bytes is read as 65536 and then 34464.
        size_t nWant = qwLength - qwRead < kCheckBlock ? static_cast<size_t>(qwLength - qwRead) : kCheckBlock;
        size_t nRead = fread(block, 1, nWant, file.Get());
        // A short read ends the loop and, through bRead, makes the result ErrCRCError.
        bRead = nRead == nWant;
        dwSum = ArchiveByteSum(dwSum, block, nRead);
        qwRead += nRead;
        int iPercent;
        while (pProgress && percent.bNext(qwRead, &iPercent))
            pProgress->SetPosition(szProgressControl, iPercent);
    }
    // The bar is filled whatever the outcome, also after a short read.
    if (pProgress)
        pProgress->SetPosition(szProgressControl, 100);

    // The checksum field counts as a u32, not as its four bytes.
    unsigned char checksum[4];
    // The length is compared before the subtraction, which would otherwise wrap for a file shorter
    // than the trailer.
    if (!bRead || qwLength < ARCHIVE_TRAILER_SIZE || !bFileSeek(file.Get(), qwLength - ARCHIVE_TRAILER_SIZE) ||
        fread(checksum, 1, 4, file.Get()) != 4)
        return ErrCRCError;
    dwSum += GetLittleEndian32(checksum);
    for (unsigned char c : checksum)
        dwSum -= c;
    if (dwSum != 0)
        return ErrCRCError;
    return EVERYTHING_IS_OK;
}

// Rebuilds the listing from the start. On failure the records read so far stay in m_arListed with
// m_bListed false, and iFindRecord still uses them. *pqwAt first names the place of the directory
// offset, then the record being read, so the log points at the spot that failed.
bool CNArchive::bWalk(FILE *pFile, uint64_t qwLength, const char **pszReason, uint64_t *pqwAt)
{
    m_arListed.RemoveAll();
    m_bListed = false;
    uint64_t qwOffset = 0;
    *pqwAt = qwLength >= 4 ? qwLength - 4 : 0;
    const char *szReason = szReadDirectory(pFile, qwLength, &qwOffset);
    while (!szReason)
    {
        RecordHead head;
        *pqwAt = qwOffset;
        szReason = szReadHead(pFile, qwLength, qwOffset, &head);
        if (szReason)
            break;
        if (head.bEnd)
        {
            m_bListed = true;
            return true;
        }
        CNArchiveEntry *pEntry = new CNArchiveEntry;
        // Copied by length, because a zero byte can separate the name from the sub-folder text
        // inside the block.
        pEntry->csName.Copy(head.block, head.dwNameBlock);
        pEntry->dwDataLength = head.fields.dwDataLength;
        pEntry->dwSize = head.fields.dwSize;
        pEntry->qwRecordOffset = qwOffset;
        m_arListed.Add(pEntry);
        qwOffset = head.qwNext;
    }
    *pszReason = szReason;
    return false;
}

// Walks the archive on each call, even when a listing exists. The caller's array is touched only
// after a complete walk, so a damaged archive adds nothing to it.
int CNArchive::iList(CNArray<CNArchiveEntry> &arEntries)
{
    const char *szPath = m_csPath.Ptr();
    if (!szPath || !*szPath)
        return LogReturn(FUNCTION_ERROR, "ERROR: CNArchive::iList -> !m_csPath -> return FUNCTION_ERROR");
    CNScopedFile file(PlatformFileOpen(szPath, "rb"));
    uint64_t qwLength = 0;
    if (!file.Get() || !bFileLength(file.Get(), &qwLength))
        return LogReturn(ARCHIVE_NOT_OPENED,
                         "ERROR: CNArchive::iList -> !PlatformFileOpen(\"%s\") -> return ARCHIVE_NOT_OPENED", szPath);
    const char *szReason = NULL;
    uint64_t qwAt = 0;
    if (!bWalk(file.Get(), qwLength, &szReason, &qwAt))
        return LogReturn(ARCHIVE_NOT_OPENED,
                         "ERROR: CNArchive::iList -> %s at offset %llu -> return ARCHIVE_NOT_OPENED", szReason,
                         static_cast<unsigned long long>(qwAt));
    // The caller gets copies; m_arListed keeps its own entries for later extractions.
    for (int i = 0; i < m_arListed.GetSize(); ++i)
        arEntries.Add(new CNArchiveEntry(*m_arListed[i]));
    return EVERYTHING_IS_OK;
}

// A complete listing is used as it stands and the file is not walked again, so the offsets belong
// to the archive as it was when listed. The log texts name iExtract, the operation the user of the
// class called.
int CNArchive::iFindRecord(FILE *pFile, uint64_t qwLength, int iIndex, uint64_t *pqwOffset)
{
    if (iIndex < 0)
        return LogReturn(ErrZipFileNotFound, "ERROR: CNArchive::iExtract -> iIndex<0 -> return ErrZipFileNotFound");
    // A partial listing is enough when it already holds the index; only a missing one costs a
    // walk.
    if (!m_bListed && iIndex >= m_arListed.GetSize())
    {
        const char *szReason = NULL;
        uint64_t qwAt = 0;
        // A broken walk is an error only for records behind the break. If the sixth record is
        // damaged, index 2 is still found, while index 7 gives ARCHIVE_DATA_FAILED.
        if (!bWalk(pFile, qwLength, &szReason, &qwAt) && iIndex >= m_arListed.GetSize())
            return LogReturn(ARCHIVE_DATA_FAILED,
                             "ERROR: CNArchive::iExtract -> %s at offset %llu -> return ARCHIVE_DATA_FAILED", szReason,
                             static_cast<unsigned long long>(qwAt));
    }
    // Here the listing is complete, so the archive simply has no such record.
    if (iIndex >= m_arListed.GetSize())
        return LogReturn(ErrZipFileNotFound,
                         "ERROR: CNArchive::iExtract -> iIndex %d, %d records -> return ErrZipFileNotFound", iIndex,
                         m_arListed.GetSize());
    *pqwOffset = m_arListed[iIndex]->qwRecordOffset;
    return EVERYTHING_IS_OK;
}

int CNArchive::iExtract(int iIndex, const char *szDestination, const char *szProgressControl, int iStartPercent,
                        int iPercentRange, const char *szPercentControl, int bSubFolder, CNArchiveProgress *pProgress)
{
    return iExtractRecord(iIndex, szDestination, bSubFolder, 0, szProgressControl, iStartPercent, iPercentRange,
                          szPercentControl, pProgress);
}

int CNArchive::iExtract(int iIndex, const char *szDestination, int bSubFolder, int bPrint)
{
    // Without a progress object the percent range and the control names are not used, hence the
    // zeros and NULLs.
    return iExtractRecord(iIndex, szDestination, bSubFolder, bPrint, NULL, 0, 0, NULL, NULL);
}

// Validates everything it needs from the head before it touches the target, then writes the data,
// the times and the attributes in that order. A failure while copying removes the target; a
// failure after that leaves the written file in place.
int CNArchive::iExtractRecord(int iIndex, const char *szDestination, int bSubFolder, int bPrint,
                              const char *szProgressControl, int iStartPercent, int iPercentRange,
                              const char *szPercentControl, CNArchiveProgress *pProgress)
{
    const char *szPath = m_csPath.Ptr();
    if (!szPath || !*szPath)
        return LogReturn(FUNCTION_ERROR, "ERROR: CNArchive::iExtract -> !m_csPath -> return FUNCTION_ERROR");
    if (!szDestination || !*szDestination)
        return LogReturn(FUNCTION_ERROR, "ERROR: CNArchive::iExtract -> !szDestination -> return FUNCTION_ERROR");
    CNScopedFile archive(PlatformFileOpen(szPath, "rb"));
    uint64_t qwLength = 0;
    if (!archive.Get() || !bFileLength(archive.Get(), &qwLength))
        return LogReturn(ARCHIVE_NOT_OPENED,
                         "ERROR: CNArchive::iExtract -> !PlatformFileOpen(\"%s\") -> return ARCHIVE_NOT_OPENED",
                         szPath);
    uint64_t qwOffset = 0;
    int iFound = iFindRecord(archive.Get(), qwLength, iIndex, &qwOffset);
    if (iFound != EVERYTHING_IS_OK)
        return iFound;
    RecordHead head;
    // The listing supplies only the offset. This read also leaves the archive stream at the
    // record's data, where iCopy goes on, so nothing may move the stream in between.
    const char *szReason = szReadHead(archive.Get(), qwLength, qwOffset, &head);
    // Possible when the file has changed since it was listed.
    if (!szReason && head.bEnd)
        szReason = "the end marker stands where the listing found a record";
    if (!szReason && head.block[head.dwNameBlock - 1] != 0)
        szReason = "the name block is not zero-terminated";
    if (szReason)
        return LogReturn(ARCHIVE_DATA_FAILED,
                         "ERROR: CNArchive::iExtract -> %s at offset %llu -> return ARCHIVE_DATA_FAILED", szReason,
                         static_cast<unsigned long long>(qwOffset));

    // The name, and the sub-folder text after it when there is one. Names
    // that would leave the destination or that the system cannot create
    // are not extracted.
    const char *szName = head.block;
    size_t nName = strlen(szName);
    // For the 11-byte block "a.txt", zero, "docs", zero, nName is 5 and 6 < 11, so the sub-folder
    // is "docs". For "a.txt" and its zero alone, 6 < 6 fails and the sub-folder is empty.
    const char *szSubFolder = nName + 1 < head.dwNameBlock ? szName + nName + 1 : "";
    if (!ArchiveNameIsPlainRelative(szName))
        return LogReturn(
            ARCHIVE_TARGET_FAILED,
            "ERROR: CNArchive::iExtract -> !ArchiveNameIsPlainRelative(\"%s\") -> return ARCHIVE_TARGET_FAILED",
            szName);
    // The sub-folder is checked only when it becomes part of the target path.
    if (bSubFolder && *szSubFolder && !ArchiveNameIsPlainRelative(szSubFolder))
        return LogReturn(ARCHIVE_TARGET_FAILED,
                         "ERROR: CNArchive::iExtract -> \"%s\": !ArchiveNameIsPlainRelative(\"%s\") -> return "
                         "ARCHIVE_TARGET_FAILED",
                         szName, szSubFolder);
    CNString csTarget(szDestination);
    // The index is valid because an empty destination was refused above.
    char cLast = szDestination[strlen(szDestination) - 1];
    // A destination without a closing separator gets one: "C:\App" with "docs" and "a.txt" becomes
    // "C:\App\docs\a.txt".
    if (cLast != '\\' && cLast != '/')
        csTarget.Concat("\\");
    if (bSubFolder && *szSubFolder)
    {
        csTarget.Concat(szSubFolder);
        csTarget.Concat("\\");
    }
    csTarget.Concat(szName);
    // Points into csTarget, which must not be changed from here on.
    const char *szTarget = csTarget.Ptr();
    if (bPrint)
        printf(" Extracting file: %s ... ", szTarget);

    char szError[256];
    CNScopedFile target(OpenTarget(szTarget));
    if (!target.Get())
        return LogReturn(
            ARCHIVE_TARGET_FAILED,
            "ERROR: CNArchive::iExtract -> !PlatformFileOpen(\"%s\") -> return ARCHIVE_TARGET_FAILED -> %s", szTarget,
            LastErrorText(szError, sizeof(szError)));
    // The percentage is measured against the uncompressed size, not the compressed length.
    ExtractProgress progress = {ArchivePercent(head.fields.dwSize, iStartPercent, iPercentRange), szProgressControl,
                                szPercentControl, pProgress};
    // Without both a progress object and a progress control no callback is passed, so a percent
    // control given alone shows nothing.
    int iCopied = m_copy.iCopy(archive.Get(), head.fields.dwDataLength, head.fields.dwSize, target.Get(),
                               pProgress && szProgressControl ? ReportExtracted : NULL, &progress, &szReason);
    if (iCopied != EVERYTHING_IS_OK)
    {
        // No half-written file stays behind.
        target.bClose();
        // The stream is closed first, as Windows can refuse to delete a file that is still open. A
        // file that stood there before is deleted too; opening it had already emptied it.
        PlatformDeleteFile(szTarget);
        return LogReturn(iCopied, "ERROR: CNArchive::iExtract -> \"%s\": %s -> return %s", szTarget, szReason,
                         iCopied == ARCHIVE_DATA_FAILED ? "ARCHIVE_DATA_FAILED" : "ARCHIVE_TARGET_FAILED");
    }

    // The archive keeps the high 32 bits of each time; the low ones are 0.
    const ArchiveRecordFields &fields = head.fields;
    // Each half is widened before the shift, since shifting a 32-bit value by 32 is undefined. The
    // call takes the open stream, so it must come before the close.
    if (!PlatformSetFileTimes(target.Get(), static_cast<unsigned long long>(fields.dwCreationHigh) << 32,
                              static_cast<unsigned long long>(fields.dwAccessHigh) << 32,
                              static_cast<unsigned long long>(fields.dwWriteHigh) << 32))
        return LogReturn(
            ARCHIVE_TARGET_FAILED,
            "ERROR: CNArchive::iExtract -> !PlatformSetFileTimes(\"%s\") -> return ARCHIVE_TARGET_FAILED -> %s",
            szTarget, LastErrorText(szError, sizeof(szError)));
    // Closed here rather than left to the holder, so that a failing close is reported.
    if (!target.bClose())
        return LogReturn(ARCHIVE_TARGET_FAILED,
                         "ERROR: CNArchive::iExtract -> !fclose(\"%s\") -> return ARCHIVE_TARGET_FAILED -> %s",
                         szTarget, LastErrorText(szError, sizeof(szError)));
    // Set last, by path, on the finished file. A target left read-only here is overwritten by a
    // later extraction through the last attempt in OpenTarget.
    if (!PlatformSetFileAttributes(szTarget, fields.dwAttributes))
        return LogReturn(ARCHIVE_TARGET_FAILED,
                         "ERROR: CNArchive::iExtract -> !PlatformSetFileAttributes(\"%s\", 0x%lx) -> return "
                         "ARCHIVE_TARGET_FAILED -> %s",
                         szTarget, static_cast<unsigned long>(fields.dwAttributes),
                         LastErrorText(szError, sizeof(szError)));
    return EVERYTHING_IS_OK;
}

// Cuts the path at each slash in turn, creates the folder named so far and puts the slash back.
// "App/docs/a.txt" creates "App", then "App/docs"; the part after the last slash is taken as the
// file and not created. Failures are not reported, so the caller learns of them when opening the
// file.
int CNArchive::iMakeFolders(const char *szPath)
{
    CNString csPath(szPath);
    ArchiveNormaliseFolderPath(csPath);
    char *szFolder = csPath.Ptr();
    if (!szFolder)
        return EVERYTHING_IS_OK;
    // A folder that cannot be made usually exists already.
    for (char *p = szFolder + ArchiveFolderPathStart(csPath); *p; ++p)
    {
        // A slash at the very start would leave an empty folder name, so it is passed over.
        if (*p != '/' || p == szFolder)
            continue;
        *p = 0;
        PlatformCreateFolder(szFolder);
        *p = '/';
    }
    return EVERYTHING_IS_OK;
}
