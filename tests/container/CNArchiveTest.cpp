// The archive object on archives that the packer writes and on small
// hand-made ones: the checksum check and its progress, the listing, the
// extraction with its progress, times and attributes, and the folders it
// makes.
#include "install/ArchiveFolderPath.h"
#include "install/CNArchive.h"
#include "tests/container/ContainerFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace
{
// Runs the archive object through checking, listing and extraction and compares codes, files,
// progress calls, times and folders with expected values. Archives come from packing a folder or
// from records assembled in memory, and are written to a file whose path the object is given.
// Tests replace that file while an object lives, and its next call works on the new bytes. After a
// successful listing, records are found by their remembered offsets; an object that was not listed
// walks the records from the start. The three dates differ, so that mixed-up time fields show.
const int64_t k2020 = 1577880000;  // 2020-01-01 12:00 UTC
const int64_t k2021 = 1609502400;  // 2021-01-01 12:00 UTC
const int64_t k2022 = 1641038400;  // 2022-01-01 12:00 UTC

// Every progress call, in order: "control=position" and "control:text".
class RecordingProgress : public CNArchiveProgress
{
public:
    // Both kinds of call go into one list, so a test also sees their order, such as "progress=26"
    // and then "percent:26%".
    void SetPosition(const char *szControl, int iPercent) override
    {
        calls.push_back(std::string(szControl) + "=" + std::to_string(iPercent));
    }
    void SetText(const char *szControl, const char *szText) override
    {
        calls.push_back(std::string(szControl) + ":" + szText);
    }

    std::vector<std::string> calls;
};

// The same size and seed give the same bytes, so a test can rebuild the expected content instead
// of keeping it.
std::string Pattern(size_t nSize, unsigned uSeed)
{
    std::string data(nSize, '\0');
    for (size_t i = 0; i < nSize; ++i)
        data[i] = static_cast<char>((i * 2654435761u + uSeed) >> 13);
    return data;
}

// Creation, access and write time get the years 2020, 2021 and 2022 in this order. dwSize is the
// plain length and dwDataLength the gzip length, so a test that swaps the data has to set
// dwDataLength again.
fixture::Record GzipRecord(const std::string &name, const std::string &content, uint32_t dwAttributes = 0x80)
{
    std::string data = fixture::Gzip(content, 9);
    return {name + std::string(1, '\0'),
            ArchiveRecordFields{ArchiveFileTimeHigh(k2020, 0), ArchiveFileTimeHigh(k2021, 0),
                                ArchiveFileTimeHigh(k2022, 0), dwAttributes, static_cast<uint32_t>(content.size()),
                                static_cast<uint32_t>(data.size())},
            data};
}

// The destination folder of an extraction, as the wizard passes it.
std::string Destination(const TempDir &dir, const std::string &name)
{
    fs::create_directories(dir / name);
    return dir / name + "\\";
}

struct Stamp
{
    bool bRead = false;
    uint64_t qwCreation = 0, qwAccess = 0, qwWrite = 0;  // FILETIMEs; natively no creation time
    bool bReadOnly = false;
    uint32_t dwAttributes = 0;  // Windows only
};

// Gives the times in FILETIME units on both platforms, so that they can be compared with FileTime
// directly. The other members mean something only when bRead is true.
Stamp StampOf(const std::string &path)
{
    Stamp stamp;
#ifdef _WIN32
    WIN32_FILE_ATTRIBUTE_DATA data;
    stamp.bRead = GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) != FALSE;
    auto value = [](const FILETIME &ft) { return static_cast<uint64_t>(ft.dwHighDateTime) << 32 | ft.dwLowDateTime; };
    stamp.qwCreation = value(data.ftCreationTime);
    stamp.qwAccess = value(data.ftLastAccessTime);
    stamp.qwWrite = value(data.ftLastWriteTime);
    stamp.dwAttributes = data.dwFileAttributes;
    stamp.bReadOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
#else
    struct stat st;
    stamp.bRead = stat(path.c_str(), &st) == 0;
    auto value = [](const struct timespec &ts) {
        return static_cast<uint64_t>(ts.tv_sec + 11644473600LL) * 10000000u + static_cast<uint64_t>(ts.tv_nsec) / 100;
    };
    stamp.qwAccess = value(st.st_atim);
    stamp.qwWrite = value(st.st_mtim);
    // One write bit left for owner, group or others is enough for the file to count as writable.
    stamp.bReadOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
#endif
    return stamp;
}

#ifdef _WIN32
// What the file system under the test keeps: Wine keeps no creation time of
// its own and keeps the hidden attribute only where it can store it.
struct Kept
{
    bool bCreation;
    bool bHidden;
};

// Sets a creation time and the hidden attribute on a temporary file and reads them back, because
// what was really kept decides what TimesAndAttributesAreSet can expect.
Kept KeptByTheFileSystem(const TempDir &dir)
{
    std::string probe = dir / "probe";
    fixture::WriteFile(probe, "probe");
    HANDLE hFile = CreateFileA(probe.c_str(), FILE_WRITE_ATTRIBUTES, 0, NULL, OPEN_EXISTING, 0, NULL);
    FILETIME creation = {0, 0x01000000};
    SetFileTime(hFile, &creation, NULL, NULL);
    CloseHandle(hFile);
    SetFileAttributesA(probe.c_str(), FILE_ATTRIBUTE_HIDDEN);
    WIN32_FILE_ATTRIBUTE_DATA data;
    GetFileAttributesExA(probe.c_str(), GetFileExInfoStandard, &data);
    SetFileAttributesA(probe.c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove(probe);
    // Comparing the high part is enough, as that is the half the archive keeps.
    return {data.ftCreationTime.dwHighDateTime == creation.dwHighDateTime,
            (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0};
}
#endif

uint64_t FileTime(int64_t i64Seconds)
{
    // The archive keeps the upper 32 bits of a FILETIME, so a time comes back rounded down to a
    // step of 2^32 units of 100 ns, about 429.5 seconds. 2020-01-01 12:00:00 returns as roughly
    // 11:52:53.
    return static_cast<uint64_t>(ArchiveFileTimeHigh(i64Seconds, 0)) << 32;
}

// What a loop over single bytes reports: start + i × range ÷ total after byte
// i, whenever it differs from the last value, which starts at the start.
std::vector<int> BytewisePercentages(uint64_t qwTotal, int iStart, int iRange)
{
    std::vector<int> values;
    // The start value itself is not reported, so a range of 0 gives an empty list. A total of 0
    // skips the loop and with it the division.
    int iLast = iStart;
    for (uint64_t i = 1; i <= qwTotal; ++i)
    {
        // Multiplying before dividing keeps the steps fine: 3 bytes from 10 over 50 give 10 + 50 /
        // 3 = 26, 10 + 100 / 3 = 43 and 10 + 150 / 3 = 60.
        int iValue = iStart + static_cast<int>(i * static_cast<uint64_t>(iRange) / qwTotal);
        if (iValue != iLast)
            values.push_back(iValue);
        iLast = iValue;
    }
    return values;
}

// 600000 bytes are two full blocks of 262144 and a rest of 75712, while block.bin fills exactly
// one block.
TEST(CNArchiveTest, PackedFolderExtractsByteForByte)
{
    // Sizes around the extraction's 256 KiB blocks and an empty file.
    const std::map<std::string, std::string> files = {
        {"readme.txt", "Read me.\r\n"},
        {"empty.dat", ""},
        {"bin/tool.exe", Pattern(600000, 1)},
        {"bin/block.bin", Pattern(256 * 1024, 2)},
        {"bin/data/deep/nested.ini", "[a]\nb=c\n"},
    };
    TempDir dir;
    for (const auto &file : files)
        dir.Write("product/" + file.first, file.second);
    std::string error;
    std::string packed = fixture::ArchiveOf(dir / "product", 9, &error);
    ASSERT_FALSE(packed.empty()) << error;
    fixture::WriteFile(dir / "archive.dat", packed);

    CNArchive archive((dir / "archive.dat").c_str());
    EXPECT_EQ(EVERYTHING_IS_OK, archive.iCheck(NULL, NULL));
    CNArray<CNArchiveEntry> entries;
    ASSERT_EQ(EVERYTHING_IS_OK, archive.iList(entries));
    ASSERT_EQ(static_cast<int>(files.size()), entries.GetSize());
    std::string destination = Destination(dir, "installed");
    // Last to first: every record is found from the listing.
    for (int i = entries.GetSize() - 1; i >= 0; --i)
    {
        const CNArchiveEntry &entry = *entries[i];
        EXPECT_EQ(files.at(entry.csName.Ptr()).size(), entry.dwSize) << entry.csName.Ptr();
        EXPECT_EQ(EVERYTHING_IS_OK, archive.iExtract(i, destination.c_str(), NULL, 0, 0, NULL, 0, NULL));
    }
    // A second object, not listed, walks the records once.
    CNArchive unlisted((dir / "archive.dat").c_str());
    std::string second = Destination(dir, "second");
    for (int i = 0; i < static_cast<int>(files.size()); ++i)
        EXPECT_EQ(EVERYTHING_IS_OK, unlisted.iExtract(i, second.c_str(), 0, 0)) << i;
    for (const auto &file : files)
    {
        // The two trees come from opposite orders and from both ways of finding a record; equal
        // content shows that neither plays a part.
        EXPECT_TRUE(dir.Read("installed/" + file.first) == file.second) << file.first;
        EXPECT_TRUE(dir.Read("second/" + file.first) == file.second) << file.first;
    }
}

TEST(CNArchiveTest, EveryFlippedByteFailsTheCheck)
{
    TempDir dir;
    std::string good =
        fixture::Archive({GzipRecord("a.txt", "alpha alpha alpha"), GzipRecord("sub/b.txt", Pattern(40, 3))}, "pre");
    fixture::WriteFile(dir / "archive.dat", good);
    // One object serves both loops below: iCheck goes back to the file on each call and so sees
    // the replaced content.
    CNArchive archive((dir / "archive.dat").c_str());
    ASSERT_EQ(EVERYTHING_IS_OK, archive.iCheck(NULL, NULL));
    // The checksum field's bytes included: they count as one u32.
    for (size_t i = 0; i < good.size(); ++i)
    {
        std::string bad = good;
        // XOR with 0xFF turns a byte b into 255 - b. The difference, 255 - 2b, is odd and so never
        // 0, which means that each flip changes the sum.
        bad[i] = static_cast<char>(bad[i] ^ 0xFF);
        fixture::WriteFile(dir / "archive.dat", bad);
        EXPECT_EQ(ErrCRCError, archive.iCheck(NULL, NULL)) << "byte " << i << " of " << good.size();
    }
    // Files too short to hold the trailer cannot satisfy the rule.
    for (size_t nLength = 0; nLength < ARCHIVE_TRAILER_SIZE; ++nLength)
    {
        fixture::WriteFile(dir / "archive.dat", std::string(nLength, '\0'));
        EXPECT_EQ(ErrCRCError, archive.iCheck(NULL, NULL)) << nLength << " bytes";
    }
    // A missing file and a null name give the same code here, while iList and iExtract tell the
    // two apart.
    EXPECT_EQ(ErrZipFileNotFound, CNArchive((dir / "missing.dat").c_str()).iCheck(NULL, NULL));
    EXPECT_EQ(ErrZipFileNotFound, CNArchive(NULL).iCheck(NULL, NULL));
}

TEST(CNArchiveTest, CheckProgressSendsEachPercentageOnceThenHundred)
{
    TempDir dir;
    // Shorter and longer than 100 bytes, and longer than a read block.
    for (size_t nLength : {12u, 99u, 100u, 101u, 1000u, 300001u})
    {
        fixture::WriteFile(dir / "file.dat", Pattern(nLength, 4));
        RecordingProgress progress;
        // The pattern does not satisfy the checksum, so the check fails, yet its progress still
        // runs to the end.
        EXPECT_EQ(ErrCRCError, CNArchive((dir / "file.dat").c_str()).iCheck("progress", &progress));
        std::vector<std::string> expected;
        for (int iValue : BytewisePercentages(nLength, 0, 100))
            expected.push_back("progress=" + std::to_string(iValue));
        // The loop's own last value is already 100, so 100 is expected twice. For 12 bytes the
        // calls are 8, 16, 25 and so on up to 91, 100, and then 100 again.
        expected.push_back("progress=100");
        EXPECT_EQ(expected, progress.calls) << nLength << " bytes";
    }
}

TEST(CNArchiveTest, ExtractionProgressFollowsTheBytesWritten)
{
    struct ProgressCase
    {
        size_t nSize;
        int iStart;
        int iRange;
        const char *szPercentControl;
    };
    // 3 bytes from 10 over 50 give 26, 43 and 60. 1000 bytes over a range of 1 give one step, at
    // the last byte; a range of 0 and an empty file give none. With a null percent control the
    // positions still come, without texts.
    const ProgressCase cases[] = {
        {1, 0, 100, "percent"},   {3, 10, 50, "percent"},     {50, 40, 7, "percent"}, {1000, 0, 1, "percent"},
        {1000, 33, 0, "percent"}, {600000, 5, 90, "percent"}, {600000, 0, 100, NULL}, {0, 0, 100, "percent"},
    };
    TempDir dir;
    std::string destination = Destination(dir, "out");
    for (const ProgressCase &c : cases)
    {
        fixture::WriteFile(dir / "archive.dat", fixture::Archive({GzipRecord("f.bin", Pattern(c.nSize, 5))}));
        CNArchive archive((dir / "archive.dat").c_str());
        RecordingProgress progress;
        EXPECT_EQ(EVERYTHING_IS_OK, archive.iExtract(0, destination.c_str(), "progress", c.iStart, c.iRange,
                                                     c.szPercentControl, 0, &progress));
        std::vector<std::string> expected;
        for (int iValue : BytewisePercentages(c.nSize, c.iStart, c.iRange))
        {
            // The position comes before its text. Unlike the check, the extraction adds no closing
            // 100.
            expected.push_back("progress=" + std::to_string(iValue));
            if (c.szPercentControl)
                expected.push_back("percent:" + std::to_string(iValue) + "%");
        }
        EXPECT_EQ(expected, progress.calls) << c.nSize << " bytes from " << c.iStart << " over " << c.iRange;
    }
}

TEST(CNArchiveTest, IndexAtTheCountIsNotFound)
{
    TempDir dir;
    fixture::WriteFile(dir / "archive.dat", fixture::Archive({GzipRecord("a", "1"), GzipRecord("b", "2")}));
    std::string destination = Destination(dir, "out");
    CNArchive unlisted((dir / "archive.dat").c_str());
    // Two records have the indexes 0 and 1, so 2 is the first that does not exist. The walk and,
    // further down, the listing must agree on that.
    EXPECT_EQ(ErrZipFileNotFound, unlisted.iExtract(2, destination.c_str(), 0, 0));
    EXPECT_EQ(ErrZipFileNotFound, unlisted.iExtract(-1, destination.c_str(), 0, 0));
    CNArchive listed((dir / "archive.dat").c_str());
    CNArray<CNArchiveEntry> entries;
    ASSERT_EQ(EVERYTHING_IS_OK, listed.iList(entries));
    EXPECT_EQ(ErrZipFileNotFound, listed.iExtract(2, destination.c_str(), 0, 0));
    EXPECT_EQ(EVERYTHING_IS_OK, listed.iExtract(1, destination.c_str(), 0, 0));

    fixture::WriteFile(dir / "empty.dat", fixture::Archive({}));
    CNArchive empty((dir / "empty.dat").c_str());
    EXPECT_EQ(EVERYTHING_IS_OK, empty.iCheck(NULL, NULL));
    ASSERT_EQ(EVERYTHING_IS_OK, empty.iList(entries));
    EXPECT_EQ(2, entries.GetSize());  // appended to, nothing added
    EXPECT_EQ(ErrZipFileNotFound, empty.iExtract(0, destination.c_str(), 0, 0));

    CNArchive missing((dir / "missing.dat").c_str());
    EXPECT_EQ(ARCHIVE_NOT_OPENED, missing.iList(entries));
    EXPECT_EQ(ARCHIVE_NOT_OPENED, missing.iExtract(0, destination.c_str(), 0, 0));
    EXPECT_EQ(FUNCTION_ERROR, CNArchive(NULL).iList(entries));
    EXPECT_EQ(FUNCTION_ERROR, CNArchive(NULL).iExtract(0, destination.c_str(), 0, 0));
}

TEST(CNArchiveTest, ListedRecordsAreFoundFromTheirOffsets)
{
    TempDir dir;
    std::string bytes = fixture::Archive({GzipRecord("first.txt", "one"), GzipRecord("second.txt", "two")}, "xy");
    fixture::WriteFile(dir / "archive.dat", bytes);
    CNArchive archive((dir / "archive.dat").c_str());
    CNArray<CNArchiveEntry> entries;
    ASSERT_EQ(EVERYTHING_IS_OK, archive.iList(entries));
    ASSERT_EQ(2, entries.GetSize());
    // The prefix "xy" takes the bytes 0 and 1: the offset counts from the start of the file, not
    // from the first record.
    EXPECT_EQ(2u, entries[0]->qwRecordOffset);
    // The listed name is the name block with its zero, so ten characters give the length 11.
    EXPECT_EQ(std::string("second.txt\0", 11), std::string(entries[1]->csName.Ptr(), entries[1]->csName.Length()));
    // The first record's name length now ends the records for a walk from
    // the start; the second is still found where the listing saw it.
    bytes.replace(2, 4, std::string(4, '\0'));
    // The checksum is left wrong after the change. iExtract succeeds all the same, so it is up to
    // the caller to run iCheck first.
    fixture::WriteFile(dir / "archive.dat", bytes);
    std::string destination = Destination(dir, "out");
    EXPECT_EQ(EVERYTHING_IS_OK, archive.iExtract(1, destination.c_str(), 0, 0));
    EXPECT_EQ("two", dir.Read("out/second.txt"));
    // A new object has no offsets. It reads the name length 0 at the first record, takes it for
    // the end marker and finds no index 1.
    EXPECT_EQ(ErrZipFileNotFound, CNArchive((dir / "archive.dat").c_str()).iExtract(1, destination.c_str(), 0, 0));
}

TEST(CNArchiveTest, StoredDataIsCopiedThrough)
{
    TempDir dir;
    const std::string plain = "stored without compression";
    // Gzip data starts with the bytes 1F 8B. A lone 1F and the pair 1F 8C come close but must be
    // copied as they are; 300000 bytes go past one block of 262144.
    const std::string cases[] = {plain, "\x1f", std::string("\x1f\x8c rest", 7), Pattern(300000, 6)};
    std::string destination = Destination(dir, "out");
    for (const std::string &content : cases)
    {
        fixture::Record record = GzipRecord("stored.bin", content);
        record.data = content;
        record.fields.dwDataLength = static_cast<uint32_t>(content.size());
        fixture::WriteFile(dir / "archive.dat", fixture::Archive({record}));
        EXPECT_EQ(EVERYTHING_IS_OK, CNArchive((dir / "archive.dat").c_str()).iExtract(0, destination.c_str(), 0, 0));
        EXPECT_TRUE(dir.Read("out/stored.bin") == content) << content.size() << " bytes";
    }
}

TEST(CNArchiveTest, TimesAndAttributesAreSet)
{
    TempDir dir;
#ifdef _WIN32
    const Kept kept = KeptByTheFileSystem(dir);
    // The attributes read back are compared exactly, so hidden goes into the record only where the
    // file system keeps it.
    const uint32_t dwAttributes =
        ARCHIVE_ATTRIBUTE_READONLY | ARCHIVE_ATTRIBUTE_ARCHIVE | (kept.bHidden ? ARCHIVE_ATTRIBUTE_HIDDEN : 0);
#else
    const uint32_t dwAttributes = ARCHIVE_ATTRIBUTE_READONLY;
#endif
    fixture::WriteFile(dir / "archive.dat", fixture::Archive({GzipRecord("locked.txt", "locked", dwAttributes),
                                                              GzipRecord("open.txt", "open")}));
    CNArchive archive((dir / "archive.dat").c_str());
    std::string destination = Destination(dir, "out");
    ASSERT_EQ(EVERYTHING_IS_OK, archive.iExtract(0, destination.c_str(), 0, 0));
    ASSERT_EQ(EVERYTHING_IS_OK, archive.iExtract(1, destination.c_str(), 0, 0));
    Stamp locked = StampOf(dir / "out/locked.txt"), open = StampOf(dir / "out/open.txt");
    ASSERT_TRUE(locked.bRead && open.bRead);
    // High parts from the record, low parts zero.
    EXPECT_EQ(FileTime(k2021), locked.qwAccess);
    EXPECT_EQ(FileTime(k2022), locked.qwWrite);
#ifdef _WIN32
    if (kept.bCreation)
    {
        EXPECT_EQ(FileTime(k2020), locked.qwCreation);
    }
    EXPECT_EQ(dwAttributes, locked.dwAttributes);
    EXPECT_EQ(0u,
              open.dwAttributes & (ARCHIVE_ATTRIBUTE_READONLY | ARCHIVE_ATTRIBUTE_HIDDEN | ARCHIVE_ATTRIBUTE_SYSTEM));
#endif
    EXPECT_TRUE(locked.bReadOnly);
    EXPECT_FALSE(open.bReadOnly);

    // A read-only file at the target is overwritten.
    EXPECT_EQ(EVERYTHING_IS_OK, archive.iExtract(0, destination.c_str(), 0, 0));
    // The target is made read-only by hand while the new record is not, so the last expectation
    // shows that the attribute follows the record and not the file that was replaced.
    fixture::Record changed = GzipRecord("open.txt", "replaced");
    fixture::WriteFile(dir / "archive.dat", fixture::Archive({changed}));
    fs::permissions(dir / "out/open.txt", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ASSERT_TRUE(StampOf(dir / "out/open.txt").bReadOnly);
    EXPECT_EQ(EVERYTHING_IS_OK, CNArchive((dir / "archive.dat").c_str()).iExtract(0, destination.c_str(), 0, 0));
    EXPECT_EQ("replaced", dir.Read("out/open.txt"));
    EXPECT_FALSE(StampOf(dir / "out/open.txt").bReadOnly);
}

TEST(CNArchiveTest, SubFolderModeAndPlainForm)
{
    TempDir dir;
    fixture::Record record = GzipRecord("docs/a.txt", "text");
    // Ten characters, a zero, five characters and a zero make the 17. In sub-folder mode the
    // second text goes in front of the name, which gives out/extra/docs/a.txt.
    record.nameBlock = std::string("docs/a.txt\0extra\0", 17);
    record.fields.dwAttributes = ARCHIVE_ATTRIBUTE_NORMAL;
    fixture::WriteFile(dir / "archive.dat", fixture::Archive({record}));
    CNArchive archive((dir / "archive.dat").c_str());
    std::string destination = Destination(dir, "out");
    EXPECT_EQ(EVERYTHING_IS_OK, archive.iExtract(0, destination.c_str(), NULL, 0, 0, NULL, 1, NULL));
    EXPECT_EQ("text", dir.Read("out/extra/docs/a.txt"));
    // Without a trailing separator the destination still gets one.
    std::string bare = (dir / "bare");
    // Capturing has to begin before the call, whose last argument 1 switches the printed line on.
    // The folder "bare" does not exist yet; the extraction makes it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(EVERYTHING_IS_OK, archive.iExtract(0, bare.c_str(), 0, 1));
    EXPECT_EQ(" Extracting file: " + bare + "\\docs/a.txt ... ", testing::internal::GetCapturedStdout());
    EXPECT_EQ("text", dir.Read("bare/docs/a.txt"));
}

TEST(CNArchiveTest, FolderPathNormalisation)
{
    // Leading steps up are dropped, while one behind a name removes that name: a/b/../c/f becomes
    // a/c/f. In a/../../b the first step uses up the a and the second stays. lStart tells where
    // the folders begin: 3 behind "C:/", 2 for a bare "C:" and 0 without a drive.
    const struct
    {
        const char *szPath;
        const char *szNormal;
        long lStart;
    } cases[] = {
        {"C:\\a\\b\\c\\file.txt", "C:/a/b/c/file.txt", 3},
        {"C:\\a\\\\b//c\\", "C:/a/b/c/", 3},
        {"..\\..\\x\\f", "x/f", 0},
        {"/../../x/f", "x/f", 0},
        {"a/b/../c/f", "a/c/f", 0},
        {"a\\b\\..\\..\\c", "c", 0},
        {"a/../../b", "../b", 0},
        {"\\\\server\\share\\f", "/server/share/f", 0},
        {"C:", "C:", 2},
        {"", "", 0},
    };
    for (const auto &c : cases)
    {
        CNString csPath(c.szPath);
        ArchiveNormaliseFolderPath(csPath);
        EXPECT_STREQ(c.szNormal, csPath.Ptr()) << c.szPath;
        // Normalising can shorten the text in place, so the string's own length has to follow.
        EXPECT_EQ(static_cast<long>(strlen(c.szNormal)), csPath.Length()) << c.szPath;
        EXPECT_EQ(c.lStart, ArchiveFolderPathStart(csPath)) << c.szPath;
    }
    CNString csNull;
    ArchiveNormaliseFolderPath(csNull);
    EXPECT_EQ(NULL, csNull.Ptr());
}

TEST(CNArchiveTest, MakeFoldersCreatesEveryMissingLevel)
{
    // Entering the test folder makes the relative path further down end up inside it.
    TempDir dir(true);
    fs::create_directories(dir / "have");
    // The part behind the last separator counts as a file name and is not made; a path that ends
    // in a separator, as in the next call, consists of folders to its end.
    EXPECT_EQ(EVERYTHING_IS_OK, CNArchive::iMakeFolders((dir / "have\\one\\two\\three\\file.txt").c_str()));
    EXPECT_TRUE(fs::is_directory(dir / "have/one/two/three"));
    EXPECT_FALSE(fs::exists(dir / "have/one/two/three/file.txt"));
    EXPECT_EQ(EVERYTHING_IS_OK, CNArchive::iMakeFolders((dir / "x\\y\\").c_str()));
    EXPECT_TRUE(fs::is_directory(dir / "x/y"));
    // Relative, with steps up that the normalisation removes.
    EXPECT_EQ(EVERYTHING_IS_OK, CNArchive::iMakeFolders("..\\..\\r\\s\\..\\t\\f"));
    // The path becomes r/t/f before folders are made, so r and t appear and s does not.
    EXPECT_TRUE(fs::is_directory(dir / "r/t"));
    EXPECT_FALSE(fs::exists(dir / "r/s"));
    // A null path has no folders to make and counts as success.
    EXPECT_EQ(EVERYTHING_IS_OK, CNArchive::iMakeFolders(NULL));
}
}
