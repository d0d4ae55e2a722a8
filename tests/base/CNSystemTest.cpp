/*
 * Checks helpers for files, folders and paths, a semaphore and the texts for socket errors by
 * running them on real folders and threads. Results are confirmed independently through
 * std::filesystem, through lines searched for in the execution log and, where a helper reports in
 * a message box, through the list of boxes shown. Tree flattens a folder into a sorted list, which
 * lets a source and its copy be compared in one step. The suites are aliases of one fixture, so
 * they share its setup, and a few tests depend on the platform because they need file locks,
 * loaded modules or a device file.
 */
#include "base/CNSem.h"
#include "base/CNString.h"
#include "base/CNStringArray.h"
#include "base/CNSystem.h"
#include "base/Platform.h"
#include "base/ResultCodes.h"
#include "base/SocketErrorTable.h"
#include "base/SocketErrors.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <windows.h>
// The name is CNSystem's here, not the Win32 function's.
#undef CopyFile
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Runs each test in a fresh current folder with an execution log; the paths
// of the tests are relative to it.
class SystemTest : public testing::Test
{
protected:
    SystemTest() : m_dir(true) { m_dir.Write("execution.log", ""); }

    static bool Logged(const std::string &line)
    {
        // The bracket and blank end the prefix of a log line, so the message must match from its
        // start. Its end stays open, which lets a test leave out a trailing number.
        return ReadExecutionLog().find("] " + line) != std::string::npos;
    }

    // Copies the texts into standard strings, so they can be sorted and compared with literals.
    static std::vector<std::string> Names(const CNStringArray &arcsNames)
    {
        std::vector<std::string> names;
        for (int i = 0; i < arcsNames.GetSize(); ++i)
            names.push_back(arcsNames[i]->Ptr());
        return names;
    }

    // Takes the list by value, so the caller's order is kept. Sorting is needed because the order
    // in which a folder is enumerated is not fixed.
    static std::vector<std::string> Sorted(std::vector<std::string> names)
    {
        std::sort(names.begin(), names.end());
        return names;
    }

    // The files below a folder with their contents, as "relative/path=content".
    std::vector<std::string> Tree(const std::string &folder) const
    {
        std::vector<std::string> entries;
        for (const auto &entry : fs::recursive_directory_iterator(folder))
        {
            // Relative names with forward slashes make trees under different roots comparable on
            // either platform.
            std::string name = fs::relative(entry.path(), folder).generic_string();
            // Folders get an entry of their own, ending in a slash, so a missing empty folder is
            // noticed too.
            entries.push_back(entry.is_directory() ? name + "/"
                                                   : name + "=" + m_dir.Read(folder + "/" + name));
        }
        return Sorted(entries);
    }

    TempDir m_dir;
};

using MakeDirectoryPathTest = SystemTest;

TEST_F(MakeDirectoryPathTest, CreatesEveryFolderOfThePath)
{
    // The buffer is rewritten in place: separators become slashes, and a name followed by ".." is
    // dropped before folders are made, so "x/../y/" creates y but not x. A last part without a
    // separator behind it counts as a file name and is not created, as with s in "p/q/../r/s".
    const struct
    {
        const char *szPath;
        const char *szAfter;
        std::vector<std::string> created;
        std::vector<std::string> absent;
    } cases[] = {
        {"a\\b\\c\\", "a/b/c/", {"a", "a/b", "a/b/c"}, {}},
        {"d\\e\\file.txt", "d/e/file.txt", {"d", "d/e"}, {"d/e/file.txt"}},
        {"x/../y/", "y/", {"y"}, {"x"}},
        {"p/q/../r/s", "p/r/s", {"p", "p/r"}, {"p/q", "p/r/s"}},
        {"mixed/sep\\deep/", "mixed/sep/deep/", {"mixed/sep/deep"}, {}},
    };
    for (const auto &c : cases)
    {
        // The call needs a writable text, so each row is copied out of its literal first.
        std::string buffer = c.szPath;
        EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::MakeDirectoryPath(&buffer[0])) << c.szPath;
        // Compared up to the terminator, because the std::string keeps its old size when the path
        // gets shorter: "x/../y/" has 7 characters and leaves "y/".
        EXPECT_STREQ(c.szAfter, buffer.c_str());
        for (const auto &folder : c.created)
            EXPECT_TRUE(fs::is_directory(folder)) << c.szPath << ": " << folder;
        for (const auto &path : c.absent)
            EXPECT_FALSE(fs::exists(path)) << c.szPath << ": " << path;
    }
}

TEST_F(MakeDirectoryPathTest, AbsolutePathsKeepTheirRoot)
{
    // On Windows the path starts with a drive letter and a colon.
#ifdef _WIN32
    const std::string separator = "\\";
#else
    const std::string separator = "/";
#endif
    std::string buffer = m_dir.Path() + separator + "abs" + separator + "inner" + separator;
    std::string expected = fs::path(m_dir.Path()).generic_string() + "/abs/inner/";
    EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::MakeDirectoryPath(&buffer[0]));
    // Only separators may change here, so the length stays the same and the whole string can be
    // compared.
    EXPECT_EQ(expected, buffer);
    EXPECT_TRUE(fs::is_directory(m_dir / "abs/inner"));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSystem::MakeDirectoryPath(NULL));
}

using CopyTest = SystemTest;

TEST_F(CopyTest, CopyFolderCopiesNestedTreesIntoANewChain)
{
    m_dir.Write("src/top.txt", "top");
    // Starts with a zero byte, so copying the content as terminated text would lose it.
    m_dir.Write("src/sub/inner.bin", std::string("\0\1\2", 3));
    m_dir.Write("src/sub/deeper/leaf.txt", "leaf");
    fs::create_directories("src/empty");
    // The destination chain does not exist yet and mixes both separators. Its last part becomes a
    // folder although no separator follows it, unlike in MakeDirectoryPath.
    EXPECT_EQ(0, CNSystem::CopyFolder("src", "out\\chain/dst"));
    EXPECT_EQ(Tree("src"), Tree("out/chain/dst"));
    // Two files in sub's branch, top.txt and the folders sub, sub/deeper and empty make six. The
    // count keeps the comparison above from passing on two empty lists.
    EXPECT_EQ(6u, Tree("out/chain/dst").size());
}

TEST_F(CopyTest, CopyFolderOfAnEmptyFolderCreatesOnlyTheChain)
{
    fs::create_directories("nothing");
    // A source without entries is a success, and both names may end in a separator.
    EXPECT_EQ(0, CNSystem::CopyFolder("nothing/", "made\\here\\"));
    EXPECT_TRUE(fs::is_directory("made/here"));
    EXPECT_TRUE(fs::is_empty("made/here"));
}

TEST_F(CopyTest, CopyFolderRefusesMissingNames)
{
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSystem::CopyFolder("", "dst"));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSystem::CopyFolder("src", NULL));
    // The arguments are checked before anything is created.
    EXPECT_FALSE(fs::exists("dst"));
}

TEST_F(CopyTest, CopyAllNeedsAnEnumerableSourceAndNames)
{
    fs::create_directories("dst");
    EXPECT_EQ(0, CNSystem::CopyAll("missing", "dst"));
    EXPECT_TRUE(Logged("ERROR: CNSystem::CopyAll -> _findfirst()==-1, SrcDir=missing -> return -1"));
    EXPECT_EQ(0, CNSystem::CopyAll("", "dst"));
    EXPECT_EQ(0, CNSystem::CopyAll("dst", NULL));
    EXPECT_TRUE(Logged("ENTER: CNSystem::CopyAll -> !SrcDir || !*SrcDir -> return 0"));
    EXPECT_TRUE(Logged("ENTER: CNSystem::CopyAll -> !DstDir || !*DstDir -> return 0"));

    m_dir.Write("src/a.txt", "a");
    // CopyAll and CopyFile return 1 for success and 0 for failure, the reverse of CopyFolder,
    // where 0 means success.
    EXPECT_EQ(1, CNSystem::CopyAll("src", "dst"));
    EXPECT_EQ("a", m_dir.Read("dst/a.txt"));
}

TEST_F(CopyTest, CopyFileCopiesInChunks)
{
    std::string content;
    // The values 0 to 250 include zero and line end bytes, which a copy in text mode could alter.
    // As 251 is prime, a lost or repeated chunk shifts the pattern unless its size is a multiple
    // of 251.
    for (int i = 0; i < 250001; ++i)
        content += static_cast<char>(i % 251);
    m_dir.Write("big.bin", content);
    // Longer than the source, so without truncation 49,999 old bytes would remain at the end.
    m_dir.Write("old.bin", std::string(300000, 'o'));
    EXPECT_EQ(1, CNSystem::CopyFile("big.bin", "copy.bin"));
    EXPECT_EQ(content, m_dir.Read("copy.bin"));
    EXPECT_EQ(1, CNSystem::CopyFile("big.bin", "old.bin")) << "an existing destination is truncated";
    EXPECT_EQ(content, m_dir.Read("old.bin"));
    m_dir.Write("zero.bin", "");
    // A source without bytes still has to produce a destination file.
    EXPECT_EQ(1, CNSystem::CopyFile("zero.bin", "zero-copy.bin"));
    EXPECT_TRUE(fs::exists("zero-copy.bin"));
}

TEST_F(CopyTest, CopyFileOfAMissingSourceLeavesTheDestinationAlone)
{
    m_dir.Write("keep.txt", "precious");
    // An existing destination must not be truncated until the source is known to open, or its
    // content would be lost for nothing.
    EXPECT_EQ(0, CNSystem::CopyFile("missing.txt", "keep.txt"));
    EXPECT_EQ("precious", m_dir.Read("keep.txt"));
    EXPECT_TRUE(Logged("ERROR: CNSystem::CopyFile -> f==-1 || g==-1 -> return 0"));
    m_dir.Write("src.txt", "x");
    // CopyFile does not create missing folders, so the destination cannot be opened here.
    EXPECT_EQ(0, CNSystem::CopyFile("src.txt", "no/such/folder/dst.txt"));
    EXPECT_EQ(0, CNSystem::CopyFile(NULL, "a"));
    EXPECT_EQ(0, CNSystem::CopyFile("a", ""));
    EXPECT_TRUE(Logged("ERROR: CNSystem::CopyFile -> !SrcFile || !*SrcFile -> return 0"));
    EXPECT_TRUE(Logged("ERROR: CNSystem::CopyFile -> !DestFile || !*DestFile -> return 0"));
}

#ifndef _WIN32
TEST_F(CopyTest, CopyFileReportsAShortWrite)
{
    m_dir.Write("some.bin", std::string(150000, 's'));
    // This device can be opened, but writing to it fails as if the disk were full, so the error
    // appears in the write and not in the open.
    EXPECT_EQ(0, CNSystem::CopyFile("some.bin", "/dev/full"));
    EXPECT_TRUE(Logged("ERROR: CNSystem::CopyFile -> lWritten!=lRead -> return 0"));
}
#endif

using DeleteTest = SystemTest;

TEST_F(DeleteTest, DeletesTheTreeWithReadOnlyFiles)
{
    m_dir.Write("tree/a.txt", "a");
    m_dir.Write("tree/sub/b.txt", "b");
    m_dir.Write("tree/sub/deeper/locked.txt", "c");
    // The extension is that of a library while the content is plain text, so deletion must not
    // depend on the file being loadable.
    m_dir.Write("tree/sub/library.dll", "not a module");
    // Takes the write permission from everyone. On Windows this sets the read-only attribute,
    // which prevents deletion until it is cleared.
    fs::permissions("tree/sub/deeper/locked.txt", fs::perms::owner_write | fs::perms::group_write |
                    fs::perms::others_write, fs::perm_options::remove);
    // A path ending in a backslash is accepted on either platform; the second call below uses an
    // absolute path without one.
    EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::iDeleteFolderAndSubFolders("tree\\"));
    EXPECT_FALSE(fs::exists("tree"));

    m_dir.Write("other/x.txt", "x");
    EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::iDeleteFolderAndSubFolders((m_dir / "other").c_str()));
    EXPECT_FALSE(fs::exists("other"));
}

#ifdef _WIN32
TEST_F(DeleteTest, DeletesReadOnlyFolders)
{
    m_dir.Write("ro\\inner\\f.txt", "f");
    // Windows refuses to remove a folder that has the read-only attribute, so clearing it on files
    // alone would not be enough.
    fs::permissions("ro\\inner", fs::perms::owner_write, fs::perm_options::remove);
    fs::permissions("ro", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::iDeleteFolderAndSubFolders("ro"));
    EXPECT_FALSE(fs::exists("ro"));
}

TEST_F(DeleteTest, ReleasesAModuleLoadedFromTheTree)
{
    // A copy of this program serves as the module; an image in use cannot
    // be deleted until it is unloaded.
    char szSelf[MAX_PATH];
    ASSERT_NE(0u, GetModuleFileNameA(NULL, szSelf, MAX_PATH));
    fs::create_directories("mods/sub");
    // Lies in a subfolder and has its extension in capitals, so the module must be found while
    // descending and whatever its case.
    std::string module = m_dir / "mods/sub/Helper.EXE";
    ASSERT_TRUE(fs::copy_file(szSelf, module));
    HMODULE hModule = LoadLibraryA(module.c_str());
    ASSERT_NE(nullptr, hModule);
    // Loading again returns the same handle and raises the reference count to two. One release
    // would leave the image mapped and the file locked.
    ASSERT_EQ(hModule, LoadLibraryA(module.c_str()));
    EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::iDeleteFolderAndSubFolders("mods"));
    EXPECT_FALSE(fs::exists("mods"));
    // No handle for the path means that both references were given back.
    EXPECT_EQ(nullptr, GetModuleHandleA(module.c_str()));
}
#endif

TEST_F(DeleteTest, RefusesAMissingPath)
{
    // An empty path would stand for the root folder; only NULL is tried here.
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSystem::iDeleteFolderAndSubFolders(NULL));
    EXPECT_TRUE(Logged("EXIT: CNSystem::iDeleteFolderAndSubFolders-> (!szPath || !*szPath) -> return PRECONDITIONS_NOT_VALID"));
}

using PathTest = SystemTest;

TEST_F(PathTest, ApplicationFolderHoldsTheRunningProgram)
{
    CNString csFolder;
    ASSERT_EQ(EVERYTHING_IS_OK, CNSystem::GetCurrentApplicationDir(csFolder));
    ASSERT_TRUE(csFolder.EndsWith("\\"));
    // The closing backslash is removed because outside Windows std::filesystem takes it for an
    // ordinary character of a name.
    std::string folder(csFolder.Ptr(), static_cast<size_t>(csFolder.Length() - 1));
    EXPECT_TRUE(fs::path(folder).is_absolute()) << folder;
#ifdef _WIN32
    EXPECT_TRUE(CNSystem::bExistFile((std::string(csFolder.Ptr()) + "base_tests.exe").c_str()));
#else
    // The path still contains the backslash here, which bExistFile accepts as a separator. The
    // name must match that of the test program.
    EXPECT_TRUE(CNSystem::bExistFile((std::string(csFolder.Ptr()) + "base_tests").c_str()));
#endif
}

TEST_F(PathTest, CurrentFolderEndsInASlash)
{
    CNString csFolder;
    EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::GetCurrentDir(&csFolder));
    // This folder ends in a slash, while GetCurrentApplicationDir ends its result in a backslash;
    // code that joins or compares the two must allow for that.
    EXPECT_EQ(fs::current_path().string() + "/", csFolder.Ptr());
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSystem::GetCurrentDir(NULL));
    EXPECT_TRUE(Logged("EXIT: CNSystem::GetCurrentDir-> (!pcsPath) -> return PRECONDITIONS_NOT_VALID"));
}

TEST_F(PathTest, ExistenceOfFilesAndFolders)
{
    m_dir.Write("folder/file.txt", "");
    // Folders count as existing, so a true result does not mean that the path is a file.
    EXPECT_TRUE(CNSystem::bExistFile("folder"));
    EXPECT_TRUE(CNSystem::bExistFile("folder\\file.txt"));
    EXPECT_FALSE(CNSystem::bExistFile("folder/none.txt"));
    EXPECT_FALSE(CNSystem::bExistFile(""));
    EXPECT_FALSE(CNSystem::bExistFile(NULL));
    EXPECT_TRUE(Logged("EXIT: CNSystem::bExistFile-> (!szPath || !*szPath) -> return FALSE"));
}

TEST_F(PathTest, FileNameIsThePartAfterTheLastSeparator)
{
    const struct { const char *szPath; const char *szName; } cases[] = {
        {"C:\\dir/sub\\name.txt", "name.txt"}, {"name.txt", "name.txt"},
        {"dir/sub/", ""}, {"\\root", "root"}};
    for (const auto &c : cases)
    {
        // The earlier text shows that a path ending in a separator really sets an empty name
        // instead of leaving the old one. EXPECT_STREQ would also tell a null pointer from an
        // empty text.
        CNString csName("previous");
        EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::GetFileNameFromPath(c.szPath, csName)) << c.szPath;
        EXPECT_STREQ(c.szName, csName.Ptr()) << c.szPath;
    }
    CNString csName;
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSystem::GetFileNameFromPath("", csName));
    EXPECT_TRUE(Logged("EXIT: CNSystem::GetFileNameFromPath-> (!szFullPath || !*szFullPath) -> return PRECONDITIONS_NOT_VALID"));
}

TEST_F(PathTest, SwapsBackSlashesInPlace)
{
    // An array and not a pointer to a literal, since the call writes into the text.
    char szPath[] = "C:\\a\\b/c\\";
    EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::SwapBackSlashToSlash(szPath));
    EXPECT_STREQ("C:/a/b/c/", szPath);
    char szEmpty[] = "";
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSystem::SwapBackSlashToSlash(szEmpty));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSystem::SwapBackSlashToSlash(NULL));
    EXPECT_TRUE(Logged("EXIT: CNSystem::SwapBackSlashToSlash-> (!szString || !*szString) -> return PRECONDITIONS_NOT_VALID"));
}

using ListTest = SystemTest;

TEST_F(ListTest, ListsEntriesWithTheDotsFirst)
{
    m_dir.Write("two/one.txt", "1");
    m_dir.Write("two/two.dat", "2");
    CNStringArray arcsNames;
    // An empty mask selects everything, including the two dot entries.
    EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::ListFilesAndFolders("two", &arcsNames, ""));
    std::vector<std::string> names = Names(arcsNames);
    ASSERT_EQ(4u, names.size());
    EXPECT_EQ(".", names[0]);
    EXPECT_EQ("..", names[1]);
    // Behind the dots the order is up to the file system, so the complete list is compared sorted.
    EXPECT_EQ(Sorted({".", "..", "one.txt", "two.dat"}), Sorted(names));

    CNStringArray arcsFolders;
    EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::ListFolders("two", &arcsFolders, "*"));
    // The folder holds two files only, and ListFolders leaves out the dot entries, so nothing is
    // added.
    EXPECT_EQ(0, arcsFolders.GetSize());
}

TEST_F(ListTest, MasksSelectEntriesAndFoldersOnlyListsFolders)
{
    m_dir.Write("mixed/a.txt", "");
    m_dir.Write("mixed/b.TXT", "");
    m_dir.Write("mixed/c.log", "");
    m_dir.Write("mixed/sub1/x", "");
    m_dir.Write("mixed/sub2.txt/y", "");
    CNStringArray arcsText;
    // A mask without a wildcard selects names with that ending, regardless of case, and folders as
    // well as files.
    EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::ListFilesAndFolders("mixed", &arcsText, ".txt"));
    EXPECT_EQ(Sorted({"a.txt", "b.TXT", "sub2.txt"}), Sorted(Names(arcsText)));

    CNStringArray arcsFolders;
    arcsFolders.Add("kept");
    EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::ListFolders("mixed\\", &arcsFolders, "*"));
    EXPECT_EQ(Sorted({"kept", "sub1", "sub2.txt"}), Sorted(Names(arcsFolders))) << "names are appended";

    CNStringArray arcsNone;
    // A missing folder gives the same result code as one without matches, so the caller sees just
    // an empty list.
    EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::ListFilesAndFolders("missing", &arcsNone, "*"));
    EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::ListFolders("mixed", &arcsNone, "*.none"));
    // Both calls above used this array, so neither may have added a name.
    EXPECT_EQ(0, arcsNone.GetSize());
}

TEST_F(ListTest, RefusesMissingArguments)
{
    CNStringArray arcsNames;
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSystem::ListFilesAndFolders("", &arcsNames, "*"));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSystem::ListFilesAndFolders(".", NULL, "*"));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSystem::ListFolders(NULL, &arcsNames, "*"));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSystem::ListFolders(".", NULL, "*"));
    EXPECT_TRUE(Logged("EXIT: CNSystem::ListFListFilesAndFoldersiles-> (!szPath || !*szPath) -> return PRECONDITIONS_NOT_VALID"));
    EXPECT_TRUE(Logged("EXIT: CNSystem::ListFilesAndFolders-> (!parcsFileNames) -> return PRECONDITIONS_NOT_VALID"));
    EXPECT_TRUE(Logged("EXIT: CNSystem::ListFolders-> (!szPath || !*szPath) -> return PRECONDITIONS_NOT_VALID"));
    EXPECT_TRUE(Logged("EXIT: CNSystem::ListFolders-> (!parcsFolderNames) -> return PRECONDITIONS_NOT_VALID"));
}

using GetSizeTest = SystemTest;

TEST_F(GetSizeTest, AddsTheFilesBelowAFolder)
{
    m_dir.Write("sized/ten.bin", std::string(10, 't'));
    m_dir.Write("sized/twenty.bin", std::string(20, 'w'));
    // The caller has to set a start value, because the size of a folder is added to what is
    // already there.
    unsigned long long i64Size = 0;
    EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::GetSize("sized", &i64Size));
    EXPECT_EQ(30u, i64Size);
    i64Size = 5;
    CNSystem::GetSize("sized", &i64Size);
    // 5 from before plus the 30 bytes of the two files.
    EXPECT_EQ(35u, i64Size);

    m_dir.Write("sized/sub/deeper/seven.bin", std::string(7, 's'));
    i64Size = 0;
    // Nested folders are included: 10, 20 and 7 bytes make 37.
    CNSystem::GetSize("sized\\", &i64Size);
    EXPECT_EQ(37u, i64Size);

    i64Size = 5;
    CNSystem::GetSize("sized/ten.bin", &i64Size);
    EXPECT_EQ(10u, i64Size) << "a file sets the value";
    EXPECT_TRUE(boxanswers::Shown().empty());
}

TEST_F(GetSizeTest, AMissingPathIsReportedInABox)
{
    unsigned long long i64Size = 3;
    EXPECT_EQ(EVERYTHING_IS_OK, CNSystem::GetSize("missing.bin", &i64Size));
    // The failure does not show in the result code, and the value keeps its 3; the box is what
    // reports it.
    EXPECT_EQ(3u, i64Size);
    auto boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    const std::string tail = "\nCNSystem::GetSize -> GetFileAttributes";
    // Guards the subtraction below, which is unsigned and would wrap around for a shorter text.
    // The part in front of the tail is left open.
    ASSERT_GT(boxes[0].text.size(), tail.size());
    EXPECT_EQ(tail, boxes[0].text.substr(boxes[0].text.size() - tail.size()));

    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSystem::GetSize(NULL, &i64Size));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, CNSystem::GetSize("missing.bin", NULL));
    EXPECT_TRUE(Logged("EXIT: CNSystem::GetSize-> (!szPath) -> return PRECONDITIONS_NOT_VALID"));
    EXPECT_TRUE(Logged("EXIT: CNSystem::GetSize-> (!i64Size) -> return PRECONDITIONS_NOT_VALID"));
}

#ifdef _WIN32
TEST_F(GetSizeTest, AFileThatCannotBeOpenedIsReportedAndNotCounted)
{
    m_dir.Write("locked.bin", std::string(10, 'l'));
    // Denies other opens both reading and writing while the attributes stay readable, so GetSize
    // gets past its first step and fails when it opens the file.
    int iFile = _sopen("locked.bin", _O_RDONLY, _SH_DENYRW);
    ASSERT_NE(-1, iFile);
    unsigned long long i64Size = 4;
    CNSystem::GetSize("locked.bin", &i64Size);
    // Closed before the checks, so that a failed assertion does not leave the file locked when the
    // folder is cleaned up.
    _close(iFile);
    EXPECT_EQ(4u, i64Size);
    auto boxes = boxanswers::Shown();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[0].text.find("\nCNSystem::GetSize -> CreateFile"));
}
#endif

using CNSemTest = SystemTest;

TEST_F(CNSemTest, ATakenSemaphoreBlocksAnotherThread)
{
    CNSem sem;
    sem.GetSem();
    // Written by one thread and read by the other, hence atomic.
    std::atomic<bool> bTaken(false);
    std::thread waiter([&] {
        sem.GetSem();
        bTaken = true;
        sem.ReleaseSem();
    });
    // Gives the waiter time to reach GetSem. If it starts later than this, the check below still
    // passes, so a slow machine cannot make the test fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // An expectation and not an assertion: returning here would destroy a thread that has not been
    // joined, which ends the program.
    EXPECT_FALSE(bTaken) << "the second GetSem must wait";
    sem.ReleaseSem();
    waiter.join();
    EXPECT_TRUE(bTaken);
    // Would block if the waiter had not given the semaphore back.
    sem.GetSem();
    sem.ReleaseSem();
}

TEST_F(CNSemTest, ReleasingAFreeSemaphoreIsLogged)
{
    CNSem sem;
    // Nobody holds the semaphore, so this release would raise its count above the maximum and
    // fails.
    sem.ReleaseSem();
    EXPECT_TRUE(Logged("ERROR: CNSem::ReleaseSem -> !ReleaseSemaphore -> unknown error ("));
    // The failed release must leave the count at one; otherwise this call would wait forever.
    sem.GetSem();
    sem.ReleaseSem();
}

using SocketErrorsTest = SystemTest;

// Sets the last error to the given code and returns the text produced for it in a buffer of iSize
// characters.
std::string SocketErrorText(unsigned long dwError, int iSize = 500)
{
    // Filled with 'z', so that a buffer the call left untouched is not taken for an empty text.
    std::vector<char> text(static_cast<size_t>(iSize) + 1, 'z');
    // Set after the allocation and directly before the query, because a call in between could
    // replace the last error.
    PlatformSetLastError(dwError);
    EXPECT_EQ(EVERYTHING_IS_OK, WSAGetLastErrorString(text.data(), iSize));
    return text.data();
}

TEST_F(SocketErrorsTest, NamesAndDescribesTheCodes)
{
    // Codes without a row, 0 among them, still give a text, which contains the number.
    const struct { unsigned long dwError; const char *szText; } cases[] = {
        {10060, "WSAETIMEDOUT: Connection timed out."},
        {10004, "WSAEINTR: Interrupted function call."},
        {10035, "WSAEWOULDBLOCK: Resource temporarily unavailable."},
        {10061, "WSAECONNREFUSED: Connection refused."},
        {10091, "WSASYSNOTREADY: Network subsystem is unavailable."},
        {10092, "WSAVERNOTSUPPORTED: Winsock.dll version out of range."},
        {10093, "WSANOTINITIALISED: Successful WSAStartup not yet performed."},
        {11001, "WSAHOST_NOT_FOUND: Host not found."},
        {11004, "WSANO_DATA: Valid name, no data record of requested type."},
        {0, "unknown error (0)"},
        {5, "unknown error (5)"},
        {10000, "unknown error (10000)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.szText, SocketErrorText(c.dwError)) << c.dwError;
}

TEST_F(SocketErrorsTest, NamesTheOverlappedLookupAndQosCodes)
{
    // The last four rows are codes next to known ones, such as 998 behind 997 and 11032 behind
    // 11031, so a range that is too wide is noticed.
    const struct { unsigned long dwError; const char *szText; } cases[] = {
        {6, "WSA_INVALID_HANDLE: Specified event object handle is invalid."},
        {8, "WSA_NOT_ENOUGH_MEMORY: Insufficient memory available."},
        {87, "WSA_INVALID_PARAMETER: One or more parameters are invalid."},
        {995, "WSA_OPERATION_ABORTED: Overlapped operation aborted."},
        {996, "WSA_IO_INCOMPLETE: Overlapped I/O event object not in signaled state."},
        {997, "WSA_IO_PENDING: Overlapped operations will complete later."},
        {10108, "WSASERVICE_NOT_FOUND: Service not found."},
        {10109, "WSATYPE_NOT_FOUND: Class type not found."},
        {10110, "WSA_E_NO_MORE: No more results."},
        {10111, "WSA_E_CANCELLED: Call was canceled."},
        {11005, "WSA_QOS_RECEIVERS: QoS receivers."},
        {11010, "WSA_QOS_ADMISSION_FAILURE: QoS admission error."},
        {11024, "WSA_QOS_EUNKOWNPSOBJ: Unrecognized QoS object."},
        {11029, "WSA_QOS_ESDMODEOBJ: Invalid QoS shape discard mode object."},
        {11031, "WSA_QOS_RESERVED_PETYPE: Reserved policy QoS element type."},
        {7, "unknown error (7)"},
        {998, "unknown error (998)"},
        {10113, "unknown error (10113)"},
        {11032, "unknown error (11032)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.szText, SocketErrorText(c.dwError)) << c.dwError;

    // The published list has no gap in these ranges.
    const struct { unsigned long dwFirst, dwLast; } ranges[] = {
        {995, 997}, {10101, 10112}, {11001, 11031},
    };
    // Searching backwards from position 0 tests for a prefix. A code without a row would give
    // "unknown error" and fail.
    for (const auto &r : ranges)
        for (unsigned long dwError = r.dwFirst; dwError <= r.dwLast; ++dwError)
            EXPECT_EQ(0u, SocketErrorText(dwError).rfind("WSA", 0)) << dwError;
}

TEST_F(SocketErrorsTest, TableHasOneRowPerCodeInAscendingOrder)
{
    // Without a lower limit, an empty table would skip the loop and pass.
    ASSERT_GE(g_nSocketErrors, 50);
    for (int i = 0; i < g_nSocketErrors; ++i)
    {
        const SocketError &row = g_aSocketErrors[i];
        if (i > 0)
        {
            // The strict comparison rules out duplicate codes as well as a wrong order. The first
            // row has no predecessor and is skipped.
            EXPECT_LT(g_aSocketErrors[i - 1].dwCode, row.dwCode) << row.szName;
        }
        EXPECT_EQ(0u, std::string(row.szName).rfind("WSA", 0)) << row.szName;
        EXPECT_EQ('.', std::string(row.szDescription).back()) << row.szName;
        // Sends the code through the lookup, so a row that exists but cannot be found is noticed
        // as well.
        EXPECT_EQ(std::string(row.szName) + ": " + row.szDescription, SocketErrorText(row.dwCode));
    }
}

TEST_F(SocketErrorsTest, TextIsCutToTheBuffer)
{
    // The size includes the terminator, so 8 leaves seven characters of the name.
    EXPECT_EQ("WSAETIM", SocketErrorText(10060, 8));
    char szText[1] = {'z'};
    PlatformSetLastError(10060);
    // One byte has room for the terminator alone. The text comes out empty, which is reported as a
    // failed postcondition and not as a bad argument.
    EXPECT_EQ(POSTCONDITIONS_NOT_VALID, WSAGetLastErrorString(szText, 1));
    EXPECT_EQ(0, szText[0]);
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, WSAGetLastErrorString(NULL, 10));
    // A size of 0 leaves no room even for a terminator and is refused before anything is written.
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, WSAGetLastErrorString(szText, 0));
    EXPECT_TRUE(Logged("ERROR: WSAGetLastErrorString -> !szErrorString || !*szErrorString -> return POSTCONDITIONS_NOT_VALID"));
    EXPECT_TRUE(Logged("ERROR: WSAGetLastErrorString -> !szErrorString -> return PRECONDITIONS_NOT_VALID"));
    EXPECT_TRUE(Logged("ERROR: WSAGetLastErrorString -> iMaxErrorStringLength<=0 -> return PRECONDITIONS_NOT_VALID"));
}
}
