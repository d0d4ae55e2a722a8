// UnInstall.exe on a record file written by the test: what the record names
// as created within the installation's places goes, what was there before
// and what lies elsewhere stays, and a file in use goes at the restart.
#include "install/InstallRecordFile.h"
#include "tests/app/FolderAccess.h"
#include "tests/container/ContainerFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SystemPlaces.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <filesystem>
#include <string>

namespace
{
const char OWN_ENTRY[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QuelmUninstallTest";
// FOREIGN_KEY and FAMILY_KEY differ only in the Vostrel level. The record calls both created, yet
// the test expects the uninstaller to touch only what lies below Software\Vostrel.
const char FOREIGN_KEY[] = "Software\\QuelmUninstallTest";
const char FAMILY_KEY[] = "Software\\Vostrel\\QuelmUninstallTest";
// The system keeps its own fonts in this key, so the tests add and delete single values here and
// never the key.
const char FONTS_KEY[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
const char PRODUCT_FONT[] = "QuelmTestFont (TrueType)";
const char OTHER_FONT[] = "QuelmTestOther (TrueType)";

bool bKeyExists(HKEY hRoot, const char *szKey)
{
    HKEY hKey = NULL;
    if (RegOpenKeyExA(hRoot, szKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    RegCloseKey(hKey);
    return true;
}

// Passing no buffers to RegQueryValueExA asks only whether the value is there, so its type and
// size do not matter. A missing key counts as a missing value.
bool bValueExists(HKEY hRoot, const char *szKey, const char *szValue)
{
    HKEY hKey = NULL;
    if (RegOpenKeyExA(hRoot, szKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    bool bFound = RegQueryValueExA(hKey, szValue, NULL, NULL, NULL, NULL) == ERROR_SUCCESS;
    RegCloseKey(hKey);
    return bFound;
}

// Creates the key if needed, so several calls can fill one key. The data is the string x with its
// terminating null, hence 2 bytes. A failed ASSERT leaves only this helper; the calling test runs
// on.
void SetValue(HKEY hRoot, const char *szKey, const char *szValue)
{
    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(hRoot, szKey, 0, NULL, 0, KEY_WRITE, NULL, &hKey, NULL));
    RegSetValueExA(hKey, szValue, 0, REG_SZ, reinterpret_cast<const BYTE *>("x"), 2);
    RegCloseKey(hKey);
}

// Runs before the test as well as after it, because a failed ASSERT returns early and skips the
// cleanup at the end. Results are ignored since the keys are often absent. RegDeleteKeyA takes a
// key's values with it but refuses a key that has subkeys.
void DeleteTestKeys()
{
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, OWN_ENTRY);
    RegDeleteKeyA(HKEY_CURRENT_USER, FOREIGN_KEY);
    RegDeleteKeyA(HKEY_CURRENT_USER, FAMILY_KEY);
    HKEY hFonts = NULL;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, FONTS_KEY, 0, KEY_SET_VALUE, &hFonts) == ERROR_SUCCESS)
    {
        RegDeleteValueA(hFonts, PRODUCT_FONT);
        RegDeleteValueA(hFonts, OTHER_FONT);
        RegCloseKey(hFonts);
    }
}

void SetFontValue(const char *szName, const char *szFile)
{
    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, FONTS_KEY, 0, NULL, 0, KEY_WRITE, NULL, &hKey, NULL));
    // REG_SZ data has to include the terminating null, hence the + 1.
    RegSetValueExA(hKey, szName, 0, REG_SZ, reinterpret_cast<const BYTE *>(szFile),
                   static_cast<DWORD>(strlen(szFile) + 1));
    RegCloseKey(hKey);
}

// Runs wineboot's restart: the files left to the next restart go.
void Restart()
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes a non-const command line, so this is an array and not a pointer to a
    // literal.
    char szCommand[] = "wineboot.exe -r";
    ASSERT_TRUE(CreateProcessA(NULL, szCommand, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process));
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}
}

// Builds an installation, writes a record that mixes rightful entries with ones to be refused,
// runs the uninstaller, and compares what is left before and after a restart. It works in the real
// Windows folder and registry under fixed names, so two runs at the same time would disturb each
// other.
TEST(UninstallerTest, RemovesOnlyWhatTheRecordNamesWithinTheInstallation)
{
    TempDir dir;
    DeleteTestKeys();
    const std::string product = dir / "My Product";
    const std::string windowsCopy = WindowsFolder() + "\\QuelmUninstallTest.exe";
    const std::string windowsOther = WindowsFolder() + "\\QuelmUninstallOther.exe";
    // A font of the product, and one that only claims to be.
    const std::string productFont = WindowsFolder() + "\\Fonts\\QuelmTestFont.ttf";
    const std::string otherFont = WindowsFolder() + "\\Fonts\\QuelmTestOther.ttf";
    // The product font has a copy with the same name and bytes in the installation folder. The
    // other font has none, and that is what sets the two apart.
    dir.Write("My Product\\QuelmTestFont.ttf", "font bytes");
    fixture::WriteFile(productFont, "font bytes");
    fixture::WriteFile(otherFont, "another font");
    SetFontValue(PRODUCT_FONT, "QuelmTestFont.ttf");
    SetFontValue(OTHER_FONT, "QuelmTestOther.ttf");
    for (const char *szName : {"created.txt", "existed.txt", "sub\\deep.txt", "user\\mine.txt", "busy.dll"})
        dir.Write(std::string("My Product\\") + szName, szName);
    dir.Write("outside.txt", "beside the installation");
    // Both files lie directly in the Windows folder and both are recorded as created. Only this
    // one has the uninstaller's own contents, and only this one is expected to go.
    fixture::WriteFile(windowsCopy, fixture::ReadFile(child::BuildPath("uninstall/UnInstall.exe")));
    fixture::WriteFile(windowsOther, "not the uninstaller");
    SetValue(HKEY_LOCAL_MACHINE, OWN_ENTRY, "DisplayName");
    SetValue(HKEY_LOCAL_MACHINE, OWN_ENTRY, "Publisher");
    SetValue(HKEY_CURRENT_USER, FOREIGN_KEY, "Kept");
    SetValue(HKEY_CURRENT_USER, FAMILY_KEY, "Old");
    SetValue(HKEY_CURRENT_USER, FAMILY_KEY, "New");

    InstallRecordFile records;
    records.m_programName = "Quelm Test";
    // The flag after the kind is true for what existed before the installation. The folder sub
    // stands before the file in it, so a single pass from top to bottom would meet the folder
    // while it is still full. The file user\mine.txt is left out on purpose: its folder is
    // recorded as created but must stay because of it.
    records.m_records = {
        {InstallRecord::FILE_ENTRY, false, "", product + "\\created.txt", ""},
        {InstallRecord::FILE_ENTRY, true, "", product + "\\existed.txt", ""},
        {InstallRecord::FOLDER, false, "", product + "\\sub", ""},
        {InstallRecord::FILE_ENTRY, false, "", product + "\\sub\\deep.txt", ""},
        {InstallRecord::FOLDER, false, "", product + "\\user", ""},
        {InstallRecord::FILE_ENTRY, false, "", product + "\\busy.dll", ""},
        {InstallRecord::FILE_ENTRY, false, "", product + "\\..\\outside.txt", ""},
        {InstallRecord::FILE_ENTRY, false, "", dir / "outside.txt", ""},
        {InstallRecord::FILE_ENTRY, false, "", windowsCopy, ""},
        {InstallRecord::FILE_ENTRY, false, "", windowsOther, ""},
        {InstallRecord::KEY, false, "HKLM", OWN_ENTRY, ""},
        {InstallRecord::KEY, false, "HKCU", FOREIGN_KEY, ""},
        {InstallRecord::VALUE, true, "HKCU", FAMILY_KEY, "Old"},
        {InstallRecord::VALUE, false, "HKCU", FAMILY_KEY, "New"},
        {InstallRecord::FILE_ENTRY, false, "", product + "\\QuelmTestFont.ttf", ""},
        {InstallRecord::FILE_ENTRY, false, "", productFont, ""},
        {InstallRecord::FILE_ENTRY, false, "", otherFont, ""},
        {InstallRecord::VALUE, false, "HKLM", FONTS_KEY, PRODUCT_FONT},
        {InstallRecord::VALUE, false, "HKLM", FONTS_KEY, OTHER_FONT},
        {InstallRecord::FILE_ENTRY, false, "", product + "\\Uninstall.dat", ""},
        {InstallRecord::FOLDER, false, "", product, ""},
    };
    // The last line is added as raw text, so the file also holds an entry that does not come from
    // m_records.
    dir.Write("My Product\\Uninstall.dat", records.Text() + "delete\tcreated\tC:\\\r\n");

    // Held open without delete sharing: it cannot go until the restart.
    HANDLE hBusy = CreateFileA((product + "\\busy.dll").c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                               0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hBusy);
    child::Result r =
        child::Run("\"" + child::BuildPath("uninstall/UnInstall.exe") + "\" \"" + product + "\"", dir.Path(), 30000);
    // Closed before the first ASSERT so that an early return cannot leak it, and before the
    // restart, which could not delete the file while it is held.
    CloseHandle(hBusy);
    ASSERT_FALSE(r.bTimedOut);
    EXPECT_EQ(0u, r.dwExitCode);
    // An ASSERT, because the checks below index both boxes: the question, then the result.
    ASSERT_EQ(2u, r.boxes.size());
    EXPECT_EQ("Quelm Test Uninstall", r.boxes[0].caption);
    EXPECT_EQ("Remove Quelm Test and all of its components?", r.boxes[0].text);
    // The whole text is compared, so adding or dropping a refused entry above changes the number
    // expected here.
    EXPECT_EQ("Quelm Test was removed from your computer.\n\n"
              "Some of its files are in use; they will be removed when Windows restarts.\n\n"
              "4 entries of its record were unreadable or named places outside the installation; they were left alone.",
              r.boxes[1].text);

    EXPECT_FALSE(bExists(product + "\\created.txt"));
    // With the folder gone, deep.txt is gone too, so it needs no check of its own.
    EXPECT_FALSE(bExists(product + "\\sub"));
    EXPECT_FALSE(bExists(product + "\\Uninstall.dat"));
    EXPECT_TRUE(bExists(product + "\\existed.txt"));
    EXPECT_TRUE(bExists(product + "\\user\\mine.txt"));
    EXPECT_TRUE(bExists(product + "\\busy.dll"));
    // The record names this file twice, once directly and once through a .. step that starts
    // inside the installation. Neither may reach it.
    EXPECT_TRUE(bExists(dir / "outside.txt"));
    EXPECT_FALSE(bExists(windowsCopy));
    EXPECT_TRUE(bExists(windowsOther));
    EXPECT_FALSE(bKeyExists(HKEY_LOCAL_MACHINE, OWN_ENTRY));
    EXPECT_TRUE(bValueExists(HKEY_CURRENT_USER, FOREIGN_KEY, "Kept"));
    // Old and New share one key, so this shows that values are removed singly and the key is not
    // deleted as a whole.
    EXPECT_TRUE(bValueExists(HKEY_CURRENT_USER, FAMILY_KEY, "Old"));
    EXPECT_FALSE(bValueExists(HKEY_CURRENT_USER, FAMILY_KEY, "New"));
    EXPECT_FALSE(bExists(productFont));
    EXPECT_FALSE(bValueExists(HKEY_LOCAL_MACHINE, FONTS_KEY, PRODUCT_FONT));
    EXPECT_TRUE(bExists(otherFont));
    EXPECT_TRUE(bValueExists(HKEY_LOCAL_MACHINE, FONTS_KEY, OTHER_FONT));

    // The copy that ran is left to the restart, in a folder that admits only
    // the user, SYSTEM and the administrators.
    char szTemp[MAX_PATH] = "";
    GetTempPathA(sizeof(szTemp), szTemp);
    size_t nCopyFolders = 0;
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    for (const auto &entry : std::filesystem::directory_iterator(szTemp))
        if (entry.path().filename().string().rfind("QuelmUninstall-", 0) == 0)
        {
            ++nCopyFolders;
            PrivateFolderCheck access = CheckPrivateFolder(entry.path().string());
            EXPECT_EQ(std::vector<std::string>{}, access.others) << entry.path().string();
            EXPECT_TRUE(access.bUserHasAll) << entry.path().string();
        }
    // At least one, not exactly one: the temporary folder is shared, and earlier runs may have
    // left folders with the same prefix. Those are checked in the loop too.
    EXPECT_LE(1u, nCopyFolders);

    Restart();
    EXPECT_FALSE(bExists(product + "\\busy.dll"));
    EXPECT_TRUE(bExists(product + "\\user\\mine.txt"));

    // These two survive the uninstaller by design and lie outside the test's own folder, so they
    // are deleted by hand.
    DeleteFileA(windowsOther.c_str());
    DeleteFileA(otherFont.c_str());
    DeleteTestKeys();
}
