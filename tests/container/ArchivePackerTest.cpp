// Packing with worker threads: the archive and the container have the same
// bytes for any number of threads and any memory limit, the first failure in
// the folder's order is the one reported, and the progress shown.
#include "mksetup/ArchivePacker.h"
#include "mksetup/ContainerBuilder.h"
#include "mksetup/ProgressPrinter.h"
#include "mksetup/TempFile.h"
#include "tests/container/ContainerFixture.h"
#include "tests/container/ToolRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace
{
// A folder of files from empty to a few hundred KB, text-like and random.
void WriteFolder(TempDir &dir)
{
    uint32_t x = 7;
    for (int i = 0; i < 40; ++i)
    {
        size_t nSize = i == 0 ? 0 : static_cast<size_t>(i * i) * (i % 3 == 0 ? 251 : 37);
        std::string data;
        for (size_t n = 0; n < nSize; ++n)
        {
            x = x * 1103515245u + 12345u;
            data += i % 2 ? static_cast<char>(x >> 24) : "lorem ipsum dolor "[n % 18];
        }
        dir.Write("product/" + std::string(i % 4 ? "data/" : "") + "file" + std::to_string(i) + ".bin", data);
    }
}

struct Packed
{
    bool bOk;
    std::string archive;
    std::string error;
    std::vector<std::pair<uint64_t, uint64_t>> progress;
};

Packed Pack(const TempDir &dir, int iLevel, unsigned uThreads, uint64_t qwMemoryLimit)
{
    Packed packed;
    ProductFolder folder;
    TempFile temporary;
    if (!folder.bScan(dir / "product", &packed.error) ||
        !temporary.bCreate(fs::temp_directory_path(), "packer-", true, &packed.error))
    {
        packed.bOk = false;
        return packed;
    }
    ArchiveWriter writer(temporary.File(), iLevel);
    ArchivePacker packer(iLevel, uThreads, qwMemoryLimit);
    PackProgress progress = [&](uint64_t qwRead, uint64_t qwTotal) { packed.progress.push_back({qwRead, qwTotal}); };
    packed.bOk = packer.bPack(folder.Files(), writer, progress, &packed.error) && writer.bFinish(&packed.error);
    rewind(temporary.File());
    char buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof(buffer), temporary.File())) > 0;)
        packed.archive.append(buffer, n);
    return packed;
}

TEST(ArchivePackerTest, SameBytesForEveryThreadCountAndMemoryLimit)
{
    TempDir dir;
    WriteFolder(dir);
    uint64_t qwTotal = 0;
    for (const auto &entry : fs::recursive_directory_iterator(dir / "product"))
        if (entry.is_regular_file())
            qwTotal += entry.file_size();
    struct Case
    {
        unsigned uThreads;
        uint64_t qwMemoryLimit;  // a quarter of it is the largest file held in memory
    };
    const Case cases[] = {{1, ArchivePacker::DEFAULT_MEMORY_LIMIT},
                          {2, ArchivePacker::DEFAULT_MEMORY_LIMIT},
                          {8, ArchivePacker::DEFAULT_MEMORY_LIMIT},
                          {8, 256 * 1024},
                          {3, 4 * 1024}};
    for (int iLevel : {0, 9})
    {
        std::string error;
        const std::string reference = fixture::ArchiveOf(dir / "product", iLevel, &error);
        ASSERT_FALSE(reference.empty()) << error;
        for (const Case &c : cases)
        {
            Packed packed = Pack(dir, iLevel, c.uThreads, c.qwMemoryLimit);
            ASSERT_TRUE(packed.bOk) << packed.error;
            EXPECT_TRUE(reference == packed.archive) << "level " << iLevel << ", " << c.uThreads << " threads, limit "
                                                     << c.qwMemoryLimit;
            ASSERT_FALSE(packed.progress.empty());
            for (size_t i = 1; i < packed.progress.size(); ++i)
                EXPECT_LE(packed.progress[i - 1].first, packed.progress[i].first);
            EXPECT_EQ(std::make_pair(qwTotal, qwTotal), packed.progress.back());
        }
    }

    // The container as a whole, through the builder.
    fixture::WriteFile(dir / "launcher.exe", fixture::FakeLauncher());
    fixture::WriteFile(dir / "setup.exe", fixture::FakeSetup());
    ContainerBuildOptions options;
    options.productFolder = dir / "product";
    options.launcher = dir / "launcher.exe";
    options.setup = dir / "setup.exe";
    std::string containers[2];
    for (unsigned u : {1u, 6u})
    {
        options.uThreads = u;
        options.output = dir / ("out" + std::to_string(u) + ".exe");
        ContainerBuilder builder;
        ContainerBuildResult result;
        std::string error;
        ASSERT_TRUE(builder.bBuild(options, &result, &error)) << error;
        containers[u == 1 ? 0 : 1] = fixture::ReadFile(options.output.string());
    }
    EXPECT_TRUE(containers[0] == containers[1]);
}

// Files that disappear after the scan: whichever thread meets one first, the
// failure reported is the first in the folder's order, and nothing after it
// is added.
TEST(ArchivePackerTest, FirstFailureInTheFoldersOrder)
{
    TempDir dir;
    WriteFolder(dir);
    ProductFolder folder;
    std::string error;
    ASSERT_TRUE(folder.bScan(dir / "product", &error)) << error;
    fs::remove(dir / "product/data/file13.bin");
    fs::remove(dir / "product/data/file37.bin");
    for (unsigned uThreads : {1u, 4u})
    {
        TempFile temporary;
        ASSERT_TRUE(temporary.bCreate(fs::temp_directory_path(), "packer-", true, &error)) << error;
        ArchiveWriter writer(temporary.File(), 9);
        ArchivePacker packer(9, uThreads);
        error.clear();
        EXPECT_FALSE(packer.bPack(folder.Files(), writer, PackProgress(), &error));
        EXPECT_EQ(0u, error.find("data/file13.bin: cannot open")) << uThreads << ": " << error;
    }
}

std::string Shown(bool bRewrite, const std::vector<std::pair<uint64_t, uint64_t>> &calls)
{
    TempDir dir;
    FILE *pFile = fopen((dir / "progress.txt").c_str(), "wb");
    ProgressPrinter printer(pFile, bRewrite);
    for (const auto &call : calls)
        printer.Show(call.first, call.second);
    fclose(pFile);
    return fixture::ReadFile(dir / "progress.txt");
}

TEST(ArchivePackerTest, ProgressLines)
{
    const uint64_t kMiB = 1024 * 1024;
    std::string lines = Shown(false, {{0, 20 * kMiB}, {kMiB, 20 * kMiB}, {7 * kMiB, 20 * kMiB},
                                      {7 * kMiB, 20 * kMiB}, {20 * kMiB, 20 * kMiB}});
    std::string expected;
    for (int i = 1; i <= 10; ++i)
        expected += "mksetup: " + std::to_string(i * 10) + "% of 20.0 MiB read\n";
    EXPECT_EQ(expected, lines);
    // On a terminal one line, rewritten when the share changes.
    EXPECT_EQ("\rmksetup:   0% of 20.0 MiB read\rmksetup:  35% of 20.0 MiB read\rmksetup: 100% of 20.0 MiB read\n",
              Shown(true, {{0, 20 * kMiB}, {7 * kMiB, 20 * kMiB}, {7 * kMiB, 20 * kMiB}, {20 * kMiB, 20 * kMiB}}));
    // An empty folder is read at once: every tenth is passed.
    lines = Shown(false, {{0, 0}});
    EXPECT_EQ(10, std::count(lines.begin(), lines.end(), '\n')) << lines;
    EXPECT_NE(std::string::npos, lines.find("mksetup: 100% of 0.0 MiB read\n")) << lines;
}
}
