#include "uninstall/TemporaryCopy.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// The copy's folder in the temporary folder starts with this name.
const char COPY_FOLDER_PREFIX[] = "QuelmUninstall-";
// How the original names itself, its process and the event to the copy:
// "PID HANDLE PATH".
const char ORIGINAL_VARIABLE[] = "QUELM_UNINSTALL_ORIGINAL";

std::string TempFolder()
{
    char szTemp[MAX_PATH + 1] = "";
    DWORD dwLength = GetTempPathA(sizeof(szTemp), szTemp);
    if (dwLength == 0 || dwLength >= sizeof(szTemp))
        return "";
    std::string temp = szTemp;
    while (!temp.empty() && temp.back() == '\\')
        temp.pop_back();
    return temp;
}

std::string FolderOf(const std::string &path)
{
    size_t nSlash = path.find_last_of('\\');
    return nSlash == std::string::npos ? "" : path.substr(0, nSlash);
}
}

TemporaryCopy::TemporaryCopy()
{
    char szSelf[MAX_PATH + 1] = "";
    DWORD dwLength = GetModuleFileNameA(NULL, szSelf, sizeof(szSelf));
    if (dwLength > 0 && dwLength < sizeof(szSelf))
        m_self = szSelf;
    std::string folder = FolderOf(m_self);
    std::string temp = TempFolder();
    std::string name = folder.size() > temp.size() ? folder.substr(temp.size() + 1) : "";
    m_bIsCopy = !temp.empty() && !_stricmp(FolderOf(folder).c_str(), temp.c_str()) &&
                name.compare(0, strlen(COPY_FOLDER_PREFIX), COPY_FOLDER_PREFIX) == 0;
    if (!m_bIsCopy)
        return;
    char szOriginal[2 * MAX_PATH] = "";
    DWORD dwVariable = GetEnvironmentVariableA(ORIGINAL_VARIABLE, szOriginal, sizeof(szOriginal));
    SetEnvironmentVariableA(ORIGINAL_VARIABLE, NULL);
    unsigned long ulProcess = 0, ulEvent = 0;
    int iPath = 0;
    if (dwVariable == 0 || dwVariable >= sizeof(szOriginal) ||
        sscanf(szOriginal, "%lu %lu %n", &ulProcess, &ulEvent, &iPath) != 2 || !szOriginal[iPath])
        return;
    m_original = szOriginal + iPath;
    m_hReleased = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(ulEvent));
    m_hOriginal = OpenProcess(SYNCHRONIZE, FALSE, ulProcess);
}

TemporaryCopy::~TemporaryCopy()
{
    if (m_hOriginal)
        CloseHandle(m_hOriginal);
    if (m_hReleased)
        CloseHandle(m_hReleased);
}

bool TemporaryCopy::bRunCopy(const std::string &folder, DWORD *pdwExitCode)
{
    std::string temp = TempFolder();
    if (temp.empty() || m_self.empty())
        return false;
    std::string copyFolder;
    for (unsigned uTry = 0; uTry < 100 && copyFolder.empty(); ++uTry)
    {
        char szName[64];
        snprintf(szName, sizeof(szName), "%s%lu-%u", COPY_FOLDER_PREFIX, GetCurrentProcessId(), uTry);
        if (CreateDirectoryA((temp + "\\" + szName).c_str(), NULL))
            copyFolder = temp + "\\" + szName;
    }
    if (copyFolder.empty())
        return false;
    std::string copy = copyFolder + "\\UnInstall.exe";
    if (!CopyFileA(m_self.c_str(), copy.c_str(), TRUE))
    {
        RemoveDirectoryA(copyFolder.c_str());
        return false;
    }
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), NULL, TRUE};
    HANDLE hReleased = CreateEventA(&inherit, TRUE, FALSE, NULL);
    char szVariable[2 * MAX_PATH];
    snprintf(szVariable, sizeof(szVariable), "%lu %lu %s", GetCurrentProcessId(),
             static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(hReleased)), m_self.c_str());
    SetEnvironmentVariableA(ORIGINAL_VARIABLE, szVariable);
    std::string commandLine = "\"" + copy + "\" " + folder;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    BOOL bStarted = hReleased && CreateProcessA(copy.c_str(), &commandLine[0], NULL, NULL, TRUE, 0, NULL,
                                                copyFolder.c_str(), &startup, &process);
    SetEnvironmentVariableA(ORIGINAL_VARIABLE, NULL);
    if (!bStarted)
    {
        if (hReleased)
            CloseHandle(hReleased);
        DeleteFileA(copy.c_str());
        RemoveDirectoryA(copyFolder.c_str());
        return false;
    }
    HANDLE ahWait[2] = {hReleased, process.hProcess};
    WaitForMultipleObjects(2, ahWait, FALSE, INFINITE);
    *pdwExitCode = 0;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, pdwExitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(hReleased);
    return true;
}

void TemporaryCopy::ReleaseOriginal()
{
    if (m_hReleased)
        SetEvent(m_hReleased);
    if (m_hOriginal)
        WaitForSingleObject(m_hOriginal, 10000);
}

void TemporaryCopy::ScheduleRemoval() const
{
    MoveFileExA(m_self.c_str(), NULL, MOVEFILE_DELAY_UNTIL_REBOOT);
    MoveFileExA(FolderOf(m_self).c_str(), NULL, MOVEFILE_DELAY_UNTIL_REBOOT);
}
