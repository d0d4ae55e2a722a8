// A DLL that a test plants where the programs must not load libraries from,
// under the names of the libraries they load, to prove that they never do.
// Loaded, it appends its own path to the file that PLANTED_DLL_RECORD names.
// It forwards msimg32's functions to gdi32 (PlantedDll.def), so that a
// program that imports them runs on and the record shows.
#include <windows.h>

extern "C" __declspec(dllexport) int Planted()
{
    return 42;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    if (dwReason != DLL_PROCESS_ATTACH)
        return TRUE;
    char szRecord[MAX_PATH];
    DWORD dwLength = GetEnvironmentVariableA("PLANTED_DLL_RECORD", szRecord, MAX_PATH);
    if (dwLength == 0 || dwLength >= MAX_PATH)
        return TRUE;
    char szLine[MAX_PATH + 2];
    DWORD dwLine = GetModuleFileNameA(hInstance, szLine, MAX_PATH);
    szLine[dwLine++] = '\n';
    HANDLE hRecord = CreateFileA(szRecord, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, NULL);
    if (hRecord != INVALID_HANDLE_VALUE)
    {
        DWORD dwWritten = 0;
        WriteFile(hRecord, szLine, dwLine, &dwWritten, NULL);
        CloseHandle(hRecord);
    }
    return TRUE;
}
