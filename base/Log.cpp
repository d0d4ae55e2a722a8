#include "Log.h"

#include "Platform.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

const char *const LOG_FILE_NAME = "execution.log";

namespace
{
// The process-wide log lock, created on first use (thread-safe static).
void *LogLock()
{
    static void *s_hLock = PlatformSemCreate();
    return s_hLock;
}

// Messages are formatted under the lock, so one buffer serves every thread.
char g_szMessage[LOG_MESSAGE_BUFFER_SIZE];
}

int iLogMessageV(const char *szFormat, va_list args)
{
    if (!szFormat)
        return 0;
    void *hLock = LogLock();
    if (hLock)
        PlatformSemWait(hLock);

    // "r+" never creates the file: without "execution.log" the entry is dropped.
    FILE *pFile = fopen(LOG_FILE_NAME, "r+");
    if (pFile)
    {
        fseek(pFile, 0, SEEK_END);
        time_t tNow = time(NULL);
        char szDate[64] = "";
        const char *szCtime = ctime(&tNow);
        if (szCtime)
        {
            snprintf(szDate, sizeof(szDate), "%s", szCtime);
            size_t nLength = strlen(szDate);
            if (nLength > 0 && szDate[nLength - 1] == '\n')
                szDate[nLength - 1] = 0;
        }
        fprintf(pFile, "\n[%li, %s] ", static_cast<long>(PlatformThreadId()), szDate);

        // vsnprintf cuts a message that does not fit and always terminates it.
        vsnprintf(g_szMessage, sizeof(g_szMessage), szFormat, args);
        fputs(g_szMessage, pFile);
        fclose(pFile);
    }

    if (hLock)
        PlatformSemRelease(hLock);
    return 0;
}

int iLogMessage(const char *szFormat, ...)
{
    va_list args;
    va_start(args, szFormat);
    iLogMessageV(szFormat, args);
    va_end(args);
    return 0;
}
