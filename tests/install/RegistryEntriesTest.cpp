// The registry entries of an installation in the prefix's registry, read
// back with the engine's own reader, and the product's config.ini. Every key
// the tests write is deleted again.
#include "base/CNConfigFile.h"
#include "mksetup/LauncherBranding.h"
#include "tests/container/ContainerFixture.h"
#include "tests/install/InstallFixture.h"
#include "tests/support/ChildProcess.h"
#include "wizard/CQuelmWizard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

namespace
{
// Sets wizard variables, runs a script function by name and compares what reached the registry,
// config.ini and the log. Run executes the function and checks that its action agrees with its
// result; Read fetches a value or gives a marker if it cannot. The tests write to real registry
// roots, so the fixture removes their keys afterwards, and a new test that writes another key has
// to add it there.
const char *const UNINSTALL = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quelm Product";
const char *const CORVANTH = "Software\\Vostrel\\Corvanth";

class RegistryEntriesTest : public InstallTest
{
protected:
    // Runs before the base class's members are destroyed, so m_wizard can still be used. The
    // results are ignored, as a test usually writes just some of these keys.
    ~RegistryEntriesTest() override
    {
        m_wizard.iDeleteRegistryKey(HKEY_LOCAL_MACHINE, UNINSTALL);
        m_wizard.iDeleteRegistryKey(HKEY_CURRENT_USER, CORVANTH);
        m_wizard.iDeleteRegistryKey(HKEY_CLASSES_ROOT, ".quelmxyz");
        m_wizard.iDeleteRegistryKey(HKEY_CLASSES_ROOT, "QuelmFile");
        for (const char *szProduct : {"Software\\Vostrel\\Drevik", "Software\\Vostrel\\Pelk"})
            m_wizard.iDeleteRegistryKey(HKEY_CURRENT_USER, szProduct);
    }

    // The marker keeps a value that cannot be read distinct from one that is empty. A null szValue
    // reads the key's default value.
    std::string Read(HKEY hRoot, const char *szKey, const char *szValue)
    {
        char szText[CQuelmWizard::REGISTRY_VALUE_SIZE] = "";
        if (m_wizard.iReadRegistryKey(hRoot, szKey, szValue, szText) != EVERYTHING_IS_OK)
            return "<unreadable>";
        return szText;
    }

    int Run(const char *szCommand, const char *szParam)
    {
        int iAction = -1;
        int iResult = m_wizard.iExecuteFunction(szCommand, szParam, NULL, iAction, NULL);
        // Success has to come with ACTION_NONE and any error with ACTION_FAILED. Starting from -1
        // exposes a call that never sets the action.
        EXPECT_EQ(iResult == EVERYTHING_IS_OK ? ACTION_NONE : ACTION_FAILED, iAction) << szCommand;
        return iResult;
    }
};

TEST_F(RegistryEntriesTest, AddRemoveEntryQuotesTheUninstallerAndPassesTheFolderAsItStands)
{
    std::string destination = m_dir / "Quelm Product Folder";
    m_wizard.iSetVariable("program_name", "Quelm Product");
    // The trailing backslash is there to be removed: neither the uninstall command nor the Path
    // value below has it.
    m_wizard.iSetVariable("default_path", (destination + "\\").c_str());
    m_wizard.iSetVariable("server_install", "1");
    EXPECT_EQ(EVERYTHING_IS_OK, Run("UpdateRegistry", "CV"));
    EXPECT_EQ("Quelm Product", Read(HKEY_LOCAL_MACHINE, UNINSTALL, "DisplayName"));
    // The folder contains spaces. The program is quoted, while the folder follows as a bare
    // argument up to the end of the line.
    EXPECT_EQ("\"" + destination + "\\UnInstall.exe\" " + destination,
              Read(HKEY_LOCAL_MACHINE, UNINSTALL, "UninstallString"));
    EXPECT_EQ(destination, Read(HKEY_CURRENT_USER, CORVANTH, "Path"));
    EXPECT_EQ("Server", Read(HKEY_CURRENT_USER, CORVANTH, "Version"));
    // A second run over the same keys has to replace the earlier Version.
    m_wizard.iSetVariable("server_install", "0");
    EXPECT_EQ(EVERYTHING_IS_OK, Run("UpdateRegistry", "CV"));
    EXPECT_EQ("Servis", Read(HKEY_CURRENT_USER, CORVANTH, "Version"));

    m_wizard.iSetVariable("default_path", "");
    EXPECT_EQ(FUNCTION_ERROR, Run("UpdateRegistry", ""));
    // Called directly, so the log gains its own message without the second one that
    // iExecuteFunction adds for a failed command.
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iAddRemoveProgram(UNINSTALL, "Quelm Product", ""));
    // The whole log is compared in order, the inner function before its caller, which also shows
    // that the two successful runs logged nothing.
    EXPECT_EQ(std::vector<std::string>({
                  "ERROR: CNInstallWizard::iUpdateRegistry -> !default_path -> return FUNCTION_ERROR",
                  "ERROR: CNInstallWizard::iExecuteFunction -> iUpdateRegistry -> return FUNCTION_ERROR",
                  "ERROR: CNInstallWizard::iAddRemoveProgram -> !szPath || !*szPath -> return PRECONDITIONS_NOT_VALID",
              }),
              LoggedMessages());
}

TEST_F(RegistryEntriesTest, AddRemoveEntryShowsVersionPublisherIconFolderAndSize)
{
    std::string destination = m_dir / "Lumen";
    m_wizard.iSetVariable("program_name", "Quelm Product");
    m_wizard.iSetVariable("default_path", destination.c_str());
    snprintf(m_wizard.m_szVersion, sizeof(m_wizard.m_szVersion), "28.4.12");
    m_wizard.m_qwExtractedBytes = 1500000;

    // A container without branding: the install wizard's version text.
    std::string launcher = fixture::ReadFile(child::BuildPath("mksetup/launcher.exe"));
    m_dir.Write("Plain Setup.exe", launcher);
    m_wizard.m_csContainerPath = (m_dir / "Plain Setup.exe").c_str();
    EXPECT_EQ(EVERYTHING_IS_OK, Run("UpdateRegistry", ""));
    EXPECT_EQ("28.4.12", Read(HKEY_LOCAL_MACHINE, UNINSTALL, "DisplayVersion"));
    EXPECT_EQ("<unreadable>", Read(HKEY_LOCAL_MACHINE, UNINSTALL, "Publisher"));
    EXPECT_EQ(destination + "\\UnInstall.exe", Read(HKEY_LOCAL_MACHINE, UNINSTALL, "DisplayIcon"));
    EXPECT_EQ(destination, Read(HKEY_LOCAL_MACHINE, UNINSTALL, "InstallLocation"));
    EXPECT_EQ("5b9", Read(HKEY_LOCAL_MACHINE, UNINSTALL, "EstimatedSize"));  // 1465 KB, rounded up
    EXPECT_EQ("1", Read(HKEY_LOCAL_MACHINE, UNINSTALL, "NoModify"));
    EXPECT_EQ("1", Read(HKEY_LOCAL_MACHINE, UNINSTALL, "NoRepair"));

    // A branded one: its publisher and product version.
    LauncherBrandingOptions options;
    options.publisher = "Ardent Works";
    options.productVersion = "2.1.7 beta";
    LauncherBranding branding;
    ByteVector bytes(launcher.begin(), launcher.end());
    std::string error;
    ASSERT_TRUE(branding.bPrepare(options, &error) && branding.bApply(&bytes, "Lumen Setup.exe", &error)) << error;
    m_dir.Write("Lumen Setup.exe", std::string(bytes.begin(), bytes.end()));
    m_wizard.m_csContainerPath = (m_dir / "Lumen Setup.exe").c_str();
    m_wizard.iSetVariable("program_file", "Lumen.exe");
    EXPECT_EQ(EVERYTHING_IS_OK, Run("UpdateRegistry", ""));
    EXPECT_EQ("2.1.7 beta", Read(HKEY_LOCAL_MACHINE, UNINSTALL, "DisplayVersion"));
    EXPECT_EQ("Ardent Works", Read(HKEY_LOCAL_MACHINE, UNINSTALL, "Publisher"));
    EXPECT_EQ(destination + "\\Lumen.exe", Read(HKEY_LOCAL_MACHINE, UNINSTALL, "DisplayIcon"));
    // Nothing failed but the test's own read of the missing publisher.
    EXPECT_EQ(std::vector<std::string>({"INFO: CQuelmWizard::iReadRegistryKey -> lResult!=ERROR_SUCCESS -> "
                                        "RegQueryValueEx(Publisher) -> return REG_KEY_ERROR"}),
              LoggedMessages());
}

TEST_F(RegistryEntriesTest, ConfigurationFileKeepsTheProductsFirstTimeOnlyInTheCarefulVariant)
{
    std::string destination = m_dir / "product";
    CreateDirectoryA(destination.c_str(), NULL);
    m_wizard.iSetVariable("program_name", "Quelm Product");
    m_wizard.iSetVariable("default_path", destination.c_str());
    m_wizard.iSetVariable("name", "Ann");
    m_wizard.iSetVariable("company", "Quelm");
    // Dir and UserDir end in a backslash that default_path lacks, and the last line has no line
    // break.
    std::string written = "005\r\nDir=" + destination + "\\\r\nUserDir=" + destination +
                          "\\New\\\r\nFirstTime=1\r\nUser=Ann\r\nCompany=Quelm";
    EXPECT_EQ(EVERYTHING_IS_OK, Run("UpdateRegistry", "KXC"));
    EXPECT_EQ(written, m_dir.Read("product\\config.ini"));
    // The product has started once.
    CNConfigFile((destination + "\\config.ini").c_str()).iWriteConfigString("FirstTime", "0");
    // KXC finds the file and keeps its FirstTime=0, while the other lines come out as before.
    EXPECT_EQ(EVERYTHING_IS_OK, Run("UpdateRegistry", "KXC"));
    EXPECT_EQ("005\r\nDir=" + destination + "\\\r\nUserDir=" + destination +
                  "\\New\\\r\nFirstTime=0\r\nUser=Ann\r\nCompany=Quelm",
              m_dir.Read("product\\config.ini"));
    // KX does not look at the old file, so FirstTime is 1 again.
    EXPECT_EQ(EVERYTHING_IS_OK, Run("UpdateRegistry", "KX"));
    EXPECT_EQ(written, m_dir.Read("product\\config.ini"));
}

TEST_F(RegistryEntriesTest, ContextMenuVerbOfAFileType)
{
    m_wizard.iSetVariable("default_path", "C:\\Quelm Folder");
    m_wizard.iSetVariable("program_file", "Quelm.exe");
    m_wizard.iSetVariable("context_menu_key", "\\shell\\Open with Quelm\\command");
    // Switched off, the function succeeds without looking at the file type, which is not
    // registered yet.
    m_wizard.iSetVariable("context_menu", "0");
    EXPECT_EQ(EVERYTHING_IS_OK, Run("AddToContextMenu", ".quelmxyz"));
    EXPECT_TRUE(LoggedMessages().empty()) << ReadExecutionLog();
    m_wizard.iSetVariable("context_menu", "1");
    // Switched on, it needs the extension's default value to find the file type, and there is
    // none.
    EXPECT_EQ(FUNCTION_ERROR, Run("AddToContextMenu", ".quelmxyz"));
    EXPECT_EQ(std::vector<std::string>({
                  "ERROR: CNInstallWizard::iAddToContextMenu -> iReadRegistryKey==REG_KEY_ERROR -> return FUNCTION_ERROR",
                  "ERROR: CNInstallWizard::iExecuteFunction -> iAddToContextMenu -> return FUNCTION_ERROR",
              }),
              LoggedMessages());
    // A null name writes the default value, which links the extension to QuelmFile.
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iWriteRegistryKey(HKEY_CLASSES_ROOT, ".quelmxyz", NULL, "QuelmFile"));
    EXPECT_EQ(EVERYTHING_IS_OK, Run("AddToContextMenu", ".quelmxyz"));
    // The verb lands under the file type, not under the extension. The command joins default_path,
    // program_file and the %1 that Windows replaces with the clicked file.
    EXPECT_EQ("C:\\Quelm Folder\\Quelm.exe %1",
              Read(HKEY_CLASSES_ROOT, "QuelmFile\\shell\\Open with Quelm\\command", NULL));
}

TEST_F(RegistryEntriesTest, FamilyKeysAreAddedForInstalledProductsAndRemovedForGoneOnes)
{
    m_dir.Write("apps\\Drevik\\Drevik.exe", "dictionary");
    // The Lumvane folder is never created; its path serves to find neighbours, here Drevik under
    // the same apps folder.
    m_wizard.iSetVariable("default_path", (m_dir / "apps\\Lumvane").c_str());
    // Pelk is registered with a folder that does not exist, so it counts as gone.
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iWriteRegistryKey(HKEY_CURRENT_USER, "Software\\Vostrel\\Pelk", "Path",
                                                          (m_dir / "apps\\Pelk").c_str()));
    EXPECT_EQ(EVERYTHING_IS_OK, Run("CheckRegistryEntry", "beside"));
    EXPECT_EQ(m_dir / "apps\\Drevik", Read(HKEY_CURRENT_USER, "Software\\Vostrel\\Drevik", "Path"));
    EXPECT_EQ("<unreadable>", Read(HKEY_CURRENT_USER, "Software\\Vostrel\\Pelk", "Path"));
    HKEY hKey = NULL;
    // An unreadable Path could also mean a key left without its value; failing to open it proves
    // that the key itself was deleted.
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Vostrel\\Pelk", 0, KEY_READ, &hKey));
}
}
