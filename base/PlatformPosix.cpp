// POSIX implementation of the foundation library's system services, for the
// native builds of the portable code (tools, tests, fuzzing).
#include "Platform.h"

#include <errno.h>
#include <pthread.h>
#include <semaphore.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

unsigned long PlatformThreadId()
{
    return static_cast<unsigned long>(syscall(SYS_gettid));
}

void *PlatformSemCreate()
{
    sem_t *pSem = static_cast<sem_t *>(malloc(sizeof(sem_t)));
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
    return 1;
}
