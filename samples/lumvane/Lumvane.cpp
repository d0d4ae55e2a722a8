// The sample product's program: what the installed shortcuts start. It shows
// where it runs from and which data files it found beside it.
#include <windows.h>

#include <string.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char szFolder[MAX_PATH] = "";
    GetModuleFileNameA(NULL, szFolder, MAX_PATH);
    char *pSlash = strrchr(szFolder, '\\');
    if (pSlash)
        *pSlash = '\0';
    char szText[4096] = "";
    wsprintfA(szText, "Lumvane runs from\n%s\n\nData files:", szFolder);
    char szPattern[MAX_PATH + 8] = "";
    wsprintfA(szPattern, "%s\\data\\*", szFolder);
    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA(szPattern, &data);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                lstrlenA(szText) + lstrlenA(data.cFileName) + 2 < static_cast<int>(sizeof(szText)))
            {
                lstrcatA(szText, "\n");
                lstrcatA(szText, data.cFileName);
            }
        while (FindNextFileA(hFind, &data));
        FindClose(hFind);
    }
    MessageBoxA(NULL, szText, "Lumvane", MB_OK | MB_ICONINFORMATION);
    return 0;
}
