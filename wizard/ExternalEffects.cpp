/*
 * Sends four kinds of system calls through function pointers that start out at the real
 * implementations. ShellOpen and its siblings just forward to the current pointer, while their
 * setters hand ReplaceSeam the pointer, the replacement and the default. The settings folder is
 * separate shared state: while it is empty, the application's directory is looked up instead.
 */
#include "wizard/ExternalEffects.h"

#include "base/CNSystem.h"
#include "base/Seam.h"
#include "base/SystemLibrary.h"

#include <ole2.h>
#include <process.h>
#include <shellapi.h>
#include <shlobj.h>

namespace
{
INT_PTR DefaultShellOpen(HWND hOwner, const char *szAddress)
{
    return reinterpret_cast<INT_PTR>(ShellExecuteA(hOwner, "open", szAddress, NULL, NULL, SW_SHOWNORMAL));
}

bool bDefaultStartWorker(unsigned(__stdcall *pfnWorker)(void *), void *pParam)
{
    uintptr_t hThread = _beginthreadex(NULL, 0, pfnWorker, pParam, 0, NULL);
    if (!hThread)
        return false;
    // Closing the handle does not stop the thread. Nothing can wait for the worker through it
    // afterwards, so pParam must stay valid for as long as the worker uses it.
    CloseHandle(reinterpret_cast<HANDLE>(hThread));
    return true;
}

bool bDefaultBrowseForFolder(HWND hOwner, const char *szTitle, UINT uFlags, char *szPath)
{
    // The new dialog style wants OLE on the thread.
    HRESULT hr = OleInitialize(NULL);
    BROWSEINFOA info;
    ZeroMemory(&info, sizeof(info));
    info.hwndOwner = hOwner;
    info.lpszTitle = szTitle;
    info.ulFlags = uFlags;
    LPITEMIDLIST pItem = SHBrowseForFolderA(&info);
    char szChosen[MAX_PATH] = "";
    // Fails for an item without a file system path, such as a virtual folder; the local buffer
    // then keeps szPath untouched.
    bool bChosen = pItem && SHGetPathFromIDListA(pItem, szChosen);
    if (pItem)
        CoTaskMemFree(pItem);
    // S_FALSE, for a thread that had OLE already, counts as success and needs its own
    // OleUninitialize; a failed call must not be balanced.
    if (SUCCEEDED(hr))
        OleUninitialize();
    if (bChosen)
        lstrcpynA(szPath, szChosen, MAX_PATH);
    return bChosen;
}

PFN_SHELL_OPEN g_pfnShellOpen = DefaultShellOpen;
PFN_SYSTEM_SEND_MAIL g_pfnSystemSendMail = bDynMapiSendMail;
PFN_START_WORKER g_pfnStartWorker = bDefaultStartWorker;
PFN_BROWSE_FOR_FOLDER g_pfnBrowseForFolder = bDefaultBrowseForFolder;
CNString g_csSettingsFolder;
}

PFN_SHELL_OPEN SetShellOpen(PFN_SHELL_OPEN pfnOpen)
{
    return ReplaceSeam(g_pfnShellOpen, pfnOpen, DefaultShellOpen);
}

PFN_SYSTEM_SEND_MAIL SetSystemSendMail(PFN_SYSTEM_SEND_MAIL pfnSend)
{
    return ReplaceSeam(g_pfnSystemSendMail, pfnSend, bDynMapiSendMail);
}

PFN_START_WORKER SetStartWorker(PFN_START_WORKER pfnStart)
{
    return ReplaceSeam(g_pfnStartWorker, pfnStart, bDefaultStartWorker);
}

PFN_BROWSE_FOR_FOLDER SetBrowseForFolder(PFN_BROWSE_FOR_FOLDER pfnBrowse)
{
    return ReplaceSeam(g_pfnBrowseForFolder, pfnBrowse, bDefaultBrowseForFolder);
}

INT_PTR ShellOpen(HWND hOwner, const char *szAddress)
{
    return g_pfnShellOpen(hOwner, szAddress);
}

bool bSystemSendMail(lpMapiMessage pMessage, FLAGS flFlags, ULONG &ulResult)
{
    return g_pfnSystemSendMail(pMessage, flFlags, ulResult);
}

bool bStartWorker(unsigned(__stdcall *pfnWorker)(void *), void *pParam)
{
    return g_pfnStartWorker(pfnWorker, pParam);
}

bool bBrowseForFolder(HWND hOwner, const char *szTitle, UINT uFlags, char *szPath)
{
    return g_pfnBrowseForFolder(hOwner, szTitle, uFlags, szPath);
}

void SetSettingsFolder(const char *szFolder)
{
    g_csSettingsFolder = szFolder;
    // An empty folder gets no slash, so its length stays 0 and SettingsFolder still falls back.
    if (szFolder && *szFolder)
        g_csSettingsFolder.AddSlash();
}

CNString SettingsFolder()
{
    if (g_csSettingsFolder.Length())
        return g_csSettingsFolder;
    CNString csFolder;
    CNSystem::GetCurrentApplicationDir(csFolder);
    return csFolder;
}
