/*
 * Turns the calling thread's last socket error into one line of text by walking g_aSocketErrors
 * for its code, with the bare number as the fallback.
 */
#include "SocketErrors.h"

#include "Log.h"
#include "Platform.h"
#include "ResultCodes.h"
#include "SocketErrorTable.h"

#include <stdio.h>

int WSAGetLastErrorString(char *szErrorString, int iMaxErrorStringLength)
{
    if (!szErrorString)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: WSAGetLastErrorString -> !szErrorString -> return PRECONDITIONS_NOT_VALID");
    if (iMaxErrorStringLength <= 0)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: WSAGetLastErrorString -> iMaxErrorStringLength<=0 -> return PRECONDITIONS_NOT_VALID");

    // Windows Sockets errors are the thread's last system error.
    unsigned long dwError = PlatformLastError();
    size_t nSize = static_cast<size_t>(iMaxErrorStringLength);
    int i = 0;
    while (i < g_nSocketErrors && g_aSocketErrors[i].dwCode != dwError)
        ++i;
    // The index equals g_nSocketErrors when the walk met no row with this code.
    if (i < g_nSocketErrors)
        snprintf(szErrorString, nSize, "%s: %s", g_aSocketErrors[i].szName,
                 g_aSocketErrors[i].szDescription);
    else
        snprintf(szErrorString, nSize, "unknown error (%lu)", dwError);

    // A one-byte buffer holds just the terminator and so fails here; a buffer of five keeps the
    // first four characters and still succeeds.
    if (!*szErrorString)
        return LogReturn(POSTCONDITIONS_NOT_VALID,
            "ERROR: WSAGetLastErrorString -> !szErrorString || !*szErrorString -> return POSTCONDITIONS_NOT_VALID");
    return EVERYTHING_IS_OK;
}
