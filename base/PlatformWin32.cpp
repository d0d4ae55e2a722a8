// Win32 implementation of the foundation library's system services.
#include "Platform.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <string.h>
#include <sys/stat.h>

unsigned long PlatformThreadId()
{
    return GetCurrentThreadId();
}

void *PlatformSemCreate()
{
    // Starts free with a count of 1. The maximum of 1 makes the system refuse a release when the
    // semaphore is not taken.
    return CreateSemaphoreA(NULL, 1, 1, NULL);
}

bool PlatformSemWait(void *hSem)
{
    // With no time limit the wait cannot time out, so WAIT_FAILED is the one result that means
    // failure.
    return WaitForSingleObject(static_cast<HANDLE>(hSem), INFINITE) != WAIT_FAILED;
}

bool PlatformSemRelease(void *hSem)
{
    return ReleaseSemaphore(static_cast<HANDLE>(hSem), 1, NULL) != FALSE;
}

bool PlatformSemClose(void *hSem)
{
    return CloseHandle(static_cast<HANDLE>(hSem)) != FALSE;
}

unsigned long PlatformLastError()
{
    return GetLastError();
}

void PlatformSetLastError(unsigned long dwError)
{
    SetLastError(dwError);
}

void PlatformErrorText(unsigned long dwError, char *szText, int iSize)
{
    if (!szText || iSize <= 0)
        return;
    szText[0] = 0;
    // Some system messages contain placeholders such as %1. IGNORE_INSERTS leaves them in the
    // text, as no arguments are passed to fill them.
    DWORD dwLength = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    NULL, dwError, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                    szText, static_cast<DWORD>(iSize), NULL);
    // Keeps the index of the terminating zero inside the buffer.
    if (dwLength >= static_cast<DWORD>(iSize))
        dwLength = static_cast<DWORD>(iSize) - 1;
    szText[dwLength] = 0;
    // System messages usually end in "\r\n"; both characters are removed, one per pass.
    while (dwLength > 0 && (szText[dwLength - 1] == '\r' || szText[dwLength - 1] == '\n'))
        szText[--dwLength] = 0;
}

int PlatformShowMessageBox(void *hParent, const char *szText, const char *szCaption,
                           unsigned int uType)
{
    return MessageBoxA(static_cast<HWND>(hParent), szText, szCaption, uType);
}

FILE *PlatformFileOpen(const char *szPath, const char *szMode)
{
    if (!strchr(szMode, 'x'))
        return fopen(szPath, szMode);
    // The C library of the system knows no 'x': the file is created with the
    // exclusive flag and the stream opened on it with the rest of the mode.
    char szStreamMode[8];
    // Copies the mode without its 'x', so "wbx" becomes "wb". At most seven characters fit before
    // the zero.
    int iLength = 0;
    for (const char *p = szMode; *p && iLength < static_cast<int>(sizeof(szStreamMode)) - 1; ++p)
        if (*p != 'x')
            szStreamMode[iLength++] = *p;
    szStreamMode[iLength] = 0;
    // _O_CREAT with _O_EXCL tests for the file and creates it in one step. A '+' in the mode needs
    // a descriptor that can both read and write.
    int iFlags = _O_CREAT | _O_EXCL | _O_BINARY | (strchr(szMode, '+') ? _O_RDWR : _O_WRONLY);
    int iFile = _open(szPath, iFlags, _S_IREAD | _S_IWRITE);
    if (iFile < 0)
        return NULL;
    // On success the stream owns the descriptor and fclose closes both. On failure the descriptor
    // is still ours to close.
    FILE *pFile = _fdopen(iFile, szStreamMode);
    if (!pFile)
        _close(iFile);
    return pFile;
}

bool PlatformReplaceFile(const char *szFrom, const char *szTo)
{
    // WRITE_THROUGH holds the return back until the move has reached the disk. Copying is not
    // allowed for, so a move to another volume fails.
    return MoveFileExA(szFrom, szTo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

bool PlatformFileAttributes(const char *szPath, bool *pbFolder)
{
    DWORD dwAttributes = GetFileAttributesA(szPath);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (pbFolder)
        *pbFolder = (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return true;
}

bool PlatformSetAttributesNormal(const char *szPath)
{
    // FILE_ATTRIBUTE_NORMAL stands alone and clears the other settable attributes.
    return SetFileAttributesA(szPath, FILE_ATTRIBUTE_NORMAL) != FALSE;
}

bool PlatformSetFileAttributes(const char *szPath, unsigned long dwAttributes)
{
    return SetFileAttributesA(szPath, dwAttributes) != FALSE;
}

bool PlatformSetFileTimes(FILE *pFile, unsigned long long qwCreation, unsigned long long qwAccess,
                          unsigned long long qwWrite)
{
    // Writes still in the stream's buffer would otherwise reach the file later and change its
    // last-write time again.
    if (fflush(pFile) != 0)
        return false;
    // The handle still belongs to the C stream and must not be closed here.
    HANDLE hFile = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(pFile)));
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    // A FILETIME holds the low 32 bits first: 0x0000000200000005 splits into 5 and 2.
    FILETIME creation = {static_cast<DWORD>(qwCreation), static_cast<DWORD>(qwCreation >> 32)};
    FILETIME access = {static_cast<DWORD>(qwAccess), static_cast<DWORD>(qwAccess >> 32)};
    FILETIME write = {static_cast<DWORD>(qwWrite), static_cast<DWORD>(qwWrite >> 32)};
    return SetFileTime(hFile, &creation, &access, &write) != FALSE;
}

bool PlatformFileSize(const char *szPath, unsigned long long *pi64Size)
{
    // The share flags let the file be measured while others have it open for reading or writing.
    HANDLE hFile = CreateFileA(szPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD dwHigh = 0;
    DWORD dwLow = GetFileSize(hFile, &dwHigh);
    // INVALID_FILE_SIZE can also be the low half of a real size, such as 0x1FFFFFFFF, so only the
    // last error decides whether the call failed.
    DWORD dwError = dwLow == INVALID_FILE_SIZE ? GetLastError() : NO_ERROR;
    CloseHandle(hFile);
    if (dwError != NO_ERROR)
    {
        // CloseHandle may have changed the last error, so the one from GetFileSize is put back.
        SetLastError(dwError);
        return false;
    }
    *pi64Size = (static_cast<unsigned long long>(dwHigh) << 32) | dwLow;
    return true;
}

bool PlatformCreateFolder(const char *szPath)
{
    return CreateDirectoryA(szPath, NULL) != FALSE;
}

bool PlatformRemoveFolder(const char *szPath)
{
    return RemoveDirectoryA(szPath) != FALSE;
}

bool PlatformDeleteFile(const char *szPath)
{
    return DeleteFileA(szPath) != FALSE;
}

namespace
{
void TakeFindData(const WIN32_FIND_DATAA &findData, PlatformFindData *pData)
{
    // Cuts a name that is too long and always ends it with a zero.
    lstrcpynA(pData->szName, findData.cFileName, sizeof(pData->szName));
    pData->bFolder = (findData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
}

void *PlatformFindFirst(const char *szPattern, PlatformFindData *pData)
{
    WIN32_FIND_DATAA findData;
    HANDLE hFind = FindFirstFileA(szPattern, &findData);
    // The system reports failure with INVALID_HANDLE_VALUE, but callers of this interface test for
    // NULL.
    if (hFind == INVALID_HANDLE_VALUE)
        return NULL;
    TakeFindData(findData, pData);
    return hFind;
}

PlatformFindResult PlatformFindNext(void *hFind, PlatformFindData *pData)
{
    WIN32_FIND_DATAA findData;
    // findData holds nothing useful after a failure, so pData is left as it was.
    if (!FindNextFileA(static_cast<HANDLE>(hFind), &findData))
        return GetLastError() == ERROR_NO_MORE_FILES ? PLATFORM_FIND_END : PLATFORM_FIND_ERROR;
    TakeFindData(findData, pData);
    return PLATFORM_FIND_ENTRY;
}

void PlatformFindClose(void *hFind)
{
    FindClose(static_cast<HANDLE>(hFind));
}

bool PlatformExecutablePath(char *szPath, int iSize)
{
    DWORD dwLength = GetModuleFileNameA(NULL, szPath, static_cast<DWORD>(iSize));
    // A path that was cut short returns iSize itself, so only a smaller length means that it
    // fitted.
    return dwLength > 0 && dwLength < static_cast<DWORD>(iSize);
}

bool PlatformCurrentFolder(char *szPath, int iSize)
{
    DWORD dwLength = GetCurrentDirectoryA(static_cast<DWORD>(iSize), szPath);
    // When the buffer is too small the result is the size needed, including the zero. A path of 5
    // characters gives 5 with iSize 6, which is accepted, but 6 with iSize 5, which is refused.
    return dwLength > 0 && dwLength < static_cast<DWORD>(iSize);
}

bool PlatformReleaseModule(const char *szFileName)
{
    // The loader knows its modules by paths with backslashes.
    char szPath[MAX_PATH];
    // Works on a copy, as the separators are changed in place.
    lstrcpynA(szPath, szFileName, sizeof(szPath));
    for (char *p = szPath; *p; ++p)
        if (*p == '/')
            *p = '\\';
    // GetModuleHandleA does not raise the load count, so this lookup adds no reference that would
    // need releasing.
    HMODULE hModule = GetModuleHandleA(szPath);
    if (!hModule || hModule == GetModuleHandleA(NULL))
        return false;
    // A load count never exceeds 0xFFFF; the bound keeps a pinned module,
    // whose release always succeeds, from holding the loop for ever.
    for (int i = 0; i <= 0xFFFF && FreeLibrary(hModule); ++i)
        ;
    return true;
}

bool PlatformVersionRecord(unsigned long *pdwPlatformId, unsigned long *pdwMajor, unsigned long *pdwMinor,
                           unsigned long *pdwBuild)
{
    OSVERSIONINFOA version;
    ZeroMemory(&version, sizeof(version));
    // GetVersionExA recognises the structure by its size and fails if this is not set before the
    // call.
    version.dwOSVersionInfoSize = sizeof(version);
    if (!GetVersionExA(&version))
        return false;
    *pdwPlatformId = version.dwPlatformId;
    *pdwMajor = version.dwMajorVersion;
    *pdwMinor = version.dwMinorVersion;
    *pdwBuild = version.dwBuildNumber;
    return true;
}
