/*
 * Runs a child process with its output on a pipe and polls it about every 50 ms until it ends or
 * its time is up. Each round empties the pipe, collects the process tree from a system snapshot,
 * and looks in that tree for a visible message box and a visible wizard frame. Messages to those
 * windows are posted, not sent, so a busy child cannot block the loop. What the rounds find
 * accumulates in one Result, which gets its exit code last.
 */
#include "tests/support/ChildProcess.h"

#include <windows.h>
#include <tlhelp32.h>

#include <set>
#include <vector>

namespace child
{
namespace
{
// The class of the install wizard's frame, and the frame command that leaves it.
const char *const INSTALL_FRAME_CLASS = "WindowWizardClass";
const WPARAM ID_EXIT = 104;

// The process and the processes it started, and theirs: a launcher's setup
// program shows the windows.
std::set<DWORD> ProcessTree(DWORD dwRoot)
{
    std::set<DWORD> tree = {dwRoot};
    HANDLE hSnapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (hSnapshot == INVALID_HANDLE_VALUE)
        return tree;
    std::vector<PROCESSENTRY32> processes;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL bMore = Process32First(hSnapshot, &entry); bMore; bMore = Process32Next(hSnapshot, &entry))
        processes.push_back(entry);
    CloseHandle(hSnapshot);
    // Repeats until a pass adds nothing, because the snapshot may list a child before its parent.
    // With root 10 and the entries 30 (parent 20), 20 (parent 10), the first pass adds 20, the
    // second adds 30, and the third leaves the size at 3 and ends the loop.
    for (size_t nBefore = 0; nBefore != tree.size();)
    {
        nBefore = tree.size();
        for (const PROCESSENTRY32 &process : processes)
            if (tree.count(process.th32ParentProcessID))
                tree.insert(process.th32ProcessID);
    }
    return tree;
}

struct Search
{
    const std::set<DWORD> *pProcesses;
    const char *szClass;
    HWND hFound;
};

// The first visible top-level window of the processes with the class.
BOOL CALLBACK FindWindowOfClass(HWND hWnd, LPARAM lParam)
{
    Search *pSearch = reinterpret_cast<Search *>(lParam);
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hWnd, &dwProcess);
    char szClass[64] = "";
    GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (pSearch->pProcesses->count(dwProcess) && IsWindowVisible(hWnd) && !strcmp(szClass, pSearch->szClass))
    {
        pSearch->hFound = hWnd;
        // FALSE stops EnumWindows, so hFound keeps the first match; it stays NULL when no window
        // matches.
        return FALSE;
    }
    return TRUE;
}

HWND FindProcessWindow(const std::set<DWORD> &processes, const char *szClass)
{
    Search search = {&processes, szClass, NULL};
    EnumWindows(FindWindowOfClass, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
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
    return Run(commandLine, folder, iTimeoutMs, FrameDriver());
}

Result Run(const std::string &commandLine, const std::string &folder, int iTimeoutMs, const FrameDriver &driver)
{
    Result result;
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hRead = NULL, hWrite = NULL;
    CreatePipe(&hRead, &hWrite, &sa, 0);
    // The security attributes make both pipe ends inheritable; the child needs just the write end,
    // so the read end is taken back.
    SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = hWrite;
    si.hStdError = hWrite;
    PROCESS_INFORMATION pi = {};
    // CreateProcessA takes a non-const command line, so it gets a copy of its own.
    std::string line = commandLine;
    BOOL bStarted = CreateProcessA(NULL, &line[0], NULL, NULL, TRUE, 0, NULL, folder.c_str(), &si, &pi);
    // The parent's write end must go, or the pipe would never count as closed after the child has
    // ended.
    CloseHandle(hWrite);
    // A program that could not be started is also reported through bTimedOut, with no boxes and no
    // output.
    if (!bStarted)
    {
        CloseHandle(hRead);
        result.dwExitCode = GetLastError();
        result.bTimedOut = true;
        return result;
    }
    // Peeks before it reads, since ReadFile on an empty pipe would block. It has to run during the
    // wait too: a child that fills the pipe stops in its write and would never exit.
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
    std::set<HWND> left;
    HWND hDriven = NULL;
    DWORD dwStart = GetTickCount();
    while (WaitForSingleObject(pi.hProcess, 50) == WAIT_TIMEOUT)
    {
        drain();
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 32 ms.
        if (GetTickCount() - dwStart > static_cast<DWORD>(iTimeoutMs))
        {
            // The processes it started go too: none is left showing windows
            // to the tests that follow.
            for (DWORD dwProcess : ProcessTree(pi.dwProcessId))
            {
                if (dwProcess == pi.dwProcessId)
                    continue;
                HANDLE hProcess = OpenProcess(PROCESS_TERMINATE, FALSE, dwProcess);
                if (hProcess)
                {
                    TerminateProcess(hProcess, 0xDEAD);
                    CloseHandle(hProcess);
                }
            }
            TerminateProcess(pi.hProcess, 0xDEAD);
            WaitForSingleObject(pi.hProcess, 5000);
            result.bTimedOut = true;
            break;
        }
        std::set<DWORD> processes = ProcessTree(pi.dwProcessId);
        HWND hBox = FindProcessWindow(processes, "#32770");
        // A box may still be open in the next round; remembering its handle keeps it from being
        // recorded and answered twice.
        if (hBox && !answered.count(hBox))
        {
            answered.insert(hBox);
            // The message text is the box's static control with id 0xFFFF.
            result.boxes.push_back({WindowText(hBox), WindowText(GetDlgItem(hBox, 0xFFFF))});
            PostMessageA(hBox, WM_KEYDOWN, VK_RETURN, 0);
            PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        }
        HWND hFrame = FindProcessWindow(processes, INSTALL_FRAME_CLASS);
        if (hFrame && driver)
        {
            std::string caption = WindowText(hFrame);
            // Adds a title when the frame or its title differs from the last round: A, A, B, A is
            // recorded as A, B, A.
            if (hFrame != hDriven || result.wizardFrames.empty() || result.wizardFrames.back() != caption)
                result.wizardFrames.push_back(caption);
            hDriven = hFrame;
            driver(hFrame);
        }
        else if (hFrame && !left.count(hFrame))
        {
            left.insert(hFrame);
            result.wizardFrames.push_back(WindowText(hFrame));
            PostMessageA(hFrame, WM_COMMAND, ID_EXIT, 0);
        }
    }
    // Picks up what the child wrote between the last round and its end.
    drain();
    CloseHandle(hRead);
    GetExitCodeProcess(pi.hProcess, &result.dwExitCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return result;
}
}
