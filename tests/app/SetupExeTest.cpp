// The real setup.exe, started as a user would start it.
#include "app/res/resource.h"
#include "tests/container/ContainerFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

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

// Points the temporary folder of the programs started by the test at a
// folder of its own, so that what they leave behind can be seen.
class PrivateTemp
{
public:
    PrivateTemp()
    {
        char szTemp[MAX_PATH] = "";
        GetEnvironmentVariableA("TMP", szTemp, MAX_PATH);
        m_previous = szTemp;
        SetEnvironmentVariableA("TMP", m_dir.Path().c_str());
    }
    ~PrivateTemp() { SetEnvironmentVariableA("TMP", m_previous.c_str()); }
    bool bEmpty() const { return std::filesystem::is_empty(m_dir.Path()); }

private:
    TempDir m_dir;
    std::string m_previous;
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
