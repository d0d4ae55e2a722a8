// Earlier installations of the maker's older products, found through their
// start-menu links: their programs renamed from the installer's name to the
// product's and their links and keys brought up to date; and the office
// add-on copied into their folders with links of its own.
//
// A product's start-menu links are the files of its folder in the start
// menu's Programs folder whose names begin with the product's name. The
// add-on's copy in a product's folder is "Mervale-" + the product's code +
// ".exe"; its links, in the product's start-menu folder and on the desktop,
// are named the same with ".lnk", so that each product has its own.
#include "install/CNInstallWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "base/ScopeHolders.h"
#include "install/ProductFamily.h"

#include <string.h>

#include <string>
#include <vector>

namespace
{
const char *const INSTALLER_SUFFIX = " Installation.exe";

bool bExists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string WithoutTrailingBackslash(std::string path)
{
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

// The folder of a file's path, without its backslash; "" without one.
std::string FolderOf(const std::string &path)
{
    size_t nSlash = path.find_last_of('\\');
    return nSlash == std::string::npos ? "" : path.substr(0, nSlash);
}

// The names of the files in the folder that begin with szPrefix.
std::vector<std::string> FilesBeginningWith(const std::string &folder, const char *szPrefix)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    CNScopedFind find(FindFirstFileA((folder + "\\" + szPrefix + "*").c_str(), &data));
    if (find.Get() == INVALID_HANDLE_VALUE)
        return names;
    do
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(data.cFileName);
    while (FindNextFileA(find.Get(), &data));
    return names;
}

// Copies the files of one folder into another, which is created when there
// is a file to copy; files of the same name are replaced.
void CopyFolderFiles(const std::string &from, const std::string &to)
{
    WIN32_FIND_DATAA data;
    CNScopedFind find(FindFirstFileA((from + "\\*").c_str(), &data));
    if (find.Get() == INVALID_HANDLE_VALUE)
        return;
    CreateDirectoryA(to.c_str(), NULL);
    do
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            CopyFileA((from + "\\" + data.cFileName).c_str(), (to + "\\" + data.cFileName).c_str(), FALSE);
    while (FindNextFileA(find.Get(), &data));
}

// The program's name without the installer's word: "Drevik Installation.exe"
// becomes "Drevik.exe". False for a program not named so.
bool bWithoutInstallerWord(const std::string &program, std::string &renamed)
{
    size_t nSuffix = strlen(INSTALLER_SUFFIX);
    if (program.size() < nSuffix || program.compare(program.size() - nSuffix, nSuffix, INSTALLER_SUFFIX) != 0)
        return false;
    renamed = program.substr(0, program.size() - nSuffix) + ".exe";
    return true;
}
}

void CNInstallWizard::RepointLink(const std::string &link, const std::string &target, const std::string &description)
{
    DeleteFileA(link.c_str());
    iCreateLink(target.c_str(), link.c_str(), description.c_str(), "");
}

int CNInstallWizard::iCheckForInstalledSoftware(const char *, int &iAction)
{
    std::string programs;
    if (iGetProgramsFolder(programs) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iCheckForInstalledSoftware -> iReadRegistryKey -> return FUNCTION_ERROR");
    std::string desktop;
    iGetDesktopFolder(desktop);
    for (const FamilyProduct &product : FAMILY)
    {
        if (!product.szCode)
            continue;
        std::string key = std::string(FAMILY_KEY) + product.szProduct;
        char szPath[REGISTRY_VALUE_SIZE] = "";
        if (iReadRegistryKey(HKEY_CURRENT_USER, key.c_str(), "Path", szPath) == EVERYTHING_IS_OK)
        {
            // A key that outlived its installation goes.
            if (!bExists(WithoutTrailingBackslash(szPath) + "\\" + product.szMainFile))
                iDeleteRegistryKey(HKEY_CURRENT_USER, key.c_str());
            continue;
        }
        std::string folder = programs + "\\" + product.szProduct;
        for (const std::string &name : FilesBeginningWith(folder, product.szProduct))
        {
            std::string link = folder + "\\" + name;
            char szTarget[MAX_PATH] = "", szDescription[MAX_PATH] = "";
            iResolveIt(m_hWnd, link.c_str(), szTarget, 0);
            iResolveIt(m_hWnd, link.c_str(), szDescription, 1);
            std::string renamed;
            if (!bWithoutInstallerWord(szTarget, renamed))
                continue;
            CopyFileA(szTarget, renamed.c_str(), TRUE);
            DeleteFileA(szTarget);
            RepointLink(link, renamed, szDescription);
            std::string desktopLink = desktop + "\\" + name;
            if (!desktop.empty() && bExists(desktopLink))
            {
                char szDesktopDescription[MAX_PATH] = "";
                iResolveIt(m_hWnd, desktopLink.c_str(), szDesktopDescription, 1);
                RepointLink(desktopLink, renamed, szDesktopDescription);
            }
            iWriteRegistryKey(HKEY_CURRENT_USER, key.c_str(), "Path", FolderOf(renamed).c_str());
        }
    }
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iAddMervaleToOldInstallation(const char *, int &iAction)
{
    std::string programs;
    if (iGetProgramsFolder(programs) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iAddMervaleToOldInstallation -> iReadRegistryKey -> return FUNCTION_ERROR");
    std::string desktop;
    iGetDesktopFolder(desktop);
    std::string destination = WithoutTrailingBackslash(VariableString("default_path"));
    std::string addOn = destination + "\\" + VariableString("mervale_file");
    for (const FamilyProduct &product : FAMILY)
    {
        if (!product.szCode)
            continue;
        std::string folder = programs + "\\" + product.szProduct;
        std::vector<std::string> links = FilesBeginningWith(folder, product.szProduct);
        std::string key = std::string(FAMILY_KEY) + product.szProduct;
        char szVersion[REGISTRY_VALUE_SIZE] = "";
        // Without links there is no installation; with the value the add-on
        // is there already.
        if (links.empty() || iReadRegistryKey(HKEY_CURRENT_USER, key.c_str(), "MV Ver", szVersion) == EVERYTHING_IS_OK)
            continue;
        std::string name = std::string("Mervale-") + product.szCode;
        for (const std::string &link : links)
        {
            if (strstr(link.c_str(), "Manual") || strstr(link.c_str(), "manual"))
                continue;
            char szTarget[MAX_PATH] = "", szDescription[MAX_PATH] = "";
            iResolveIt(m_hWnd, (folder + "\\" + link).c_str(), szTarget, 0);
            iResolveIt(m_hWnd, (folder + "\\" + link).c_str(), szDescription, 1);
            std::string home = FolderOf(szTarget);
            if (home.empty())
                continue;
            std::string copy = home + "\\" + name + ".exe";
            CopyFileA(addOn.c_str(), copy.c_str(), FALSE);
            CopyFolderFiles(destination + "\\pict", home + "\\pict");
            if (!bExists(copy))
                continue;
            iCreateLink(copy.c_str(), (folder + "\\" + name + ".lnk").c_str(), szDescription, "");
            if (!desktop.empty())
                iCreateLink(copy.c_str(), (desktop + "\\" + name + ".lnk").c_str(), szDescription, "");
        }
        iWriteRegistryKey(HKEY_CURRENT_USER, key.c_str(), "MV Ver", VariableString("mervale_ver").c_str());
    }
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}
