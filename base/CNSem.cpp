/*
 * Puts a platform semaphore handle behind a lock whose methods return nothing: a failure is only
 * logged, with the system's error text. Callers pair each GetSem with one ReleaseSem on every way
 * out.
 */
#include "CNSem.h"

#include "Log.h"
#include "Platform.h"
#include "SocketErrors.h"

#include <stddef.h>

namespace
{
// Size of the buffer that takes the error text of a failure's log line.
const int ERROR_TEXT_SIZE = 500;
}

CNSem::CNSem() : m_idSem(PlatformSemCreate())
{
    if (m_idSem == NULL)
    {
        char szError[ERROR_TEXT_SIZE];
        WSAGetLastErrorString(szError, ERROR_TEXT_SIZE);
        iLogMessage("ERROR: CNSem::CNSem -> m_idSem==NULL -> %s", szError);
    }
}

CNSem::~CNSem()
{
    // A semaphore that could not be created has nothing to close.
    if (!m_idSem)
        return;
    if (!PlatformSemClose(m_idSem))
    {
        char szError[ERROR_TEXT_SIZE];
        WSAGetLastErrorString(szError, ERROR_TEXT_SIZE);
        iLogMessage("ERROR: CNSem::~CNSem -> !CloseHandle(m_idSem) -> %s", szError);
    }
    m_idSem = NULL;
}

// Returns after a failed wait as well, so the log line is the only sign that the lock was not
// taken.
void CNSem::GetSem()
{
    if (!m_idSem)
        return;
    if (!PlatformSemWait(m_idSem))
    {
        char szError[ERROR_TEXT_SIZE];
        WSAGetLastErrorString(szError, ERROR_TEXT_SIZE);
        iLogMessage("ERROR: CNSem::GetSem -> WaitForSingleObject(m_idSem, INFINITE)==WAIT_FAILED -> %s",
                    szError);
    }
}

void CNSem::ReleaseSem()
{
    if (!m_idSem)
        return;
    if (!PlatformSemRelease(m_idSem))
    {
        char szError[ERROR_TEXT_SIZE];
        WSAGetLastErrorString(szError, ERROR_TEXT_SIZE);
        iLogMessage("ERROR: CNSem::ReleaseSem -> !ReleaseSemaphore -> %s", szError);
    }
}
