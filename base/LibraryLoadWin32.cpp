#include "LibraryLoad.h"

#include "Seam.h"

#include <windows.h>

namespace
{
const DWORD kSearchDllLoadDir = 0x00000100;   // LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR
const DWORD kSearchDefaultDirs = 0x00001000;  // LOAD_LIBRARY_SEARCH_DEFAULT_DIRS

// The search flags came with AddDllDirectory, so its presence tells.
bool DefaultLoaderHasSearchFlags()
{
    HMODULE hKernel = GetModuleHandleA("kernel32.dll");
    return hKernel && GetProcAddress(hKernel, "AddDllDirectory") != NULL;
}

PFN_LOADER_HAS_SEARCH_FLAGS g_pfnLoaderHasSearchFlags = DefaultLoaderHasSearchFlags;

// A drive, a colon and a separator, or two separators (a network path).
bool IsFullPath(const char *szPath)
{
    if (!szPath)
        return false;
    char c0 = szPath[0];
    bool bDrive = ((c0 >= 'A' && c0 <= 'Z') || (c0 >= 'a' && c0 <= 'z')) && szPath[1] == ':' &&
                  (szPath[2] == '\\' || szPath[2] == '/');
    bool bNetwork = (c0 == '\\' || c0 == '/') && (szPath[1] == '\\' || szPath[1] == '/');
    return bDrive || bNetwork;
}
}

PFN_LOADER_HAS_SEARCH_FLAGS SetLoaderHasSearchFlags(PFN_LOADER_HAS_SEARCH_FLAGS pfnHasFlags)
{
    return ReplaceSeam(g_pfnLoaderHasSearchFlags, pfnHasFlags, DefaultLoaderHasSearchFlags);
}

void *LoadLibraryFromFolder(const char *szPath)
{
    // Both ways take the library's folder from the path, so it must be a full
    // one, with the backslashes the loader expects.
    char szFullPath[MAX_PATH];
    if (!IsFullPath(szPath) || lstrlenA(szPath) >= MAX_PATH)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return NULL;
    }
    lstrcpynA(szFullPath, szPath, sizeof(szFullPath));
    for (char *p = szFullPath; *p; ++p)
        if (*p == '/')
            *p = '\\';

    DWORD dwFlags = g_pfnLoaderHasSearchFlags() ? kSearchDllLoadDir | kSearchDefaultDirs
                                                : LOAD_WITH_ALTERED_SEARCH_PATH;
    return LoadLibraryExA(szFullPath, NULL, dwFlags);
}
