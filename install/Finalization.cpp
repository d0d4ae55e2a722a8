// Finishing an installation once the archive is extracted: the shortcuts,
// the uninstall file Uninstall.log, the fonts, the uninstaller moved into
// the Windows folder and, for some products, their configuration files;
// and the size file size.dat.
#include "install/CNInstallWizard.h"

#include "base/CNConfigFile.h"
#include "base/CNFile.h"
#include "base/Log.h"
#include "base/ResultCodes.h"

#include <stdio.h>
#include <string.h>

#include <string>

namespace
{
// Callers append "\\" and a name themselves, so "C:\App\" and "C:\App" must both come out as
// "C:\App".
std::string WithoutTrailingBackslash(std::string path)
{
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

// Strips spaces and tabs from both ends; a blank text gives "". For "  host " the first kept index
// is 2 and the last 5, so 4 characters remain.
std::string Trimmed(const std::string &text)
{
    size_t nFirst = text.find_first_not_of(" \t");
    if (nFirst == std::string::npos)
        return "";
    return text.substr(nFirst, text.find_last_not_of(" \t") - nFirst + 1);
}

// Replaces the first occurrence of szSearch; the text stays as it was
// without one.
void ReplaceFirst(std::string &text, const char *szSearch, const std::string &replacement)
{
    size_t nAt = text.find(szSearch);
    if (nAt != std::string::npos)
        text.replace(nAt, strlen(szSearch), replacement);
}

// An empty file gives an empty text and true; false means that the file could not be opened.
bool bReadWholeFile(const std::string &path, std::string &text)
{
    CNFile file;
    if (!file.Open(path.c_str(), "rb"))
        return false;
    CNString csText;
    // The text is taken as a C string and so ends at the first zero byte, which suits text files
    // only.
    text = file.lRead(csText) > 0 && csText.Ptr() ? csText.Ptr() : "";
    return true;
}

// Opening with "wb" empties an existing file before the new text goes in.
bool bWriteWholeFile(const std::string &path, const std::string &text)
{
    CNFile file;
    if (!file.Open(path.c_str(), "wb"))
        return false;
    // An empty text needs no Write and counts as written.
    bool bWritten = text.empty() ||
                    file.Write("CNInstallWizard::iFinalizeInstallation", "csTemplate", text.c_str(),
                               static_cast<long>(text.size())) == static_cast<long>(text.size());
    // The flush stands first so that it runs even after a failed write; buffered bytes may fail
    // only here.
    return file.bFlush() && bWritten;
}

// Gives 0 for a file that is not there, so size.dat gets its line all the same.
long FileSize(const std::string &path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return static_cast<long>(data.nFileSizeLow);
}
}

int CNInstallWizard::iFinalizeInstallation(const char *szParam, int &iAction)
{
    if (!szParam)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNInstallWizard::iFinalizeInstallation -> !szParam -> return PRECONDITIONS_NOT_VALID");
    if (!m_pCurrentDialog)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iFinalizeInstallation -> !m_pWizDialogInfo -> return FUNCTION_ERROR");
    // Each logs its own failure; the installation goes on without the link.
    iAddToProgramFolders();
    iCreateDesktopShortcut();
    iCreateQuickLaunchShortcut();

    std::string program = VariableString("program_name");
    std::string destination = WithoutTrailingBackslash(VariableString("default_path"));
    std::string programFolder = VariableString("program_folder");
    if (program.empty())
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iFinalizeInstallation -> !program_name -> return FUNCTION_ERROR");
    if (destination.empty())
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iFinalizeInstallation -> !default_path -> return FUNCTION_ERROR");
    if (programFolder.empty())
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iFinalizeInstallation -> !program_folder -> return FUNCTION_ERROR");
    std::string quickLaunch = VariableString("mervale_link");

    if (iCreateUninstallFile(program.c_str(), programFolder.c_str(), destination.c_str(), quickLaunch.c_str()) !=
        EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iFinalizeInstallation -> iCreateUninstallFile -> return FUNCTION_ERROR");
    if (iInstallFonts(destination.c_str()) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iFinalizeInstallation -> iInstallFonts -> return FUNCTION_ERROR");
    MoveUninstaller(destination);

    std::string variant = szParam;
    if (variant == "CV")
        iFillConfigTemplate(destination, NULL);
    else if (variant == "FW")
    {
        std::string dictionaries = VariableString("dict_path");
        if (dictionaries.empty())
            return LogReturn(FUNCTION_ERROR,
                             "ERROR: CNInstallWizard::iFinalizeInstallation -> !dict_path -> return FUNCTION_ERROR");
        if (iFillConfigTemplate(destination, dictionaries.c_str()) != EVERYTHING_IS_OK)
            return FUNCTION_ERROR;
        CNConfigFile config((destination + "\\config.ini").c_str());
        config.iWriteConfigString("FenwarpPath", destination.c_str());
        config.iWriteConfigString("Olvarin", "0");
    }
    else if (variant == "OO" && iRegisterOfficeAddOn(destination) != EVERYTHING_IS_OK)
        return FUNCTION_ERROR;
    m_Records.iSave(destination);
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

void CNInstallWizard::MoveUninstaller(const std::string &destination)
{
    std::string uninstaller = VariableString("uninstall");
    char szWindows[MAX_PATH + 1] = "";
    UINT uLength = GetWindowsDirectoryA(szWindows, sizeof(szWindows));
    if (uninstaller.empty() || uLength == 0 || uLength >= sizeof(szWindows))
        return;
    std::string source = destination + "\\" + uninstaller;
    std::string copy = WithoutTrailingBackslash(szWindows) + "\\" + uninstaller;
    m_Records.BeforeFile(copy);
    if (CopyFileA(source.c_str(), copy.c_str(), FALSE))
        DeleteFileA(source.c_str());
}

// config.dat is both template and result: it is rewritten in place, so a mark once replaced is
// gone for a later run. A null szDictionaries leaves "dicts/" alone and has the computer's name
// filled in instead.
int CNInstallWizard::iFillConfigTemplate(const std::string &destination, const char *szDictionaries)
{
    std::string path = destination + "\\config.dat";
    std::string text;
    if (!bReadWholeFile(path, text))
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iFinalizeInstallation -> config.dat -> return FUNCTION_ERROR");
    // The mark's slash is replaced as well: with "D:\Words\" as the path, "dicts/a" becomes
    // "D:\Words\a".
    if (szDictionaries)
        ReplaceFirst(text, "dicts/", szDictionaries);
    std::string proxy = Trimmed(VariableString("proxy"));
    // The Proxy line needs both use_proxy "1" and a proxy that is not blank. Otherwise the mark is
    // replaced by nothing, so that it does not stay in the file.
    ReplaceFirst(text, "<%proxy%>",
                 VariableString("use_proxy") == "1" && !proxy.empty() ? "Proxy          http://" + proxy + "/" : "");
    if (!szDictionaries)
    {
        char szComputer[MAX_COMPUTERNAME_LENGTH + 1] = "";
        DWORD dwSize = sizeof(szComputer);
        // Without a name the mark is replaced by an empty text, and the installation goes on.
        if (!GetComputerNameA(szComputer, &dwSize))
            szComputer[0] = 0;
        ReplaceFirst(text, "<%computer_name%>", szComputer);
    }
    if (!bWriteWholeFile(path, text))
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iFinalizeInstallation -> config.dat -> return FUNCTION_ERROR");
    return EVERYTHING_IS_OK;
}

// Records the add-on's folder as a file URL in the "Versions" section of sversion.ini, under the
// product's name and version.
int CNInstallWizard::iRegisterOfficeAddOn(const std::string &destination)
{
    std::string folder;
    // The user's AppData folder is read only when the machine's Personal folder cannot be.
    if (iReadShellFolder(HKEY_LOCAL_MACHINE, "Personal", folder) != EVERYTHING_IS_OK &&
        iReadShellFolder(HKEY_CURRENT_USER, "AppData", folder) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iFinalizeInstallation -> iReadRegistryKey -> return FUNCTION_ERROR");
    // Without a setup-information script read there is no name to record
    // the add-on under.
    if (!m_csProductName.Length())
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iFinalizeInstallation -> !m_csProductName -> return FUNCTION_ERROR");
    // Turns a documents folder into its neighbour: "D:\Common\My Documents" becomes
    // "D:\Common\Application Data". A path without that text stays as it is.
    ReplaceFirst(folder, "My Documents", "Application Data");
    // Spaces and backslashes are the only characters converted: "C:\My Add" is appended as
    // "C:/My%20Add".
    std::string url = "file:///";
    for (char c : destination)
        if (c == ' ')
            url += "%20";
        else
            url += c == '\\' ? '/' : c;
    // With the version in the key, another version gets a line of its own, while the same version
    // replaces its earlier one.
    std::string key = std::string(m_csProductName.Ptr()) + " " +
                      (m_csProductVersion.Ptr() ? m_csProductVersion.Ptr() : "");
    // The full path matters: for a bare file name Windows would use its own folder.
    if (!WritePrivateProfileStringA("Versions", key.c_str(), url.c_str(),
                                    (WithoutTrailingBackslash(folder) + "\\sversion.ini").c_str()))
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iFinalizeInstallation -> sversion.ini -> return FUNCTION_ERROR");
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iCreateUninstallFile(const char *szProgram, const char *szProgramFolder, const char *szPath,
                                          const char *szQuickLaunch)
{
    if (!szProgram || !*szProgram)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNInstallWizard::iCreateUninstallFile -> !szProgram || !*szProgram -> return PRECONDITIONS_NOT_VALID");
    if (!szProgramFolder || !*szProgramFolder)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNInstallWizard::iCreateUninstallFile -> !szProgramFolder || !*szProgramFolder -> return PRECONDITIONS_NOT_VALID");
    if (!szPath || !*szPath)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNInstallWizard::iCreateUninstallFile -> !szPath || !*szPath -> return PRECONDITIONS_NOT_VALID");
    std::string folder = WithoutTrailingBackslash(szPath);
    std::string file = folder + "\\Uninstall.log";
    m_Records.BeforeFile(file);
    DeleteFileA(file.c_str());
    CNConfigFile log(file.c_str());
    log.iWriteConfigString("program_name", szProgram);
    log.iWriteConfigString("program_folder", szProgramFolder);
    log.iWriteConfigString("default_path", folder.c_str());
    log.iWriteConfigString("quick_launch", szQuickLaunch ? szQuickLaunch : "");
    if (strstr(szProgram, "Fenwarp"))
    {
        // The dictionaries kept in a folder of the dictionary product.
        std::string dictionaries = VariableString("dict_path");
        if (dictionaries.find("Drevik") != std::string::npos)
            log.iWriteConfigString("dict_path", dictionaries.c_str());
    }
    std::string contextMenu = VariableString("context_menu");
    if (contextMenu.empty())
        contextMenu = VariableString("file_types");
    log.iWriteConfigString("context_menu", contextMenu.empty() ? "0" : contextMenu.c_str());
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iCreateSizeFile(const char *, int &iAction)
{
    std::string destination = WithoutTrailingBackslash(VariableString("default_path"));
    std::string program = VariableString("program_file");
    std::string name = program.substr(0, program.find_last_of('.'));
    m_Records.BeforeFile(destination + "\\size.dat");
    CNFile file;
    if (!file.Open((destination + "\\size.dat").c_str(), "w"))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNInstallWizard::iCreateSizeFile -> !size.dat -> return FUNCTION_ERROR");
    file.Printf("CNInstallWizard::iCreateSizeFile", "size.dat", "%s=%ld\n", name.c_str(),
                FileSize(destination + "\\" + program));
    file.Printf("CNInstallWizard::iCreateSizeFile", "size.dat", "OrnEngine=%ld\n",
                FileSize(destination + "\\OrnEngine.dll"));
    m_Records.iSave(destination);
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}
