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

#include <atomic>
#include <string>
#include <vector>

class ArchiveWriter
{
public:
    // The input and output buffer size of the deflater that compresses the
    // files: a deflater for bCompressFile must have it too, for the same bytes.
    static const size_t DEFLATE_CHUNK = 256 * 1024;

    // pFile: an empty stream opened for writing in binary mode, seekable; the
    // archive starts at its beginning. iLevel: deflate level 0 to 9.
    ArchiveWriter(FILE *pFile, int iLevel);

    // Appends the record of an open file under its archive name (a plain
    // relative path). Refuses, with the reason in *pError, a name that is not
    // plain or longer than the format allows, and a file of 4 GiB or more.
    // pRead, when given, counts the bytes read as bCompressFile's does.
    bool bAddFile(ArchiveSourceFile &source, const std::string &name, std::string *pError,
                  std::atomic<uint64_t> *pRead = nullptr);
    // Appends the record of a file compressed before by bCompressFile: its
    // stamp, its size and its gzip stream. Refuses what bAddFile refuses.
    bool bAddCompressed(const std::string &name, const ArchiveFileStamp &stamp, uint64_t qwSize,
                        const std::vector<unsigned char> &data, std::string *pError);
    // Writes the end marker, the checksum and the directory offset.
    bool bFinish(std::string *pError);

    // Compresses an open file as its record's gzip stream into the sink, the
    // same bytes whichever of the two ways above adds it; *pqwSize and
    // *pqwData receive the bytes read and written. pRead, when given, counts
    // the bytes read as they are read, for another thread to watch.
    static bool bCompressFile(Deflater &deflater, int iLevel, ArchiveSourceFile &source, const std::string &name,
                              const DeflateSink &sink, uint64_t *pqwSize, uint64_t *pqwData,
                              std::atomic<uint64_t> *pRead, std::string *pError);

    // Bytes written so far.
    uint64_t Size() const { return m_qwPosition; }

private:
    static bool bCheckRecord(const std::string &name, uint64_t qwSize, std::string *pError);
    bool bPut(const void *pData, size_t nSize, std::string *pError);
    bool bPutName(const std::string &name, std::string *pError);

    FILE *m_pFile;
    int m_iLevel;
    uint64_t m_qwPosition;
    uint32_t m_dwSum;
    Deflater m_deflater;
};
