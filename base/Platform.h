// The few operating-system services the foundation library needs, behind one
// small interface: the Win32 implementation is PlatformWin32.cpp, the POSIX one
// (native builds of the portable code, fuzzing) is PlatformPosix.cpp. Nothing
// else in base/ includes a system header beyond the C library, but for the
// Windows-only library loader (LibraryLoad.h).
#pragma once

#include <stdio.h>

// --- threads and locks ----------------------------------------------------

// Operating-system identifier of the calling thread.
unsigned long PlatformThreadId();

// An unnamed binary semaphore (count 1, maximum 1). Create returns NULL when
// the semaphore could not be created; the others return false on failure.
void *PlatformSemCreate();
bool PlatformSemWait(void *hSem);
bool PlatformSemRelease(void *hSem);
bool PlatformSemClose(void *hSem);

// --- errors ---------------------------------------------------------------

// The calling thread's last system error code, and a way to set it.
unsigned long PlatformLastError();
void PlatformSetLastError(unsigned long dwError);

// The system's message text for an error code, without trailing line ends.
// Writes at most iSize - 1 characters and a terminating zero.
void PlatformErrorText(unsigned long dwError, char *szText, int iSize);

// --- message boxes --------------------------------------------------------

// Displays a modal message box; returns the id of the chosen button.
int PlatformShowMessageBox(void *hParent, const char *szText, const char *szCaption,
                           unsigned int uType);

// --- files and folders ----------------------------------------------------
//
// Paths may use either separator, "\\" or "/".

// Opens a file with the C library's stream functions and an fopen mode. A
// mode holding 'x' ("wbx") creates the file and fails when it exists already,
// so that two writers never share a new file.
FILE *PlatformFileOpen(const char *szPath, const char *szMode);

// Renames a file over another one, which it replaces in one step: the
// target is either the old or the new file, never a part of either.
bool PlatformReplaceFile(const char *szFrom, const char *szTo);

// Reads the attributes of a file or folder: false when they cannot be read
// (the last error tells why). pbFolder, when given, receives whether the path
// is a folder.
bool PlatformFileAttributes(const char *szPath, bool *pbFolder);

// Resets the attributes to normal (not read-only, not hidden, not system).
bool PlatformSetAttributesNormal(const char *szPath);

// Sets a file's attributes to the system's attribute bits (read-only 0x01,
// hidden 0x02, system 0x04, archive 0x20, normal 0x80). A POSIX file keeps
// only read-only: without it the owner may write, with it nobody may.
bool PlatformSetFileAttributes(const char *szPath, unsigned long dwAttributes);

// Sets the creation, last-access and last-write times of a file open for
// writing through a C stream, each a FILETIME (100-ns units since 1601-01-01
// UTC). The stream is flushed first, so that no write still buffered changes
// them afterwards. A POSIX file has no creation time to set.
bool PlatformSetFileTimes(FILE *pFile, unsigned long long qwCreation, unsigned long long qwAccess,
                          unsigned long long qwWrite);

// The size of a file, which is opened for reading to measure it; false when
// it cannot be opened.
bool PlatformFileSize(const char *szPath, unsigned long long *pi64Size);

bool PlatformCreateFolder(const char *szPath);
bool PlatformRemoveFolder(const char *szPath);
bool PlatformDeleteFile(const char *szPath);

// One entry of a folder enumeration.
struct PlatformFindData
{
    char szName[260];
    bool bFolder;
};

enum PlatformFindResult
{
    PLATFORM_FIND_ENTRY,  // the data holds the next entry
    PLATFORM_FIND_END,    // the list is complete
    PLATFORM_FIND_ERROR   // the enumeration broke off; the last error tells why
};

// Starts enumerating the entries that match a pattern: a folder, a separator
// and a mask with the wildcards * and ? ("dir/*", "dir\\*.*"). The entries
// come in the order in which the system lists them, "." and ".." first.
// Returns the enumeration with the first entry in pData, or NULL when nothing
// matches or the folder cannot be read.
void *PlatformFindFirst(const char *szPattern, PlatformFindData *pData);
PlatformFindResult PlatformFindNext(void *hFind, PlatformFindData *pData);
void PlatformFindClose(void *hFind);

// The full path of the running executable and the process's current folder.
// Both write at most iSize - 1 characters and a zero; false when the path is
// unavailable or does not fit.
bool PlatformExecutablePath(char *szPath, int iSize);
bool PlatformCurrentFolder(char *szPath, int iSize);

// Releases the module loaded from this file until it is unloaded, so that the
// file can be deleted. False when no such module is loaded (or it is the
// program itself, which cannot be unloaded).
bool PlatformReleaseModule(const char *szFileName);

// --- the system's version -------------------------------------------------

// The platform id, major and minor version and build number of the running
// system's version record; false when there is no record to read (a POSIX
// system keeps none).
bool PlatformVersionRecord(unsigned long *pdwPlatformId, unsigned long *pdwMajor, unsigned long *pdwMinor,
                           unsigned long *pdwBuild);
