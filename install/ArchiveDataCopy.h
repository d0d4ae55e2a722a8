// Copies the data of one archive record into its target file, straight from
// the archive's stream and in large blocks: data that starts with a gzip
// header is inflated, any other data is the file itself and is copied as it
// stands. The blocks and the inflation state are made at the first copy and
// kept for the next ones.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <zlib.h>

class ArchiveDataCopy
{
public:
    // Told the bytes written to the target so far, after each block.
    typedef void (*Written)(void *pContext, uint64_t qwWritten);

    ArchiveDataCopy();
    ~ArchiveDataCopy();
    ArchiveDataCopy(const ArchiveDataCopy &) = delete;
    ArchiveDataCopy &operator=(const ArchiveDataCopy &) = delete;

    // Reads dwLength bytes of data from pArchive, positioned at them, and
    // writes the file they hold to pTarget, which must come out at exactly
    // dwSize bytes; bytes after the end of a gzip stream are not part of the
    // file. 0, ARCHIVE_DATA_FAILED (the data cannot be read, is damaged or
    // does not hold dwSize bytes) or ARCHIVE_TARGET_FAILED (the target cannot
    // be written), with the reason in *pszReason.
    int iCopy(FILE *pArchive, uint32_t dwLength, uint32_t dwSize, FILE *pTarget, Written pfnWritten, void *pContext,
              const char **pszReason);

private:
    bool bReady();
    // Writes a block of the file, refusing bytes beyond its size.
    int iWrite(const unsigned char *pData, size_t nSize, const char **pszReason);

    unsigned char *m_pIn;
    unsigned char *m_pOut;
    z_stream m_stream;
    bool m_bStream;
    // The current copy.
    FILE *m_pTarget;
    uint32_t m_dwSize;
    uint64_t m_qwWritten;
    Written m_pfnWritten;
    void *m_pContext;
};
