// A file of the product folder, opened for packing: its bytes and what the
// archive records about it.
//
// Times and attributes come from the open file, so they belong to the bytes
// that are read. On Windows they are the file's own FILETIMEs and
// attributes (read-only, hidden, system, archive; normal when none of them).
// On Linux and other POSIX systems the creation time is the birth time where
// the file system reports one, else the inode change time (the closest
// POSIX has); last access and last write are st_atime and st_mtime; the file
// is read-only when no write permission bit is set, normal otherwise. Where
// the system permits it (the caller owns the file), the file is opened
// without updating its access time, so that packing a folder twice records
// the same times.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <filesystem>
#include <string>

struct ArchiveFileStamp
{
    uint32_t dwCreationHigh;
    uint32_t dwAccessHigh;
    uint32_t dwWriteHigh;
    uint32_t dwAttributes;
    uint64_t qwSize;  // size when opened; the packer counts the bytes it reads
};

class ArchiveSourceFile
{
public:
    ArchiveSourceFile();
    ~ArchiveSourceFile();
    ArchiveSourceFile(const ArchiveSourceFile &) = delete;
    ArchiveSourceFile &operator=(const ArchiveSourceFile &) = delete;

    // Opens a regular file for reading; false with the reason in Error().
    bool bOpen(const std::filesystem::path &path);
    // Reads up to nSize bytes; *pnRead is 0 at the end. False on an error.
    bool bRead(void *pBuffer, size_t nSize, size_t *pnRead);

    const ArchiveFileStamp &Stamp() const { return m_stamp; }
    const std::string &Error() const { return m_error; }

private:
    void Close();

    intptr_t m_hFile;  // a system handle on Windows, a descriptor elsewhere
    ArchiveFileStamp m_stamp;
    std::string m_error;
};
