// The destination dialog of the built-in script, driven as a user would: the
// folder typed into its field and its Next button clicked, with the free
// space of the drive set by the test.
#include "base/MessageBoxRoute.h"
#include "tests/install/InstallFixture.h"
#include "wizard/CQuelmWizard.h"
#include "wizard/ExternalEffects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Checks the space, folder, running program, browser and earlier installation tests that precede
// copying. Some tests drive the real window through timed steps; others call a script function by
// name with iExecuteFunction and read its action, its result text and the wizard's variables,
// above all default_path. Free space, payload and the answers to boxes have to be set before the
// step that uses them, because the wizard asks for them while it runs.
const uint64_t MB = 1048576;

// Gives each test a container of 4096 bytes, a payload of 1000 bytes and a destination folder that
// already exists. The space tests calculate with these sizes, so changing one changes their
// expected numbers.
class PreInstallChecksTest : public InstallTest
{
protected:
    PreInstallChecksTest()
    {
        m_dir.Write("Setup.exe", std::string(4096, 'c'));
        m_dir.Write("payload.tmp", std::string(1000, 'p'));
        m_startUp.m_payload = m_dir / "payload.tmp";
        m_dir.Write("dest\\existing\\readme.txt", "");
    }

    // Welcome, then the destination dialog with szTyped in its field and its
    // Next clicked; then the steps that follow.
    void TypeDestination(const std::string &typed, std::vector<WizardDriver::Step> after)
    {
        std::vector<WizardDriver::Step> steps = {
            UntilDialog(1),
            [this] { WizardDriver::Post(m_wizard, ID_NEXT); },
            UntilDialog(2),
            [this, typed] {
                SetWindowTextA(WizardDriver::Window(m_wizard, "default_path"), typed.c_str());
                // Click sends its message and returns once the button has handled it, so the steps
                // in after start with the click already processed.
                Click("btn_next_folder");
            },
        };
        steps.insert(steps.end(), after.begin(), after.end());
        // Returns after the wizard has ended, so callers may inspect boxes, files and variables
        // straight afterwards.
        RunInstall(m_dir / "Setup.exe", steps);
    }
    // A step that checks the dialog shown after the click.
    WizardDriver::Step StaysOn(int iDialog)
    {
        // Looks once and does not wait, unlike UntilDialog: the dialog is already current before
        // the click, so waiting for it would prove nothing. The number is captured by value
        // because the step runs after this method has returned.
        return [this, iDialog] { EXPECT_EQ(iDialog, m_wizard.m_iCurrentDialog); };
    }
};

TEST_F(PreInstallChecksTest, WelcomeShowsTheVersionAndTheProposedFolder)
{
    char szProgramFiles[CQuelmWizard::REGISTRY_VALUE_SIZE] = "";
    // The expected folder comes from the machine's own registry, so the test does not depend on
    // where Program Files lies.
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iReadRegistryKey(HKEY_LOCAL_MACHINE,
                                                         "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                                         "ProgramFilesDir", szProgramFiles));
    // The steps may capture locals by reference, since they run before RunInstall returns.
    RunInstall(m_dir / "Setup.exe", {
        UntilDialog(1),
        [&] {
            EXPECT_EQ(std::string(" Lumvane Setup - Version ") + VersionTextOfBuildDate(QUELM_BUILD_DATE).Ptr(),
                      FrameTitle());
            // The script sets default_path to "Lumvane" alone; by the first dialog the Program
            // Files folder has been put in front of it.
            EXPECT_EQ(std::string(szProgramFiles) + "\\Lumvane", Variable("default_path"));
            WizardDriver::Post(m_wizard, ID_NEXT);
        },
        UntilDialog(2),
        [&] {
            EXPECT_EQ(std::string(szProgramFiles) + "\\Lumvane",
                      WizardDriver::Text(WizardDriver::Window(m_wizard, "default_path")));
            // Back to the welcome dialog: the folder typed stays, it is
            // proposed only once.
            SetWindowTextA(WizardDriver::Window(m_wizard, "default_path"), "C:\\Elsewhere");
            // Back stores the field in default_path just as Next does, which the last step
            // confirms.
            WizardDriver::Post(m_wizard, ID_BACK);
        },
        UntilDialog(1),
        [&] { EXPECT_EQ("C:\\Elsewhere", Variable("default_path")); },
    });
    EXPECT_TRUE(boxanswers::Shown().empty());
    EXPECT_TRUE(LoggedMessages().empty()) << ReadExecutionLog();
}

TEST_F(PreInstallChecksTest, ShortTemporaryDriveIsReportedBeforeTheFirstDialogAndLeavesNoVersion)
{
    // 1.8 times 4096 is 7372.8, so 7000 bytes fall short by a few hundred.
    s_qwFree = 7000;  // the container needs 1.8 times its 4096 bytes
    RunInstall(m_dir / "Setup.exe", {
        UntilDialog(1),
        [&] {
            // The version variable is still empty here, so the title ends after "Version ".
            EXPECT_EQ(" Lumvane Setup - Version ", FrameTitle());
            // Checked inside the step to show that the box came before the first dialog was left.
            ASSERT_EQ(1u, boxanswers::Shown().size());
        },
    });
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    // Repeated because a failed ASSERT in a step leaves just that lambda, and boxes[0] is read
    // next.
    ASSERT_EQ(1u, boxes.size());
    // The temporary drive differs between machines, so its letter is cut from the message, right
    // after the five characters of "your ". The comparison then covers the text around it.
    std::string drive = boxes[0].text.substr(boxes[0].text.find("your ") + 5, 1);
    // The 12 KB asked for are 12288 bytes, three times the container and so more than the 1.8
    // times needed to pass.
    EXPECT_EQ("You do not have enough place on your " + drive +
                  ": drive.\nPlease exit the Setup program and free 12 KB of space on your hard disk.",
              boxes[0].text);
    EXPECT_EQ("Setup", boxes[0].caption);
    EXPECT_EQ(BOX_ICONERROR, boxes[0].uType);
}

TEST_F(PreInstallChecksTest, DestinationShortOfSpaceEndsTheWizard)
{
    // 10 MB need 18 MB; 17 MB are free. Next asks for twice the archive.
    m_dir.Write("payload.tmp", std::string(10 * MB, 'p'));
    // 1.8 times 10485760 is 18874368 bytes, exactly 18 MB, so one megabyte is missing.
    s_qwFree = 17 * MB;
    std::string folder = m_dir / "dest\\existing";
    // No steps follow, because the click itself ends the wizard.
    TypeDestination(folder, {});
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    // Twice 10 MB is 20480 KB. The path is absolute, so its first character is the drive letter.
    EXPECT_EQ("You do not have enough place on your " + folder.substr(0, 1) +
                  ": drive.\nPlease exit the Setup program and free 20480 KB of space on your hard disk.",
              boxes[0].text);
    EXPECT_EQ(BOX_ICONERROR, boxes[0].uType);
    // A null handle shows that the frame window is gone and not merely hidden.
    EXPECT_EQ(nullptr, m_wizard.m_hWnd);
    // Exactly enough is enough; other modes only check.
    s_qwFree = 18874368 - 1;
    EXPECT_EQ(1, m_wizard.bCheckForDiskSpace(NULL, "C:\\", m_startUp.m_payload.c_str(), 2));
    // The limit itself, now in mode 0, which reported the shortage during the run above.
    s_qwFree = 18874368;
    EXPECT_EQ(1, m_wizard.bCheckForDiskSpace(NULL, "C:\\", m_startUp.m_payload.c_str(), 0));
    // Still the one box of the wizard's run; neither direct call added another.
    EXPECT_EQ(1u, boxanswers::Shown().size());
}

TEST_F(PreInstallChecksTest, TrailingBackslashIsExaminedAndKeptWithout)
{
    std::string folder = m_dir / "dest\\existing";
    TypeDestination(folder + "\\", {
        UntilDialog(3),
        [&] { EXPECT_EQ(folder, Variable("default_path")); },
    });
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST_F(PreInstallChecksTest, MissingFoldersAreCreatedLevelByLevelWhenTheUserAgrees)
{
    std::string folder = m_dir / "dest\\existing\\a\\b\\c";
    // Queued before the run, because the question is asked while the click is being handled.
    boxanswers::AnswerNext(IDYES);
    TypeDestination(folder, {
        UntilDialog(3),
        [&] { EXPECT_EQ(folder, Variable("default_path")); },
    });
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    // Three levels are missing, a, b and c, yet there is a single question, and it names the full
    // path.
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("The directory:\n\n'" + folder + "'\n\ndoes not exist. Do you want the directory to be created?",
              boxes[0].text);
    EXPECT_EQ("Setup", boxes[0].caption);
    EXPECT_EQ(BOX_YESNO | BOX_ICONQUESTION, boxes[0].uType);
    EXPECT_EQ(FILE_ATTRIBUTE_DIRECTORY, GetFileAttributesA(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(PreInstallChecksTest, DeclinedFolderStaysUncreatedOnTheDialog)
{
    std::string folder = m_dir / "dest\\new";
    boxanswers::AnswerNext(IDNO);
    // The refusal must leave the user on the destination dialog, free to type another folder.
    TypeDestination(folder, {StaysOn(2)});
    EXPECT_EQ(1u, boxanswers::Shown().size());
    EXPECT_FALSE(m_dir.Exists("dest\\new"));
}

TEST_F(PreInstallChecksTest, RunningProgramKeepsTheDialogWithItsBox)
{
    std::string folder = m_dir / "dest\\existing";
    m_dir.Write("dest\\existing\\Lumvane.exe", "program");
    // The running program holds its file.
    HANDLE hRunning = CreateFileA((folder + "\\Lumvane.exe").c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, NULL);
    // Fatal, because without this handle nothing would look active. It was opened with share mode
    // 0, which makes other attempts to open the file fail until it is closed.
    ASSERT_NE(INVALID_HANDLE_VALUE, hRunning);
    TypeDestination(folder, {StaysOn(2)});
    // Closed before the direct calls below, which need the program to look inactive.
    CloseHandle(hRunning);
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Lumvane is currently active.\n\nPlease close Lumvane before you click Next.", boxes[0].text);
    EXPECT_EQ("Lumvane Setup", boxes[0].caption);
    // The typed folder has been stored although the dialog did not advance.
    EXPECT_EQ(folder, Variable("default_path"));

    // Not running, or another product's name: nothing is reported.
    boxanswers::Clear();
    // Starts at -1, a value neither outcome leaves, so the 0 below was really written by the call.
    int iAction = -1;
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iExecuteFunction("CheckIfSoftwareIsRuning", "Lumvane;Other", NULL, iAction, NULL));
    EXPECT_EQ(0, iAction);
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iExecuteFunction("CheckIfSoftwareIsRuning", "Other", NULL, iAction, NULL));
    EXPECT_EQ(0, iAction);
    EXPECT_TRUE(boxanswers::Shown().empty());
    // An empty parameter names no program and is an error, not a check that finds nothing.
    EXPECT_EQ(FUNCTION_ERROR, m_wizard.iExecuteFunction("CheckIfSoftwareIsRuning", "", NULL, iAction, NULL));
    EXPECT_EQ(ACTION_FAILED, iAction);
}
}

namespace
{
// The folder that the replaced browse dialog returns; empty stands for a cancelled dialog. It is a
// global because the hook is a plain function pointer and cannot carry state.
std::string g_chosen;

// Writes at most MAX_PATH characters, terminator included, and leaves szPath alone when it reports
// a cancel.
bool ChooseFolder(HWND, const char *, UINT, char *szPath)
{
    if (g_chosen.empty())
        return false;
    snprintf(szPath, MAX_PATH, "%s", g_chosen.c_str());
    return true;
}

TEST_F(PreInstallChecksTest, BrowseProposesTheProductFolderInsideTheChosenOneOnce)
{
    PFN_BROWSE_FOR_FOLDER pfnPrevious = SetBrowseForFolder(ChooseFolder);
    // The cases build on each other and must keep their order. The first creates the Lumvane
    // folder inside the chosen one; the second picks that folder, so nothing is appended or asked;
    // the refused and the cancelled choice then leave the earlier proposal in place.
    struct Case
    {
        std::string chosen;
        int iAnswer;  // to the question whether to create the folder; 0: none asked
        std::string proposed;
    } cases[] = {
        {m_dir / "dest\\existing", IDYES, m_dir / "dest\\existing\\Lumvane"},
        {m_dir / "dest\\existing\\Lumvane\\", 0, m_dir / "dest\\existing\\Lumvane"},
        {m_dir / "dest\\other", IDNO, m_dir / "dest\\existing\\Lumvane"},
        {"", 0, m_dir / "dest\\existing\\Lumvane"},
    };
    // Going to dialog 3 and back leaves the destination dialog open with its folder accepted, so
    // the function has a field to update.
    TypeDestination(m_dir / "dest\\existing", {
        UntilDialog(3),
        [&] { WizardDriver::Post(m_wizard, ID_BACK); },
        UntilDialog(2),
        [&] {
            for (const Case &c : cases)
            {
                // The number of boxes is checked for each case, so those of the case before must
                // go.
                boxanswers::Clear();
                g_chosen = c.chosen;
                if (c.iAnswer)
                    boxanswers::AnswerNext(c.iAnswer);
                int iAction = -1;
                EXPECT_EQ(EVERYTHING_IS_OK,
                          m_wizard.iExecuteFunction("b_browse_OnClick", "Choose directory:", NULL, iAction, NULL));
                EXPECT_EQ(0, iAction);
                EXPECT_EQ(c.iAnswer ? 1u : 0u, boxanswers::Shown().size()) << c.chosen;
                EXPECT_EQ(c.proposed, Variable("default_path")) << c.chosen;
                // Variable and field have to agree, or Next would take a folder other than the
                // proposed one.
                EXPECT_EQ(c.proposed, WizardDriver::Text(WizardDriver::Window(m_wizard, "default_path"))) << c.chosen;
            }
        },
    });
    // Reached even if an ASSERT fails within TypeDestination, as that leaves only the helper.
    // Otherwise later tests would browse through this fake.
    SetBrowseForFolder(pfnPrevious);
    EXPECT_TRUE(m_dir.Exists("dest\\existing\\Lumvane"));
    EXPECT_FALSE(m_dir.Exists("dest\\other"));
}

// Sets a value of HKLM for the test's lifetime and puts the old one back.
class MachineValue
{
public:
    // Creates the key if it is missing and opens it otherwise, then notes the old text before
    // writing the new one.
    MachineValue(const char *szKey, const char *szValue, const char *szText) : m_szKey(szKey), m_szValue(szValue)
    {
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, szKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &m_hKey, NULL);
        char szOld[256] = "";
        DWORD dwSize = sizeof(szOld);
        // Tells a missing value from an empty one, so that the destructor knows whether to write
        // back or delete.
        m_bHad = RegQueryValueExA(m_hKey, szValue, NULL, NULL, reinterpret_cast<BYTE *>(szOld), &dwSize) == ERROR_SUCCESS;
        m_old = szOld;
        Set(szText);
    }
    ~MachineValue()
    {
        if (m_bHad)
            Set(m_old.c_str());
        else
            RegDeleteValueA(m_hKey, m_szValue);
        RegCloseKey(m_hKey);
    }
    void Set(const char *szText)
    {
        // The size counts the terminating null, as REG_SZ data should.
        RegSetValueExA(m_hKey, m_szValue, 0, REG_SZ, reinterpret_cast<const BYTE *>(szText),
                       static_cast<DWORD>(strlen(szText) + 1));
    }

private:
    const char *m_szKey;
    // Kept as a pointer and used again in the destructor, so the caller's text must outlive the
    // object; a literal does.
    const char *m_szValue;
    HKEY m_hKey = NULL;
    bool m_bHad = false;
    std::string m_old;
};

TEST_F(PreInstallChecksTest, BrowserVersionDecidesWhetherToInstallOrDownloadTheBrowser)
{
    MachineValue version("SOFTWARE\\Microsoft\\Internet Explorer\\Version Vector", "IE", "5.5000");
    // Set by hand because the wizard is not run here. The installer is looked for in the
    // container's folder.
    m_wizard.m_csContainerPath = (m_dir / "Setup.exe").c_str();
    // The installer file stays once written, so its case has to come last: the two 5.0100 entries
    // differ in that file alone and give download_IE without it, install_IE with it.
    struct Case
    {
        const char *szVersion;
        bool bInstaller;
        const char *szResult;
    } cases[] = {
        {"5.5000", false, "version_ok"},
        {"6.0", false, "version_ok"},
        {"5.0100", false, "download_IE"},
        {"5.0100", true, "install_IE"},
    };
    for (const Case &c : cases)
    {
        version.Set(c.szVersion);
        if (c.bInstaller)
            m_dir.Write("IE 6.0\\ie6setup.exe", "installer");
        char szResult[FUNCTION_RESULT_SIZE] = "";
        int iAction = -1;
        EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iExecuteFunction("CheckForIEVersion", "", NULL, iAction, szResult));
        EXPECT_EQ(0, iAction);
        EXPECT_STREQ(c.szResult, szResult) << c.szVersion;
        // The variable receives the registry text unchanged, whatever the decision.
        EXPECT_EQ(c.szVersion, Variable("IE_version"));
    }
}

TEST_F(PreInstallChecksTest, EarlierInstallationIsTakenOverByVariant)
{
    char szProgramFiles[CQuelmWizard::REGISTRY_VALUE_SIZE] = "";
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iReadRegistryKey(HKEY_LOCAL_MACHINE,
                                                         "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                                         "ProgramFilesDir", szProgramFiles));
    // The process id keeps the name clear of real folders, since this one is created in the
    // machine's Program Files.
    std::string name = "Quelm Old " + std::to_string(GetCurrentProcessId());
    std::string old = std::string(szProgramFiles) + "\\" + name;
    std::string destination = m_dir / "new";
    // DV without an old folder gives upgrade 0. Other ignores an existing one and leaves upgrade
    // empty. DV with one adopts it, taking both its name and its path. Pelk renames the old folder
    // to the destination, so path and default_path stay. Pelk must be last, because "new" exists
    // from then on and the others expect it not to.
    struct Case
    {
        const char *szVariant;
        bool bOldExists;
        std::string upgrade, path, defaultPath;
        bool bRenamed;
    } cases[] = {
        {"DV", false, "0", "Lumvane", destination, false},
        {"Other", true, "", "Lumvane", destination, false},
        {"DV", true, "1", "OldLumvane", old, false},
        {"Pelk", true, "1", "Lumvane", destination, true},
    };
    for (const Case &c : cases)
    {
        // The function overwrites these variables, so they are set afresh for each case.
        m_wizard.iSetVariable("old_def_path", name.c_str());
        m_wizard.iSetVariable("old_path", "OldLumvane");
        m_wizard.iSetVariable("path", "Lumvane");
        m_wizard.iSetVariable("default_path", destination.c_str());
        m_wizard.iSetVariable("upgrade", "");
        if (c.bOldExists)
            CreateDirectoryA(old.c_str(), NULL);
        int iAction = -1;
        EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iExecuteFunction("CheckForOldVersion", c.szVariant, NULL, iAction, NULL));
        // The bare name has become a full path under Program Files, even where no old folder
        // exists.
        EXPECT_EQ(old, Variable("old_def_path"));
        EXPECT_EQ(c.upgrade, Variable("upgrade")) << c.szVariant;
        EXPECT_EQ(c.path, Variable("path")) << c.szVariant;
        EXPECT_EQ(c.defaultPath, Variable("default_path")) << c.szVariant;
        EXPECT_EQ(c.bRenamed, m_dir.Exists("new")) << c.szVariant;
        // Clears Program Files for the next case. Where the folder was never created or has been
        // renamed this fails, which does not matter.
        RemoveDirectoryA(old.c_str());
    }
    int iAction = -1;
    EXPECT_EQ(FUNCTION_ERROR, m_wizard.iExecuteFunction("CheckForOldVersion", "", NULL, iAction, NULL));
}

TEST_F(PreInstallChecksTest, OldLinksOfTheUninstallFileAreRemoved)
{
    // The links go into the machine's shared menu and desktop, so the process id keeps them apart
    // from real ones.
    std::string tag = std::to_string(GetCurrentProcessId());
    char szPrograms[CQuelmWizard::REGISTRY_VALUE_SIZE] = "", szDesktop[CQuelmWizard::REGISTRY_VALUE_SIZE] = "";
    const char *szShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iReadRegistryKey(HKEY_LOCAL_MACHINE, szShellFolders, "Common Programs", szPrograms));
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iReadRegistryKey(HKEY_LOCAL_MACHINE, szShellFolders, "Common Desktop", szDesktop));
    std::string folder = std::string(szPrograms) + "\\Quelm Old Folder " + tag;
    // Starts with the program_name written to Uninstall.log below, which marks it as an old link.
    // The other link starts differently and has to survive.
    std::string oldLink = std::string(szDesktop) + "\\QuelmOld" + tag + " program.lnk";
    std::string otherLink = std::string(szDesktop) + "\\QuelmOther" + tag + ".lnk";
    CreateDirectoryA(folder.c_str(), NULL);
    for (const std::string &file : {folder + "\\a.lnk", folder + "\\b.lnk", oldLink, otherLink})
        CloseHandle(CreateFileA(file.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
    // program_name selects the desktop links and program_folder the menu folder, which goes
    // together with its two links.
    m_dir.Write("dest\\existing\\Uninstall.log", "002\r\nprogram_name=QuelmOld" + tag +
                                                     "\r\nprogram_folder=Quelm Old Folder " + tag);
    m_wizard.iSetVariable("default_path", (m_dir / "dest\\existing").c_str());
    int iAction = -1;
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iExecuteFunction("RemoveOldLinks", "", NULL, iAction, NULL));
    EXPECT_EQ(0, iAction);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(folder.c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(oldLink.c_str()));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(otherLink.c_str()));
    // It lies outside the temporary folder, so the test has to delete it itself.
    DeleteFileA(otherLink.c_str());
    // A destination without an uninstall file is a new installation.
    m_wizard.iSetVariable("default_path", (m_dir / "dest").c_str());
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iExecuteFunction("RemoveOldLinks", "", NULL, iAction, NULL));
    // Succeeding without the file must not create one either.
    EXPECT_FALSE(m_dir.Exists("dest\\Uninstall.log"));
}
}
