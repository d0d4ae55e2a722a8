// The built-in installation script as the loader reads it, and the version
// text of a build date.
#include "base/ResultCodes.h"
#include "controls/CNMessageBox.h"
#include "controls/DialogInfo.h"
#include "install/InstallScript.h"
#include "install/UninstallerNames.h"
#include "tests/install/InstallFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Loads the built-in script into a wizard that is never run, so dialogs, variables and controls
// are compared as the loader left them. A second test examines a newly constructed wizard's
// synchronisation entry points, and a third calls the build date conversion on its own. Text turns
// a CNString without a buffer into an empty string, so that expected literals are compared by
// content and a missing text fails a check instead of passing a null pointer to std::string.
std::string Text(const CNString &cs)
{
    return cs.Ptr() ? cs.Ptr() : "";
}

TEST(InstallScriptTest, LoadsWithoutAnySyntaxErrorReport)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    FakeStartUp startUp;
    CNInstallWizard wizard(startUp, startUp);
    ASSERT_EQ(EVERYTHING_IS_OK, wizard.iLoadMainList(g_szInstallScript));
    EXPECT_TRUE(boxanswers::Shown().empty());
    EXPECT_TRUE(LoggedMessages().empty()) << ReadExecutionLog();

    struct Expected
    {
        const char *szName;
        const char *szCaption;
        int iWidth;
        int iHeight;
    };
    const Expected dialogs[] = {
        {"Vyr-dlg1", " Lumvane Setup - Version <%version%>", 540, 440},
        {"Vyr-dlg2", " Choose Destination Location", 540, 440},
        {"Vyr-dlg3", " Select Program Folder", 540, 440},
        {"Vyr-dlg4", " Decompressing and copying files, please wait...", 400, 150},
        {"Vyr-dlg5", " Lumvane Installation", 540, 440},
        {"Vyr-dlg6", " Lumvane Installation", 540, 440},
        {"Vyr-dlg7", " Copying Files onto Your Handheld - Lumvane Font", 540, 440},
        {"Vyr-dlg8", " Copying Files onto Your Handheld - Lumvane", 540, 440},
        {"Vyr-dlg9", " Information", 300, 200},
    };
    ASSERT_EQ(9, wizard.m_arDialogs.GetSize());
    for (int i = 0; i < 9; ++i)
    {
        const DialogInfo &dialog = *wizard.m_arDialogs[i];
        const Expected &e = dialogs[i];
        EXPECT_EQ(e.szName, Text(dialog.m_csName));
        EXPECT_EQ(e.szCaption, Text(dialog.m_csCaption)) << e.szName;
        EXPECT_EQ("DIALOG_SYS", Text(dialog.m_csWindowKind)) << e.szName;
        EXPECT_EQ(200, dialog.Geometry(ControlGeometry::X)) << e.szName;
        EXPECT_EQ(e.iWidth, dialog.Geometry(ControlGeometry::WIDTH)) << e.szName;
        EXPECT_EQ(e.iHeight, dialog.Geometry(ControlGeometry::HEIGHT) - dialog.m_iCaptionDifference) << e.szName;
        EXPECT_TRUE(dialog.m_csFlags.Has("CENTER") && dialog.m_csFlags.Has("INHERIT_POSITION")) << e.szName;
        EXPECT_EQ("Arial", Text(dialog.m_csFontName));
        EXPECT_EQ(15, dialog.m_iFontSize);
        EXPECT_EQ(500, dialog.m_iFontWeight);
    }

    // The values that commands show: line breaks where the script escapes them.
    const std::pair<const char *, const char *> values[] = {
        {"msgbox_capt", "Setup"},
        {"no_space2", ": drive.\nPlease exit the Setup program and free "},
        {"create_dir1", "The directory:\n\n'"},
        {"default_path", "Lumvane"},
        {"uninstall", UNINSTALLER_NAMES[1]},
        {"fontSupp", "Chinese,Japanese,Korean,Vietnamese,Arabic,Chinese-Japanese"},
    };
    for (const auto &value : values)
        EXPECT_EQ(value.second, WizardDriver::Variable(wizard, value.first)) << value.first;

    // The boxes the extraction worker names, in the extraction dialog.
    DialogInfo *pExtraction = wizard.m_arDialogs[3];
    BaseControl *pMissing = pExtraction->GetBaseControl("msgBox_err_missing");
    BaseControl *pCorrupted = pExtraction->GetBaseControl("msgBox_err_corrupted");
    ASSERT_TRUE(pMissing && pCorrupted);
    EXPECT_EQ("Records.dat file is missing.", Text(static_cast<CNMessageBox *>(pMissing)->m_csText));
    EXPECT_EQ("Records.dat file is corrupted.", Text(static_cast<CNMessageBox *>(pCorrupted)->m_csText));
    EXPECT_EQ("Error!", Text(pCorrupted->m_csCaption));
    EXPECT_TRUE(pExtraction->GetBaseControl("files") && pExtraction->GetBaseControl("progress") &&
                pExtraction->GetBaseControl("percent"));
}

// Without the handheld synchronisation library in the system folder the
// wizard has no entry points and says nothing about it; one beside the
// program is never taken.
TEST(InstallScriptTest, AbsentSynchronisationLibraryLeavesNoEntryPoints)
{
    char szSystem[MAX_PATH] = "";
    ASSERT_NE(0u, GetSystemDirectoryA(szSystem, sizeof(szSystem)));
    // With a real library installed the entry points may rightly be set, so the test has nothing
    // to say on such a machine.
    if (GetFileAttributesA((std::string(szSystem) + "\\Rapi.dll").c_str()) != INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "the system folder holds Rapi.dll";
    TempDir dir(true);
    dir.Write("execution.log", "");
    char szKernel[MAX_PATH] = "";
    GetModuleFileNameA(GetModuleHandleA("kernel32.dll"), szKernel, sizeof(szKernel));
    // A copy of kernel32.dll is a loadable library, so a load that reached this folder would
    // succeed. A null handle below therefore means that the copy was passed over, not that it
    // failed to load.
    ASSERT_TRUE(CopyFileA(szKernel, (dir / "Rapi.dll").c_str(), FALSE));
    FakeStartUp startUp;
    CNInstallWizard wizard(startUp, startUp);
    EXPECT_EQ(nullptr, wizard.m_hRapi);
    EXPECT_EQ(nullptr, wizard.m_pfnCeRapiInitEx);
    EXPECT_EQ(nullptr, wizard.m_pfnCeGetVersionEx);
    EXPECT_EQ(nullptr, wizard.m_pfnCeRapiUninit);
    EXPECT_TRUE(LoggedMessages().empty());
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST(InstallScriptTest, VersionTextOfBuildDates)
{
    // The dates have the layout of __DATE__, where a day below ten is padded with a second space.
    // The first number is the year less 1998 and the last is the month: "Nov 22 2006" starts with
    // 2006 - 1998 = 8 and ends with 11.
    const std::pair<const char *, const char *> cases[] = {
        {"Nov 22 2006", "8.4.11"},
        {"Jan  1 1999", "1.1.1"},
        {"Mar 31 2010", "12.1.3"},
        {"Apr  2 2010", "12.2.4"},
        {"Dec 18 2026", "28.4.12"},
        {"Foo  5 2006", "8.5.13"},  // no month: 13
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.second, Text(VersionTextOfBuildDate(c.first))) << c.first;
}
}
