// The installed product in the system registry and in its own configuration
// file: the Add/Remove Programs entry, the server product's key, config.ini,
// the Explorer context-menu verb, and the product keys of the maker's
// family repaired after earlier installations.
#include "install/CNInstallWizard.h"

#include "base/CNConfigFile.h"
#include "base/Log.h"
#include "base/ResultCodes.h"
#include "install/ContainerBrandingReader.h"
#include "install/ProductFamily.h"

#include <stdlib.h>

#include <string>

namespace
{
// Ends in a backslash so that the program's name can be appended directly.
const char *const UNINSTALL_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Removes a single backslash, so that the joins below do not double it and the uninstaller's
// command line ends in the bare folder.
std::string WithoutTrailingBackslash(std::string path)
{
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

// True for files and folders alike.
bool bExists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
}

int CNInstallWizard::iAddRemoveProgram(const char *szKey, const char *szProgram, const char *szPath)
{
    if (!szKey || !*szKey)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNInstallWizard::iAddRemoveProgram -> !szKey || !*szKey -> return PRECONDITIONS_NOT_VALID");
    if (!szProgram || !*szProgram)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNInstallWizard::iAddRemoveProgram -> !szProgram || !*szProgram -> return PRECONDITIONS_NOT_VALID");
    if (!szPath || !*szPath)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNInstallWizard::iAddRemoveProgram -> !szPath || !*szPath -> return PRECONDITIONS_NOT_VALID");
    // The uninstaller's path is quoted: unquoted, a path with blanks would
    // let the system start a program named by its first words. The folder
    // after it is the uninstaller's whole command line, as it stands.
    std::string command = std::string("\"") + szPath + "\\UnInstall.exe\" " + szPath;
    iWriteRegistryKey(HKEY_LOCAL_MACHINE, szKey, "DisplayName", szProgram);
    iWriteRegistryKey(HKEY_LOCAL_MACHINE, szKey, "UninstallString", command.c_str());

    // The values the system's list shows beside the name.
    ContainerBranding branding;
    bReadContainerBranding(m_csContainerPath.Ptr(), &branding);
    std::string version = branding.productVersion.empty() ? m_szVersion : branding.productVersion;
    if (!version.empty())
        iWriteRegistryKey(HKEY_LOCAL_MACHINE, szKey, "DisplayVersion", version.c_str());
    if (!branding.publisher.empty())
        iWriteRegistryKey(HKEY_LOCAL_MACHINE, szKey, "Publisher", branding.publisher.c_str());
    std::string program = VariableString("program_file");
    std::string icon = std::string(szPath) + "\\" + (program.empty() ? "UnInstall.exe" : program);
    iWriteRegistryKey(HKEY_LOCAL_MACHINE, szKey, "DisplayIcon", icon.c_str());
    iWriteRegistryKey(HKEY_LOCAL_MACHINE, szKey, "InstallLocation", szPath);
    std::string kilobytes = std::to_string((m_qwExtractedBytes + 1023) / 1024);
    iWriteRegistryKey(HKEY_LOCAL_MACHINE, szKey, "EstimatedSize", kilobytes.c_str(), "HEX_VALUE");
    iWriteRegistryKey(HKEY_LOCAL_MACHINE, szKey, "NoModify", "1", "HEX_VALUE");
    iWriteRegistryKey(HKEY_LOCAL_MACHINE, szKey, "NoRepair", "1", "HEX_VALUE");
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iUpdateRegistry(const char *szParam, int &iAction)
{
    if (!szParam)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNInstallWizard::iUpdateRegistry -> !szParam -> return PRECONDITIONS_NOT_VALID");
    std::string program = VariableString("program_name");
    std::string destination = WithoutTrailingBackslash(VariableString("default_path"));
    if (program.empty())
        return LogReturn(FUNCTION_ERROR, "ERROR: CNInstallWizard::iUpdateRegistry -> !program_name -> return FUNCTION_ERROR");
    if (destination.empty())
        return LogReturn(FUNCTION_ERROR, "ERROR: CNInstallWizard::iUpdateRegistry -> !default_path -> return FUNCTION_ERROR");
    m_Records.BeforeKey(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, program);
    iAddRemoveProgram((UNINSTALL_KEY + program).c_str(), program.c_str(), destination.c_str());

    std::string variant = szParam;
    if (variant == "CV")
    {
        std::string key = std::string(FAMILY_KEY) + "Corvanth";
        m_Records.BeforeKey(HKEY_CURRENT_USER, FAMILY_KEY, "Corvanth");
        m_Records.BeforeValue(HKEY_CURRENT_USER, key, "Path");
        m_Records.BeforeValue(HKEY_CURRENT_USER, key, "Version");
        iWriteRegistryKey(HKEY_CURRENT_USER, key.c_str(), "Path", destination.c_str());
        iWriteRegistryKey(HKEY_CURRENT_USER, key.c_str(), "Version",
                          VariableString("server_install") == "1" ? "Server" : "Servis");
    }
    else if (variant == "KX" || variant == "KXC")
    {
        m_Records.BeforeFile(destination + "\\config.ini");
        CNConfigFile config((destination + "\\config.ini").c_str());
        config.iWriteConfigString("Dir", (destination + "\\").c_str());
        config.iWriteConfigString("UserDir", (destination + "\\New\\").c_str());
        // A second run keeps what the product has made of its first start.
        char szFirstTime[CONFIG_VALUE_BUFFER_SIZE] = "";
        if (variant == "KXC")
            config.iReadConfigString("FirstTime", szFirstTime);
        if (!*szFirstTime)
            config.iWriteConfigString("FirstTime", "1");
        config.iWriteConfigString("User", VariableString("name").c_str());
        config.iWriteConfigString("Company", VariableString("company").c_str());
    }
    m_Records.iSave(destination);
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iAddToContextMenu(const char *szParam, int &iAction)
{
    if (!szParam || !*szParam)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNInstallWizard::iAddToContextMenu -> !szParam || !*szParam -> return PRECONDITIONS_NOT_VALID");
    iAction = ACTION_NONE;
    if (atoi(VariableString("context_menu").c_str()) == 0)
        return EVERYTHING_IS_OK;
    char szClass[REGISTRY_VALUE_SIZE] = "";
    if (iReadRegistryKey(HKEY_CLASSES_ROOT, szParam, NULL, szClass) != EVERYTHING_IS_OK)
    {
        iAction = ACTION_FAILED;
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iAddToContextMenu -> iReadRegistryKey==REG_KEY_ERROR -> return FUNCTION_ERROR");
    }
    std::string verb = VariableString("context_menu_key");
    if (verb.empty())
    {
        iAction = ACTION_FAILED;
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iAddToContextMenu -> !context_menu_key -> return FUNCTION_ERROR");
    }
    std::string command =
        WithoutTrailingBackslash(VariableString("default_path")) + "\\" + VariableString("program_file") + " %1";
    m_Records.BeforeKey(HKEY_CLASSES_ROOT, szClass, verb);
    m_Records.BeforeValue(HKEY_CLASSES_ROOT, szClass + verb, NULL);
    iWriteRegistryKey(HKEY_CLASSES_ROOT, (szClass + verb).c_str(), NULL, command.c_str());
    m_Records.iSave(WithoutTrailingBackslash(VariableString("default_path")));
    return EVERYTHING_IS_OK;
}

// Brings the Path values of the product family into line with what is on the disk. It writes a
// missing Path where the product's main file is found, and removes the key of a product whose
// recorded folder no longer has that file.
int CNInstallWizard::iCheckRegistryEntry(const char *szParam, int &iAction)
{
    if (!szParam)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNInstallWizard::iCheckRegistryEntry -> !szParam -> return PRECONDITIONS_NOT_VALID");
    // The products live beside the destination, or in Program Files.
    std::string destination = WithoutTrailingBackslash(VariableString("default_path"));
    std::string base;
    size_t nSlash = destination.find_last_of('\\');
    // With a parameter, C:\Apps\Foo gives C:\Apps as the place to look for the other products.
    // Without one, or when the destination has no backslash, Program Files is used.
    if (*szParam && nSlash != std::string::npos)
        base = destination.substr(0, nSlash);
    else
    {
        char szProgramFiles[REGISTRY_VALUE_SIZE] = "";
        iReadRegistryKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir",
                         szProgramFiles);
        base = szProgramFiles;
    }
    for (const FamilyProduct &product : FAMILY)
    {
        std::string key = std::string(FAMILY_KEY) + product.szProduct;
        char szPath[REGISTRY_VALUE_SIZE] = "";
        // A product with no recorded path is looked for under base, and nothing is written unless
        // its main file is there, so products that were never installed get no key.
        if (iReadRegistryKey(HKEY_CURRENT_USER, key.c_str(), "Path", szPath) != EVERYTHING_IS_OK)
        {
            std::string folder = base + "\\" + product.szProduct;
            if (bExists(folder + "\\" + product.szMainFile))
                iWriteRegistryKey(HKEY_CURRENT_USER, key.c_str(), "Path", folder.c_str());
        }
        else if (!bExists(WithoutTrailingBackslash(szPath) + "\\" + product.szMainFile))
            iDeleteRegistryKey(HKEY_CURRENT_USER, key.c_str());
    }
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}
