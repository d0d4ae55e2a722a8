// Containers built by mksetup.exe, started as a user would start them: the
// launcher runs the stored setup program from a private temporary folder
// and hands back its exit code.
#include "app/ContainerFormat.h"
#include "tests/container/ContainerFixture.h"
#include "tests/container/ToolRunner.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const DWORD kLauncherFailed = static_cast<DWORD>(CONTAINER_LAUNCHER_FAILED);

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The launcher's folders in the temporary folder.
size_t LauncherFolders()
{
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    size_t n = 0;
    // Counts what is there now; the tests compare two counts, so folders left by earlier runs do
    // not matter.
    for (const auto &entry : fs::directory_iterator(szTemp))
        if (entry.path().filename().string().rfind("stp", 0) == 0)
            ++n;
    return n;
}

struct Built
{
    // A constructor cannot use the ASSERT macros, so the outcome goes into bOk and output, and a
    // test must assert bOk before it uses the container.
    Built()
    {
        dir.Write("product/readme.txt", "Read me.");
        dir.Write("product/bin/tool.dll", std::string(5000, 'd'));
        fs::create_directories(dir / "Product Setup");
        // The spaces in the folder and file names make the tests depend on right quoting.
        container = dir / "Product Setup/Product Setup.exe";
        ToolRun run = RunMksetup(Quoted(dir / "product") + " -o " + Quoted(container) + " --launcher " +
                                 Quoted(child::BuildPath("mksetup/launcher.exe")) + " --setup " +
                                 Quoted(child::BuildPath("tests/container/standin_setup.exe")));
        bOk = run.iExitCode == 0;
        output = run.output;
    }
    TempDir dir;
    std::string container;
    bool bOk;
    std::string output;
};

TEST(LauncherTest, RunsTheStoredSetupProgramWithTheContainerPath)
{
    Built built;
    ASSERT_TRUE(built.bOk) << built.output;
    ToolRun check = RunMksetup("--check " + Quoted(built.container));
    EXPECT_EQ(0, check.iExitCode) << check.output;

    size_t nFolders = LauncherFolders();
    child::Result r = child::Run(Quoted(built.container), built.dir.Path());
    ASSERT_FALSE(r.bTimedOut);
    EXPECT_EQ(7u, r.dwExitCode);
    EXPECT_TRUE(r.boxes.empty());
    std::vector<std::string> lines = Lines(built.dir.Read("standin.txt"));
    ASSERT_EQ(3u, lines.size());
    const std::string &setupPath = lines[1];
    // The command line is the program's own quoted path followed by the quoted container path.
    EXPECT_EQ(Quoted(setupPath) + " " + Quoted(built.container), lines[0]);
    EXPECT_EQ("setup.exe", fs::path(setupPath).filename().string());
    EXPECT_EQ("opens", lines[2]);
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    std::string temp = szTemp;
    temp.pop_back();  // the trailing backslash
    // One parent up from setup.exe is the private folder, two up the temporary folder.
    EXPECT_EQ(temp, fs::path(setupPath).parent_path().parent_path().string());
    // The folder must be gone by the time the launcher returns, so the launcher has to outlive the
    // setup program.
    EXPECT_FALSE(fs::exists(fs::path(setupPath).parent_path())) << setupPath;
    EXPECT_EQ(nFolders, LauncherFolders());
}

TEST(LauncherTest, DamagedContainersShowABoxAndRunNothing)
{
    Built built;
    ASSERT_TRUE(built.bOk) << built.output;
    const std::string good = fixture::ReadFile(built.container);
    ContainerHeader header =
        ContainerHeaderRead(reinterpret_cast<const unsigned char *>(good.data()) + CONTAINER_HEADER_OFFSET);
    // Some cases below alter the inflated size, which is zero for a setup program stored
    // uncompressed.
    ASSERT_NE(0u, header.dwSetupInflatedSize);
    // Changes one header field in a fresh copy; dwField counts from the start of the header, not
    // of the file.
    auto withField = [&](uint32_t dwField, uint32_t dwValue) {
        std::string container = good;
        PutLittleEndian32(reinterpret_cast<unsigned char *>(&container[CONTAINER_HEADER_OFFSET + dwField]), dwValue);
        return container;
    };
    // The setup program is stored as a zlib stream: a damaged stream, one cut
    // short, and one that inflates to more or less than the header says.
    std::string damagedSetup = good;
    damagedSetup[header.dwSetupOffset + header.dwSetupSize / 2] ^= 0x20;
    std::string noSetup = good;
    // Bytes 32 to 43 at zero mean that no setup program is stored. The checker accepts such a
    // container, but the launcher has nothing to run.
    noSetup.replace(32, 12, std::string(12, '\0'));
    std::string noMagic = good;
    // Byte 30 is the third of the magic "rSFX", which starts at 28.
    noMagic[30] = 'x';
    const std::string cases[] = {
        damagedSetup,
        noSetup,
        noMagic,
        good.substr(0, header.dwSetupOffset + 10),
        withField(CONTAINER_FIELD_SETUP_SIZE, header.dwSetupSize - 100),
        withField(CONTAINER_FIELD_SETUP_INFLATED_SIZE, header.dwSetupInflatedSize - 1),
        withField(CONTAINER_FIELD_SETUP_INFLATED_SIZE, header.dwSetupInflatedSize + 1),
        withField(CONTAINER_FIELD_SETUP_INFLATED_SIZE, CONTAINER_SETUP_LIMIT + 1),
    };
    size_t nFolders = LauncherFolders();
    for (const std::string &container : cases)
    {
        // Overwrites the container in place, which works because the run before has ended; Windows
        // does not let a running program's file be written.
        fixture::WriteFile(built.container, container);
        child::Result r = child::Run(Quoted(built.container), built.dir.Path());
        ASSERT_FALSE(r.bTimedOut);
        EXPECT_EQ(kLauncherFailed, r.dwExitCode);
        ASSERT_EQ(1u, r.boxes.size());
        EXPECT_EQ("Setup", r.boxes[0].caption);
        EXPECT_EQ(0u, r.boxes[0].text.find("This setup file is damaged")) << r.boxes[0].text;
        EXPECT_FALSE(built.dir.Exists("standin.txt"));
    }
    // Failed starts must leave no folder behind either.
    EXPECT_EQ(nFolders, LauncherFolders());
}

TEST(LauncherTest, MksetupFindsTheBuildsLauncherAndSetupProgram)
{
    TempDir dir;
    dir.Write("product/readme.txt", "Read me.");
    // Without --launcher and --setup the tool has to find both programs itself.
    ToolRun run = RunMksetup(Quoted(dir / "product") + " -o " + Quoted(dir / "out.exe"));
    ASSERT_EQ(0, run.iExitCode) << run.output;
    std::string container = fixture::ReadFile(dir / "out.exe");
    std::string launcher = fixture::ReadFile(child::BuildPath("mksetup/launcher.exe"));
    std::string setup = fixture::ReadFile(child::BuildPath("app/setup.exe"));
    // ReadFile gives an empty string for a missing file, and an empty setup program would prove
    // nothing below.
    ASSERT_FALSE(setup.empty());
    // The container header starts at byte 28, so the comparison stops there.
    EXPECT_EQ(launcher.substr(0, 28), container.substr(0, 28));
    ContainerHeader header =
        ContainerHeaderRead(reinterpret_cast<const unsigned char *>(container.data()) + CONTAINER_HEADER_OFFSET);
    EXPECT_EQ(launcher.size(), header.dwSetupOffset);
    // Compared with == inside EXPECT_TRUE so that a mismatch does not print two whole programs.
    EXPECT_TRUE(setup == fixture::Unzlib(container.substr(header.dwSetupOffset, header.dwSetupSize)));
    EXPECT_EQ(0, RunMksetup("--check " + Quoted(dir / "out.exe")).iExitCode);
}
}
