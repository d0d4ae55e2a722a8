/*
 * Carries out the installer's effects on the system through four replaceable function pointers.
 * Each public call only forwards to its current pointer, which starts out at the system version
 * defined here, so the calls work before any replacement is made. The Set functions swap a pointer
 * for the whole program, so whoever installs a replacement should put the returned one back.
 */
#include "install/InstallEffects.h"

#include "base/ScopeHolders.h"
#include "base/Seam.h"
#include "base/SystemLibrary.h"

#include <windows.h>

#include <string>

namespace
{
bool bDefaultFreeDiskSpace(const char *szRoot, uint64_t &qwFree)
{
    ULARGE_INTEGER free = {}, total = {}, totalFree = {};
    if (!GetDiskFreeSpaceExA(szRoot, &free, &total, &totalFree))
        return false;
    // This is the free space of the whole drive; the first value, free, can be smaller where the
    // user has a disk quota.
    qwFree = totalFree.QuadPart;
    return true;
}

bool bDefaultStartProcess(const char *szCommandLine, const char *szFolder, bool bWait)
{
    // The system may write into the command line it is given.
    std::string line = szCommandLine ? szCommandLine : "";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    // Without this flag the system ignores wShowWindow. SW_HIDE is for programs with windows of
    // their own, CREATE_NO_WINDOW for console programs.
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(NULL, &line[0], NULL, NULL, FALSE, CREATE_NO_WINDOW, NULL, szFolder, &si, &pi))
        return false;
    CNScopedHandle process(pi.hProcess);
    CNScopedHandle thread(pi.hThread);
    // Success means that the process was started; its exit code is not read, even after waiting.
    if (bWait)
        WaitForSingleObject(process.Get(), INFINITE);
    return true;
}

void DefaultRestartPrompt()
{
    DynSetupPromptReboot(NULL);
}

void DefaultFontChange()
{
    SendMessageA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
}

PFN_FREE_DISK_SPACE g_pfnFreeDiskSpace = bDefaultFreeDiskSpace;
PFN_START_PROCESS g_pfnStartProcess = bDefaultStartProcess;
PFN_RESTART_PROMPT g_pfnRestartPrompt = DefaultRestartPrompt;
PFN_FONT_CHANGE g_pfnFontChange = DefaultFontChange;
}

PFN_FREE_DISK_SPACE SetFreeDiskSpace(PFN_FREE_DISK_SPACE pfnFree)
{
    return ReplaceSeam(g_pfnFreeDiskSpace, pfnFree, bDefaultFreeDiskSpace);
}

PFN_START_PROCESS SetStartProcess(PFN_START_PROCESS pfnStart)
{
    return ReplaceSeam(g_pfnStartProcess, pfnStart, bDefaultStartProcess);
}

PFN_RESTART_PROMPT SetRestartPrompt(PFN_RESTART_PROMPT pfnPrompt)
{
    return ReplaceSeam(g_pfnRestartPrompt, pfnPrompt, DefaultRestartPrompt);
}

PFN_FONT_CHANGE SetFontChange(PFN_FONT_CHANGE pfnFontChange)
{
    return ReplaceSeam(g_pfnFontChange, pfnFontChange, DefaultFontChange);
}

bool bFreeDiskSpace(const char *szRoot, uint64_t &qwFree)
{
    return g_pfnFreeDiskSpace(szRoot, qwFree);
}

bool bStartProcess(const char *szCommandLine, const char *szFolder, bool bWait)
{
    return g_pfnStartProcess(szCommandLine, szFolder, bWait);
}

void RestartPrompt()
{
    g_pfnRestartPrompt();
}

void BroadcastFontChange()
{
    g_pfnFontChange();
}
