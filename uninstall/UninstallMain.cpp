// Entry point of UnInstall.exe. Its command line is the installation's
// folder (quoted or not; without one, the program's own folder), as the
// Add/Remove Programs entry passes it. It asks once, removes what the
// installation recorded in Uninstall.dat in that folder, and says what it
// did; a second run finds no record and says there is nothing to remove.
#include "app/SystemLibraries.h"
#include "base/MessageBoxRoute.h"
#include "base/ScopeHolders.h"
#include "install/InstallPlaces.h"
#include "install/InstallRecordFile.h"
#include "uninstall/TemporaryCopy.h"
#include "uninstall/Uninstaller.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>

namespace
{
const char SHELL_FOLDERS[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// How long a file the original still holds is retried before it is left
// to the next restart.
const int ORIGINAL_RETRY_MS = 5000;

enum ExitCode
{
    EXIT_DONE = 0,
    EXIT_DECLINED = 1,
};

// The rest of the command line after the program's name: the folder.
std::string FolderArgument(const char *szCommandLine)
{
    const char *p = szCommandLine;
    if (*p == '"')
    {
        const char *szEnd = strchr(p + 1, '"');
        p = szEnd ? szEnd + 1 : p + strlen(p);
    }
    else
        while (*p && *p != ' ' && *p != '\t')
            ++p;
    std::string folder = p;
    size_t nFirst = folder.find_first_not_of(" \t");
    folder = nFirst == std::string::npos ? "" : folder.substr(nFirst, folder.find_last_not_of(" \t") - nFirst + 1);
    if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"')
        folder = folder.substr(1, folder.size() - 2);
    while (folder.size() > 3 && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

std::string RegistryText(HKEY hRoot, const char *szKey, const char *szValue)
{
    CNScopedRegKey hKey;
    char szText[MAX_PATH + 1] = "";
    DWORD dwSize = sizeof(szText) - 1, dwType = 0;
    if (RegOpenKeyExA(hRoot, szKey, 0, KEY_READ, hKey.Receive()) != ERROR_SUCCESS ||
        RegQueryValueExA(hKey.Get(), szValue, NULL, &dwType, reinterpret_cast<BYTE *>(szText), &dwSize) !=
            ERROR_SUCCESS ||
        (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return "";
    return szText;
}

// The places this installation wrote to: its folder, the Windows and fonts
// folders, and the shortcut folders of the start menu, the desktop and
// Quick Launch.
InstallPlaces PlacesOf(const std::string &folder)
{
    InstallPlaces places;
    places.Add(InstallPlaces::DESTINATION, folder);
    char szWindows[MAX_PATH + 1] = "";
    UINT uLength = GetWindowsDirectoryA(szWindows, sizeof(szWindows));
    if (uLength > 0 && uLength < sizeof(szWindows))
    {
        places.Add(InstallPlaces::WINDOWS, szWindows);
        places.Add(InstallPlaces::FONTS, std::string(szWindows) + "\\Fonts");
    }
    places.Add(InstallPlaces::FONTS, RegistryText(HKEY_CURRENT_USER, SHELL_FOLDERS, "Fonts"));
    for (const char *szValue : {"Common Programs", "Common Desktop"})
        places.Add(InstallPlaces::SHORTCUTS, RegistryText(HKEY_LOCAL_MACHINE, SHELL_FOLDERS, szValue));
    for (const char *szValue : {"Programs", "Desktop"})
        places.Add(InstallPlaces::SHORTCUTS, RegistryText(HKEY_CURRENT_USER, SHELL_FOLDERS, szValue));
    places.Add(InstallPlaces::SHORTCUTS,
               RegistryText(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\GrpConv\\MapGroups",
                            "Quick Launch"));
    std::string appData = RegistryText(HKEY_CURRENT_USER, SHELL_FOLDERS, "AppData");
    if (!appData.empty())
        places.Add(InstallPlaces::SHORTCUTS, appData + "\\Microsoft\\Internet Explorer\\Quick Launch");
    return places;
}

// What the run did; iUnreadable: the record's lines that did not parse.
std::string Summary(const std::string &program, const Uninstaller &uninstaller, int iUnreadable)
{
    std::string text = program + " was removed from your computer.";
    if (uninstaller.iAtRestart() > 0)
        text += "\n\nSome of its files are in use; they will be removed when Windows restarts.";
    if (uninstaller.iRefused() + iUnreadable > 0)
        text += "\n\n" + std::to_string(uninstaller.iRefused() + iUnreadable) +
                " entries of its record were unreadable or named places outside the installation; they were left "
                "alone.";
    return text;
}

// The copy's work: the question, the removal and the answer.
int iUninstall(const std::string &folder, TemporaryCopy &copy)
{
    InstallRecordFile records;
    std::vector<std::string> refused;
    if (folder.empty() || !records.bLoad(folder + "\\" + InstallRecordFile::FILE_NAME, &refused))
    {
        iShowMessageBox(NULL, ("Nothing to remove: no installation was found in " + folder + ".").c_str(),
                        "Uninstall", BOX_OK | BOX_ICONINFORMATION);
        return EXIT_DONE;
    }
    std::string program = records.m_programName.empty() ? folder : records.m_programName;
    std::string caption = program + " Uninstall";
    if (iShowMessageBox(NULL, ("Remove " + program + " and all of its components?").c_str(), caption.c_str(),
                        BOX_YESNO | BOX_ICONQUESTION) != IDYES)
        return EXIT_DECLINED;
    InstallPlaces places = PlacesOf(folder);
    Uninstaller uninstaller(records, places, copy.SelfPath());
    uninstaller.Remove(copy.Original(), 0);
    iShowMessageBox(NULL, Summary(program, uninstaller, static_cast<int>(refused.size())).c_str(), caption.c_str(),
                    BOX_OK | BOX_ICONINFORMATION);
    copy.ReleaseOriginal();
    uninstaller.Remove("", ORIGINAL_RETRY_MS);
    return EXIT_DONE;
}
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    RestrictDllSearchPath();
    TemporaryCopy copy;
    std::string folder = FolderArgument(GetCommandLineA());
    if (folder.empty() && !copy.bIsCopy())
    {
        std::string self = copy.SelfPath();
        folder = self.substr(0, self.find_last_of('\\'));
    }
    if (!copy.bIsCopy())
    {
        DWORD dwExitCode = EXIT_DONE;
        if (copy.bRunCopy(folder, &dwExitCode))
            return static_cast<int>(dwExitCode);
        // Without a copy the program removes what it can from where it
        // runs; its own file goes at the next restart.
    }
    int iResult = iUninstall(folder, copy);
    copy.ReleaseOriginal();
    if (copy.bIsCopy())
        copy.ScheduleRemoval();
    return iResult;
}
