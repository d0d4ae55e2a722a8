#include "app/SystemLibraries.h"
#include "base/LibraryLoad.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace
{
int g_iProbes = 0;

bool NoSearchFlags()
{
    ++g_iProbes;
    return false;
}

bool SearchFlags()
{
    ++g_iProbes;
    return true;
}

// A copy of the library and its sibling in a fresh folder, away from the
// test program's folder; with bEnter the folder is the current one.
struct LibraryFolder
{
    TempDir dir;
    explicit LibraryFolder(bool bEnter = false) : dir(bEnter)
    {
        for (const char *szName : {"folderlib.dll", "foldersibling.dll"})
            std::filesystem::copy_file(child::BuildPath(std::string("tests/app/folder/") + szName), dir / szName);
    }
};

// The full path of a loaded module, "" when it is not loaded.
std::string ModulePath(const char *szName)
{
    char szPath[MAX_PATH] = "";
    HMODULE hModule = GetModuleHandleA(szName);
    if (hModule)
        GetModuleFileNameA(hModule, szPath, MAX_PATH);
    return szPath;
}

TEST(LibraryLoadTest, TheSystemsLoaderHasTheSearchFlags)
{
    PFN_LOADER_HAS_SEARCH_FLAGS pfnSystem = SetLoaderHasSearchFlags(NULL);
    EXPECT_TRUE(pfnSystem());
    EXPECT_EQ(pfnSystem, SetLoaderHasSearchFlags(NULL));
}

// The start-up restriction stays in force for the rest of the process and a
// loaded library stays bound, so each way runs in a death-test child that
// reports through its exit code.
TEST(LibraryLoadTest, LoadsALibraryWithItsSiblingFromItsFolderBothWays)
{
    const struct
    {
        const char *szWay;
        PFN_LOADER_HAS_SEARCH_FLAGS pfnProbe;
        bool bSlashes;
    } ways[] = {
        {"search flags", SearchFlags, false},
        {"altered search order", NoSearchFlags, false},
        {"altered search order, forward slashes", NoSearchFlags, true},
    };
    for (const auto &way : ways)
    {
        LibraryFolder folder;
        std::string path = folder.dir / "folderlib.dll";
        if (way.bSlashes)
            for (char &c : path)
                if (c == '\\')
                    c = '/';
        std::string sibling = folder.dir / "foldersibling.dll";
        EXPECT_EXIT(
            {
                RestrictDllSearchPath();
                SetLoaderHasSearchFlags(way.pfnProbe);
                // A plain load by full path does not find the sibling.
                bool bPlain = LoadLibraryA(path.c_str()) == NULL && GetLastError() == ERROR_MOD_NOT_FOUND;
                HMODULE hLibrary = static_cast<HMODULE>(LoadLibraryFromFolder(path.c_str()));
                typedef int (*PFN_ANSWER)();
                PFN_ANSWER pfnAnswer = hLibrary ? reinterpret_cast<PFN_ANSWER>(reinterpret_cast<void *>(
                                                      GetProcAddress(hLibrary, "FolderLibrary")))
                                                : NULL;
                bool bBound = pfnAnswer && pfnAnswer() == 42;
                bool bFromFolder = lstrcmpiA(ModulePath("foldersibling.dll").c_str(), sibling.c_str()) == 0;
                _exit((bPlain ? 0 : 1) | (hLibrary ? 0 : 2) | (bBound ? 0 : 4) | (bFromFolder ? 0 : 8) |
                      (g_iProbes == 1 ? 0 : 16));
            },
            testing::ExitedWithCode(0), "")
            << way.szWay;
    }
}

TEST(LibraryLoadTest, RefusesAPathThatIsNotFull)
{
    // The library sits in the current folder, where a relative path would
    // find it.
    LibraryFolder folder(true);
    for (PFN_LOADER_HAS_SEARCH_FLAGS pfnProbe : {SearchFlags, NoSearchFlags})
    {
        PFN_LOADER_HAS_SEARCH_FLAGS pfnPrevious = SetLoaderHasSearchFlags(pfnProbe);
        const char *const aszPaths[] = {"folderlib.dll", ".\\folderlib.dll", "C:folderlib.dll", "", NULL};
        for (const char *szPath : aszPaths)
        {
            SetLastError(0);
            EXPECT_EQ(NULL, LoadLibraryFromFolder(szPath)) << (szPath ? szPath : "NULL");
            EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError()) << (szPath ? szPath : "NULL");
        }
        SetLoaderHasSearchFlags(pfnPrevious);
    }
    EXPECT_EQ("", ModulePath("folderlib.dll"));
}
}
