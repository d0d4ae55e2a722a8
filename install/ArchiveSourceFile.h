// A file of the product folder, opened for packing: its bytes and what the
// archive records about it.
//
// Times and attributes come from the open file, so they belong to the bytes
// that are read. The only attribute kept is read-only; every other file is
// normal: the archive bit, hidden and system say more about the machine that
// packs than about the product, and keeping them would make the same folder
// give other bytes on Windows than elsewhere. On Windows the times are the
// file's own FILETIMEs, and the file is read-only when its attribute says
// so. On Linux and other POSIX systems the creation time is the birth time
// where the file system reports one, else the inode change time (the closest
// POSIX has); last access and last write are st_atime and st_mtime; the file
// is read-only when no write permission bit is set. Where
// the system permits it (the caller owns the file), the file is opened
// without updating its access time, so that packing a folder twice records
// the same times.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <filesystem>
#include <string>

// Which file a path leads to: device and inode on POSIX systems, volume
// serial number and file index on Windows. The folder scan records it and
// the packer checks it, so that a file swapped for another, or for a link,
// between the two is refused instead of packed.
struct ArchiveFileIdentity
{
    uint64_t qwDevice;
    uint64_t qwFile;
};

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

    // The identity of the file at the path, without following a link in its
    // last component; false with the reason in *pError.
    static bool bIdentify(const std::filesystem::path &path, ArchiveFileIdentity *pIdentity,
                          std::string *pError);

    // Opens a regular file for reading, refusing a link in the path's last
    // component and, with pExpected, a file of another identity; false with
    // the reason in Error().
    bool bOpen(const std::filesystem::path &path, const ArchiveFileIdentity *pExpected = nullptr);
    // Reads up to nSize bytes; *pnRead is 0 at the end. False on an error.
    bool bRead(void *pBuffer, size_t nSize, size_t *pnRead);

    const ArchiveFileStamp &Stamp() const { return m_stamp; }
    const std::string &Error() const { return m_error; }

private:
    void Close();
    bool bFail(const std::string &error);

    intptr_t m_hFile;  // a system handle on Windows, a descriptor elsewhere
    ArchiveFileStamp m_stamp;
    std::string m_error;
};
