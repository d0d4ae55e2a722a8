#include "wizard/ExternalEffects.h"

#include "base/SystemLibrary.h"

#include <shellapi.h>

namespace
{
INT_PTR DefaultShellOpen(HWND hOwner, const char *szAddress)
{
    return reinterpret_cast<INT_PTR>(ShellExecuteA(hOwner, "open", szAddress, NULL, NULL, SW_SHOWNORMAL));
}

PFN_SHELL_OPEN g_pfnShellOpen = DefaultShellOpen;
PFN_SYSTEM_SEND_MAIL g_pfnSystemSendMail = bDynMapiSendMail;
}

PFN_SHELL_OPEN SetShellOpen(PFN_SHELL_OPEN pfnOpen)
{
    PFN_SHELL_OPEN pfnPrevious = g_pfnShellOpen;
    g_pfnShellOpen = pfnOpen ? pfnOpen : DefaultShellOpen;
    return pfnPrevious;
}

PFN_SYSTEM_SEND_MAIL SetSystemSendMail(PFN_SYSTEM_SEND_MAIL pfnSend)
{
    PFN_SYSTEM_SEND_MAIL pfnPrevious = g_pfnSystemSendMail;
    g_pfnSystemSendMail = pfnSend ? pfnSend : bDynMapiSendMail;
    return pfnPrevious;
}

INT_PTR ShellOpen(HWND hOwner, const char *szAddress)
{
    return g_pfnShellOpen(hOwner, szAddress);
}

bool bSystemSendMail(lpMapiMessage pMessage, FLAGS flFlags, ULONG &ulResult)
{
    return g_pfnSystemSendMail(pMessage, flFlags, ulResult);
}
