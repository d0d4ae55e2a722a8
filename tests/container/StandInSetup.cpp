// Stands in for setup.exe in the launcher tests: writes "standin.txt" into
// the current folder with its command line, its own path and whether the
// container named by its argument opens for reading while the launcher
// waits, then ends with exit code 7.
#include <windows.h>

#include <stdio.h>
#include <string.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const char *szLine = GetCommandLineA();
    char szSelf[MAX_PATH] = "";
    GetModuleFileNameA(NULL, szSelf, MAX_PATH);
    // The argument: the last quoted text of the command line.
    char szContainer[MAX_PATH] = "";
    const char *szEnd = strrchr(szLine, '"');
    const char *szStart = szEnd && szEnd > szLine ? szEnd - 1 : NULL;
    while (szStart && szStart > szLine && *szStart != '"')
        --szStart;
    if (szStart && szEnd - szStart - 1 < MAX_PATH)
        lstrcpynA(szContainer, szStart + 1, static_cast<int>(szEnd - szStart));
    HANDLE hContainer = CreateFileA(szContainer, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    bool bOpens = hContainer != INVALID_HANDLE_VALUE;
    if (bOpens)
        CloseHandle(hContainer);
    FILE *pOut = fopen("standin.txt", "wb");
    if (pOut)
    {
        fprintf(pOut, "%s\n%s\n%s\n", szLine, szSelf, bOpens ? "opens" : "does not open");
        fclose(pOut);
    }
    return 7;
}
