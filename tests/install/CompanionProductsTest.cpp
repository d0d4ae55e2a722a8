// Earlier installations of the older products in the prefix's start menu,
// desktop and registry: programs named after their installer renamed with
// their links re-pointed and keys repaired, and the office add-on copied
// beside them with links of its own. The links and keys the tests make are
// removed again.
#include "base/ScopeHolders.h"
#include "tests/install/InstallFixture.h"
#include "wizard/CQuelmWizard.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <windows.h>

namespace
{
const char *const SHELL_FOLDERS = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char *const PRODUCT_KEYS[] = {"Software\\Vostrel\\Corvanth", "Software\\Vostrel\\Drevik",
                                    "Software\\Vostrel\\Pelk"};
// These repeat entries of PRODUCT_KEYS, which is the list the clean-up goes through; a key named
// only here would outlive the tests.
const char *const DREVIK = "Software\\Vostrel\\Drevik";
const char *const PELK = "Software\\Vostrel\\Pelk";

// True for a folder as well as for a file.
bool bExists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Removes the files directly inside the folder, then the folder itself. DeleteFileA fails on "."
// and ".." and on subfolders, which does no harm, but RemoveDirectoryA takes only an empty folder,
// so one with a subfolder would stay.
void DeleteFolder(const std::string &folder)
{
    WIN32_FIND_DATAA data;
    CNScopedFind find(FindFirstFileA((folder + "\\*").c_str(), &data));
    if (find.Get() != INVALID_HANDLE_VALUE)
        do
            DeleteFileA((folder + "\\" + data.cFileName).c_str());
        while (FindNextFileA(find.Get(), &data));
    RemoveDirectoryA(folder.c_str());
}

class CompanionProductsTest : public InstallTest
{
protected:
    // The start menu and desktop are the common ones, looked up in the registry. The product
    // folders are made here so that the tests' links have a place to go.
    CompanionProductsTest()
    {
        m_programs = Read(HKEY_LOCAL_MACHINE, SHELL_FOLDERS, "Common Programs");
        m_desktop = Read(HKEY_LOCAL_MACHINE, SHELL_FOLDERS, "Common Desktop");
        m_apps = m_dir / "apps";
        for (const char *szProduct : {"Drevik", "Pelk"})
            CreateDirectoryA((m_programs + "\\" + szProduct).c_str(), NULL);
    }
    // Runs after a failed assertion too. Besides the links made by the tests it deletes those the
    // add-on command makes, and Mervale-PK.lnk, which appears only if an expectation fails.
    ~CompanionProductsTest() override
    {
        for (const char *szProduct : {"Drevik", "Pelk"})
            DeleteFolder(m_programs + "\\" + szProduct);
        for (const char *szLink : {"Drevik.lnk", "Mervale-DV.lnk", "Mervale-PK.lnk"})
            DeleteFileA((m_desktop + "\\" + szLink).c_str());
        for (const char *szKey : PRODUCT_KEYS)
            m_wizard.iDeleteRegistryKey(HKEY_CURRENT_USER, szKey);
    }

    // A failed read gives a text that no expected value equals, so it shows up in the comparison
    // of the calling test.
    std::string Read(HKEY hRoot, const char *szKey, const char *szValue)
    {
        char szText[CQuelmWizard::REGISTRY_VALUE_SIZE] = "";
        if (m_wizard.iReadRegistryKey(hRoot, szKey, szValue, szText) != EVERYTHING_IS_OK)
            return "<unreadable>";
        return szText;
    }

    // A start-menu link of the product, named so and pointing into apps.
    void Link(const std::string &link, const std::string &target, const char *szDescription)
    {
        // The target file holds its own relative path as content, so it can still be recognised
        // after a rename.
        m_dir.Write("apps\\" + target, target);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(EVERYTHING_IS_OK,
                  m_wizard.iCreateLink((m_apps + "\\" + target).c_str(), link.c_str(), szDescription, ""));
    }

    int Run(const char *szCommand)
    {
        int iAction = -1;
        int iResult = m_wizard.iExecuteFunction(szCommand, "", NULL, iAction, NULL);
        EXPECT_EQ(ACTION_NONE, iAction) << szCommand;
        return iResult;
    }

    std::pair<std::string, std::string> Resolve(const std::string &link)
    {
        char szTarget[MAX_PATH] = "<none>", szDescription[MAX_PATH] = "<none>";
        EXPECT_EQ(0, m_wizard.iResolveIt(NULL, link.c_str(), szTarget, 0));
        EXPECT_EQ(0, m_wizard.iResolveIt(NULL, link.c_str(), szDescription, 1));
        return {szTarget, szDescription};
    }

    std::string m_programs, m_desktop, m_apps;
};

// The short name also keeps the comma of the template arguments out of the EXPECT macros, which
// would split there.
typedef std::pair<std::string, std::string> LinkTarget;

TEST_F(CompanionProductsTest, InstallerNamedProgramsAreRenamedWithTheirLinksAndKeys)
{
    // Two links share one installer-named program, so both must follow its rename while each keeps
    // its own description. The third points at another file in the same folder and must stay as it
    // is.
    Link(m_programs + "\\Drevik\\Drevik.lnk", "Drevik\\Drevik Installation.exe", "Dictionary");
    Link(m_desktop + "\\Drevik.lnk", "Drevik\\Drevik Installation.exe", "Dictionary on the desktop");
    Link(m_programs + "\\Drevik\\Drevik Help.lnk", "Drevik\\Help.txt", "Help");
    // A key whose program is gone goes; one whose program is there stays.
    m_dir.Write("apps\\Corvanth\\Corvanth.exe", "server");
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iWriteRegistryKey(HKEY_CURRENT_USER, PRODUCT_KEYS[0], "Path",
                                                          (m_apps + "\\Corvanth").c_str()));
    // Nothing is written under apps\Pelk in this test, so this is the key expected to go.
    ASSERT_EQ(EVERYTHING_IS_OK,
              m_wizard.iWriteRegistryKey(HKEY_CURRENT_USER, PELK, "Path", (m_apps + "\\Pelk").c_str()));

    EXPECT_EQ(EVERYTHING_IS_OK, Run("CheckForInstalledSoftware"));

    std::string drevik = m_apps + "\\Drevik";
    // The content is still the old name, which shows that Drevik.exe is the same file under a new
    // name.
    EXPECT_EQ("Drevik\\Drevik Installation.exe", m_dir.Read("apps\\Drevik\\Drevik.exe"));
    EXPECT_FALSE(bExists(drevik + "\\Drevik Installation.exe"));
    EXPECT_EQ(LinkTarget(drevik + "\\Drevik.exe", "Dictionary"), Resolve(m_programs + "\\Drevik\\Drevik.lnk"));
    EXPECT_EQ(LinkTarget(drevik + "\\Drevik.exe", "Dictionary on the desktop"), Resolve(m_desktop + "\\Drevik.lnk"));
    EXPECT_EQ(LinkTarget(drevik + "\\Help.txt", "Help"), Resolve(m_programs + "\\Drevik\\Drevik Help.lnk"));
    // The test never writes this key, so the value must come from the command: the program's
    // folder without the file name.
    EXPECT_EQ(drevik, Read(HKEY_CURRENT_USER, DREVIK, "Path"));
    EXPECT_EQ(m_apps + "\\Corvanth", Read(HKEY_CURRENT_USER, PRODUCT_KEYS[0], "Path"));
    // The key itself is opened because Read would give the same text for a missing key as for a
    // missing value.
    HKEY hKey = NULL;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, PELK, 0, KEY_READ, &hKey));
    EXPECT_TRUE(LoggedMessages().empty()) << ReadExecutionLog();
}

TEST_F(CompanionProductsTest, AddOnJoinsEachOlderInstallationOnce)
{
    // The contents differ between source and installation, so the checks below can tell a replaced
    // file from an untouched one.
    m_dir.Write("Mervale\\Mervale.exe", "add-on");
    m_dir.Write("Mervale\\pict\\logo.bmp", "new logo");
    m_dir.Write("apps\\Drevik\\pict\\logo.bmp", "old logo");
    // The command's input: the folder the add-on is copied from, its file name and the version to
    // record.
    m_wizard.iSetVariable("default_path", (m_dir / "Mervale\\").c_str());
    m_wizard.iSetVariable("mervale_file", "Mervale.exe");
    m_wizard.iSetVariable("mervale_ver", "2.5");
    Link(m_programs + "\\Drevik\\Drevik.lnk", "Drevik\\Drevik.exe", "Dictionary");
    // This target lies in a subfolder of the same product; a link there must not bring a second
    // copy of the add-on into Manual.
    Link(m_programs + "\\Drevik\\Drevik Manual.lnk", "Drevik\\Manual\\Guide.txt", "Guide");
    // Pelk has the add-on already.
    Link(m_programs + "\\Pelk\\Pelk.lnk", "Pelk\\Pelk.exe", "Pelk");
    // The recorded 1.0 is lower than the 2.5 on offer, yet the checks below expect Pelk to be
    // passed over: no copy, no link, and the value unchanged.
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iWriteRegistryKey(HKEY_CURRENT_USER, PELK, "MV Ver", "1.0"));

    EXPECT_EQ(EVERYTHING_IS_OK, Run("AddMervaleToOldInstallation"));

    std::string copy = m_apps + "\\Drevik\\Mervale-DV.exe";
    EXPECT_EQ("add-on", m_dir.Read("apps\\Drevik\\Mervale-DV.exe"));
    EXPECT_EQ("new logo", m_dir.Read("apps\\Drevik\\pict\\logo.bmp"));
    EXPECT_FALSE(bExists(m_apps + "\\Drevik\\Manual\\Mervale-DV.exe"));
    EXPECT_EQ(LinkTarget(copy, "Dictionary"), Resolve(m_programs + "\\Drevik\\Mervale-DV.lnk"));
    // No Drevik link was put on the desktop here, so this one is new and takes its description
    // from the start-menu link.
    EXPECT_EQ(LinkTarget(copy, "Dictionary"), Resolve(m_desktop + "\\Mervale-DV.lnk"));
    EXPECT_EQ("2.5", Read(HKEY_CURRENT_USER, DREVIK, "MV Ver"));
    EXPECT_FALSE(bExists(m_apps + "\\Pelk\\Mervale-PK.exe"));
    EXPECT_FALSE(bExists(m_programs + "\\Pelk\\Mervale-PK.lnk"));
    EXPECT_EQ("1.0", Read(HKEY_CURRENT_USER, PELK, "MV Ver"));

    // The version recorded, a second run leaves the installation alone.
    DeleteFileA(copy.c_str());
    // With the copy deleted beforehand, a run that ignored the recorded version would show itself
    // by creating the file again.
    EXPECT_EQ(EVERYTHING_IS_OK, Run("AddMervaleToOldInstallation"));
    EXPECT_FALSE(bExists(copy));
    EXPECT_TRUE(LoggedMessages().empty()) << ReadExecutionLog();
}
}
