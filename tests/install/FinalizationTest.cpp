// The end of an installation against the prefix's real shell and registry:
// the start-menu, desktop and Quick Launch shortcuts read back through the
// shell, Uninstall.log and size.dat byte for byte, the uninstaller in the
// Windows folder and a font installed and registered. Everything the tests
// put into the prefix is removed again.
#include "base/ScopeHolders.h"
#include "tests/install/InstallFixture.h"
#include "tests/support/SystemPlaces.h"
#include "wizard/CQuelmWizard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>

namespace
{
// Explorer's folder table, read from both hives: HKEY_LOCAL_MACHINE for the common start menu and
// desktop, HKEY_CURRENT_USER for the fonts and application-data folders.
const char *const SHELL_FOLDERS = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char *const MAP_GROUPS = "Software\\Microsoft\\Windows\\CurrentVersion\\GrpConv\\MapGroups";
const char *const NT_FONTS = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// Reads through the wizard's own registry reader, so the tests look at the same folders as the
// installation. The marker keeps a failed read apart from an empty value; the add-on fallback test
// relies on it to show that "Personal" is not set.
std::string ReadValue(CQuelmWizard &wizard, HKEY hRoot, const char *szKey, const char *szValue)
{
    char szText[CQuelmWizard::REGISTRY_VALUE_SIZE] = "";
    if (wizard.iReadRegistryKey(hRoot, szKey, szValue, szText) != EVERYTHING_IS_OK)
        return "<unreadable>";
    return szText;
}

// The font file that the build put beside the test program.
std::string TestFont()
{
    char szProgram[MAX_PATH] = "";
    GetModuleFileNameA(NULL, szProgram, sizeof(szProgram));
    std::string path = szProgram;
    // The + 1 keeps the backslash itself. Without a backslash, npos + 1 wraps to 0 and the bare
    // file name remains, relative to the current folder.
    return path.substr(0, path.find_last_of('\\') + 1) + "test-font.ttf";
}

// Sets a text value for the test's lifetime and puts the old one back.
class ValueOverride
{
public:
    // Key and value name are kept as pointers, not copied, so they must outlive the object; the
    // callers pass constants and literals. The key is created if it is missing, which gives the
    // new value a place in a bare prefix.
    ValueOverride(HKEY hRoot, const char *szKey, const char *szValue, const std::string &text)
        : m_hRoot(hRoot), m_szKey(szKey), m_szValue(szValue)
    {
        CNScopedRegKey key;
        RegCreateKeyExA(hRoot, szKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, key.Receive(), NULL);
        char szOld[MAX_PATH * 2] = "";
        DWORD dwSize = sizeof(szOld);
        // Remembers whether there was a value at all: an absent one leaves szOld empty and looks
        // like an empty text in m_old.
        m_bHad = RegQueryValueExA(key.Get(), szValue, NULL, NULL, reinterpret_cast<BYTE *>(szOld), &dwSize) ==
                 ERROR_SUCCESS;
        m_old = szOld;
        // The size of a REG_SZ value counts the terminating null, hence the + 1, here and when the
        // old text is put back.
        RegSetValueExA(key.Get(), szValue, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
    }
    ~ValueOverride()
    {
        CNScopedRegKey key;
        RegOpenKeyExA(m_hRoot, m_szKey, 0, KEY_ALL_ACCESS, key.Receive());
        // A value that was not there is deleted again instead of being written back empty. The
        // add-on fallback test needs "Personal" to be unreadable after another test has overridden
        // it.
        if (m_bHad)
            RegSetValueExA(key.Get(), m_szValue, 0, REG_SZ, reinterpret_cast<const BYTE *>(m_old.c_str()),
                           static_cast<DWORD>(m_old.size() + 1));
        else
            RegDeleteValueA(key.Get(), m_szValue);
    }

private:
    HKEY m_hRoot;
    const char *m_szKey;
    const char *m_szValue;
    bool m_bHad = false;
    std::string m_old;
};

// Gives a test a small finished program folder below m_dir and the names of what the installation
// leaves outside it. Those outside items are the reason for the long destructor: links, font,
// registry value and uninstaller go to the prefix's real folders, where removing m_dir would not
// reach them.
class FinalizationTest : public InstallTest
{
protected:
    FinalizationTest() : m_allowTest({TEST_CAPTION})
    {
        // The process id keeps the names apart from real entries and from another run at the same
        // time. With id 1234 the Quick Launch link is "Quelm Quick 1234.lnk" and the font
        // "QuelmTest1234I.ttf".
        std::string tag = std::to_string(GetCurrentProcessId());
        m_programFolder = "Quelm Test " + tag;
        m_linkName = "Quelm Quick " + tag + ".lnk";
        m_desktopLink = "Quelm Desktop " + tag + ".lnk";
        m_fontFile = "QuelmTest" + tag + "I.ttf";
        m_destination = m_dir / "Program Files\\Lumvane";
        // The contents matter. "program" is 7 bytes long and the engine 1234, the numbers expected
        // in size.dat, and the differing texts show which file ended up as the uninstaller in the
        // Windows folder.
        m_dir.Write("Program Files\\Lumvane\\Lumvane.exe", "program");
        m_dir.Write("Program Files\\Lumvane\\UnInstall.exe", "remover");
        m_dir.Write("Program Files\\Lumvane\\UnInstall01.exe", "new uninstaller");
        m_dir.Write("Program Files\\Sibling\\Sibling.exe", "sibling");
        m_dir.Write("Program Files\\Lumvane\\OrnEngine.dll", std::string(1234, 'e'));
        // Read before the test body runs, so m_quickLaunch still names the real folder when a test
        // overrides that registry value later.
        m_commonPrograms = ReadValue(m_wizard, HKEY_LOCAL_MACHINE, SHELL_FOLDERS, "Common Programs");
        m_commonDesktop = ReadValue(m_wizard, HKEY_LOCAL_MACHINE, SHELL_FOLDERS, "Common Desktop");
        m_quickLaunch = ReadValue(m_wizard, HKEY_CURRENT_USER, MAP_GROUPS, "Quick Launch");
        m_fonts = ReadValue(m_wizard, HKEY_CURRENT_USER, SHELL_FOLDERS, "Fonts");
        // The counter is static because the hook is a plain function pointer and its lambda can
        // capture nothing. It outlives a test and must therefore start from 0 again here.
        s_iFontChanges = 0;
        m_pfnPreviousFontChange = SetFontChange([] { ++s_iFontChanges; });
    }
    // Tries to remove whatever any of the tests may have made. A test that made only part of it
    // lets the other deletions fail, and those results are ignored on purpose.
    ~FinalizationTest() override
    {
        SetFontChange(m_pfnPreviousFontChange);
        std::string folder = m_commonPrograms + "\\" + m_programFolder;
        for (const std::string &link :
             {m_desktopLink, std::string("Uninstall Lumvane files.lnk"), "Sibling " + m_desktopLink})
            DeleteFileA((folder + "\\" + link).c_str());
        // Works only on an empty folder, so the links inside have to go first.
        RemoveDirectoryA(folder.c_str());
        DeleteFileA((m_commonDesktop + "\\" + m_desktopLink).c_str());
        DeleteFileA((m_commonDesktop + "\\Sibling " + m_desktopLink).c_str());
        DeleteFileA((m_quickLaunch + "\\" + m_linkName).c_str());
        std::string font = m_fonts + "\\" + m_fontFile;
        // The font is unloaded before its file is deleted, since a loaded font can keep the file
        // in use.
        RemoveFontResourceA(font.c_str());
        DeleteFileA(font.c_str());
        CNScopedRegKey key;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, NT_FONTS, 0, KEY_ALL_ACCESS, key.Receive()) == ERROR_SUCCESS)
            RegDeleteValueA(key.Get(), FontDisplayName().c_str());
        DeleteFileA((WindowsFolder() + "\\UnInstall01.exe").c_str());
    }

    // The registry name expected for m_fontFile: the last five characters, "I.ttf", are cut off
    // and the italic name is added. "QuelmTest1234I.ttf" gives "QuelmTest1234 Italic (TrueType)".
    std::string FontDisplayName() const
    {
        return m_fontFile.substr(0, m_fontFile.size() - 5) + " Italic (TrueType)";
    }

    // A dialog with the shortcut lists, whose Next finishes the installation
    // with the variables set as the installation would have them.
    void Finalize(const std::string &desktopShortcut, const std::string &variant = "")
    {
        // desktopShortcut becomes the variable of that name, "1" or "0" in these tests. variant
        // goes between the parentheses of FinalizeInstallation and selects extra work, such as
        // "CV" for the configuration template or "OO" for the version file.
        TestDialog finish;
        finish.name = "finish";
        // The lists cover different cases: a program that goes to start menu and desktop, the
        // uninstaller that goes to the start menu only, a product in a folder beside the
        // destination, and a target that does not exist. The fixture creates no Absent.exe, so the
        // last one must not yield a link.
        finish.body = "  LIST_FIELD 'program' \"desktop_shortcut\" \"<%program_folder%>\" \"Lumvane.exe\" \"" +
                      m_desktopLink + "\" \"Location:\" 0 0 0 0 ,HIDE\n"
                      "  LIST_FIELD 'deinstall' \"programs_folder\" \"<%program_folder%>\" \"UnInstall.exe\" "
                      "\"Uninstall Lumvane files.lnk\" \"Location:\" 0 0 0 0 ,HIDE\n"
                      "  LIST_FIELD 'sibling' \"desktop_shortcut\" \"Sibling\" \"Sibling.exe\" \"Sibling " +
                      m_desktopLink + "\" \"Sibling in \" 0 0 0 0 ,HIDE\n"
                      "  LIST_FIELD 'missing' \"desktop_shortcut\" \"<%program_folder%>\" \"Absent.exe\" "
                      "\"Absent.lnk\" \"Location:\" 0 0 0 0 ,HIDE\n";
        // CONTINUE after the command leads on to the second dialog, which is what UntilDialog(2)
        // waits for.
        finish.flow = "FinalizeInstallation (" + variant + ")\nCONTINUE\n";
        TestDialog done;
        done.name = "done";
        RunScript(Script({finish, done}), {
            [&] {
                // The variables have to be set before Next is posted, because the dialog's flow
                // uses them as soon as it runs.
                m_wizard.iSetVariable("program_name", "Lumvane");
                m_wizard.iSetVariable("default_path", m_destination.c_str());
                m_wizard.iSetVariable("program_folder", m_programFolder.c_str());
                m_wizard.iSetVariable("uninstall", "UnInstall01.exe");
                m_wizard.iSetVariable("desktop_shortcut", desktopShortcut.c_str());
                m_wizard.iSetVariable("quick_launch", "1");
                // These two describe the Quick Launch link: the file it points to inside the
                // destination, and the link's own name, which is also written to Uninstall.log.
                m_wizard.iSetVariable("mervale_file", "Lumvane.exe");
                m_wizard.iSetVariable("mervale_link", m_linkName.c_str());
                WizardDriver::Post(m_wizard, ID_NEXT);
            },
            UntilDialog(2),
        });
    }

    // The target and the description of a link, through the shell.
    std::pair<std::string, std::string> Resolve(const std::string &link)
    {
        char szTarget[MAX_PATH] = "<none>", szDescription[MAX_PATH] = "<none>";
        EXPECT_EQ(0, m_wizard.iResolveIt(NULL, link.c_str(), szTarget, 0));
        EXPECT_EQ(0, m_wizard.iResolveIt(NULL, link.c_str(), szDescription, 1));
        return {szTarget, szDescription};
    }

    static inline int s_iFontChanges = 0;
    watchdog::AllowWindows m_allowTest;
    // The first four are bare names. m_destination is a full path without a trailing backslash, so
    // whoever appends a file name adds the separator.
    std::string m_programFolder, m_linkName, m_desktopLink, m_fontFile, m_destination;
    // Full paths as the registry gives them, or "<unreadable>" if the value could not be read.
    std::string m_commonPrograms, m_commonDesktop, m_quickLaunch, m_fonts;
    PFN_FONT_CHANGE m_pfnPreviousFontChange;
};

// Runs the plain variant once with everything switched on and then checks the results outside and
// inside the program folder. The font is the one thing the fixture does not supply, so it is
// copied into the destination first.
TEST_F(FinalizationTest, ShortcutsUninstallFileFontAndUninstallerOfAFinishedInstallation)
{
    ASSERT_TRUE(CopyFileA(TestFont().c_str(), (m_destination + "\\" + m_fontFile).c_str(), FALSE)) << TestFont();
    // An uninstaller of an earlier installation is replaced.
    ASSERT_TRUE(CopyFileA((m_destination + "\\Lumvane.exe").c_str(), (WindowsFolder() + "\\UnInstall01.exe").c_str(),
                          FALSE));
    Finalize("1");

    // A link's description is the list's label followed by the target's folder. For the own
    // program it ends in a backslash, for the sibling below it does not.
    std::string location = "Location:" + m_destination + "\\";
    std::string folder = m_commonPrograms + "\\" + m_programFolder;
    typedef std::pair<std::string, std::string> Link;
    // The desktop_shortcut list yields this link in the start menu as well as the one on the
    // desktop checked further down.
    EXPECT_EQ(Link(m_destination + "\\Lumvane.exe", location), Resolve(folder + "\\" + m_desktopLink));
    EXPECT_EQ(Link(m_destination + "\\UnInstall.exe", location), Resolve(folder + "\\Uninstall Lumvane files.lnk"));
    // Another product's list points into its folder beside the destination,
    // in the start menu as on the desktop.
    std::string sibling = m_dir / "Program Files\\Sibling";
    EXPECT_EQ(Link(sibling + "\\Sibling.exe", "Sibling in " + sibling),
              Resolve(folder + "\\Sibling " + m_desktopLink));
    EXPECT_EQ(Link(m_destination + "\\Lumvane.exe", location), Resolve(m_commonDesktop + "\\" + m_desktopLink));
    EXPECT_EQ(Link(sibling + "\\Sibling.exe", "Sibling in " + sibling),
              Resolve(m_commonDesktop + "\\Sibling " + m_desktopLink));
    EXPECT_FALSE(bExists(folder + "\\Absent.lnk"));
    EXPECT_FALSE(bExists(m_commonDesktop + "\\Absent.lnk"));
    // The Quick Launch link has no list entry and so no label: its description is empty.
    EXPECT_EQ(Link(m_destination + "\\Lumvane.exe", ""), Resolve(m_quickLaunch + "\\" + m_linkName));

    // Lines are separated by CR LF and the last one has no line end. quick_launch holds the link's
    // name here, not the "1" that switched it on.
    EXPECT_EQ("005\r\nprogram_name=Lumvane\r\nprogram_folder=" + m_programFolder + "\r\ndefault_path=" +
                  m_destination + "\r\nquick_launch=" + m_linkName + "\r\ncontext_menu=0",
              m_dir.Read("Program Files\\Lumvane\\Uninstall.log"));

    // The uninstaller is moved, not copied, so its source must be gone from the destination.
    EXPECT_FALSE(bExists(m_destination + "\\UnInstall01.exe"));
    CNScopedHandle moved(CreateFileA((WindowsFolder() + "\\UnInstall01.exe").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                     NULL, OPEN_EXISTING, 0, NULL));
    char szMoved[64] = "";
    DWORD dwRead = 0;
    // Stops the test here on failure, since the read below needs a valid handle.
    ASSERT_TRUE(moved.Ok());
    ReadFile(moved.Get(), szMoved, sizeof(szMoved) - 1, &dwRead, NULL);
    // Built with the number of bytes read, so extra bytes left over from a longer old file would
    // show up as well.
    EXPECT_EQ("new uninstaller", std::string(szMoved, dwRead));

    EXPECT_TRUE(bExists(m_fonts + "\\" + m_fontFile));
    EXPECT_EQ(m_fontFile, ReadValue(m_wizard, HKEY_LOCAL_MACHINE, NT_FONTS, FontDisplayName().c_str()));
    // One installed font leads to one notification; the next test expects none when there is no
    // font.
    EXPECT_EQ(1, s_iFontChanges);
}

// With "0" only the desktop link is left out. The fixture puts no font into the destination, which
// is why the font hook must stay silent.
TEST_F(FinalizationTest, WithoutDesktopShortcutTheStartMenuStillGetsBothLinks)
{
    Finalize("0");
    std::string folder = m_commonPrograms + "\\" + m_programFolder;
    EXPECT_TRUE(bExists(folder + "\\" + m_desktopLink));
    EXPECT_TRUE(bExists(folder + "\\Uninstall Lumvane files.lnk"));
    EXPECT_FALSE(bExists(m_commonDesktop + "\\" + m_desktopLink));
    EXPECT_EQ(0, s_iFontChanges);
}

TEST_F(FinalizationTest, MissingQuickLaunchFolderIsLoggedAndTheInstallationGoesOn)
{
    std::string missing = m_dir / "no such folder";
    // Points the wizard at a folder that is never created. The object must stay alive across
    // Finalize, and it restores the value at the end of the test body, before the fixture cleans
    // up.
    ValueOverride quickLaunch(HKEY_CURRENT_USER, MAP_GROUPS, "Quick Launch", missing);
    Finalize("0");
    EXPECT_FALSE(bExists(missing + "\\" + m_linkName));
    std::vector<std::string> logged = LoggedMessages();
    // Looks for this one line instead of comparing the whole log, so other messages do not disturb
    // the test.
    EXPECT_NE(logged.end(), std::find(logged.begin(), logged.end(),
                                      "ERROR: CNInstallWizard::iCreateQuickLaunchShortcut -> iCreateLink -> return FUNCTION_ERROR"))
        << ReadExecutionLog();
    // The log file and the moved uninstaller show that the remaining steps were still carried out
    // after the failed link.
    EXPECT_TRUE(m_dir.Exists("Program Files\\Lumvane\\Uninstall.log"));
    EXPECT_TRUE(bExists(WindowsFolder() + "\\UnInstall01.exe"));
}

// Calls the commands directly, without a dialog on screen. The finalization then fails for lack of
// dialog data, and the log shows the failure twice: first from the function itself, then from the
// dispatcher that called it.
TEST_F(FinalizationTest, MissingVariablesAndVariantsFail)
{
    int iAction = 0;
    EXPECT_EQ(FUNCTION_ERROR, m_wizard.iExecuteFunction("FinalizeInstallation", "", NULL, iAction, NULL));
    EXPECT_EQ(ACTION_FAILED, iAction);
    // The empty second argument is the program folder, a required value; it is refused before any
    // file is written.
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iCreateUninstallFile("Lumvane", "", m_destination.c_str(), ""));
    EXPECT_EQ(std::vector<std::string>({
                  "ERROR: CNInstallWizard::iFinalizeInstallation -> !m_pWizDialogInfo -> return FUNCTION_ERROR",
                  "ERROR: CNInstallWizard::iExecuteFunction -> iFinalizeInstallation -> return FUNCTION_ERROR",
                  "ERROR: CNInstallWizard::iCreateUninstallFile -> !szProgramFolder || !*szProgramFolder -> return "
                  "PRECONDITIONS_NOT_VALID",
              }),
              LoggedMessages());
}

TEST_F(FinalizationTest, ServerVariantFillsItsConfigurationTemplate)
{
    m_dir.Write("Program Files\\Lumvane\\config.dat", "a <%proxy%> b <%proxy%> c <%computer_name%>\n");
    m_wizard.iSetVariable("use_proxy", "1");
    // Blanks and a tab around the address check that it is trimmed before it is put into the line.
    m_wizard.iSetVariable("proxy", " \tproxy.example:8080 ");
    Finalize("0", "CV");
    char szComputer[MAX_COMPUTERNAME_LENGTH + 1] = "";
    DWORD dwSize = sizeof(szComputer);
    GetComputerNameA(szComputer, &dwSize);
    EXPECT_EQ(std::string("a Proxy          http://proxy.example:8080/ b <%proxy%> c ") + szComputer + "\n",
              m_dir.Read("Program Files\\Lumvane\\config.dat"));
}

// The office suite's version file in the user's application-data folder:
// the add-on's folder as a file URL under the product's name and version.
std::string SuiteVersion(const std::string &folder, const std::string &product)
{
    char szValue[MAX_PATH * 2] = "<none>";
    GetPrivateProfileStringA("Versions", product.c_str(), "<none>", szValue, sizeof(szValue),
                             (folder + "\\sversion.ini").c_str());
    return szValue;
}

TEST_F(FinalizationTest, OfficeAddOnVariantRecordsItsFolderInTheSuitesVersionFile)
{
    // The documents folder of the machine names the application-data
    // folder beside it.
    ValueOverride personal(HKEY_LOCAL_MACHINE, SHELL_FOLDERS, "Personal", m_dir / "My Documents");
    // Must exist beforehand, since writing an ini file does not create its folder. "My Documents"
    // itself is only a name from which the neighbouring folder is derived.
    CreateDirectoryA((m_dir / "Application Data").c_str(), NULL);
    m_wizard.m_csProductName = "Quelm Office";
    m_wizard.m_csProductVersion = "2.1";
    Finalize("0", "OO");
    // Builds the expected URL by hand: backslashes become slashes and the blank in "Program Files"
    // becomes %20, 13 being the length of that name. The rest of the test folder's path is taken
    // to need no escaping.
    std::string url = "file:///" + m_destination;
    std::replace(url.begin(), url.end(), '\\', '/');
    url.replace(url.find("Program Files"), 13, "Program%20Files");
    EXPECT_EQ(url, SuiteVersion(m_dir / "Application Data", "Quelm Office 2.1"));
    // The list with the absent target is part of this run too, so a skipped link is not logged as
    // an error.
    EXPECT_TRUE(LoggedMessages().empty()) << ReadExecutionLog();
}

TEST_F(FinalizationTest, OfficeAddOnVariantFallsBackOnTheUsersApplicationData)
{
    std::string appData = ReadValue(m_wizard, HKEY_CURRENT_USER, SHELL_FOLDERS, "AppData");
    // The fallback is reached only when the machine has no documents folder set. If it had one,
    // the test would exercise the other branch, so it stops.
    ASSERT_EQ("<unreadable>", ReadValue(m_wizard, HKEY_LOCAL_MACHINE, SHELL_FOLDERS, "Personal"));
    std::string file = appData + "\\sversion.ini";
    // The user's real version file is used here, so its earlier existence is noted before the
    // installation writes to it. The process id in the product name keeps the entry apart from
    // existing ones.
    bool bHadFile = bExists(file);
    std::string product = "Quelm Office " + std::to_string(GetCurrentProcessId());
    m_wizard.m_csProductName = product.c_str();
    m_wizard.m_csProductVersion = "3.0";
    Finalize("0", "OO");
    std::string url = SuiteVersion(appData, product + " 3.0");
    // rfind with position 0 tests whether the text starts with the prefix. Only the form of the
    // URL is checked here; its exact text is covered by the test above.
    EXPECT_EQ(0u, url.rfind("file:///", 0)) << url;
    EXPECT_EQ(std::string::npos, url.find_first_of(" \\")) << url;
    // A NULL text deletes the entry. The file itself is deleted only if the test caused it to be
    // made.
    WritePrivateProfileStringA("Versions", (product + " 3.0").c_str(), NULL, file.c_str());
    if (!bHadFile)
        DeleteFileA(file.c_str());
}

TEST_F(FinalizationTest, SizeFileHoldsTheProgramAndTheEngineSizes)
{
    // Here the path ends in a backslash, unlike in Finalize, and the file must still be found in
    // the program folder.
    m_wizard.iSetVariable("default_path", (m_destination + "\\").c_str());
    m_wizard.iSetVariable("program_file", "Lumvane.exe");
    int iAction = -1;
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iExecuteFunction("CreateSizeFile", "", NULL, iAction, NULL));
    EXPECT_EQ(0, iAction);
    EXPECT_EQ("Lumvane=7\r\nOrnEngine=1234\r\n", m_dir.Read("Program Files\\Lumvane\\size.dat"));
    // A missing engine counts as size 0 and its line stays. The second run replaces size.dat
    // instead of adding to it.
    DeleteFileA((m_destination + "\\OrnEngine.dll").c_str());
    m_wizard.iExecuteFunction("CreateSizeFile", "", NULL, iAction, NULL);
    EXPECT_EQ("Lumvane=7\r\nOrnEngine=0\r\n", m_dir.Read("Program Files\\Lumvane\\size.dat"));
}

TEST(FontDisplayNameTest, NamesOfFontFiles)
{
    struct Case
    {
        const char *szFile;
        const char *szName;
    } cases[] = {
        {"ArialI.ttf", "Arial Italic (TrueType)"},
        {"Ariali.ttf", "Ariali (TrueType)"},
        {"Lumvane.font.ttf", "Lumvane.font (TrueType)"},
        {"modgr.TTF", "Moder Greek (TrueType)"},
        {"MODGRI.ttf", "Moder Greek Italic (TrueType)"},
    };
    for (const Case &c : cases)
    {
        std::string name;
        EXPECT_TRUE(bFontDisplayName(c.szFile, name)) << c.szFile;
        EXPECT_EQ(c.szName, name) << c.szFile;
    }
    std::string name;
    // Without a dot there is no extension to cut off, and the function reports failure.
    EXPECT_FALSE(bFontDisplayName("NoExtension", name));
}
}
