// The real container, packed by mksetup, double-clicked and driven through
// the install wizard as a user would: the test finds the wizard's frame in
// the setup program's process and presses its buttons with window messages.
#include "install/ArchiveFormat.h"
#include "install/CNInstallWizard.h"
#include "tests/container/ContainerFixture.h"
#include "tests/container/ToolRunner.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SystemPlaces.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const char WELCOME[] = " Lumvane Setup - Version ";
const char DESTINATION[] = " Choose Destination Location";
const char PROGRAM_FOLDER[] = " Select Program Folder";
const char EXTRACTION[] = " Decompressing and copying files, please wait...";
const char HANDHELD[] = " Lumvane Installation";

const char SHELL_FOLDERS[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char MAP_GROUPS[] = "Software\\Microsoft\\Windows\\CurrentVersion\\GrpConv\\MapGroups";
const char UNINSTALL_KEY[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumvane";
// The start-menu links of the built-in script, and the link it puts on the
// desktop and into Quick Launch.
const char *const PROGRAM_LINKS[] = {"Lumvane.lnk", "Uninstall Lumvane files.lnk"};
const char PRODUCT_LINK[] = "Lumvane.lnk";

std::string Text(HWND hWnd)
{
    char szText[1024] = "";
    GetWindowTextA(hWnd, szText, sizeof(szText));
    return szText;
}

struct ControlSearch
{
    const char *szClass;
    const char *szText;  // NULL: any text
    HWND hFound;
};

BOOL CALLBACK FindControl(HWND hWnd, LPARAM lParam)
{
    ControlSearch *pSearch = reinterpret_cast<ControlSearch *>(lParam);
    char szClass[64] = "";
    GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (IsWindowVisible(hWnd) && !lstrcmpiA(szClass, pSearch->szClass) &&
        (!pSearch->szText || Text(hWnd) == pSearch->szText))
    {
        pSearch->hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}

// A visible control of the frame's dialog, of the class and with the text.
HWND Control(HWND hFrame, const char *szClass, const char *szText = NULL)
{
    ControlSearch search = {szClass, szText, NULL};
    EnumChildWindows(hFrame, FindControl, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

// Clicks the button: posted, so that a box the click opens never holds the
// test, which answers the boxes itself.
bool bClick(HWND hFrame, const char *szButton)
{
    HWND hButton = Control(hFrame, "Button", szButton);
    return hButton && PostMessageA(hButton, BM_CLICK, 0, 0);
}

// The steps of one run: each waits for a dialog by the beginning of the
// frame's caption and acts on it once; an action that finds its controls not
// yet there is tried again.
struct Step
{
    const char *szCaption;
    std::function<bool(HWND)> action;
};

class Driver
{
public:
    explicit Driver(std::vector<Step> steps) : m_steps(std::move(steps)) {}

    void operator()(HWND hFrame)
    {
        if (m_nNext == m_steps.size() || Text(hFrame).rfind(m_steps[m_nNext].szCaption, 0) != 0)
            return;
        if (m_steps[m_nNext].action(hFrame))
            ++m_nNext;
    }
    size_t nStepsDone() const { return m_nNext; }

private:
    std::vector<Step> m_steps;
    size_t m_nNext = 0;
};

bool bSetText(HWND hControl, const std::string &text)
{
    DWORD_PTR dwResult = 0;
    return hControl && SendMessageTimeoutA(hControl, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                           SMTO_NORMAL, 5000, &dwResult);
}

// How a run fills the program-folder dialog: the folder typed over the
// script's one unless empty, and the desktop shortcut's check box, which
// starts checked, clicked off.
struct ProgramFolderChoice
{
    std::string folder;
    bool bDesktopShortcut = true;
};

// Welcome, destination, program folder: the steps up to the extraction.
std::vector<Step> StepsToExtraction(const std::string &destination, const ProgramFolderChoice &choice = {})
{
    return {
        {WELCOME, [](HWND hFrame) { return bClick(hFrame, "&Next >"); }},
        {DESTINATION,
         [destination](HWND hFrame) {
             return bSetText(Control(hFrame, "Edit"), destination) && bClick(hFrame, "&Next >");
         }},
        {PROGRAM_FOLDER,
         [choice](HWND hFrame) {
             if (!choice.folder.empty() && !bSetText(Control(hFrame, "Edit"), choice.folder))
                 return false;
             HWND hDesktop = Control(hFrame, "Button", "Create desktop shortcut");
             if (!hDesktop)
                 return false;
             DWORD_PTR dwResult = 0;
             if (!choice.bDesktopShortcut &&
                 (!SendMessageTimeoutA(hDesktop, BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &dwResult) ||
                  SendMessageA(hDesktop, BM_GETCHECK, 0, 0) != BST_UNCHECKED))
                 return false;
             return bClick(hFrame, "&Next >");
         }},
    };
}

// Points the temporary folder of the programs started by the test at a
// folder of its own, and puts the previous value back at the end.
class PrivateTemp
{
public:
    PrivateTemp()
    {
        char szPrevious[MAX_PATH] = "";
        m_bHad = GetEnvironmentVariableA("TMP", szPrevious, sizeof(szPrevious)) > 0;
        m_previous = szPrevious;
        SetEnvironmentVariableA("TMP", m_dir.Path().c_str());
    }
    ~PrivateTemp() { SetEnvironmentVariableA("TMP", m_bHad ? m_previous.c_str() : NULL); }
    bool bEmpty() const { return fs::is_empty(m_dir.Path()); }

private:
    TempDir m_dir;
    bool m_bHad;
    std::string m_previous;
};

std::string Launcher()
{
    return fixture::ReadFile(child::BuildPath("mksetup/launcher.exe"));
}

std::string SetupProgram()
{
    return fixture::ReadFile(child::BuildPath("app/setup.exe"));
}

// The files of a folder by their relative names, folders left out.
std::vector<std::string> FilesIn(const std::string &folder)
{
    std::vector<std::string> names;
    if (!fs::exists(folder))
        return names;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

FILETIME LastWrite(const std::string &path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

std::string Quote(const std::string &path)
{
    return "\"" + path + "\"";
}

// A text value of the registry as the test process reads it.
std::string RegistryText(HKEY hRoot, const char *szKey, const char *szValue)
{
    HKEY hKey = NULL;
    if (RegOpenKeyExA(hRoot, szKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return "<no key>";
    char szText[1024] = "";
    DWORD dwSize = sizeof(szText) - 1, dwType = 0;
    LONG lResult = RegQueryValueExA(hKey, szValue, NULL, &dwType, reinterpret_cast<BYTE *>(szText), &dwSize);
    RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS && dwType == REG_SZ ? szText : "<unreadable>";
}

// A number value of the registry; -1 when there is none.
long long RegistryNumber(HKEY hRoot, const char *szKey, const char *szValue)
{
    HKEY hKey = NULL;
    if (RegOpenKeyExA(hRoot, szKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return -1;
    DWORD dwNumber = 0, dwSize = sizeof(dwNumber), dwType = 0;
    LONG lResult = RegQueryValueExA(hKey, szValue, NULL, &dwType, reinterpret_cast<BYTE *>(&dwNumber), &dwSize);
    RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS && dwType == REG_DWORD ? dwNumber : -1;
}

typedef std::pair<std::string, std::string> Link;

// The target and the description of a link file, read by the shell of the
// test process.
Link Resolve(const std::string &link)
{
    Link result("<unreadable>", "<unreadable>");
    IShellLinkA *pLink = NULL;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void **>(&pLink))))
        return result;
    IPersistFile *pFile = NULL;
    WCHAR wszLink[MAX_PATH] = L"";
    MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wszLink, MAX_PATH);
    if (SUCCEEDED(pLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&pFile))))
    {
        if (SUCCEEDED(pFile->Load(wszLink, STGM_READ)))
        {
            char szTarget[MAX_PATH] = "", szDescription[INFOTIPSIZE] = "";
            WIN32_FIND_DATAA data;
            if (SUCCEEDED(pLink->GetPath(szTarget, MAX_PATH, &data, 0)))
                result.first = szTarget;
            if (SUCCEEDED(pLink->GetDescription(szDescription, INFOTIPSIZE)))
                result.second = szDescription;
        }
        pFile->Release();
    }
    pLink->Release();
    return result;
}

// The program folder that a run types over the script's "Lumvane".
const char TYPED_PROGRAM_FOLDER[] = "Lumvane Tools";

// Takes out of the prefix what an installation writes beyond its
// destination: the start-menu folder and its links, the desktop and Quick
// Launch links, the Add/Remove Programs entry and the uninstaller in the
// Windows folder. It runs before each test too, so that a run killed
// half-way leaves nothing for the next one to trip over.
class InstallEndToEndTest : public testing::Test
{
protected:
    InstallEndToEndTest()
    {
        CoInitialize(NULL);
        m_commonPrograms = RegistryText(HKEY_LOCAL_MACHINE, SHELL_FOLDERS, "Common Programs");
        m_commonDesktop = RegistryText(HKEY_LOCAL_MACHINE, SHELL_FOLDERS, "Common Desktop");
        m_quickLaunch = RegistryText(HKEY_CURRENT_USER, MAP_GROUPS, "Quick Launch");
        RemoveInstallation();
    }
    ~InstallEndToEndTest() override
    {
        RemoveInstallation();
        CoUninitialize();
    }

    void RemoveInstallation() const
    {
        for (const char *szFolder : {"Lumvane", TYPED_PROGRAM_FOLDER})
        {
            std::string folder = m_commonPrograms + "\\" + szFolder;
            for (const char *szLink : PROGRAM_LINKS)
                DeleteFileA((folder + "\\" + szLink).c_str());
            RemoveDirectoryA(folder.c_str());
        }
        DeleteFileA((m_commonDesktop + "\\" + PRODUCT_LINK).c_str());
        DeleteFileA((m_quickLaunch + "\\" + PRODUCT_LINK).c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, UNINSTALL_KEY);
        DeleteFileA((WindowsFolder() + "\\UnInstall01.exe").c_str());
    }

    // What a finished run of the built-in script left beyond the product's
    // files: the start-menu links to the program and the uninstaller, the
    // desktop link when asked for, the Quick Launch link, the Add/Remove
    // Programs entry with the uninstaller's path quoted, Uninstall.log, and
    // the uninstaller moved out of the destination into the Windows folder.
    void ExpectFinished(const std::string &destination, const std::string &programFolder, bool bDesktopLink) const
    {
        const std::string location = "Location:" + destination + "\\";
        const std::string folder = m_commonPrograms + "\\" + programFolder;
        EXPECT_EQ(Link(destination + "\\Lumvane.exe", location), Resolve(folder + "\\Lumvane.lnk"));
        EXPECT_EQ(Link(destination + "\\UnInstall.exe", location), Resolve(folder + "\\Uninstall Lumvane files.lnk"));
        const std::string desktopLink = m_commonDesktop + "\\" + PRODUCT_LINK;
        if (bDesktopLink)
            EXPECT_EQ(Link(destination + "\\Lumvane.exe", location), Resolve(desktopLink));
        else
            EXPECT_FALSE(bExists(desktopLink));
        EXPECT_EQ(Link(destination + "\\Lumvane.exe", ""), Resolve(m_quickLaunch + "\\" + PRODUCT_LINK));

        EXPECT_EQ("Lumvane", RegistryText(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "DisplayName"));
        EXPECT_EQ(Quote(destination + "\\UnInstall.exe") + " " + destination,
                  RegistryText(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "UninstallString"));

        EXPECT_EQ("005\r\nprogram_name=Lumvane\r\nprogram_folder=" + programFolder + "\r\ndefault_path=" + destination +
                      "\r\nquick_launch=Lumvane.lnk\r\ncontext_menu=0",
                  fixture::ReadFile(destination + "\\Uninstall.log"));

        EXPECT_FALSE(bExists(destination + "\\UnInstall01.exe"));
        EXPECT_TRUE(fixture::ReadFile(child::BuildPath("uninstall/UnInstall.exe")) ==
                    fixture::ReadFile(WindowsFolder() + "\\UnInstall01.exe"));
        EXPECT_TRUE(fixture::ReadFile(child::BuildPath("uninstall/UnInstall.exe")) ==
                    fixture::ReadFile(destination + "\\UnInstall.exe"));
    }

    std::string m_commonPrograms, m_commonDesktop, m_quickLaunch;
};

// The sample product, packed by mksetup and double-clicked, goes from the
// welcome dialog through the destination (a folder that does not exist yet,
// created after the question), the program folder (typed), the extraction,
// the finalisation and the registry entries to the handheld dialog, where the
// missing synchronisation software ends it. The files arrive byte for byte
// with their times and attributes, the uninstaller among them in the Windows
// folder, with Uninstall.log beside them and no size file (the built-in
// script writes none); the shortcuts and the Add/Remove Programs entry are
// in the prefix; the log holds only the ends of the wizard, and nothing is
// left in the temporary folder.
TEST_F(InstallEndToEndTest, SampleProductInstallsThroughTheWizard)
{
    TempDir dir(true);
    PrivateTemp temp;
    const std::string product = dir / "product";
    fs::copy(child::BuildPath("samples/product"), product, fs::copy_options::recursive);
    // A time with a low part that the archive does not keep, and a read-only file.
    const FILETIME written = {0x12345678, 0x01d5c0a4};
    for (const std::string &name : FilesIn(product))
    {
        HANDLE hFile = CreateFileA((product + "\\" + name).c_str(), FILE_WRITE_ATTRIBUTES, 0, NULL, OPEN_EXISTING, 0,
                                   NULL);
        SetFileTime(hFile, NULL, NULL, &written);
        CloseHandle(hFile);
    }
    SetFileAttributesA((product + "\\data\\palette.bin").c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string container = dir / "Lumvane Setup.exe";
    ToolRun pack = RunMksetup(Quote(product) + " -o " + Quote(container) +
                              " --publisher \"Ardent Works\" --product-version 3.2.1");
    ASSERT_EQ(0, pack.iExitCode) << pack.output;
    dir.Write("execution.log", "");

    const std::string destination = dir / "Programs\\Lumvane";
    ProgramFolderChoice choice;
    choice.folder = TYPED_PROGRAM_FOLDER;
    Driver driver(StepsToExtraction(destination, choice));
    child::Result r = child::Run(Quote(container), dir.Path(), 30000, std::ref(driver));

    ASSERT_FALSE(r.bTimedOut);
    EXPECT_EQ(0u, r.dwExitCode);
    EXPECT_EQ(3u, driver.nStepsDone());
    ASSERT_GE(r.wizardFrames.size(), 5u);
    EXPECT_EQ(0u, r.wizardFrames[0].rfind(" Lumvane Setup - Version ", 0)) << r.wizardFrames[0];
    std::vector<std::string> after(r.wizardFrames.end() - 4, r.wizardFrames.end());
    EXPECT_EQ((std::vector<std::string>{DESTINATION, PROGRAM_FOLDER, EXTRACTION, HANDHELD}), after);
    ASSERT_EQ(2u, r.boxes.size());
    EXPECT_EQ("Setup", r.boxes[0].caption);
    EXPECT_EQ("The directory:\n\n'" + destination + "'\n\ndoes not exist. Do you want the directory to be created?",
              r.boxes[0].text);
    EXPECT_EQ("Lumvane Setup", r.boxes[1].caption);
    EXPECT_EQ(0u, r.boxes[1].text.find("The synchronisation software for your handheld is not installed"))
        << r.boxes[1].text;

    const std::vector<std::string> names = FilesIn(product);
    // mksetup adds the uninstaller under both names; the one the script
    // names goes on into the Windows folder.
    std::vector<std::string> installedNames = names;
    installedNames.push_back("UnInstall.exe");
    installedNames.push_back("Uninstall.log");
    installedNames.push_back("Uninstall.dat");
    std::sort(installedNames.begin(), installedNames.end());
    EXPECT_EQ(installedNames, FilesIn(destination));
    for (const std::string &name : names)
    {
        const std::string source = product + "\\" + name;
        const std::string installed = destination + "\\" + name;
        FILETIME time = LastWrite(installed);
        EXPECT_EQ(written.dwHighDateTime, time.dwHighDateTime) << name;
        EXPECT_EQ(0u, time.dwLowDateTime) << name;
        EXPECT_EQ(GetFileAttributesA(source.c_str()), GetFileAttributesA(installed.c_str())) << name;
        EXPECT_TRUE(fixture::ReadFile(source) == fixture::ReadFile(installed)) << name;
    }
    EXPECT_TRUE(GetFileAttributesA((destination + "\\data\\palette.bin").c_str()) & FILE_ATTRIBUTE_READONLY);
    ExpectFinished(destination, TYPED_PROGRAM_FOLDER, true);
    // The entry's values from the container's branding and the extracted files.
    // Both copies of the uninstaller are extracted too.
    uint64_t qwBytes = 2 * fs::file_size(child::BuildPath("uninstall/UnInstall.exe"));
    for (const std::string &name : names)
        qwBytes += fs::file_size(product + "\\" + name);
    EXPECT_EQ("3.2.1", RegistryText(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "DisplayVersion"));
    EXPECT_EQ("Ardent Works", RegistryText(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "Publisher"));
    // The built-in script names no program_file: the uninstaller's icon.
    EXPECT_EQ(destination + "\\UnInstall.exe", RegistryText(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "DisplayIcon"));
    EXPECT_EQ(destination, RegistryText(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "InstallLocation"));
    EXPECT_EQ(static_cast<long long>((qwBytes + 1023) / 1024),
              RegistryNumber(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "EstimatedSize"));
    EXPECT_EQ(1, RegistryNumber(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "NoModify"));
    EXPECT_EQ(1, RegistryNumber(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "NoRepair"));

    // The bootstrap dialog's end and the handheld dialog's end of the wizard.
    EXPECT_EQ((std::vector<std::string>{
                  "EXIT: CQuelmWizard::QuitWizard -> return ID_EXIT",
                  "ERROR: CQuelmWizard::iInitDialog -> iDecideNextDialog(Startup)-> EXIT -> return ID_EXIT",
              }),
              LoggedMessages());
    EXPECT_TRUE(temp.bEmpty());
}

// The desktop shortcut's check box clicked off: the same installation, with
// the script's own program folder, puts no link on the desktop and every
// other link in its place.
TEST_F(InstallEndToEndTest, WithoutDesktopShortcutTheDesktopGetsNoLink)
{
    TempDir dir;
    PrivateTemp temp;
    const std::string container = dir / "Lumvane Setup.exe";
    ToolRun pack = RunMksetup(Quote(child::BuildPath("samples/product")) + " -o " + Quote(container));
    ASSERT_EQ(0, pack.iExitCode) << pack.output;

    const std::string destination = dir / "Lumvane";
    ProgramFolderChoice choice;
    choice.bDesktopShortcut = false;
    Driver driver(StepsToExtraction(destination, choice));
    child::Result r = child::Run(Quote(container), dir.Path(), 30000, std::ref(driver));

    ASSERT_FALSE(r.bTimedOut);
    EXPECT_EQ(3u, driver.nStepsDone());
    ASSERT_FALSE(r.wizardFrames.empty());
    EXPECT_EQ(HANDHELD, r.wizardFrames.back());
    ExpectFinished(destination, "Lumvane", false);
    // Without branding: the version text of the wizard, from the build date
    // that setup.exe was built with, and no publisher.
    EXPECT_EQ(VersionTextOfBuildDate(QUELM_BUILD_DATE).Ptr(),
              RegistryText(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "DisplayVersion"));
    EXPECT_EQ("<unreadable>", RegistryText(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "Publisher"));
    EXPECT_TRUE(temp.bEmpty());
}

// A container whose archive fails its check: the extraction dialog shows the
// error box, the wizard ends, nothing is written into the destination or the
// registry, and the expanded file is gone.
TEST_F(InstallEndToEndTest, DamagedArchiveShowsTheBoxAndWritesNothing)
{
    TempDir dir;
    PrivateTemp temp;
    std::string error;
    std::string archive = fixture::ArchiveOf(child::BuildPath("samples/product"), 9, &error);
    ASSERT_FALSE(archive.empty()) << error;
    archive[archive.size() / 2] ^= 0x40;
    dir.Write("damaged.exe", fixture::Container(Launcher(), SetupProgram(), archive));

    const std::string destination = dir / "Lumvane";
    Driver driver(StepsToExtraction(destination));
    child::Result r = child::Run(Quote(dir / "damaged.exe"), dir.Path(), 30000, std::ref(driver));

    ASSERT_FALSE(r.bTimedOut);
    EXPECT_EQ(0u, r.dwExitCode);
    EXPECT_EQ(3u, driver.nStepsDone());
    ASSERT_FALSE(r.wizardFrames.empty());
    EXPECT_EQ(EXTRACTION, r.wizardFrames.back());
    ASSERT_EQ(2u, r.boxes.size());
    EXPECT_EQ("Error!", r.boxes[1].caption);
    EXPECT_EQ("Records.dat file is corrupted.", r.boxes[1].text);
    EXPECT_TRUE(fs::is_directory(destination));
    EXPECT_EQ(std::vector<std::string>{}, FilesIn(destination));
    EXPECT_EQ("<no key>", RegistryText(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "DisplayName"));
    EXPECT_TRUE(temp.bEmpty());
}

// An archive of many small files, so that the extraction lasts long enough
// for a close request: it is ignored, the extraction goes on to the last
// file, and the wizard finishes the installation (the notes and Uninstall.log)
// and moves on to the handheld dialog.
TEST_F(InstallEndToEndTest, CloseRequestDuringExtractionIsIgnored)
{
    const int FILES = 500;
    std::vector<fixture::Record> records;
    for (int i = 0; i < FILES; ++i)
    {
        fixture::Record record;
        char szName[32];
        snprintf(szName, sizeof(szName), "notes/n%04d.txt", i);
        record.nameBlock = std::string(szName) + '\0';
        std::string content = "Note " + std::to_string(i) + "\r\n";
        record.data = fixture::Gzip(content, 1);
        record.fields = {0x01d5c0a4, 0x01d5c0a4, 0x01d5c0a4, ARCHIVE_ATTRIBUTE_ARCHIVE,
                         static_cast<uint32_t>(content.size()), static_cast<uint32_t>(record.data.size())};
        records.push_back(record);
    }
    TempDir dir;
    PrivateTemp temp;
    dir.Write("notes.exe", fixture::Container(Launcher(), SetupProgram(), fixture::Archive(records)));

    const std::string destination = dir / "Notes";
    std::vector<Step> steps = StepsToExtraction(destination);
    bool bAnswered = false, bFrameStays = false;
    int iBefore = -1, iAfter = -1;
    steps.push_back({EXTRACTION, [&](HWND hFrame) {
                         // Once the progress bar moves, the extraction runs.
                         HWND hProgress = Control(hFrame, PROGRESS_CLASSA);
                         iBefore = hProgress ? static_cast<int>(SendMessageA(hProgress, PBM_GETPOS, 0, 0)) : 0;
                         if (iBefore <= 0)
                             return false;
                         DWORD_PTR dwResult = 0;
                         // A close that was not ignored would hold the frame's
                         // thread in the "Exit Setup" question.
                         bAnswered = SendMessageTimeoutA(hFrame, WM_CLOSE, 0, 0, SMTO_NORMAL, 3000, &dwResult) != 0;
                         iAfter = static_cast<int>(SendMessageA(hProgress, PBM_GETPOS, 0, 0));
                         bFrameStays = IsWindowVisible(hFrame) && Text(hFrame) == EXTRACTION;
                         return true;
                     }});
    Driver driver(steps);
    child::Result r = child::Run(Quote(dir / "notes.exe"), dir.Path(), 30000, std::ref(driver));

    ASSERT_FALSE(r.bTimedOut);
    EXPECT_EQ(4u, driver.nStepsDone());
    EXPECT_TRUE(bAnswered);
    EXPECT_TRUE(bFrameStays);
    EXPECT_LT(iAfter, 100) << "the extraction had ended before the close request; the archive is too small";
    ASSERT_FALSE(r.wizardFrames.empty());
    EXPECT_EQ(HANDHELD, r.wizardFrames.back());
    EXPECT_EQ(2u, r.boxes.size());
    EXPECT_EQ(static_cast<size_t>(FILES) + 2, FilesIn(destination).size());
    EXPECT_TRUE(bExists(destination + "\\Uninstall.log"));
    EXPECT_EQ("Note 499\r\n", fixture::ReadFile(destination + "\\notes\\n0499.txt"));
    EXPECT_TRUE(temp.bEmpty());
}
}

namespace
{
// The names in a folder and in its sub-folders, folders included.
std::vector<std::string> EntriesIn(const std::string &folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(fs::relative(it->path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// The names directly in a folder.
std::vector<std::string> NamesIn(const std::string &folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool bWaitUntilGone(const std::string &path)
{
    for (int i = 0; i < 200 && bExists(path); ++i)
        Sleep(50);
    return !bExists(path);
}
}

// The sample product installed into a folder with blanks, a file of the
// user's added, then the uninstaller started from the Add/Remove Programs
// entry: after one question the start menu, the desktop, Quick Launch, the
// Windows folder and the registry are as before the installation, and the
// destination holds only the user's file. A second run finds nothing.
TEST_F(InstallEndToEndTest, UninstallerRemovesWhatTheInstallationCreated)
{
    TempDir dir;
    PrivateTemp temp;
    const std::string container = dir / "Lumvane Setup.exe";
    ToolRun pack = RunMksetup(Quote(child::BuildPath("samples/product")) + " -o " + Quote(container));
    ASSERT_EQ(0, pack.iExitCode) << pack.output;
    const std::vector<std::string> programsBefore = EntriesIn(m_commonPrograms);
    const std::vector<std::string> desktopBefore = EntriesIn(m_commonDesktop);
    const std::vector<std::string> quickLaunchBefore = EntriesIn(m_quickLaunch);
    const std::vector<std::string> windowsBefore = NamesIn(WindowsFolder());

    const std::string destination = dir / "Program Files x\\Lumvane";
    Driver driver(StepsToExtraction(destination));
    child::Result r = child::Run(Quote(container), dir.Path(), 30000, std::ref(driver));
    ASSERT_FALSE(r.bTimedOut);
    ASSERT_EQ(3u, driver.nStepsDone());
    ExpectFinished(destination, "Lumvane", true);
    dir.Write("Program Files x\\Lumvane\\my notes.txt", "mine");

    const std::string command = RegistryText(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "UninstallString");
    child::Result u = child::Run(command, dir.Path(), 30000);
    ASSERT_FALSE(u.bTimedOut);
    EXPECT_EQ(0u, u.dwExitCode);
    ASSERT_EQ(2u, u.boxes.size());
    EXPECT_EQ("Lumvane Uninstall", u.boxes[0].caption);
    EXPECT_EQ("Remove Lumvane and all of its components?", u.boxes[0].text);
    EXPECT_EQ("Lumvane was removed from your computer.", u.boxes[1].text);
    // The copy removes the uninstaller's own file once the original has ended.
    EXPECT_TRUE(bWaitUntilGone(destination + "\\UnInstall.exe"));

    EXPECT_EQ(std::vector<std::string>{"my notes.txt"}, EntriesIn(destination));
    EXPECT_EQ(programsBefore, EntriesIn(m_commonPrograms));
    EXPECT_EQ(desktopBefore, EntriesIn(m_commonDesktop));
    EXPECT_EQ(quickLaunchBefore, EntriesIn(m_quickLaunch));
    EXPECT_EQ(windowsBefore, NamesIn(WindowsFolder()));
    EXPECT_EQ("<no key>", RegistryText(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, "DisplayName"));

    child::Result again = child::Run(Quote(child::BuildPath("uninstall/UnInstall.exe")) + " " + destination,
                                     dir.Path(), 30000);
    ASSERT_FALSE(again.bTimedOut);
    ASSERT_EQ(1u, again.boxes.size());
    EXPECT_EQ("Nothing to remove: no installation was found in " + destination + ".", again.boxes[0].text);
}
