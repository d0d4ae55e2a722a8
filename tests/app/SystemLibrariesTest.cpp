#include "app/SystemLibraries.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

namespace
{
// The restriction stays in force for the rest of the process, so the test
// runs in a death-test child and reports through its exit code.
TEST(SystemLibrariesTest, PlantedDllInTheCurrentFolderIsNotLoaded)
{
    TempDir dir(true);
    std::filesystem::copy_file(child::BuildPath("tests/app/planted.dll"), dir / "planted.dll");
    EXPECT_EXIT(
        {
            RestrictDllSearchPath();
            bool bByName = LoadLibraryA("planted.dll") != NULL;
            bool bByPath = LoadLibraryA((dir / "planted.dll").c_str()) != NULL;
            bool bSystem = LoadLibraryA("mapi32.dll") != NULL;
            _exit((bByName ? 1 : 0) | (bByPath ? 0 : 2) | (bSystem ? 0 : 4));
        },
        testing::ExitedWithCode(0), "");
}
}
