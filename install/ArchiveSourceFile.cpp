/*
 * Opens one file, makes sure through the open handle that it is a regular file and, if asked, the
 * one identified earlier, and then hands out its bytes in sequence. There is one implementation
 * for Windows and one for POSIX, with the same contract. Identity and stamp are read from the
 * handle rather than from the path, so replacing the path after the open cannot separate them from
 * the bytes. An identity taken earlier with bIdentify can be passed to bOpen, which must succeed
 * before reading.
 */
#include "install/ArchiveSourceFile.h"

#include "install/ArchiveFormat.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
// Zero is a valid descriptor, so -1 marks the closed state; on Windows it has the same value as
// INVALID_HANDLE_VALUE.
const intptr_t kClosed = -1;
const char *const kSwapped = "changed since the folder was scanned: another file is now at its path";
const char *const kLink = "replaced by a symbolic link since the folder was scanned";

#ifdef _WIN32
std::string SystemErrorText(DWORD dwError)
{
    char szText[512] = "";
    DWORD dwLength = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, dwError, 0,
                                    szText, sizeof(szText), NULL);
    // System messages usually end in a line break, which would split the error line they are put
    // into. If no text is found, the bare number is returned instead.
    while (dwLength > 0 && (szText[dwLength - 1] == '\n' || szText[dwLength - 1] == '\r'))
        szText[--dwLength] = 0;
    return dwLength ? szText : "system error " + std::to_string(dwError);
}
#endif
}

ArchiveSourceFile::ArchiveSourceFile() : m_hFile(kClosed), m_stamp()
{
}

ArchiveSourceFile::~ArchiveSourceFile()
{
    Close();
}

// The message is stored before the handle is closed, and callers build it from the system error
// before calling, so closing cannot replace the cause. Returns false so that a check can fail in
// one statement.
bool ArchiveSourceFile::bFail(const std::string &error)
{
    m_error = error;
    Close();
    return false;
}

#ifdef _WIN32

void ArchiveSourceFile::Close()
{
    // Resetting the member makes a second call harmless; bOpen, bFail and the destructor all rely
    // on that.
    if (m_hFile != kClosed)
        CloseHandle(reinterpret_cast<HANDLE>(m_hFile));
    m_hFile = kClosed;
}

bool ArchiveSourceFile::bIdentify(const std::filesystem::path &path, ArchiveFileIdentity *pIdentity,
                                  std::string *pError)
{
    // Only attributes are requested and all sharing is allowed, so a file in use elsewhere can
    // still be identified. Backup semantics let a directory be opened too, and the reparse flag
    // identifies a link itself instead of its target.
    HANDLE hFile = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE |
                               FILE_SHARE_DELETE, NULL, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, NULL);
    BY_HANDLE_FILE_INFORMATION info;
    bool bOk = hFile != INVALID_HANDLE_VALUE && GetFileInformationByHandle(hFile, &info);
    // The error code is fetched before CloseHandle, which could change it.
    if (!bOk)
        *pError = SystemErrorText(GetLastError());
    else
        *pIdentity = {info.dwVolumeSerialNumber,
                      static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
    if (hFile != INVALID_HANDLE_VALUE)
        CloseHandle(hFile);
    return bOk;
}

bool ArchiveSourceFile::bOpen(const std::filesystem::path &path, const ArchiveFileIdentity *pExpected)
{
    Close();
    // The reparse point itself is opened, not what it leads to: a link put
    // in place of the file is seen and refused below.
    HANDLE hFile = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                               FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_REPARSE_POINT, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        m_error = SystemErrorText(GetLastError());
        return false;
    }
    // Stored before the checks, so that bFail closes the handle when one of them refuses the file.
    m_hFile = reinterpret_cast<intptr_t>(hFile);
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(hFile, &info))
        return bFail(SystemErrorText(GetLastError()));
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return bFail(kLink);
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return bFail("not a regular file");
    // The two index halves are joined exactly as in bIdentify; the comparison holds only while
    // both build the value the same way. High 1 and low 2 give 0x100000002.
    if (pExpected && (pExpected->qwDevice != info.dwVolumeSerialNumber ||
                      pExpected->qwFile != (static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow)))
        return bFail(kSwapped);
    // Filled only after all checks have passed, so the stamp describes this file only if bOpen
    // returned true. A FILETIME counts 100 ns units, so one step of its high half is 2^32 of them,
    // about 429.5 seconds.
    m_stamp.dwCreationHigh = info.ftCreationTime.dwHighDateTime;
    m_stamp.dwAccessHigh = info.ftLastAccessTime.dwHighDateTime;
    m_stamp.dwWriteHigh = info.ftLastWriteTime.dwHighDateTime;
    m_stamp.dwAttributes = info.dwFileAttributes & FILE_ATTRIBUTE_READONLY ? ARCHIVE_ATTRIBUTE_READONLY
                                                                           : ARCHIVE_ATTRIBUTE_NORMAL;
    m_stamp.qwSize = static_cast<uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    return true;
}

bool ArchiveSourceFile::bRead(void *pBuffer, size_t nSize, size_t *pnRead)
{
    DWORD dwRead = 0;
    *pnRead = 0;
    // nSize must fit in a DWORD. At the end of the file ReadFile succeeds with 0 bytes, which is
    // how the caller sees the end.
    if (!ReadFile(reinterpret_cast<HANDLE>(m_hFile), pBuffer, static_cast<DWORD>(nSize), &dwRead, NULL))
    {
        m_error = SystemErrorText(GetLastError());
        return false;
    }
    *pnRead = dwRead;
    return true;
}

#else

void ArchiveSourceFile::Close()
{
    if (m_hFile != kClosed)
        close(static_cast<int>(m_hFile));
    m_hFile = kClosed;
}

bool ArchiveSourceFile::bIdentify(const std::filesystem::path &path, ArchiveFileIdentity *pIdentity,
                                  std::string *pError)
{
    struct stat st;
    // lstat describes a link itself, so its inode differs from that of the file it leads to.
    if (lstat(path.c_str(), &st) != 0)
    {
        *pError = strerror(errno);
        return false;
    }
    *pIdentity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return true;
}

bool ArchiveSourceFile::bOpen(const std::filesystem::path &path, const ArchiveFileIdentity *pExpected)
{
    Close();
    // Non-blocking, so that a pipe put in place of a file fails the type check
    // below instead of waiting for a writer; a link put in place of the file
    // is not followed.
    int iFlags = O_RDONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
#ifdef O_NOATIME
    int fd = open(path.c_str(), iFlags | O_NOATIME);
    // Linux grants O_NOATIME only to the file's owner or a privileged process and answers EPERM to
    // others; those files are opened again without it, and reading may then update their access
    // time.
    if (fd < 0 && errno == EPERM)
        fd = open(path.c_str(), iFlags);
#else
    int fd = open(path.c_str(), iFlags);
#endif
    if (fd < 0)
    {
        // With O_NOFOLLOW, a symbolic link as the last component makes open fail with ELOOP.
        m_error = errno == ELOOP ? kLink : strerror(errno);
        return false;
    }
    m_hFile = fd;
    struct stat st;
    if (fstat(fd, &st) != 0)
        return bFail(strerror(errno));
    if (!S_ISREG(st.st_mode))
        return bFail("not a regular file");
    // Device and inode are compared together, because inode numbers repeat across file systems.
    if (pExpected && (pExpected->qwDevice != static_cast<uint64_t>(st.st_dev) ||
                      pExpected->qwFile != static_cast<uint64_t>(st.st_ino)))
        return bFail(kSwapped);
    // The inode change time goes in first as the fallback, and is replaced only if statx succeeds
    // and its mask says that the file system supplied a birth time.
    m_stamp.dwCreationHigh = ArchiveFileTimeHigh(st.st_ctim.tv_sec, static_cast<uint32_t>(st.st_ctim.tv_nsec));
#ifdef STATX_BTIME
    struct statx stx;
    if (statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &stx) == 0 && (stx.stx_mask & STATX_BTIME))
        m_stamp.dwCreationHigh = ArchiveFileTimeHigh(stx.stx_btime.tv_sec, stx.stx_btime.tv_nsec);
#endif
    m_stamp.dwAccessHigh = ArchiveFileTimeHigh(st.st_atim.tv_sec, static_cast<uint32_t>(st.st_atim.tv_nsec));
    m_stamp.dwWriteHigh = ArchiveFileTimeHigh(st.st_mtim.tv_sec, static_cast<uint32_t>(st.st_mtim.tv_nsec));
    m_stamp.dwAttributes = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) ? ARCHIVE_ATTRIBUTE_NORMAL
                                                                       : ARCHIVE_ATTRIBUTE_READONLY;
    m_stamp.qwSize = static_cast<uint64_t>(st.st_size);
    return true;
}

bool ArchiveSourceFile::bRead(void *pBuffer, size_t nSize, size_t *pnRead)
{
    *pnRead = 0;
    for (;;)
    {
        ssize_t nRead = read(static_cast<int>(m_hFile), pBuffer, nSize);
        if (nRead >= 0)
        {
            *pnRead = static_cast<size_t>(nRead);
            return true;
        }
        // A signal can interrupt the read before any byte arrives; that is no failure, so the call
        // is repeated.
        if (errno != EINTR)
        {
            m_error = strerror(errno);
            return false;
        }
    }
}

#endif
