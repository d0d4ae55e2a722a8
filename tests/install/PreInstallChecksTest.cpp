// The destination dialog of the built-in script, driven as a user would: the
// folder typed into its field and its Next button clicked, with the free
// space of the drive set by the test.
#include "base/MessageBoxRoute.h"
#include "tests/install/InstallFixture.h"
#include "wizard/CQuelmWizard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
const uint64_t MB = 1048576;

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
                Click("btn_next_folder");
            },
        };
        steps.insert(steps.end(), after.begin(), after.end());
        RunInstall(m_dir / "Setup.exe", steps);
    }
    // A step that checks the dialog shown after the click.
    WizardDriver::Step StaysOn(int iDialog)
    {
        return [this, iDialog] { EXPECT_EQ(iDialog, m_wizard.m_iCurrentDialog); };
    }
};

TEST_F(PreInstallChecksTest, WelcomeShowsTheVersionAndTheProposedFolder)
{
    char szProgramFiles[CQuelmWizard::REGISTRY_VALUE_SIZE] = "";
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iReadRegistryKey(HKEY_LOCAL_MACHINE,
                                                         "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                                                         "ProgramFilesDir", szProgramFiles));
    RunInstall(m_dir / "Setup.exe", {
        UntilDialog(1),
        [&] {
            EXPECT_EQ(std::string(" Lumvane Setup - Version ") + VersionTextOfBuildDate(QUELM_BUILD_DATE).Ptr(),
                      FrameTitle());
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
    s_qwFree = 7000;  // the container needs 1.8 times its 4096 bytes
    RunInstall(m_dir / "Setup.exe", {
        UntilDialog(1),
        [&] {
            EXPECT_EQ(" Lumvane Setup - Version ", FrameTitle());
            ASSERT_EQ(1u, boxanswers::Shown().size());
        },
    });
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    std::string drive = boxes[0].text.substr(boxes[0].text.find("your ") + 5, 1);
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
    s_qwFree = 17 * MB;
    std::string folder = m_dir / "dest\\existing";
    TypeDestination(folder, {});
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("You do not have enough place on your " + folder.substr(0, 1) +
                  ": drive.\nPlease exit the Setup program and free 20480 KB of space on your hard disk.",
              boxes[0].text);
    EXPECT_EQ(BOX_ICONERROR, boxes[0].uType);
    EXPECT_EQ(nullptr, m_wizard.m_hWnd);
    // Exactly enough is enough; other modes only check.
    s_qwFree = 18874368 - 1;
    EXPECT_EQ(1, m_wizard.bCheckForDiskSpace(NULL, "C:\\", m_startUp.m_payload.c_str(), 2));
    s_qwFree = 18874368;
    EXPECT_EQ(1, m_wizard.bCheckForDiskSpace(NULL, "C:\\", m_startUp.m_payload.c_str(), 0));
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
    boxanswers::AnswerNext(IDYES);
    TypeDestination(folder, {
        UntilDialog(3),
        [&] { EXPECT_EQ(folder, Variable("default_path")); },
    });
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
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
    ASSERT_NE(INVALID_HANDLE_VALUE, hRunning);
    TypeDestination(folder, {StaysOn(2)});
    CloseHandle(hRunning);
    std::vector<boxanswers::Box> boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Lumvane is currently active.\n\nPlease close Lumvane before you click Next.", boxes[0].text);
    EXPECT_EQ("Lumvane Setup", boxes[0].caption);
    EXPECT_EQ(folder, Variable("default_path"));

    // Not running, or another product's name: nothing is reported.
    boxanswers::Clear();
    int iAction = -1;
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iExecuteFunction("CheckIfSoftwareIsRuning", "Lumvane;Other", NULL, iAction, NULL));
    EXPECT_EQ(0, iAction);
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iExecuteFunction("CheckIfSoftwareIsRuning", "Other", NULL, iAction, NULL));
    EXPECT_EQ(0, iAction);
    EXPECT_TRUE(boxanswers::Shown().empty());
    EXPECT_EQ(FUNCTION_ERROR, m_wizard.iExecuteFunction("CheckIfSoftwareIsRuning", "", NULL, iAction, NULL));
    EXPECT_EQ(ACTION_FAILED, iAction);
}
}
