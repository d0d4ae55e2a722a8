// wizardctl.exe: the demo's hand on an install wizard that nobody sees.
//
//   wizardctl wait CAPTION [TIMEOUT_MS]  waits until a visible top-level
//                                        window whose caption begins with
//                                        CAPTION is shown, answers its first
//                                        message, and prints its place on the
//                                        screen as "WxH+X+Y"; exit code 1 at
//                                        the time limit (default 30000 ms)
//   wizardctl exit CAPTION               leaves that wizard with its Exit
//                                        command; exit code 1 without one
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// The frame command that leaves a wizard at once.
const WPARAM ID_EXIT = 104;

struct Search
{
    const char *szCaption;
    HWND hFound;
};

BOOL CALLBACK FindCaption(HWND hWnd, LPARAM lParam)
{
    Search *pSearch = reinterpret_cast<Search *>(lParam);
    char szText[512] = "";
    GetWindowTextA(hWnd, szText, sizeof(szText));
    if (IsWindowVisible(hWnd) && !strncmp(szText, pSearch->szCaption, strlen(pSearch->szCaption)))
    {
        pSearch->hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindWizard(const char *szCaption)
{
    Search search = {szCaption, NULL};
    EnumWindows(FindCaption, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

int iWait(const char *szCaption, DWORD dwTimeoutMs)
{
    DWORD dwStart = GetTickCount();
    HWND hWnd = NULL;
    while (!(hWnd = FindWizard(szCaption)))
    {
        if (GetTickCount() - dwStart > dwTimeoutMs)
        {
            fprintf(stderr, "wizardctl: no window \"%s\" after %lu ms\n", szCaption, dwTimeoutMs);
            return 1;
        }
        Sleep(20);
    }
    // The window's thread answers once it has taken the messages before
    // this one, those that create and show the dialog among them.
    DWORD_PTR dwResult = 0;
    SendMessageTimeoutA(hWnd, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &dwResult);
    RECT rc = {};
    GetWindowRect(hWnd, &rc);
    printf("%ldx%ld+%ld+%ld\n", rc.right - rc.left, rc.bottom - rc.top, rc.left, rc.top);
    return 0;
}

int iExit(const char *szCaption)
{
    HWND hWnd = FindWizard(szCaption);
    if (!hWnd)
    {
        fprintf(stderr, "wizardctl: no window \"%s\"\n", szCaption);
        return 1;
    }
    PostMessageA(hWnd, WM_COMMAND, ID_EXIT, 0);
    return 0;
}
}

int main(int argc, char **argv)
{
    if (argc >= 3 && !strcmp(argv[1], "wait"))
        return iWait(argv[2], argc >= 4 ? strtoul(argv[3], NULL, 10) : 30000);
    if (argc == 3 && !strcmp(argv[1], "exit"))
        return iExit(argv[2]);
    fprintf(stderr, "usage: wizardctl wait CAPTION [TIMEOUT_MS] | wizardctl exit CAPTION\n");
    return 2;
}
