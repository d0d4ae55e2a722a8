// The wizard the user sees: the engine running the built-in installation
// script, with the installation command set answered by its command hook.
// The program's start-up creates it, lets it load its script, expands the
// payload and then runs it; what it needs of the start-up (the "Exit Setup"
// question, the expanded payload) it reaches through the interfaces handed
// to it.
#pragma once

#include "base/CNCharArray.h"
#include "base/CNString.h"
#include "install/InstallRecorder.h"
#include "wizard/CQuelmWizard.h"

#include <atomic>
#include <stdint.h>

#include <string>
#include <vector>

#include <windows.h>

class IExitConfirmation;
class IExpandedPayload;
struct InstallCommand;

// The install wizard's frame window while it exists, NULL otherwise; the
// owner of the boxes that the start-up shows.
extern HWND g_hInstallFrame;

// The version text of a build date written as "Nov 22 2006": year - 1998,
// the quarter and the month, separated by points ("8.4.11"). A month that
// is none of the twelve abbreviations counts as 13.
CNString VersionTextOfBuildDate(const char *szBuildDate);

// The name a font file is registered under: the file name without its
// extension, a final capital I written " Italic", then " (TrueType)"; two
// files have fixed names. False for a name without an extension.
bool bFontDisplayName(const char *szFontName, std::string &displayName);

class CNInstallWizard : public CQuelmWizard
{
public:
    // Loads the handheld synchronisation library from the system folder.
    CNInstallWizard(IExitConfirmation &exitConfirmation, IExpandedPayload &payload);

    // --- the slots this wizard replaces, in slot order --------------------------
    // 0: the installation command set; names are compared without case.
    int iExecuteFunction(const char *szFunction, const char *szParam, BaseControl *pControl, int &iAction,
                         char *szResult) override;
    // 2: joins the workers and unloads the synchronisation library.
    ~CNInstallWizard() override;
    // 5: ID_EXIT closes the frame at once, with the engine's close.
    int iOnExit() override;
    // 7: a close request: ignored while busy; on the last dialog the frame
    // closes at once; before it only when the user confirms leaving.
    int OnClose() override;
    // --- end of the replaced slots ----------------------------------------------

    // What a script check asks of the command set: every name of the
    // command table (built or not) and the engine's; the variables the
    // commands set; the boxes they show.
    bool bKnowsCommand(const char *szName) const override;
    bool bCommandSetsVariable(const char *szName) const override;
    const char *const *CommandBoxes(const char *szName) const override;

    // Loads the built-in script, checks the free space of the temporary
    // folder's drive against the container and, when it suffices, computes
    // the version text. EVERYTHING_IS_OK, or FUNCTION_ERROR when the script
    // does not load.
    int iExecuteInstallWizard(const char *szContainerPath);
    // Creates the frame window, which shows the first dialog, and runs the
    // message loop until the wizard ends. 0 when the loop has ended.
    int iRunInstallWizard(HINSTANCE hInstance, int iIconId);

    // 1 when the drive (its root, "C:\") has at least 1.8 times the file's
    // size free. Otherwise 0, after the no-space message over hOwner: mode 0
    // asks for three times the size, mode 1 for twice the size; any other
    // mode shows nothing and gives 1. 0 too for an empty drive or file.
    int bCheckForDiskSpace(HWND hOwner, const char *szDrive, const char *szFile, int iMode);
    // Creates the folder and every missing folder above it; no errors.
    static void iCreateDirectory(const char *szPath);

    // --- shell links (install/ShellLinks.cpp) -----------------------------------
    // Saves a shortcut at szLink to szTarget with the description, the
    // target's folder as working folder and, when not empty, the arguments.
    // EVERYTHING_IS_OK, or FUNCTION_ERROR, logged, when the link is not saved
    // (its folder is missing, say).
    int iCreateLink(const char *szTarget, const char *szLink, const char *szDescription, const char *szArguments);
    // Reads the shortcut at szLink into szText (MAX_PATH bytes): mode 0 its
    // target path, mode 1 its description. A link that does not load or
    // resolve leaves szText alone and gives 0; a failing read FUNCTION_ERROR.
    int iResolveIt(HWND hOwner, const char *szLink, char *szText, int iMode);

    // --- the finished installation (install/Shortcuts.cpp, Finalization.cpp,
    // Fonts.cpp) -----------------------------------------------------------------
    // The shortcuts of the current dialog's shortcut lists in the start menu's
    // program folder, on the desktop, and the Quick Launch shortcut.
    int iAddToProgramFolders();
    int iCreateDesktopShortcut();
    int iCreateQuickLaunchShortcut();
    // Writes Uninstall.log in szPath anew (szQuickLaunch may be empty).
    int iCreateUninstallFile(const char *szProgram, const char *szProgramFolder, const char *szPath,
                             const char *szQuickLaunch);
    // Copies the TrueType fonts of the folder into the system's fonts folder,
    // makes them available and registers them under their display names.
    int iInstallFonts(const char *szPath);
    // Registers the font file (a name in the fonts folder) under its display
    // name in the system family's fonts key.
    int iAddFontToRegistry(const char *szFontName);
    // The Add/Remove Programs entry under the HKLM key: the display name, the
    // uninstaller's command line for the product's folder, and beside them
    // the product's version (the container's branding, else the version
    // text), its publisher (when branded), icon, folder, the size of the
    // extracted files and that it offers neither change nor repair.
    int iAddRemoveProgram(const char *szKey, const char *szProgram, const char *szPath);

    // The wait between starting the regional-language installer and deleting
    // its options file, REGOPTS_WAIT_MS; tests shorten it.
    static const DWORD REGOPTS_WAIT_MS = 2000;
    static DWORD s_dwRegOptsWaitMs;

    // --- state ------------------------------------------------------------------
    CNString m_csContainerPath;
    char m_szVersion[32] = "";
    // Nonzero while extraction or a copy worker runs: the wizard cannot be
    // closed meanwhile. Written by the workers, read by the window's thread.
    std::atomic<int> m_iBusy{0};
    // Bytes of the files extracted, for the Add/Remove Programs entry.
    // Written by the extraction worker, read after it has ended.
    std::atomic<uint64_t> m_qwExtractedBytes{0};
    int m_iSlidePeriodMs = 8000;
    int m_iSlideCount = 0;
    int m_iSlideShowTotalMs = 0;
    // Set once every slide has been shown (or there are none); pacing stops.
    std::atomic<int> m_iSlideShowComplete{0};
    // Allows InstallWizard to start a chained installer.
    int m_bChainedInstallerAllowed = 0;
    // Set by InitDefaultPath, which runs once per wizard.
    int m_bDefaultPathInitialised = 0;
    // Handheld language-support choice and the font ini files it needs; the
    // older installation's program name and folder. Their commands fill them.
    char m_szLangSupport[256] = "";
    CNCharArray m_arFontIni;
    CNString m_csOldProgramName;
    CNString m_csOldProgramFolder;

    // The handheld synchronisation library and its entry points; NULL when
    // the library or an entry is absent.
    HMODULE m_hRapi = NULL;
    FARPROC m_pfnCeRapiInitEx = NULL;
    FARPROC m_pfnCeGetVersionEx = NULL;
    FARPROC m_pfnCeRapiUninit = NULL;

private:
    CNInstallWizard(const CNInstallWizard &);
    CNInstallWizard &operator=(const CNInstallWizard &);

    friend struct InstallCommand;

    // --- the handlers of the command table (install/InstallCommands.cpp and
    // the files named below); each sets iAction on success -------------------
    int iSetQuitInstall(const char *szParam, int &iAction);
    int iSetVersion(const char *szParam, int &iAction);
    int iNoCroSuppA(const char *szParam, int &iAction);
    int iNoCroSuppB(const char *szParam, int &iAction);
    int iInstallWizard(const char *szParam, int &iAction);
    int iSetUnzipVar(const char *szParam, int &iAction);
    int iReboot(const char *szParam, int &iAction);
    int iEnd(const char *szParam, int &iAction);
    int iWebOnClick(const char *szParam, int &iAction);
    int iMailOnClick(const char *szParam, int &iAction);
    int iBackOnClick(const char *szParam, int &iAction);
    int iRunApp(const char *szParam, int &iAction);
    int iParseDefaultPath(const char *szParam, int &iAction);
    // install/RegionalSupport.cpp
    int iRegSetup(const char *szParam, int &iAction);
    int iRegSetup1(const char *szParam, int &iAction);
    int iRunRegionalSetup();
    // install/PreInstallChecks.cpp
    int iInitDefaultPath(const char *szParam, int &iAction);
    int iCheckForFolder(const char *szParam, int &iAction);
    int iCheckIfSoftwareIsRuning(const char *szParam, int &iAction);
    int iCheckActiveSync(const char *szParam, int &iAction);
    // install/Extraction.cpp
    int iUnzip(const char *szParam, int &iAction);

    // install/Finalization.cpp
    int iFinalizeInstallation(const char *szParam, int &iAction);
    int iCreateSizeFile(const char *szParam, int &iAction);
    // Copies the uninstaller named by the variable uninstall from the
    // destination into the Windows folder, over a file of that name, and
    // deletes it from the destination.
    void MoveUninstaller(const std::string &destination);
    // Fills the destination's config.dat template: the proxy line, then the
    // computer's name, or (szDictionaries given) the dictionary folder.
    int iFillConfigTemplate(const std::string &destination, const char *szDictionaries);
    // Records the office add-on's folder, as a file URL, under the product
    // name and version of the setup-information script in the office suite's
    // sversion.ini of the user's application-data folder.
    int iRegisterOfficeAddOn(const std::string &destination);
    // install/PreInstallChecks.cpp
    int iBrowseOnClick(const char *szParam, int &iAction);
    int iCheckForIEVersion(const char *szParam, int &iAction);
    int iInstallIE(const char *szParam, int &iAction);
    // Asks create_dir1 + folder + create_dir2; creates the folder when the
    // user agrees. False when the user declined.
    bool bCreateFolderIfAgreed(const std::string &folder);
    // The container file's folder, without a trailing backslash.
    std::string ContainerFolder();
    // install/RegistryEntries.cpp
    int iUpdateRegistry(const char *szParam, int &iAction);
    int iAddToContextMenu(const char *szParam, int &iAction);
    int iCheckRegistryEntry(const char *szParam, int &iAction);
    // install/CompanionProducts.cpp
    int iCheckForInstalledSoftware(const char *szParam, int &iAction);
    int iAddMervaleToOldInstallation(const char *szParam, int &iAction);
    // Deletes the link and saves it anew for the target, with the description.
    void RepointLink(const std::string &link, const std::string &target, const std::string &description);
    // install/OldInstallation.cpp
    int iCheckForOldVersion(const char *szParam, int &iAction);
    int iRemoveOldLinks(const char *szParam, int &iAction);

    // A variable's text, "" when it is not set.
    std::string VariableString(const char *szName);
    // The folder of a Shell Folders value of the root's Explorer key;
    // REG_KEY_ERROR when it cannot be read.
    int iReadShellFolder(HKEY hRoot, const char *szValue, std::string &folder);
    // The start menu's Programs folder (the common one on the NT family, the
    // user's otherwise) and the desktop (the common one, else the user's).
    int iGetProgramsFolder(std::string &folder);
    int iGetDesktopFolder(std::string &folder);
    // One shortcut list of the current dialog: kind, folder, target, link
    // file name and description prefix.
    struct ShortcutList
    {
        std::string kind, folder, target, link, description;
    };
    std::vector<ShortcutList> ShortcutLists();

    // Shows the current dialog's message box of that name over the frame;
    // nothing when the dialog does not declare it. The chosen button's id.
    int iShowNamedBox(const char *szBox, UINT uType);
    // Deletes the expanded payload file.
    void DeleteExpandedPayload();

    // --- the workers of Unzip (install/Extraction.cpp, SlideShow.cpp) -----------
    static unsigned __stdcall UnzipThread(void *pParam);
    static unsigned __stdcall SlideShowThread(void *pParam);
    // Extracts the expanded archive into the destination folder with
    // progress; posts ID_NEXT when done, ID_EXIT when the archive is missing
    // or damaged.
    int iUnzipThread();
    // Ends the extraction's step: clears the busy flag and posts uCommand.
    void EndUnzipStep(UINT uCommand);
    // Rotates the slides named in the variable commercial while busy.
    void RunSlideShow();
    // The names of the slides, from the variable commercial.
    void ReadSlides();
    // Sleeps the time, or less when the wizard is being destroyed; false then.
    bool bSleepUnlessStopping(DWORD dwMilliseconds);
    // Waits for a worker to end, answering the messages it sends meanwhile.
    static void JoinWorker(HANDLE &hThread);

    IExitConfirmation &m_ExitConfirmation;
    IExpandedPayload &m_Payload;
    std::vector<std::string> m_Slides;
    HANDLE m_hUnzipThread = NULL;
    HANDLE m_hSlideShowThread = NULL;
    // Set when the wizard is destroyed, so that the workers stop early.
    HANDLE m_hStopEvent = NULL;
    // While a command runs: the engine's place for its text value (the right
    // side of an assignment), NULL when the command stands elsewhere.
    char *m_szTextResult = NULL;
    // What this installation creates, for the uninstaller.
    InstallRecorder m_Records;
};
