// The real setup.exe, started as a user would start it.
#include "app/res/resource.h"
#include "base/ScopeHolders.h"
#include "tests/app/FolderAccess.h"
#include "tests/container/ContainerFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <future>

namespace
{
std::string SetupExe()
{
    return child::BuildPath("app/setup.exe");
}

TEST(SetupExeTest, MissingContainerShowsTheBoxAndEndsWithMinus200)
{
    TempDir dir;
    dir.Write("execution.log", "");
    const std::string lines[] = {
        "\"" + SetupExe() + "\" \"" + (dir / "missing file.bin") + "\"",
        "\"" + SetupExe() + "\"",
    };
    for (const std::string &commandLine : lines)
    {
        child::Result r = child::Run(commandLine, dir.Path());
        ASSERT_FALSE(r.bTimedOut) << commandLine;
        EXPECT_EQ(static_cast<DWORD>(-200), r.dwExitCode);
        ASSERT_EQ(1u, r.boxes.size());
        EXPECT_EQ("Error", r.boxes[0].caption);
        EXPECT_EQ(0u, r.boxes[0].text.find("Failed to Open the SFX!?\n" + commandLine))
            << r.boxes[0].text;
    }
    std::string log = dir.Read("execution.log");
    EXPECT_EQ(2u, std::count(log.begin(), log.end(), '\n')) << log;
    EXPECT_NE(std::string::npos, log.find("] ERROR: Failed to Open the SFX!? -> " + lines[0]));
}

TEST(SetupExeTest, WithoutExecutionLogNoFileAppears)
{
    TempDir dir;
    child::Result r = child::Run("\"" + SetupExe() + "\" nothing.bin", dir.Path());
    EXPECT_EQ(static_cast<DWORD>(-200), r.dwExitCode);
    EXPECT_FALSE(dir.Exists("execution.log"));
}

TEST(SetupExeTest, ExistingContainerEndsWithZero)
{
    TempDir dir;
    dir.Write("Product Setup.exe", "container");
    child::Result r = child::Run("\"" + SetupExe() + "\" \"" + (dir / "Product Setup.exe") + "\"", dir.Path());
    EXPECT_FALSE(r.bTimedOut);
    EXPECT_EQ(0u, r.dwExitCode);
    EXPECT_TRUE(r.boxes.empty());
    ASSERT_EQ(1u, r.wizardFrames.size());
    EXPECT_EQ(0u, r.wizardFrames[0].find(" Lumvane Setup - Version ")) << r.wizardFrames[0];
}

// Sets an environment variable for the programs started by the test, and
// puts the previous value back at the end of the scope.
class ScopedVariable
{
public:
    ScopedVariable(const char *szName, const std::string &value) : m_szName(szName)
    {
        char szPrevious[4096] = "";
        m_bHad = GetEnvironmentVariableA(szName, szPrevious, sizeof(szPrevious)) > 0;
        m_previous = szPrevious;
        SetEnvironmentVariableA(szName, value.c_str());
    }
    ~ScopedVariable() { SetEnvironmentVariableA(m_szName, m_bHad ? m_previous.c_str() : NULL); }

private:
    const char *m_szName;
    bool m_bHad;
    std::string m_previous;
};

// Points the temporary folder of the programs started by the test at a
// folder of its own, so that what they leave behind can be seen.
class PrivateTemp
{
public:
    PrivateTemp() : m_tmp("TMP", m_dir.Path()) {}
    bool bEmpty() const { return std::filesystem::is_empty(m_dir.Path()); }
    const std::string &Path() const { return m_dir.Path(); }

private:
    TempDir m_dir;
    ScopedVariable m_tmp;
};

std::string OneFileArchive()
{
    fixture::Record record;
    record.nameBlock = std::string("readme.txt\0", 11);
    record.data = fixture::Gzip("Read me first.", 9);
    record.fields = {};
    return fixture::Archive({record});
}

// Double-clicking the container: the launcher runs setup.exe from a private
// folder, the bootstrap dialog expands the payload and closes by itself, the
// install wizard shows its welcome dialog, and once it is left nothing is
// left in the temporary folder.
TEST(SetupExeTest, ContainerRunsThroughTheLauncherAndLeavesNothingBehind)
{
    TempDir dir;
    PrivateTemp temp;
    std::string container = fixture::Container(fixture::ReadFile(child::BuildPath("mksetup/launcher.exe")),
                                               fixture::ReadFile(SetupExe()), OneFileArchive());
    dir.Write("Product Setup.exe", container);
    child::Result r = child::Run("\"" + (dir / "Product Setup.exe") + "\"", dir.Path());
    ASSERT_FALSE(r.bTimedOut);
    EXPECT_EQ(0u, r.dwExitCode);
    EXPECT_TRUE(r.boxes.empty());
    ASSERT_EQ(1u, r.wizardFrames.size());
    EXPECT_EQ(0u, r.wizardFrames[0].find(" Lumvane Setup - Version ")) << r.wizardFrames[0];
    EXPECT_TRUE(temp.bEmpty());
}

// The libraries that the programs, or the system's libraries they use, load
// by name: a copy planted where the loader looks first would run inside the
// elevated setup program.
const char *const kPlantedNames[] = {"version", "uxtheme", "dwmapi",  "msimg32",  "riched20",
                                     "mapi32",  "winmm",   "userenv", "cryptbase"};

// Wine's window library loads version.dll and uxtheme.dll as it starts,
// before the first instruction of a program that imports it, so a copy
// beside setup.exe is loaded whatever setup.exe does; only the private
// folder's access list keeps them out of there, and Wine does not enforce
// it. The launcher loads the window library only after restricting its
// search path, so copies beside the container stay unused.
bool bPlantedInPrivateFolder(const std::string &name)
{
    return name != "version" && name != "uxtheme";
}

std::vector<std::string> Plant(const std::string &folder, bool bPrivate)
{
    std::vector<std::string> paths;
    for (const std::string name : kPlantedNames)
    {
        if (bPrivate && !bPlantedInPrivateFolder(name))
            continue;
        paths.push_back(folder + "\\" + name + ".dll");
        std::filesystem::copy_file(child::BuildPath("tests/app/planted.dll"), paths.back());
    }
    return paths;
}

// What a process that can reach the private folder tries on setup.exe while
// the launcher holds it; each attempt must fail.
std::vector<std::string> ChangesThatWorked(const std::string &setup)
{
    std::vector<std::string> worked;
    HANDLE hWrite = CreateFileA(setup.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                NULL, OPEN_EXISTING, 0, NULL);
    if (hWrite != INVALID_HANDLE_VALUE)
        worked.push_back("opened for writing");
    CloseHandle(hWrite);
    if (MoveFileA(setup.c_str(), (setup + ".old").c_str()))
        worked.push_back("renamed");
    if (DeleteFileA(setup.c_str()))
        worked.push_back("deleted");
    return worked;
}

// Makes Wine prefer a library beside the program to its own, for the named
// programs, as WINEDLLOVERRIDES=name=n,b does for a program started from the
// shell. A program that another Wine program starts ignores that variable in
// the environment it inherits; it reads the overrides that the registry
// holds for its file name.
class PreferPlanted
{
public:
    explicit PreferPlanted(const std::vector<std::string> &programs) : m_programs(programs)
    {
        for (const std::string &program : m_programs)
        {
            HKEY hKey = NULL;
            if (RegCreateKeyExA(HKEY_CURRENT_USER, Key(program, true).c_str(), 0, NULL, 0, KEY_SET_VALUE, NULL,
                                &hKey, NULL) != ERROR_SUCCESS)
                continue;
            for (const char *szName : kPlantedNames)
                RegSetValueExA(hKey, szName, 0, REG_SZ, reinterpret_cast<const BYTE *>("native,builtin"), 15);
            RegCloseKey(hKey);
        }
    }
    ~PreferPlanted()
    {
        for (const std::string &program : m_programs)
        {
            RegDeleteKeyA(HKEY_CURRENT_USER, Key(program, true).c_str());
            RegDeleteKeyA(HKEY_CURRENT_USER, Key(program, false).c_str());
        }
    }

private:
    static std::string Key(const std::string &program, bool bOverrides)
    {
        return "Software\\Wine\\AppDefaults\\" + program + (bOverrides ? "\\DllOverrides" : "");
    }

    std::vector<std::string> m_programs;
};

// A copy of each library planted beside the container and, while the
// launcher pauses after writing setup.exe, in its private folder, is never
// loaded, with Wine told to prefer such copies to its own libraries.
TEST(SetupExeTest, PlantedLibrariesAreNotLoaded)
{
    TempDir dir;
    PrivateTemp temp;
    dir.Write("Product Setup.exe",
              fixture::Container(fixture::ReadFile(child::BuildPath("tests/app/launcher_paused.exe")),
                                 fixture::ReadFile(SetupExe()), OneFileArchive()));
    Plant(dir.Path(), false);
    std::string pause = "launcher-pause-" + std::to_string(GetCurrentProcessId());
    CNScopedHandle written(CreateEventA(NULL, TRUE, FALSE, (pause + "-written").c_str()));
    CNScopedHandle resume(CreateEventA(NULL, TRUE, FALSE, (pause + "-resume").c_str()));
    ScopedVariable record("PLANTED_DLL_RECORD", dir / "loaded.txt");
    ScopedVariable pauseNames("LAUNCHER_PAUSE", pause);
    PreferPlanted prefer({"Product Setup.exe", "setup.exe"});

    std::future<child::Result> run = std::async(std::launch::async, [&] {
        return child::Run("\"" + (dir / "Product Setup.exe") + "\"", dir.Path());
    });
    bool bPaused = WaitForSingleObject(written.Get(), 20000) == WAIT_OBJECT_0;
    std::vector<std::filesystem::path> folders;
    for (const auto &entry : std::filesystem::directory_iterator(temp.Path()))
        folders.push_back(entry.path());
    std::vector<std::string> planted;
    if (bPaused && folders.size() == 1)
    {
        std::string folder = folders[0].string();
        // The entries Wine reads back are made from the folder's Unix mode:
        // SYSTEM, the owner and, where the folder admits others, Everyone.
        PrivateFolderCheck access = CheckPrivateFolder(folder);
        EXPECT_EQ(std::vector<std::string>{}, access.others);
        EXPECT_TRUE(access.bUserHasAll);
        EXPECT_EQ(std::vector<std::string>{}, ChangesThatWorked(folder + "\\setup.exe"));
        planted = Plant(folder, true);
    }
    SetEvent(resume.Get());
    // The launcher deletes setup.exe once it has ended; then the planted
    // copies go too, so that it can remove its folder.
    for (int i = 0; i < 200 && !planted.empty() && std::filesystem::exists(folders[0] / "setup.exe"); ++i)
        Sleep(100);
    for (const std::string &path : planted)
        std::filesystem::remove(path);
    child::Result r = run.get();

    ASSERT_TRUE(bPaused);
    ASSERT_EQ(1u, folders.size());
    ASSERT_FALSE(r.bTimedOut);
    EXPECT_EQ(0u, r.dwExitCode);
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_EQ("", dir.Read("loaded.txt"));
    EXPECT_TRUE(temp.bEmpty());
}

// A file that is no container still ends normally, and the damaged payload
// leaves no expanded file behind.
TEST(SetupExeTest, DamagedContainersEndNormallyAndLeaveNothingBehind)
{
    std::string good = fixture::Container(fixture::FakeLauncher(), fixture::FakeSetup(), OneFileArchive());
    std::string wrongMagic = good;
    wrongMagic[28] = 'X';
    std::string cut = good.substr(0, good.size() - 6);
    for (const std::string &bytes : {wrongMagic, cut, std::string("short")})
    {
        TempDir dir;
        PrivateTemp temp;
        dir.Write("c.exe", bytes);
        child::Result r = child::Run("\"" + SetupExe() + "\" \"" + (dir / "c.exe") + "\"", dir.Path());
        ASSERT_FALSE(r.bTimedOut);
        EXPECT_EQ(0u, r.dwExitCode);
        EXPECT_TRUE(r.boxes.empty());
        EXPECT_TRUE(temp.bEmpty());
    }
}

TEST(SetupExeTest, CarriesIconManifestVersionAndPictures)
{
    HMODULE hSetup = LoadLibraryExA(SetupExe().c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, hSetup);
    EXPECT_NE(nullptr, FindResourceA(hSetup, MAKEINTRESOURCEA(IDI_SETUP), RT_GROUP_ICON));
    EXPECT_NE(nullptr, FindResourceA(hSetup, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION));
    EXPECT_NE(nullptr, FindResourceA(hSetup, "IDB_LUMVANE", RT_BITMAP));
    HRSRC hManifest = FindResourceA(hSetup, MAKEINTRESOURCEA(1), RT_MANIFEST);
    ASSERT_NE(nullptr, hManifest);
    std::string manifest(static_cast<const char *>(LockResource(LoadResource(hSetup, hManifest))),
                         SizeofResource(hSetup, hManifest));
    EXPECT_NE(std::string::npos, manifest.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
    EXPECT_NE(std::string::npos, manifest.find("requireAdministrator"));
    EXPECT_NE(std::string::npos, manifest.find(">true</dpiAware>"));
    FreeLibrary(hSetup);
}
}
