// Writes an installation archive into a new file: one record per file, each
// file compressed as one gzip stream, then the end marker, the checksum and
// the directory offset.
//
// The bytes depend only on the files' contents, names, times and attributes,
// the compression level and the zlib of the build: the gzip header carries
// no file name, a zero modification time and a fixed system byte.
#pragma once

#include "install/ArchiveSourceFile.h"
#include "install/Deflater.h"

#include <stdint.h>
#include <stdio.h>

#include <string>

class ArchiveWriter
{
public:
    // pFile: an empty stream opened for writing in binary mode, seekable; the
    // archive starts at its beginning. iLevel: deflate level 0 to 9.
    ArchiveWriter(FILE *pFile, int iLevel);

    // Appends the record of an open file under its archive name (a plain
    // relative path). Refuses, with the reason in *pError, a name that is not
    // plain or longer than the format allows, and a file of 4 GiB or more.
    bool bAddFile(ArchiveSourceFile &source, const std::string &name, std::string *pError);
    // Writes the end marker, the checksum and the directory offset.
    bool bFinish(std::string *pError);

    // Bytes written so far.
    uint64_t Size() const { return m_qwPosition; }

private:
    bool bPut(const void *pData, size_t nSize, std::string *pError);
    bool bCompress(ArchiveSourceFile &source, const std::string &name, uint64_t *pqwSize, uint64_t *pqwData,
                   std::string *pError);

    FILE *m_pFile;
    int m_iLevel;
    uint64_t m_qwPosition;
    uint32_t m_dwSum;
    Deflater m_deflater;
};
