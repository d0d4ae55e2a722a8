// The payload expansion behind the bootstrap dialog, in-process: the dialog
// really appears and closes by itself, and the expanded file is compared
// with the archive that went into the container.
#include "app/CNExitInstallWizard.h"
#include "app/CNSfxTempFile.h"
#include "base/LittleEndian.h"
#include "tests/container/ContainerFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// Runs every expansion with a temporary folder of its own, so that the
// expanded file and its removal can be seen.
class SfxTempFileTest : public testing::Test
{
protected:
    SfxTempFileTest() : m_allow({" Setup"})
    {
        char szTemp[MAX_PATH];
        GetEnvironmentVariableA("TMP", szTemp, MAX_PATH);
        m_previousTmp = szTemp;
        SetEnvironmentVariableA("TMP", m_temp.Path().c_str());
    }
    // Runs before the members are destroyed, so TMP no longer names m_temp's folder when that
    // folder goes.
    ~SfxTempFileTest() override { SetEnvironmentVariableA("TMP", m_previousTmp.c_str()); }

    // The files in the private temporary folder.
    std::vector<std::string> TempFiles() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(m_temp.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Expands the container bytes; returns the result and the expanded bytes.
    int Expand(const std::string &container, std::string *pExpanded)
    {
        // The container goes into m_dir, so TempFiles sees only what the expansion itself leaves
        // in m_temp.
        m_dir.Write("container.exe", container);
        CNSfxTempFile sfx;
        int iResult = sfx.Expand((m_dir / "container.exe").c_str());
        m_expandedPath = sfx.GetExpandedFilePath();
        // The file has to be read while sfx is alive: its destructor removes the file as this
        // method returns, and callers are left with just the path. Without a path, *pExpanded
        // keeps the caller's value.
        if (pExpanded && !m_expandedPath.empty())
            *pExpanded = fixture::ReadFile(m_expandedPath);
        return iResult;
    }

    TempDir m_dir;
    TempDir m_temp;
    watchdog::AllowWindows m_allow;
    std::string m_previousTmp;
    std::string m_expandedPath;
};

// Counts the windows this thread creates.
int g_iWindowsCreated = 0;

LRESULT CALLBACK CountCreatedWindows(int iCode, WPARAM wParam, LPARAM lParam)
{
    if (iCode == HCBT_CREATEWND)
        ++g_iWindowsCreated;
    // Passing the call on lets the window be created; a nonzero result for HCBT_CREATEWND would
    // prevent it.
    return CallNextHookEx(NULL, iCode, wParam, lParam);
}

std::string SampleArchive()
{
    fixture::Record record;
    // The explicit length 11 keeps the terminating null, which the constructor without a length
    // would drop: ten characters and the null.
    record.nameBlock = std::string("readme.txt\0", 11);
    record.data = fixture::Gzip("Read me first.", 9);
    record.fields = {};
    return fixture::Archive({record});
}

TEST_F(SfxTempFileTest, ExpandsThePayloadByteForByteAndRemovesTheFileAtTheEnd)
{
    // The archive mksetup writes for a small product folder.
    m_dir.Write("product/readme.txt", "Read me first.");
    m_dir.Write("product/bin/tool.dll", std::string(70000, 'd'));
    m_dir.Write("product/doc/guide/index.html", "<html></html>");
    std::string error;
    std::string archive = fixture::ArchiveOf(m_dir / "product", 9, &error);
    ASSERT_FALSE(archive.empty()) << error;
    std::string expanded;
    // Hooks this thread alone, and must be in place before Expand, which shows the dialog. The
    // counter is global, so it is reset before each use.
    HHOOK hHook = SetWindowsHookExA(WH_CBT, CountCreatedWindows, NULL, GetCurrentThreadId());
    g_iWindowsCreated = 0;
    EXPECT_EQ(SFX_EXPANDED, Expand(fixture::Container(fixture::FakeLauncher(), fixture::FakeSetup(), archive),
                                   &expanded));
    UnhookWindowsHookEx(hHook);
    EXPECT_GT(g_iWindowsCreated, 0) << "the bootstrap dialog was shown";
    EXPECT_EQ(archive, expanded);
    ASSERT_FALSE(m_expandedPath.empty());
    EXPECT_EQ('@', fs::path(m_expandedPath).filename().string()[0]);
    EXPECT_EQ(".tmp", fs::path(m_expandedPath).extension().string());
    EXPECT_FALSE(fs::exists(m_expandedPath)) << "removed when the holder is destroyed";
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(SfxTempFileTest, StreamEndingExactlyAtTheEndOfTheFileAndEmptyPayload)
{
    for (const std::string &archive : {SampleArchive(), std::string()})
    {
        std::string container = fixture::Container(fixture::FakeLauncher(), fixture::FakeSetup(), archive);
        // The preset "x" makes the empty payload a real check: expanded becomes "" only if an
        // expanded file had a path and was read as empty.
        std::string expanded = "x";
        EXPECT_EQ(SFX_EXPANDED, Expand(container, &expanded));
        EXPECT_EQ(archive, expanded);
    }
}

TEST_F(SfxTempFileTest, NotAContainerGivesMinus99WithoutADialog)
{
    HHOOK hHook = SetWindowsHookExA(WH_CBT, CountCreatedWindows, NULL, GetCurrentThreadId());
    g_iWindowsCreated = 0;
    std::string good = fixture::Container(fixture::FakeLauncher(), fixture::FakeSetup(), SampleArchive());
    std::string wrongMagic = good;
    wrongMagic[28] = 'X';
    // A changed magic byte, a file cut to 55 bytes and an empty file are all refused before an
    // expanded file gets a path; the missing file below gives the same result. One count covers
    // all four attempts.
    for (const std::string &container : {wrongMagic, good.substr(0, 55), std::string()})
    {
        EXPECT_EQ(SFX_NOT_A_CONTAINER, Expand(container, NULL));
        EXPECT_TRUE(m_expandedPath.empty());
    }
    CNSfxTempFile sfx;
    EXPECT_EQ(SFX_NOT_A_CONTAINER, sfx.Expand((m_dir / "missing.exe").c_str()));
    UnhookWindowsHookEx(hHook);
    EXPECT_EQ(0, g_iWindowsCreated) << "no bootstrap dialog for what is not a container";
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(SfxTempFileTest, DamagedOrCutStreamGivesMinus98AndTheFileIsStillRemoved)
{
    std::string good = fixture::Container(fixture::FakeLauncher(), fixture::FakeSetup(), SampleArchive());
    std::string badChecksum = good;
    // XOR with a nonzero mask changes the byte whatever its value, so the checksum is sure to be
    // wrong.
    badChecksum[badChecksum.size() - 1] ^= 0x55;  // the Adler-32 trailer
    // Six bytes take away the four of the checksum and the last two of the compressed data.
    std::string cut = good.substr(0, good.size() - 6);
    for (const std::string &container : {badChecksum, cut})
    {
        EXPECT_EQ(SFX_EXPANSION_FAILED, Expand(container, NULL));
        // Unlike a refused container, a failed expansion has already got its path, so the holder
        // has a file to remove.
        EXPECT_FALSE(m_expandedPath.empty());
        EXPECT_FALSE(fs::exists(m_expandedPath));
    }
    EXPECT_TRUE(TempFiles().empty());
}

// The header's archive size bounds the expansion; 0 records no size.
TEST_F(SfxTempFileTest, PayloadPastTheRecordedArchiveSizeGivesMinus98)
{
    const std::string zeros(1024 * 1024, '\0');
    std::string container = fixture::Container(fixture::FakeLauncher(), fixture::FakeSetup(), zeros);
    struct SizeCase
    {
        uint32_t dwRecorded;
        int iResult;
    };
    // The other tests' containers record their archive's exact size; the
    // limit's boundary is the inflation loop's test.
    const SizeCase cases[] = {{1000, SFX_EXPANSION_FAILED}, {0, SFX_EXPANDED}};
    for (const SizeCase &c : cases)
    {
        // Overwrites the four bytes at offset 48 in place, so the same container serves both
        // cases. With 1000 recorded, the payload of 1048576 zeros must fail; with 0 it has no
        // recorded limit and must come out whole.
        PutLittleEndian32(reinterpret_cast<unsigned char *>(&container[48]), c.dwRecorded);
        std::string expanded;
        EXPECT_EQ(c.iResult, Expand(container, &expanded)) << c.dwRecorded;
        if (c.iResult == SFX_EXPANDED)
        {
            EXPECT_TRUE(expanded == zeros) << c.dwRecorded;
        }
        else
        {
            EXPECT_LE(expanded.size(), c.dwRecorded) << "nothing past the recorded size is written";
        }
    }
    EXPECT_TRUE(TempFiles().empty());
}

// Stands in for the worker's start and fails as CreateThread does, with NULL and without running
// the function.
HANDLE NoThread(DWORD(WINAPI *)(void *), void *)
{
    return NULL;
}

TEST_F(SfxTempFileTest, WorkerThatCannotStartEndsTheDialogWithAFailure)
{
    // The starter is static and would stay replaced for later tests, so it is put back below; the
    // check in between is an EXPECT, which does not leave the test early as an ASSERT would.
    CNExitInstallWizard::PFN_START_WORKER pfnPrevious = CNExitInstallWizard::s_pfnStartWorker;
    CNExitInstallWizard::s_pfnStartWorker = NoThread;
    TempDir logDir(true);
    logDir.Write("execution.log", "");
    EXPECT_EQ(SFX_EXPANSION_FAILED,
              Expand(fixture::Container(fixture::FakeLauncher(), fixture::FakeSetup(), SampleArchive()), NULL));
    CNExitInstallWizard::s_pfnStartWorker = pfnPrevious;
    std::vector<std::string> logged = LoggedMessages();
    // Matches one whole message, prefix included; other messages may be logged beside it.
    EXPECT_NE(logged.end(), std::find(logged.begin(), logged.end(),
                                      "ERROR: CNExitInstallWizard::iExecuteFunction -> iExpandStream -> return FUNCTION_ERROR"));
}
}
