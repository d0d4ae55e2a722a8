/*
 * Narrows the process's DLL search through kernel32 functions fetched by name, trying the stricter
 * one first and returning silently when neither can be had.
 */
#include "app/SystemLibraries.h"

#include <windows.h>

namespace
{
const DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32

typedef BOOL(WINAPI *PFN_SET_DEFAULT_DLL_DIRECTORIES)(DWORD);
typedef BOOL(WINAPI *PFN_SET_DLL_DIRECTORY)(LPCSTR);
}

void RestrictDllSearchPath()
{
    // Both services are looked up at run time: older systems lack them.
    HMODULE hKernel = GetModuleHandleA("kernel32.dll");
    if (!hKernel)
        return;
    PFN_SET_DEFAULT_DLL_DIRECTORIES pfnSetDefault = reinterpret_cast<PFN_SET_DEFAULT_DLL_DIRECTORIES>(
        reinterpret_cast<void *>(GetProcAddress(hKernel, "SetDefaultDllDirectories")));
    // A missing function and a call that returns FALSE both lead on to the older SetDllDirectoryA
    // below.
    if (pfnSetDefault && pfnSetDefault(kSearchSystem32))
        return;
    PFN_SET_DLL_DIRECTORY pfnSetDllDirectory = reinterpret_cast<PFN_SET_DLL_DIRECTORY>(
        reinterpret_cast<void *>(GetProcAddress(hKernel, "SetDllDirectoryA")));
    if (pfnSetDllDirectory)
        pfnSetDllDirectory("");
}
