// Win32 implementation of the foundation library's system services.
#include "Platform.h"

#include <windows.h>

#include <string.h>

unsigned long PlatformThreadId()
{
    return GetCurrentThreadId();
}

void *PlatformSemCreate()
{
    return CreateSemaphoreA(NULL, 1, 1, NULL);
}

bool PlatformSemWait(void *hSem)
{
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
    DWORD dwLength = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    NULL, dwError, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                    szText, static_cast<DWORD>(iSize), NULL);
    if (dwLength >= static_cast<DWORD>(iSize))
        dwLength = static_cast<DWORD>(iSize) - 1;
    szText[dwLength] = 0;
    while (dwLength > 0 && (szText[dwLength - 1] == '\r' || szText[dwLength - 1] == '\n'))
        szText[--dwLength] = 0;
}

int PlatformShowMessageBox(void *hParent, const char *szText, const char *szCaption,
                           unsigned int uType)
{
    return MessageBoxA(static_cast<HWND>(hParent), szText, szCaption, uType);
}
