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
const intptr_t kClosed = -1;

#ifdef _WIN32
std::string SystemErrorText(DWORD dwError)
{
    char szText[512] = "";
    DWORD dwLength = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, dwError, 0,
                                    szText, sizeof(szText), NULL);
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

#ifdef _WIN32

void ArchiveSourceFile::Close()
{
    if (m_hFile != kClosed)
        CloseHandle(reinterpret_cast<HANDLE>(m_hFile));
    m_hFile = kClosed;
}

bool ArchiveSourceFile::bOpen(const std::filesystem::path &path)
{
    Close();
    HANDLE hFile = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                               FILE_FLAG_SEQUENTIAL_SCAN, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        m_error = SystemErrorText(GetLastError());
        return false;
    }
    m_hFile = reinterpret_cast<intptr_t>(hFile);
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(hFile, &info))
    {
        m_error = SystemErrorText(GetLastError());
        Close();
        return false;
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
    {
        m_error = "not a regular file";
        Close();
        return false;
    }
    const DWORD dwKept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                         FILE_ATTRIBUTE_ARCHIVE;
    m_stamp.dwCreationHigh = info.ftCreationTime.dwHighDateTime;
    m_stamp.dwAccessHigh = info.ftLastAccessTime.dwHighDateTime;
    m_stamp.dwWriteHigh = info.ftLastWriteTime.dwHighDateTime;
    m_stamp.dwAttributes = info.dwFileAttributes & dwKept ? info.dwFileAttributes & dwKept
                                                          : ARCHIVE_ATTRIBUTE_NORMAL;
    m_stamp.qwSize = static_cast<uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    return true;
}

bool ArchiveSourceFile::bRead(void *pBuffer, size_t nSize, size_t *pnRead)
{
    DWORD dwRead = 0;
    *pnRead = 0;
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

bool ArchiveSourceFile::bOpen(const std::filesystem::path &path)
{
    Close();
    // Non-blocking, so that a pipe put in place of a file fails the type check
    // below instead of waiting for a writer.
    int iFlags = O_RDONLY | O_NOCTTY | O_NONBLOCK;
#ifdef O_NOATIME
    int fd = open(path.c_str(), iFlags | O_NOATIME);
    if (fd < 0 && errno == EPERM)
        fd = open(path.c_str(), iFlags);
#else
    int fd = open(path.c_str(), iFlags);
#endif
    if (fd < 0)
    {
        m_error = strerror(errno);
        return false;
    }
    m_hFile = fd;
    struct stat st;
    if (fstat(fd, &st) != 0)
    {
        m_error = strerror(errno);
        Close();
        return false;
    }
    if (!S_ISREG(st.st_mode))
    {
        m_error = "not a regular file";
        Close();
        return false;
    }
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
        if (errno != EINTR)
        {
            m_error = strerror(errno);
            return false;
        }
    }
}

#endif
