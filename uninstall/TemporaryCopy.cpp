#include "uninstall/TemporaryCopy.h"

#include "base/PrivateFolder.h"
#include "base/ScopeHolders.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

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

// The whole file behind hFile; false when it cannot be read.
bool bReadWhole(HANDLE hFile, std::vector<char> *pBytes)
{
    DWORD dwHigh = 0;
    DWORD dwSize = GetFileSize(hFile, &dwHigh);
    if (dwSize == INVALID_FILE_SIZE || dwHigh != 0)
        return false;
    pBytes->resize(dwSize);
    DWORD dwRead = 0;
    return dwSize == 0 || (ReadFile(hFile, pBytes->data(), dwSize, &dwRead, NULL) && dwRead == dwSize);
}

// Writes the program's own bytes into the new file copy, refusing every
// other opener while it writes, then opens the copy again for reading, with
// writing and deleting refused to every other opener (running it is still
// allowed), and compares it with the program through that handle, so that
// what was compared is what runs. Returns the handle, to be held until the
// copy has started; INVALID_HANDLE_VALUE when the copy cannot be made.
HANDLE HoldCopy(const std::string &self, const std::string &copy)
{
    std::vector<char> program;
    CNScopedHandle source(CreateFileA(self.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, NULL,
                                      OPEN_EXISTING, 0, NULL));
    if (!source.Ok() || !bReadWhole(source.Get(), &program))
        return INVALID_HANDLE_VALUE;
    CNScopedHandle target(CreateFileA(copy.c_str(), GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL));
    DWORD dwWritten = 0;
    if (!target.Ok() ||
        !WriteFile(target.Get(), program.data(), static_cast<DWORD>(program.size()), &dwWritten, NULL) ||
        dwWritten != program.size() || !target.bClose())
        return INVALID_HANDLE_VALUE;
    HANDLE hCopy = CreateFileA(copy.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    std::vector<char> written;
    if (hCopy != INVALID_HANDLE_VALUE && (!bReadWhole(hCopy, &written) || written != program))
    {
        CloseHandle(hCopy);
        return INVALID_HANDLE_VALUE;
    }
    return hCopy;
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
    // The folder admits only this user, SYSTEM and the administrators, and
    // the copy is held open until it runs, so that nothing is put beside it
    // or in its place.
    PrivateFolderSecurity security;
    if (!bPreparePrivateFolderSecurity(&security))
        return false;
    std::string copyFolder;
    for (unsigned uTry = 0; uTry < 100 && copyFolder.empty(); ++uTry)
    {
        char szName[64];
        snprintf(szName, sizeof(szName), "%s%lu-%u", COPY_FOLDER_PREFIX, GetCurrentProcessId(), uTry);
        std::string candidate = temp + "\\" + szName;
        if (candidate.size() < MAX_PATH && bCreatePrivateFolder(candidate.c_str(), &security))
            copyFolder = candidate;
    }
    if (copyFolder.empty())
        return false;
    std::string copy = copyFolder + "\\UnInstall.exe";
    CNScopedHandle held(HoldCopy(m_self, copy));
    if (!held.Ok())
    {
        DeleteFileA(copy.c_str());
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
    held.bClose();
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
