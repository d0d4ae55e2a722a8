#include "tests/support/ChildProcess.h"

#include <windows.h>

#include <set>

namespace child
{
namespace
{
struct Search
{
    DWORD dwProcessId;
    HWND hBox;
};

BOOL CALLBACK FindBox(HWND hWnd, LPARAM lParam)
{
    Search *pSearch = reinterpret_cast<Search *>(lParam);
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hWnd, &dwProcess);
    char szClass[64] = "";
    GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (dwProcess == pSearch->dwProcessId && IsWindowVisible(hWnd) && !strcmp(szClass, "#32770"))
    {
        pSearch->hBox = hWnd;
        return FALSE;
    }
    return TRUE;
}

std::string WindowText(HWND hWnd)
{
    char szText[4096] = "";
    GetWindowTextA(hWnd, szText, sizeof(szText));
    return szText;
}
}

std::string BuildPath(const std::string &relative)
{
    char szExe[MAX_PATH] = "";
    GetModuleFileNameA(NULL, szExe, MAX_PATH);
    std::string path = szExe;
    for (int i = 0; i < 3; ++i)
        path = path.substr(0, path.find_last_of('\\'));
    std::string rel = relative;
    for (char &c : rel)
        if (c == '/')
            c = '\\';
    return path + "\\" + rel;
}

Result Run(const std::string &commandLine, const std::string &folder, int iTimeoutMs)
{
    Result result;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::string line = commandLine;
    if (!CreateProcessA(NULL, &line[0], NULL, NULL, FALSE, 0, NULL, folder.c_str(), &si, &pi))
    {
        result.dwExitCode = GetLastError();
        result.bTimedOut = true;
        return result;
    }
    std::set<HWND> answered;
    DWORD dwStart = GetTickCount();
    while (WaitForSingleObject(pi.hProcess, 50) == WAIT_TIMEOUT)
    {
        if (GetTickCount() - dwStart > static_cast<DWORD>(iTimeoutMs))
        {
            TerminateProcess(pi.hProcess, 0xDEAD);
            WaitForSingleObject(pi.hProcess, 5000);
            result.bTimedOut = true;
            break;
        }
        Search search = {pi.dwProcessId, NULL};
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
        if (search.hBox && !answered.count(search.hBox))
        {
            answered.insert(search.hBox);
            // The message text is the box's static control with id 0xFFFF.
            result.boxes.push_back({WindowText(search.hBox), WindowText(GetDlgItem(search.hBox, 0xFFFF))});
            PostMessageA(search.hBox, WM_KEYDOWN, VK_RETURN, 0);
            PostMessageA(search.hBox, WM_COMMAND, IDOK, 0);
        }
    }
    GetExitCodeProcess(pi.hProcess, &result.dwExitCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return result;
}
}
