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
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hRead = NULL, hWrite = NULL;
    CreatePipe(&hRead, &hWrite, &sa, 0);
    SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = hWrite;
    si.hStdError = hWrite;
    PROCESS_INFORMATION pi = {};
    std::string line = commandLine;
    BOOL bStarted = CreateProcessA(NULL, &line[0], NULL, NULL, TRUE, 0, NULL, folder.c_str(), &si, &pi);
    CloseHandle(hWrite);
    if (!bStarted)
    {
        CloseHandle(hRead);
        result.dwExitCode = GetLastError();
        result.bTimedOut = true;
        return result;
    }
    auto drain = [&]() {
        DWORD dwAvailable = 0;
        while (PeekNamedPipe(hRead, NULL, 0, NULL, &dwAvailable, NULL) && dwAvailable > 0)
        {
            char buffer[4096];
            DWORD dwRead = 0;
            if (!ReadFile(hRead, buffer, sizeof(buffer), &dwRead, NULL) || dwRead == 0)
                break;
            result.output.append(buffer, dwRead);
        }
    };
    std::set<HWND> answered;
    DWORD dwStart = GetTickCount();
    while (WaitForSingleObject(pi.hProcess, 50) == WAIT_TIMEOUT)
    {
        drain();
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
    drain();
    CloseHandle(hRead);
    GetExitCodeProcess(pi.hProcess, &result.dwExitCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return result;
}
}
