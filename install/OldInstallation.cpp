// An earlier installation of the product: found in its old folder and taken
// over (renamed, or installed over), and its start-menu folder and desktop
// links removed, as its Uninstall.log names them.
#include "install/CNInstallWizard.h"

#include "base/CNConfigFile.h"
#include "base/Log.h"
#include "base/ResultCodes.h"
#include "base/ScopeHolders.h"

#include <string.h>

#include <string>

namespace
{
// True for a file as well as for a folder.
bool bExists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Deletes the files of the folder whose names contain szPart (every file
// when szPart is empty).
void DeleteFilesIn(const std::string &folder, const char *szPart)
{
    WIN32_FIND_DATAA data;
    CNScopedFind find(FindFirstFileA((folder + "\\*").c_str(), &data));
    // A folder that does not exist ends here, so callers need not check for it first.
    if (find.Get() == INVALID_HANDLE_VALUE)
        return;
    // The pattern also returns "." and "..", which the directory test skips along with real
    // subfolders. The name comparison respects case.
    do
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && strstr(data.cFileName, szPart))
            DeleteFileA((folder + "\\" + data.cFileName).c_str());
    while (FindNextFileA(find.Get(), &data));
}
}

// Looks for the old folder under the system's program folder and settles where the installation
// goes. The result is left in script variables: "upgrade", "old_def_path" and, when the old folder
// is kept, "path" and "default_path". Failing returns leave iAction untouched.
int CNInstallWizard::iCheckForOldVersion(const char *szParam, int &iAction)
{
    if (!szParam || !*szParam)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNInstallWizard::iCheckForOldVersion -> !szParam || !*szParam -> return PRECONDITIONS_NOT_VALID");
    std::string oldName = VariableString("old_def_path");
    if (oldName.empty())
        return LogReturn(FUNCTION_ERROR, "ERROR: CNInstallWizard::iCheckForOldVersion -> !old_def_path -> return FUNCTION_ERROR");
    char szProgramFiles[REGISTRY_VALUE_SIZE] = "";
    if (iReadRegistryKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir",
                         szProgramFiles) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iCheckForOldVersion -> iReadRegistryKey -> return FUNCTION_ERROR");
    std::string oldFolder = std::string(szProgramFiles) + "\\" + oldName;
    // On entry the variable holds just a folder name; from here on it holds the full path, such as
    // "C:\Program Files\Name".
    iSetVariable("old_def_path", oldFolder.c_str());
    std::string destination = VariableString("default_path");
    if (destination.empty())
        return LogReturn(FUNCTION_ERROR, "ERROR: CNInstallWizard::iCheckForOldVersion -> !default_path -> return FUNCTION_ERROR");

    std::string variant = szParam;
    // An old folder found with a variant other than these two leaves "upgrade" as it was.
    if (!bExists(oldFolder))
        iSetVariable("upgrade", "0");
    else if (variant == "Pelk" || variant == "DV")
    {
        iSetVariable("upgrade", "1");
        // The old folder becomes the new one; when it cannot be renamed, the
        // installation goes over the old folder.
        if (variant == "DV" || !MoveFileA(oldFolder.c_str(), destination.c_str()))
        {
            std::string oldPath = VariableString("old_path");
            if (oldPath.empty())
                return LogReturn(FUNCTION_ERROR,
                                 "ERROR: CNInstallWizard::iCheckForOldVersion -> !old_path -> return FUNCTION_ERROR");
            iSetVariable("path", oldPath.c_str());
            iSetVariable("default_path", oldFolder.c_str());
        }
    }
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iRemoveOldLinks(const char *, int &iAction)
{
    // Relies on "default_path" as iCheckForOldVersion leaves it: after a rename or a takeover it
    // names the folder that holds the old files.
    std::string file = VariableString("default_path") + "\\Uninstall.log";
    iAction = ACTION_NONE;
    // Reading a settings file creates it; a new installation has none.
    if (!bExists(file))
        return EVERYTHING_IS_OK;
    CNConfigFile log(file.c_str());
    char szValue[CONFIG_VALUE_BUFFER_SIZE] = "";
    log.iReadConfigString("program_name", szValue);
    m_csOldProgramName = szValue;
    log.iReadConfigString("program_folder", szValue);
    m_csOldProgramFolder = szValue;
    // Both names are required before anything is deleted. An empty folder name would point the
    // deletion at the programs folder itself, and an empty program name would match every file on
    // the desktop.
    if (!m_csOldProgramName.Length() || !m_csOldProgramFolder.Length())
        return EVERYTHING_IS_OK;
    std::string programs;
    if (iGetProgramsFolder(programs) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iRemoveProgramFolder -> iReadRegistryKey -> return FUNCTION_ERROR");
    std::string folder = programs + "\\" + m_csOldProgramFolder.Ptr();
    DeleteFilesIn(folder, "");
    // RemoveDirectoryA removes only an empty folder, so the files go first; a folder that still
    // has subfolders stays.
    RemoveDirectoryA(folder.c_str());
    std::string desktop;
    // A desktop folder that cannot be found is no failure; its links simply stay. Otherwise a
    // program name "Lumvane" matches "Lumvane.lnk" and "Lumvane Help.lnk" alike.
    if (iGetDesktopFolder(desktop) == EVERYTHING_IS_OK)
        DeleteFilesIn(desktop, m_csOldProgramName.Ptr());
    return EVERYTHING_IS_OK;
}
