// The installation archive as the install wizard reads it: the checksum
// check, the listing of the records, the extraction of one record into the
// destination folder, and the creation of a file's folders. The object keeps
// only the archive's path; every operation opens and closes the file itself.
//
// Portable: progress reaches the dialog through CNArchiveProgress, which the
// wizard implements with messages to its controls, and the file system is
// reached through base/.
#pragma once

#include "base/CNArray.h"
#include "base/CNString.h"
#include "base/ResultCodes.h"
#include "install/ArchiveDataCopy.h"

#include <stdint.h>
#include <stdio.h>

// Result codes of the archive operations beside those of base/ResultCodes.h.
enum
{
    ARCHIVE_NOT_OPENED = 1,       // the archive cannot be opened (list, extract)
    ARCHIVE_TARGET_FAILED = 2,    // the target cannot be created or its times set
    ARCHIVE_DATA_FAILED = 3,      // the record's data cannot be read or inflated
    ARCHIVE_NO_TEMP_NAME = 5,     // no unique intermediate name could be had
    ErrZipFileNotFound = 13,      // the archive cannot be opened (check), or no such record
    ErrCRCError = 14              // the checksum rule does not hold
};

// One record as the listing reads it.
struct CNArchiveEntry
{
    CNString csName;              // the name block: the path, then the optional sub-folder text
    uint32_t dwDataLength = 0;    // compressed bytes D
    uint32_t dwSize = 0;          // uncompressed size
    uint64_t qwRecordOffset = 0;  // file offset of the record's name length
};

// Where the progress of a check or an extraction goes: a progress bar's
// position and a text field's text, each control named as in the script.
class CNArchiveProgress
{
public:
    virtual void SetPosition(const char *szControl, int iPercent) = 0;
    virtual void SetText(const char *szControl, const char *szText) = 0;

protected:
    ~CNArchiveProgress() = default;
};

class CNArchive
{
public:
    explicit CNArchive(const char *szPath);

    // The checksum rule over the whole file; with pProgress the named
    // progress bar follows the bytes read. 0, ErrZipFileNotFound or
    // ErrCRCError.
    int iCheck(const char *szProgressControl, CNArchiveProgress *pProgress);
    // Appends one entry per record in file order. 0, ARCHIVE_NOT_OPENED or
    // FUNCTION_ERROR (no path).
    int iList(CNArray<CNArchiveEntry> &arEntries);
    // Extracts record iIndex (zero-based) into szDestination, which ends with
    // a backslash; the progress bar and the percent text run from
    // iStartPercent over iPercentRange. bSubFolder appends the record's
    // sub-folder text to the destination. After iList the record is found
    // from the listed offsets.
    int iExtract(int iIndex, const char *szDestination, const char *szProgressControl, int iStartPercent,
                 int iPercentRange, const char *szPercentControl, int bSubFolder, CNArchiveProgress *pProgress);
    // The same without progress; bPrint writes " Extracting file: %s ... "
    // with the target path to standard output first.
    int iExtract(int iIndex, const char *szDestination, int bSubFolder, int bPrint);
    // Creates every missing folder on the path of a file. Always 0.
    static int iMakeFolders(const char *szPath);

private:
    // Both forms of the extraction.
    int iExtractRecord(int iIndex, const char *szDestination, int bSubFolder, int bPrint,
                       const char *szProgressControl, int iStartPercent, int iPercentRange,
                       const char *szPercentControl, CNArchiveProgress *pProgress);
    // The offset of record iIndex of the open archive: from the listing, or
    // from a walk over the records that becomes the listing.
    int iFindRecord(FILE *pFile, uint64_t qwLength, int iIndex, uint64_t *pqwOffset);
    // Reads the records into m_arListed and sets m_bListed when the walk
    // reaches the end marker; on a record that does not fit into the
    // archive it stops with the reason and the record's offset.
    bool bWalk(FILE *pFile, uint64_t qwLength, const char **pszReason, uint64_t *pqwAt);

    CNString m_csPath;
    CNArray<CNArchiveEntry> m_arListed;   // the records of the last listing
    bool m_bListed;                       // m_arListed holds every record
    ArchiveDataCopy m_copy;               // the blocks the extraction reuses
};
