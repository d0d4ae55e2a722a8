/*
 * Keeps two replaceable function pointers in front of the platform's message box. A presented box
 * goes to the presenter if one is set, otherwise to iShowMessageBox, which asks the answerer or,
 * without one, the platform. Both pointers start out null, and each setter hands back the old one
 * so that a caller can restore it.
 */
#include "MessageBoxRoute.h"

#include "Platform.h"

#include <stdio.h>

namespace
{
PFN_MESSAGE_BOX_ANSWERER g_pfnAnswerer = 0;
PFN_MESSAGE_BOX_PRESENTER g_pfnPresenter = 0;
}

PFN_MESSAGE_BOX_ANSWERER SetMessageBoxAnswerer(PFN_MESSAGE_BOX_ANSWERER pfnAnswerer)
{
    PFN_MESSAGE_BOX_ANSWERER pfnPrevious = g_pfnAnswerer;
    g_pfnAnswerer = pfnAnswerer;
    return pfnPrevious;
}

int iShowMessageBox(void *hParent, const char *szText, const char *szCaption, unsigned int uType)
{
    if (g_pfnAnswerer)
        return g_pfnAnswerer(hParent, szText, szCaption, uType);
    return PlatformShowMessageBox(hParent, szText, szCaption, uType);
}

PFN_MESSAGE_BOX_PRESENTER SetMessageBoxPresenter(PFN_MESSAGE_BOX_PRESENTER pfnPresenter)
{
    PFN_MESSAGE_BOX_PRESENTER pfnPrevious = g_pfnPresenter;
    g_pfnPresenter = pfnPresenter;
    return pfnPrevious;
}

int iPresentMessageBox(void *hParent, const char *szText, const char *szCaption, unsigned int uType)
{
    if (g_pfnPresenter)
        return g_pfnPresenter(hParent, szText, szCaption, uType);
    return iShowMessageBox(hParent, szText, szCaption, uType);
}

void ShowLastSystemError(const char *szText)
{
    char szError[1024];
    // Reads the error code first, before another call can replace it.
    PlatformErrorText(PlatformLastError(), szError, sizeof(szError));
    char szMessage[2048];
    if (szText)
        snprintf(szMessage, sizeof(szMessage), "%s\n%s", szError, szText);
    else
        snprintf(szMessage, sizeof(szMessage), "%s", szError);
    // The chosen button is ignored.
    iPresentMessageBox(0, szMessage, "Error", BOX_ICONINFORMATION);
}
