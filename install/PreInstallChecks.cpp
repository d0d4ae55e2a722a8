// The checks before anything is installed: the free space of a drive, the
// proposed destination folder, the destination dialog's Next (folder, space,
// creation, running program) and Browse, the browser's version and its
// installer, and the handheld synchronisation software.
#include "install/CNInstallWizard.h"

#include "base/Log.h"
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "base/ScopeHolders.h"
#include "controls/CNMessageBox.h"
#include "install/IExpandedPayload.h"
#include "install/InstallEffects.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace
{
// The programs whose running copy must be closed before they are installed
// over: a product name as the script gives it, and its main file in the
// destination folder.
struct ProductFile
{
    // Compared with the script's names letter for letter, case included.
    const char *szProduct;
    const char *szMainFile;
};

// A product without a row here is never tested for a running copy: MainFileOf gives NULL for it
// and iCheckIfSoftwareIsRuning passes over it.
const ProductFile PRODUCT_FILES[] = {
    {"Lumvane", "Lumvane.exe"},
};

const char *MainFileOf(const std::string &product)
{
    for (const ProductFile &row : PRODUCT_FILES)
        if (product == row.szProduct)
            return row.szMainFile;
    return NULL;
}

// A file that exists but cannot be opened for reading and writing is held
// by the program that runs it.
bool bIsHeld(const std::string &path)
{
    // A missing file is not held. Without this test the failed open below would count as a running
    // program and a first installation would be stopped.
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    // Share mode 0 asks for sole use, so the open fails while another program has the file open
    // for reading or writing, and Windows also refuses write access to the image of a running
    // program.
    CNScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, NULL));
    return !file.Ok();
}

// Joins the two 32-bit halves, so sizes of 4 GB and more come out right: high 1 and low 0 give
// 4294967296. A file that cannot be queried counts as 0 bytes, and bCheckForDiskSpace then finds
// room for it on every drive.
uint64_t FileSize(const char *szFile)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(szFile, GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Takes off one backslash at most: "C:\Apps\" becomes "C:\Apps" and "D:\" becomes "D:". Callers
// put their own backslash before a name they append.
std::string WithoutTrailingBackslash(std::string path)
{
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

// The root of the path's drive: the text before its first colon and ":\".
std::string DriveRoot(const std::string &path)
{
    return path.substr(0, path.find(':')) + ":\\";
}

// The browser's installer, below the folder of the container file.
const char *const BROWSER_INSTALLER = "\\IE 6.0\\ie6setup.exe";
const double BROWSER_VERSION_NEEDED = 5.5;
}

// Returns 1 when the drive has at least 1.8 times the size of szFile free, and 0 after telling the
// user about the shortage. Empty arguments also give 0, but with a log entry and no message box.
// iMode does not change the test, only what happens when it fails.
int CNInstallWizard::bCheckForDiskSpace(HWND hOwner, const char *szDrive, const char *szFile, int iMode)
{
    if (!szDrive || !*szDrive)
        return LogReturn(0, "ERROR: CNInstallWizard::bCheckForDiskSpace -> !szDrive || !*szDrive -> return FALSE");
    if (!szFile || !*szFile)
        return LogReturn(0, "ERROR: CNInstallWizard::bCheckForDiskSpace -> !szFile || !*szFile -> return FALSE");
    uint64_t qwFree = 0;
    bFreeDiskSpace(szDrive, qwFree);
    uint64_t qwSize = FileSize(szFile);
    if (qwFree >= static_cast<uint64_t>(static_cast<double>(qwSize) * 1.8))
        return 1;
    // Only modes 0 and 1 have a message; with another mode the caller gets 1 even when space is
    // short.
    if (iMode != 0 && iMode != 1)
        return 1;
    // The amount shown is a rounder figure than the one tested, in units of 1024 bytes. For a file
    // of 10485760 bytes the test wants about 18 MB free, while the box names 30720 in mode 0 and
    // 20480 in mode 1.
    long lKb = static_cast<long>(((iMode == 0 ? 3 : 2) * qwSize) >> 10);
    CNString csSpace1, csSpace2, csSpace3, csCaption;
    iGetVariableText("no_space1", csSpace1);
    iGetVariableText("no_space2", csSpace2);
    iGetVariableText("no_space3", csSpace3);
    iGetVariableText("msgbox_capt", csCaption);
    std::string letter = szDrive;
    // The message takes the bare drive letter, "C" from "C:\"; the script's texts around it supply
    // the rest.
    letter = letter.substr(0, letter.find(':'));
    CNString csText;
    csText.Printf("CNInstallWizard::bCheckForDiskSpace", "csText", "%s%s%s%li%s", csSpace1.Ptr() ? csSpace1.Ptr() : "",
                  letter.c_str(), csSpace2.Ptr() ? csSpace2.Ptr() : "", lKb, csSpace3.Ptr() ? csSpace3.Ptr() : "");
    CNMessageBox(this).Create(hOwner, csText.Ptr(), csCaption.Ptr(), BOX_ICONERROR);
    return 0;
}

void CNInstallWizard::iCreateDirectory(const char *szPath)
{
    std::string path = WithoutTrailingBackslash(szPath ? szPath : "");
    // Up to the nearest folder that can be made (or exists), then down again.
    std::vector<std::string> missing;
    // CreateDirectoryA makes one level only and fails when the parent is missing, so each failure
    // drops the last component. With only C:\A present, C:\A\B\C fails and is noted, then C:\A\B
    // is made and the loop ends. A folder that exists already fails too, so for a complete path
    // the climb goes on to "C:", where no backslash is left.
    while (!path.empty() && !CreateDirectoryA(path.c_str(), NULL))
    {
        missing.push_back(path);
        size_t nBackslash = path.find_last_of('\\');
        if (nBackslash == std::string::npos)
            break;
        path = path.substr(0, nBackslash);
    }
    // The noted paths run from deepest to shallowest, so they are made from the back: a parent has
    // to exist before its child. Calls for folders that exist fail without effect.
    for (size_t i = missing.size(); i-- > 0;)
        CreateDirectoryA(missing[i].c_str(), NULL);
}

// Turns the bare folder name that the script keeps in default_path into a full path below Program
// Files, for example "Lumvane" into "C:\Program Files\Lumvane".
int CNInstallWizard::iInitDefaultPath(const char *, int &iAction)
{
    // The variable is both input and output, so a second pass would put the Program Files folder
    // in front of a path that is already complete, or overwrite the user's choice. The flag is set
    // only after success, so a failed call can be repeated.
    if (m_bDefaultPathInitialised)
    {
        iAction = ACTION_NONE;
        return EVERYTHING_IS_OK;
    }
    CNString csName;
    iGetVariableText("default_path", csName);
    if (!csName.Ptr() || !*csName.Ptr())
        return LogReturn(FUNCTION_ERROR, "ERROR: CNInstallWizard::iInitDefaultPath -> !default_path -> return FUNCTION_ERROR");
    char szProgramFiles[REGISTRY_VALUE_SIZE] = "";
    if (iReadRegistryKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir",
                         szProgramFiles) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iInitDefaultPath -> iReadRegistryKey -> return FUNCTION_ERROR");
    std::string path = std::string(szProgramFiles) + "\\" + csName.Ptr();
    iSetVariable("default_path", path.c_str());
    m_bDefaultPathInitialised = 1;
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

// Asks whether to create the missing folder; true when the user agreed,
// and the folder was then created.
bool CNInstallWizard::bCreateFolderIfAgreed(const std::string &folder)
{
    std::string question = VariableString("create_dir1") + folder + VariableString("create_dir2");
    if (CNMessageBox(this).Create(m_hWnd, question.c_str(), VariableString("msgbox_capt").c_str(),
                                  BOX_YESNO | BOX_ICONQUESTION) != IDYES)
        return false;
    m_Records.BeforeFolders(folder);
    iCreateDirectory(folder.c_str());
    return true;
}

// Handles Next in the destination dialog. ACTION_NEXT is given only when the space suffices, the
// folder exists or the user agreed to create it, and no listed program is held. szParam is the
// semicolon list for iCheckIfSoftwareIsRuning; it must not be null, and an empty one skips that
// check.
int CNInstallWizard::iCheckForFolder(const char *szParam, int &iAction)
{
    char szTyped[MAX_PATH + 1] = "";
    if (CWGetWindowText("default_path", szTyped, sizeof(szTyped)) <= 0 || !*szTyped)
        return LogReturn(FUNCTION_ERROR, "ERROR: CNInstallWizard::iCheckForFolder -> !default_path -> return FUNCTION_ERROR");
    std::string folder = WithoutTrailingBackslash(szTyped);

    // Space is tested before the folder is offered for creation, so a drive that is too full does
    // not end up with an empty folder.
    if (!bCheckForDiskSpace(m_hWnd, DriveRoot(folder).c_str(), m_Payload.GetExpandedFilePath(), 1))
    {
        iAction = ACTION_EXIT;
        return EVERYTHING_IS_OK;
    }
    if (GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES && !bCreateFolderIfAgreed(folder))
    {
        iAction = ACTION_NONE;
        return EVERYTHING_IS_OK;
    }
    // The field shows the folder as it is kept: the dialog's values are saved
    // from the fields when it is left.
    iSetVariable("default_path", folder.c_str());
    CWSetWindowText("default_path", folder.c_str());

    iAction = ACTION_NEXT;
    if (!*szParam)
        return EVERYTHING_IS_OK;
    // The check reports through its action argument, so it gets a variable of its own; passing
    // iAction would overwrite ACTION_NEXT with 0 or 1. It reads the folder from default_path,
    // which is why that variable is stored first.
    int iRunning = ACTION_NONE;
    if (iCheckIfSoftwareIsRuning(szParam, iRunning) == EVERYTHING_IS_OK && iRunning == 1)
        iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

// Every way out after the parameter check leaves the dialog open with ACTION_NONE. The variable
// and the field change together, and only at the end, so a cancelled choice, a lack of space or a
// refused creation keeps the earlier folder.
int CNInstallWizard::iBrowseOnClick(const char *szParam, int &iAction)
{
    if (!szParam || !*szParam)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNInstallWizard::b_browse_OnClick -> !szParam || !*szParam -> return PRECONDITIONS_NOT_VALID");
    iAction = ACTION_NONE;
    char szChosen[MAX_PATH + 1] = "";
    if (iGetDirectoryDialog(m_hWnd, szParam, szChosen, 0) != EVERYTHING_IS_OK || !*szChosen)
        return EVERYTHING_IS_OK;
    if (!bCheckForDiskSpace(m_hWnd, DriveRoot(szChosen).c_str(), m_Payload.GetExpandedFilePath(), 1))
        return EVERYTHING_IS_OK;
    // The product gets a folder of its own inside the chosen one, unless the
    // chosen one is already named after it.
    std::string folder = WithoutTrailingBackslash(szChosen);
    std::string product = VariableString("path");
    size_t nSlash = folder.find_last_of('\\');
    // The last component is compared with case: "D:\Apps" becomes "D:\Apps\Lumvane" and
    // "D:\Apps\Lumvane" stays. A chosen root "D:\" has become "D:", which has no backslash, so the
    // whole text is compared and the result is "D:\Lumvane".
    if (folder.substr(nSlash == std::string::npos ? 0 : nSlash + 1) != product)
        folder += "\\" + product;
    if (GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES && !bCreateFolderIfAgreed(folder))
        return EVERYTHING_IS_OK;
    iSetVariable("default_path", folder.c_str());
    CWSetWindowText("default_path", folder.c_str());
    return EVERYTHING_IS_OK;
}

// Sets iAction to 1 when at least one product of the list is held in the destination folder and to
// 0 otherwise; here it is a finding, not a step for the dialog.
int CNInstallWizard::iCheckIfSoftwareIsRuning(const char *szParam, int &iAction)
{
    if (!szParam || !*szParam)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNInstallWizard::iCheckIfSoftwareIsRuning -> !szParam || !*szParam -> return PRECONDITIONS_NOT_VALID");
    CNString csFolder;
    iGetVariableText("default_path", csFolder);
    std::string folder = WithoutTrailingBackslash(csFolder.Ptr() ? csFolder.Ptr() : "");
    std::string names = szParam;
    int iResult = 0;
    // For "A;B" the passes take "A" and "B", then nStart is 4, past the size of 3, and the loop
    // ends. nStart moves on before the continue below, which would otherwise repeat the same name
    // forever. An empty name, as after a trailing semicolon, matches no product.
    for (size_t nStart = 0; nStart <= names.size();)
    {
        size_t nEnd = names.find(';', nStart);
        if (nEnd == std::string::npos)
            nEnd = names.size();
        std::string product = names.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        const char *szMainFile = MainFileOf(product);
        if (!szMainFile || !bIsHeld(folder + "\\" + szMainFile))
            continue;
        // Each held product gets its own box, and the variable is set before it, so afterwards it
        // names the last one found.
        iSetVariable("software", product.c_str());
        iShowNamedBox("msgBox_activeSotware", 0);
        iResult = 1;
    }
    iAction = iResult;
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iCheckActiveSync(const char *, int &iAction)
{
    char szManager[REGISTRY_VALUE_SIZE] = "";
    // The registered path itself is not used; being able to read the entry is the whole test. A
    // missing entry is an answer and not an error: the user sees a box and the wizard is told to
    // exit.
    if (iReadRegistryKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE",
                         NULL, szManager) != EVERYTHING_IS_OK)
    {
        iShowNamedBox("msgBox_err_noActiveSync", 0);
        iAction = ACTION_EXIT;
        return EVERYTHING_IS_OK;
    }
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

// The result has no trailing backslash, because BROWSER_INSTALLER begins with one:
// "D:\Setup\data.bin" gives "D:\Setup". A path without a backslash gives an empty string.
std::string CNInstallWizard::ContainerFolder()
{
    std::string folder = m_csContainerPath.Ptr() ? m_csContainerPath.Ptr() : "";
    size_t nSlash = folder.find_last_of('\\');
    return nSlash == std::string::npos ? "" : folder.substr(0, nSlash);
}

// The verdict goes back as text in m_szTextResult, while iAction stays ACTION_NONE. An old or
// missing browser yields install_IE when the installer lies beside the container file, and
// download_IE when it does not.
int CNInstallWizard::iCheckForIEVersion(const char *, int &iAction)
{
    char szVersion[REGISTRY_VALUE_SIZE] = "";
    if (iReadRegistryKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Internet Explorer\\Version Vector", "IE",
                         szVersion) != EVERYTHING_IS_OK)
        szVersion[0] = 0;
    float fVersion = 0;
    // Reads only the leading number, so "6.0.2900" counts as 6.0. An empty or unreadable text
    // counts as 0 and so as too old.
    if (sscanf(szVersion, "%f", &fVersion) != 1)
        fVersion = 0;
    iSetVariable("IE_version", szVersion);
    const char *szVerdict = "version_ok";
    // 5.5 is exact in binary, so a float read from "5.50" is not below the double constant and
    // passes, while "5.01" fails.
    if (fVersion < BROWSER_VERSION_NEEDED)
        szVerdict = GetFileAttributesA((ContainerFolder() + BROWSER_INSTALLER).c_str()) == INVALID_FILE_ATTRIBUTES
                        ? "download_IE"
                        : "install_IE";
    CopyFunctionResult(m_szTextResult, szVerdict);
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iInstallIE(const char *, int &iAction)
{
    // The buttons are disabled before the process starts, so the user cannot move through the
    // wizard from here on. A button the current dialog lacks is passed over.
    for (const char *szButton : {"b_back", "b_next", "b_cancel"})
    {
        BaseControl *pButton = m_pCurrentDialog ? GetBaseControl(szButton) : NULL;
        if (pButton && pButton->m_hWnd)
            EnableWindow(pButton->m_hWnd, FALSE);
    }
    // The quotes are needed because the installer's folder name contains a blank.
    bStartProcess(("\"" + ContainerFolder() + BROWSER_INSTALLER + "\"").c_str(), NULL, false);
    iAction = ACTION_EXIT;
    return EVERYTHING_IS_OK;
}
