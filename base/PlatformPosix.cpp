// POSIX implementation of the foundation library's system services, for the
// native builds of the portable code (tools, tests, fuzzing).
#include "Platform.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <pthread.h>
#include <semaphore.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

unsigned long PlatformThreadId()
{
    // Goes through the raw system call, so no gettid wrapper is needed in the C library.
    return static_cast<unsigned long>(syscall(SYS_gettid));
}

void *PlatformSemCreate()
{
    // The semaphore needs a fixed address for its whole life, so it lives on the heap until
    // PlatformSemClose frees it.
    sem_t *pSem = static_cast<sem_t *>(malloc(sizeof(sem_t)));
    // The 0 keeps the semaphore within this process; the 1 lets the first wait through at once.
    if (pSem && sem_init(pSem, 0, 1) != 0)
    {
        free(pSem);
        pSem = NULL;
    }
    return pSem;
}

bool PlatformSemWait(void *hSem)
{
    sem_t *pSem = static_cast<sem_t *>(hSem);
    int iResult;
    // A signal handler can interrupt the wait with EINTR. Without the retry the caller would get
    // false although nothing is wrong with the semaphore.
    while ((iResult = sem_wait(pSem)) != 0 && errno == EINTR)
        ;
    return iResult == 0;
}

bool PlatformSemRelease(void *hSem)
{
    // The semaphore is binary: releasing one that is not taken is an error,
    // as it is for a Win32 semaphore whose maximum count is 1.
    sem_t *pSem = static_cast<sem_t *>(hSem);
    int iValue = 0;
    if (sem_getvalue(pSem, &iValue) != 0 || iValue >= 1)
    {
        errno = EOVERFLOW;
        return false;
    }
    return sem_post(pSem) == 0;
}

bool PlatformSemClose(void *hSem)
{
    sem_t *pSem = static_cast<sem_t *>(hSem);
    bool bClosed = sem_destroy(pSem) == 0;
    // The memory goes even when sem_destroy fails, so the handle is dead after this call whatever
    // it returns.
    free(pSem);
    return bClosed;
}

unsigned long PlatformLastError()
{
    return static_cast<unsigned long>(errno);
}

void PlatformSetLastError(unsigned long dwError)
{
    errno = static_cast<int>(dwError);
}

void PlatformErrorText(unsigned long dwError, char *szText, int iSize)
{
    if (!szText || iSize <= 0)
        return;
    snprintf(szText, static_cast<size_t>(iSize), "%s", strerror(static_cast<int>(dwError)));
}

int PlatformShowMessageBox(void *, const char *szText, const char *szCaption, unsigned int)
{
    // A native build has no windows: the box becomes a line on standard error
    // and is answered with OK.
    fprintf(stderr, "[%s] %s\n", szCaption ? szCaption : "Error", szText ? szText : "");
    // Equals BOX_ANSWER_OK, whichever buttons the caller asked for.
    return 1;
}

namespace
{
// Windows paths may separate with backslashes; here only "/" does.
std::string PosixPath(const char *szPath)
{
    // A null path becomes an empty one, since a std::string must not be built from a null pointer.
    std::string path(szPath ? szPath : "");
    for (char &c : path)
        if (c == '\\')
            c = '/';
    return path;
}
}

FILE *PlatformFileOpen(const char *szPath, const char *szMode)
{
    return fopen(PosixPath(szPath).c_str(), szMode);
}

bool PlatformReplaceFile(const char *szFrom, const char *szTo)
{
    // rename works only within one file system; across two it fails and the target stays as it
    // was.
    return rename(PosixPath(szFrom).c_str(), PosixPath(szTo).c_str()) == 0;
}

bool PlatformFileAttributes(const char *szPath, bool *pbFolder)
{
    struct stat info;
    if (stat(PosixPath(szPath).c_str(), &info) != 0)
        return false;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    if (pbFolder)
        *pbFolder = S_ISDIR(info.st_mode);
    return true;
}

bool PlatformSetAttributesNormal(const char *szPath)
{
    // The one attribute a POSIX file shares with Windows is read-only.
    std::string path = PosixPath(szPath);
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return false;
    // The mask drops the file type and keeps the permission bits: 0444 becomes 0644.
    return chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

bool PlatformSetFileAttributes(const char *szPath, unsigned long dwAttributes)
{
    const unsigned long dwReadOnly = 0x01;
    std::string path = PosixPath(szPath);
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return false;
    mode_t mode = info.st_mode & 07777;
    // Read-only takes the write bit from everyone, so 0664 becomes 0444. Clearing it gives write
    // access back to the owner alone, so 0444 becomes 0644, not 0664.
    mode = (dwAttributes & dwReadOnly) ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
    return chmod(path.c_str(), mode) == 0;
}

namespace
{
// A FILETIME as a POSIX time: seconds and nanoseconds since 1970.
struct timespec PosixTime(unsigned long long qwFileTime)
{
    const long long i64EpochDifference = 11644473600LL;  // seconds from 1601 to 1970
    struct timespec time;
    // The subtraction is signed, so times before 1970 give negative seconds. 116444736000000000
    // units are 11644473600 seconds, which gives 0, the start of 1970.
    time.tv_sec = static_cast<time_t>(static_cast<long long>(qwFileTime / 10000000u) - i64EpochDifference);
    // The remainder is below 10000000 units of 100 ns, so the result stays below one second: 5
    // units give 500 ns.
    time.tv_nsec = static_cast<long>(qwFileTime % 10000000u * 100);
    return time;
}
}

bool PlatformSetFileTimes(FILE *pFile, unsigned long long, unsigned long long qwAccess,
                          unsigned long long qwWrite)
{
    if (fflush(pFile) != 0)
        return false;
    // futimens expects the access time first and the write time second.
    struct timespec times[2] = {PosixTime(qwAccess), PosixTime(qwWrite)};
    return futimens(fileno(pFile), times) == 0;
}

bool PlatformFileSize(const char *szPath, unsigned long long *pi64Size)
{
    int iFile = open(PosixPath(szPath).c_str(), O_RDONLY);
    if (iFile < 0)
        return false;
    struct stat info;
    bool bMeasured = fstat(iFile, &info) == 0;
    // close may change errno, and the caller should see the error from fstat.
    int iError = errno;
    close(iFile);
    errno = iError;
    if (bMeasured)
        *pi64Size = static_cast<unsigned long long>(info.st_size);
    return bMeasured;
}

bool PlatformCreateFolder(const char *szPath)
{
    // The process's umask takes its bits away from 0777.
    return mkdir(PosixPath(szPath).c_str(), 0777) == 0;
}

bool PlatformRemoveFolder(const char *szPath)
{
    return rmdir(PosixPath(szPath).c_str()) == 0;
}

bool PlatformDeleteFile(const char *szPath)
{
    return unlink(PosixPath(szPath).c_str()) == 0;
}

namespace
{
// A folder enumeration in the manner of Windows: "." and ".." come first,
// masks match without regard to case, and "*.*" matches every name.
struct PosixFind
{
    // Null when the folder could not be opened; PlatformFindClose allows for that.
    DIR *pDir;
    std::string folder;
    std::string mask;
    // How many of the two dot names have been tried, whether or not they matched the mask.
    int iDotsListed;
};

// Fills pData and returns true only if the name matches the mask; otherwise pData is left alone.
bool TakeEntry(PosixFind *pFind, const char *szName, PlatformFindData *pData)
{
    // FNM_PERIOD is not set, so "*" also matches names that begin with a dot.
    if (fnmatch(pFind->mask.c_str(), szName, FNM_NOESCAPE | FNM_CASEFOLD) != 0)
        return false;
    snprintf(pData->szName, sizeof(pData->szName), "%s", szName);
    // Stays false when the attributes cannot be read, as for a link whose target is gone; the
    // entry is still listed.
    bool bFolder = false;
    PlatformFileAttributes((pFind->folder + "/" + szName).c_str(), &bFolder);
    pData->bFolder = bFolder;
    return true;
}

PlatformFindResult NextEntry(PosixFind *pFind, PlatformFindData *pData)
{
    static const char *const s_aszDots[] = {".", ".."};
    // The counter moves on even without a match, so each dot name is tried once per enumeration.
    while (pFind->iDotsListed < 2)
        if (TakeEntry(pFind, s_aszDots[pFind->iDotsListed++], pData))
            return PLATFORM_FIND_ENTRY;
    for (;;)
    {
        // readdir returns NULL both at the end and on an error, and only errno tells them apart.
        // It must be cleared before every call, as TakeEntry may have left an old error in it.
        errno = 0;
        struct dirent *pEntry = readdir(pFind->pDir);
        if (!pEntry)
            return errno ? PLATFORM_FIND_ERROR : PLATFORM_FIND_END;
        // The loop above has already dealt with these two.
        if (strcmp(pEntry->d_name, ".") == 0 || strcmp(pEntry->d_name, "..") == 0)
            continue;
        if (TakeEntry(pFind, pEntry->d_name, pData))
            return PLATFORM_FIND_ENTRY;
    }
}
}

void *PlatformFindFirst(const char *szPattern, PlatformFindData *pData)
{
    std::string pattern = PosixPath(szPattern);
    size_t nSlash = pattern.rfind('/');
    PosixFind *pFind = new PosixFind;
    pFind->folder = nSlash == std::string::npos ? "." : nSlash == 0 ? "/" : pattern.substr(0, nSlash);
    pFind->mask = nSlash == std::string::npos ? pattern : pattern.substr(nSlash + 1);
    // fnmatch would demand a dot in the name, while Windows lets this mask match names without
    // one.
    if (pFind->mask == "*.*")
        pFind->mask = "*";
    pFind->iDotsListed = 0;
    pFind->pDir = opendir(pFind->folder.c_str());
    if (pFind->pDir)
    {
        PlatformFindResult result = NextEntry(pFind, pData);
        if (result == PLATFORM_FIND_ENTRY)
            return pFind;
        // Reaching the end leaves errno at 0, so a reason is set for the caller to read.
        if (result == PLATFORM_FIND_END)
            errno = ENOENT;
    }
    PlatformFindClose(pFind);
    return NULL;
}

PlatformFindResult PlatformFindNext(void *hFind, PlatformFindData *pData)
{
    return NextEntry(static_cast<PosixFind *>(hFind), pData);
}

void PlatformFindClose(void *hFind)
{
    PosixFind *pFind = static_cast<PosixFind *>(hFind);
    // Callers read the error after a failed search, so the clean-up must not change it.
    int iError = errno;
    if (pFind->pDir)
        closedir(pFind->pDir);
    delete pFind;
    errno = iError;
}

bool PlatformExecutablePath(char *szPath, int iSize)
{
    if (!szPath || iSize <= 1)
        return false;
    ssize_t nLength = readlink("/proc/self/exe", szPath, static_cast<size_t>(iSize - 1));
    // readlink cuts a long path silently, so a completely filled buffer counts as too small. With
    // iSize 10 it may write 9 characters: a length of 8 is accepted, 9 is refused.
    if (nLength <= 0 || nLength >= iSize - 1)
        return false;
    // readlink writes no terminating zero itself.
    szPath[nLength] = 0;
    return true;
}

bool PlatformCurrentFolder(char *szPath, int iSize)
{
    // getcwd returns NULL when the path and its zero do not fit.
    return szPath && iSize > 0 && getcwd(szPath, static_cast<size_t>(iSize)) != NULL;
}

bool PlatformReleaseModule(const char *)
{
    // Modules of a native build are not in the way of deleting their files.
    return false;
}

bool PlatformVersionRecord(unsigned long *, unsigned long *, unsigned long *, unsigned long *)
{
    return false;
}
