#include "install/ExtractionPacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Each file takes 100 ms.
std::vector<uint32_t> Pauses(ExtractionPacing pacing, const std::vector<uint32_t> &files)
{
    std::vector<uint32_t> pauses;
    uint32_t dwNow = 1000;
    for (uint32_t dwLength : files)
    {
        pacing.BeforeFile(dwNow);
        dwNow += 100;
        uint32_t dwPause = pacing.AfterFile(dwLength, dwNow);
        pauses.push_back(dwPause);
        dwNow += dwPause;
    }
    return pauses;
}

TEST(ExtractionPacingTest, SmallArchivesShareTheSlideShowAmongTheFilesLeft)
{
    // Three slides of 8 s, 1 MB in ten files.
    std::vector<uint32_t> files(10, 100000);
    EXPECT_EQ((std::vector<uint32_t>{2400, 2666, 3000, 3428, 4000, 4800, 6000, 8000, 12000, 24000}),
              Pauses(ExtractionPacing(1000000, 10, 24000), files));
}

TEST(ExtractionPacingTest, LargeArchivesMeasureEachMebibyteChunk)
{
    const uint32_t MiB = 0x100000;
    // 4 MiB in four files: after each the rest of 10 s less what the bytes
    // left take at 100 ms per MiB, shared among the files left; with less
    // than 2 MiB left the whole time is shared.
    EXPECT_EQ((std::vector<uint32_t>{(10000 - 300) / 4, (10000 - 200) / 3, (10000 - 100) / 2, 10000}),
              Pauses(ExtractionPacing(4 * MiB, 4, 10000), {MiB, MiB, MiB, MiB}));
    // Half chunks: the pause is measured every second file and stays between;
    // a chunk's time includes the pause after its first file.
    EXPECT_EQ((std::vector<uint32_t>{0, (1000 - 200 * 3) / 7, 57, (1000 - 257 * 2) / 5, 97, (1000 - 297) / 3,
                                     1000 / 2, 1000}),
              Pauses(ExtractionPacing(4 * MiB, 8, 1000), std::vector<uint32_t>(8, MiB / 2)));
    // A chunk that took longer than the slide show has left: no pause.
    EXPECT_EQ((std::vector<uint32_t>{0, 0, 0, 100}),
              Pauses(ExtractionPacing(4 * MiB, 4, 100), {MiB, MiB, MiB, MiB}));
}
}
