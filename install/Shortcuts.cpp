// The shortcuts of a finished installation: the start menu's program folder,
// the desktop and Quick Launch, made from the shortcut lists of the dialog
// that finishes the installation and the system's Shell Folders values.
//
// A shortcut list is a list field (normally hidden) of five items: the kind
// ("desktop_shortcut" also makes a desktop shortcut), the folder
// ("<%program_folder%>", written as it stands, for the product being
// installed, else the folder name of another product installed beside it),
// the target file, the link file name and the description's prefix, which
// the product's folder follows.
#include "install/CNInstallWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "base/WinVersion.h"
#include "controls/CNListBox.h"
#include "controls/DialogInfo.h"

#include <string>
#include <vector>

namespace
{
const char *const SHELL_FOLDERS = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char *const OWN_FOLDER = "<%program_folder%>";

bool bExists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string WithBackslash(std::string path)
{
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path;
}

// The folder above the destination, with its backslash: the place of the
// other products installed beside this one.
std::string ParentFolder(const std::string &destination)
{
    std::string path = destination;
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    size_t nSlash = path.find_last_of('\\');
    return nSlash == std::string::npos ? "" : path.substr(0, nSlash + 1);
}
}

std::string CNInstallWizard::VariableString(const char *szName)
{
    CNString csValue;
    iGetVariableText(szName, csValue);
    return csValue.Ptr() ? csValue.Ptr() : "";
}

int CNInstallWizard::iReadShellFolder(HKEY hRoot, const char *szValue, std::string &folder)
{
    char szFolder[REGISTRY_VALUE_SIZE] = "";
    if (iReadRegistryKey(hRoot, SHELL_FOLDERS, szValue, szFolder) != EVERYTHING_IS_OK)
        return REG_KEY_ERROR;
    folder = szFolder;
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iGetProgramsFolder(std::string &folder)
{
    // A system of unknown family is given the user's own Programs folder,
    // which both families have.
    int iVersion = iGetWinVer();
    if (iVersion >= 101 && iVersion <= 199 &&
        iReadShellFolder(HKEY_LOCAL_MACHINE, "Common Programs", folder) == EVERYTHING_IS_OK)
        return EVERYTHING_IS_OK;
    return iReadShellFolder(HKEY_CURRENT_USER, "Programs", folder);
}

int CNInstallWizard::iGetDesktopFolder(std::string &folder)
{
    if (iReadShellFolder(HKEY_LOCAL_MACHINE, "Common Desktop", folder) == EVERYTHING_IS_OK)
        return EVERYTHING_IS_OK;
    return iReadShellFolder(HKEY_CURRENT_USER, "Desktop", folder);
}

std::vector<CNInstallWizard::ShortcutList> CNInstallWizard::ShortcutLists()
{
    std::vector<ShortcutList> lists;
    if (!m_pCurrentDialog)
        return lists;
    for (int i = 0; i < m_pCurrentDialog->m_arListBoxes.GetSize(); ++i)
    {
        const char *szList = m_pCurrentDialog->m_arListBoxes[i]->m_csName.Ptr();
        CNString acsItems[5];
        for (int k = 0; k < 5; ++k)
            iGetListItem(szList, k, acsItems[k], m_pCurrentDialog);
        ShortcutList list;
        std::string *apItems[5] = {&list.kind, &list.folder, &list.target, &list.link, &list.description};
        for (int k = 0; k < 5; ++k)
            *apItems[k] = acsItems[k].Ptr() ? acsItems[k].Ptr() : "";
        lists.push_back(list);
    }
    return lists;
}

int CNInstallWizard::iAddToProgramFolders()
{
    std::string programs;
    if (iGetProgramsFolder(programs) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iAddToProgramFolders -> iReadRegistryKey -> return FUNCTION_ERROR");
    std::string folder = programs + "\\" + VariableString("program_folder");
    m_Records.BeforeFolders(folder);
    CreateDirectoryA(folder.c_str(), NULL);
    std::string destination = VariableString("default_path");
    if (destination.empty())
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iAddToProgramFolders -> !default_path -> return FUNCTION_ERROR");
    destination = WithBackslash(destination);
    for (const ShortcutList &list : ShortcutLists())
    {
        // Another product's shortcut is made as on the desktop: its folder
        // lies beside the destination.
        std::string home = list.folder == OWN_FOLDER ? destination : ParentFolder(destination) + list.folder;
        std::string target = WithBackslash(home) + list.target;
        if (!bExists(target))
            continue;
        std::string description = list.description + home;
        m_Records.BeforeFile(folder + "\\" + list.link);
        if (iCreateLink(target.c_str(), (folder + "\\" + list.link).c_str(), description.c_str(), "") !=
            EVERYTHING_IS_OK)
            return LogReturn(FUNCTION_ERROR,
                             "ERROR: CNInstallWizard::iAddToProgramFolders -> iCreateLink -> return FUNCTION_ERROR");
    }
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iCreateDesktopShortcut()
{
    if (VariableString("desktop_shortcut") != "1")
        return EVERYTHING_IS_OK;
    std::string desktop;
    if (iGetDesktopFolder(desktop) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iCreateDesktopShortcut -> iReadRegistryKey -> return FUNCTION_ERROR");
    std::string destination = VariableString("default_path");
    if (destination.empty())
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iCreateDesktopShortcut -> !default_path -> return FUNCTION_ERROR");
    destination = WithBackslash(destination);
    std::string ownDesktop;
    iReadShellFolder(HKEY_CURRENT_USER, "Desktop", ownDesktop);
    for (const ShortcutList &list : ShortcutLists())
    {
        if (list.kind != "desktop_shortcut")
            continue;
        std::string target, description;
        if (list.folder == OWN_FOLDER)
        {
            // The user's own desktop may already hold the link.
            if (!ownDesktop.empty() && bExists(ownDesktop + "\\" + list.link))
                continue;
            target = destination + list.target;
            description = list.description + destination;
        }
        else
        {
            target = ParentFolder(destination) + list.folder + "\\" + list.target;
            description = list.description + ParentFolder(destination) + list.folder;
        }
        if (!bExists(target))
            continue;
        m_Records.BeforeFile(desktop + "\\" + list.link);
        if (iCreateLink(target.c_str(), (desktop + "\\" + list.link).c_str(), description.c_str(), "") !=
            EVERYTHING_IS_OK)
            return LogReturn(FUNCTION_ERROR,
                             "ERROR: CNInstallWizard::iCreateDesktopShortcut -> iCreateLink -> return FUNCTION_ERROR");
    }
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iCreateQuickLaunchShortcut()
{
    if (VariableString("quick_launch") != "1")
        return EVERYTHING_IS_OK;
    char szFolder[REGISTRY_VALUE_SIZE] = "";
    std::string folder;
    if (iReadRegistryKey(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\GrpConv\\MapGroups",
                         "Quick Launch", szFolder) == EVERYTHING_IS_OK)
        folder = szFolder;
    else if (iReadShellFolder(HKEY_CURRENT_USER, "AppData", folder) == EVERYTHING_IS_OK)
        folder += "\\Microsoft\\Internet Explorer\\Quick Launch";
    else
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iCreateDesktopShortcut -> iReadRegistryKey -> return FUNCTION_ERROR");
    std::string destination = VariableString("default_path");
    std::string program = VariableString("mervale_file");
    std::string linkName = VariableString("mervale_link");
    if (folder.empty() || destination.empty() || program.empty() || linkName.empty())
        return EVERYTHING_IS_OK;
    std::string target = WithBackslash(destination) + program;
    std::string link = folder + "\\" + linkName;
    if (bExists(link) || !bExists(target))
        return EVERYTHING_IS_OK;
    m_Records.BeforeFile(link);
    if (iCreateLink(target.c_str(), link.c_str(), "", "") != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iCreateQuickLaunchShortcut -> iCreateLink -> return FUNCTION_ERROR");
    return EVERYTHING_IS_OK;
}
