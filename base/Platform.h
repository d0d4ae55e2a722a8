// The few operating-system services the foundation library needs, behind one
// small interface: the Win32 implementation is PlatformWin32.cpp, the POSIX one
// (native builds of the portable code, fuzzing) is PlatformPosix.cpp. Nothing
// else in base/ includes a system header beyond the C library.
#pragma once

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
