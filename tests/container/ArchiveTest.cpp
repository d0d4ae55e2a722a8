// The archive writer and the strict reader: round trips of fixture folders,
// determinism, refused names and sizes, and hostile archives.
#include "install/ArchiveReader.h"
#include "install/ArchiveSourceFile.h"
#include "install/ArchiveWriter.h"
#include "install/FileArchiveSource.h"
#include "install/ProductFolder.h"
#include "mksetup/TempFile.h"
#include "tests/container/ContainerFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace
{
// Packs real folders and hand-built byte strings and reads them back, expecting either equal
// content or a refusal with an error text. Check is the common path: it puts the bytes into a
// temporary file, lists them, verifies the byte sum and then the data of the listed entries. It
// returns these outcomes separately, so a test can tell which stage refused. A test that patches
// bytes recomputes the checksum afterwards, unless a broken sum is what it wants to see.
const int64_t k2020 = 1577880000;  // 2020-01-01 12:00 UTC
const int64_t k2021 = 1609502400;  // 2021-01-01 12:00 UTC
// An access time in the future: reading the file does not replace it (the
// system updates an access time only when it is older than the file's other
// times or a day old), so packing the folder twice sees the same times even
// where the packer cannot open files without touching their access time.
const int64_t k2100 = 4102488000;  // 2100-01-01 12:00 UTC

// Sets both times in whole seconds; on Windows the creation time is passed as NULL and so stays as
// it is. Call it after the content is written, since writing sets the write time again.
void SetTimes(const std::string &path, int64_t i64Access, int64_t i64Write)
{
#ifdef _WIN32
    auto filetime = [](int64_t i64Seconds) {
        // FILETIME counts 100 ns units from 1601, which is 11644473600 seconds before 1970; k2020
        // becomes 132223536000000000.
        uint64_t q = static_cast<uint64_t>(i64Seconds + 11644473600LL) * 10000000u;
        FILETIME ft = {static_cast<DWORD>(q), static_cast<DWORD>(q >> 32)};
        return ft;
    };
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, NULL, OPEN_EXISTING, 0, NULL);
    FILETIME access = filetime(i64Access), write = filetime(i64Write);
    SetFileTime(h, NULL, &access, &write);
    CloseHandle(h);
#else
    // utimensat takes the access time first, then the write time.
    struct timespec times[2] = {{static_cast<time_t>(i64Access), 0}, {static_cast<time_t>(i64Write), 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
#endif
}

// Lists and checks an archive held in memory.
struct Checked
{
    bool bListed = false;
    bool bSum = false;
    bool bData = false;
    std::string error;
    std::vector<ArchiveEntry> entries;
    std::map<std::string, std::string> contents;  // name -> inflated data
};

// If the temporary file cannot be made, the three flags stay false. Otherwise the sum is checked
// even when the listing fails, so bSum does not depend on bListed.
Checked Check(const std::string &archive)
{
    Checked c;
    TempFile file;
    std::string error;
    if (!file.bCreate(fs::temp_directory_path(), "archive-test-", true, &error))
    {
        c.error = error;
        return c;
    }
    fwrite(archive.data(), 1, archive.size(), file.File());
    // A stream that was written to needs a flush or a seek before it is read, and the source is
    // given the same FILE.
    fflush(file.File());
    FileArchiveSource source(file.File());
    ArchiveReader reader(source);
    c.bListed = reader.bList(&c.entries, &c.error);
    // After a failed listing the message of the sum goes to the local string, so c.error keeps the
    // reason the listing gave.
    c.bSum = reader.bCheckSum(c.bListed ? &c.error : &error);
    c.bData = c.bListed;
    for (const ArchiveEntry &entry : c.entries)
    {
        // Once an entry fails, the short circuit skips bCheckData for the rest, which keeps the
        // message of the first failure.
        c.bData = c.bData && reader.bCheckData(entry, &c.error);
        c.contents[entry.name] = fixture::Gunzip(
            archive.substr(static_cast<size_t>(entry.qwDataOffset), entry.fields.dwDataLength));
    }
    return c;
}

// Size and data length are separate parameters so that a case can make them disagree with each
// other or with the data.
ArchiveRecordFields Fields(uint32_t dwSize, uint32_t dwData)
{
    return ArchiveRecordFields{1, 2, 3, ARCHIVE_ATTRIBUTE_NORMAL, dwSize, dwData};
}

TEST(ArchiveTest, RoundTripOfFixtureFolders)
{
    std::string binary;
    for (unsigned i = 0; i < 300000; ++i)
        binary += static_cast<char>((i * 7919u) >> 3);
    const std::map<std::string, std::string> files = {
        {"readme.txt", "Read me.\r\n"},
        {"empty.dat", ""},
        {"bin/tool.exe", binary},
        {"bin/data/deep/nested.ini", "[a]\nb=c\n"},
        {"Bin2/x", "upper-case folder"},
    };
    struct FolderCase
    {
        const char *szName;
        std::vector<std::string> names;
    };
    // The names stand in the order expected of the archive. It is byte order, so "Bin2/x" comes
    // before "bin/tool.exe": 'B' is 0x42 and 'b' is 0x62.
    const FolderCase cases[] = {
        {"empty folder", {}},
        {"one file", {"readme.txt"}},
        {"nested folders", {"Bin2/x", "bin/data/deep/nested.ini", "bin/tool.exe", "empty.dat", "readme.txt"}},
    };
    for (const FolderCase &folderCase : cases)
    {
        TempDir dir;
        for (const std::string &name : folderCase.names)
        {
            dir.Write(name, files.at(name));
            SetTimes(dir / name, k2021, k2020);
        }
        std::string error;
        std::string archive = fixture::ArchiveOf(dir.Path(), 9, &error);
        ASSERT_FALSE(archive.empty()) << folderCase.szName << ": " << error;
        Checked c = Check(archive);
        ASSERT_TRUE(c.bListed && c.bSum && c.bData) << folderCase.szName << ": " << c.error;
        ASSERT_EQ(folderCase.names.size(), c.entries.size()) << folderCase.szName;
        for (size_t i = 0; i < c.entries.size(); ++i)
        {
            const ArchiveEntry &entry = c.entries[i];
            EXPECT_EQ(folderCase.names[i], entry.name) << folderCase.szName;  // sorted by name
            EXPECT_TRUE(c.contents[entry.name] == files.at(entry.name)) << entry.name;
            EXPECT_EQ(files.at(entry.name).size(), entry.fields.dwSize) << entry.name;
            EXPECT_EQ(ArchiveFileTimeHigh(k2020, 0), entry.fields.dwWriteHigh) << entry.name;
            EXPECT_EQ(ArchiveFileTimeHigh(k2021, 0), entry.fields.dwAccessHigh) << entry.name;
            // SetTimes leaves the creation time alone, so its value is not known here and can only
            // be expected to be set.
            EXPECT_NE(0u, entry.fields.dwCreationHigh) << entry.name;
            EXPECT_EQ(0u, entry.fields.dwAttributes & (ARCHIVE_ATTRIBUTE_READONLY | ARCHIVE_ATTRIBUTE_HIDDEN |
                                                       ARCHIVE_ATTRIBUTE_SYSTEM));
            // The gzip header: deflate, no flags (no file name), time 0, system byte 0.
            std::string header = archive.substr(static_cast<size_t>(entry.qwDataOffset), 10);
            // The explicit length 10 is needed because the literal holds zeros. The 2 in the ninth
            // byte is gzip's mark for the strongest compression, as level 9 asks for. The loop
            // covers empty.dat too, so an empty file is still packed as a gzip stream.
            EXPECT_EQ(std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x00", 10), header) << entry.name;
        }
        if (folderCase.names.empty())
        {
            // Without records just the end marker and the trailer remain.
            EXPECT_EQ(ARCHIVE_MIN_SIZE, archive.size());
        }
    }
}

// A file without a write bit for owner, group and others must get the read-only attribute in its
// record. The empty folder is reported by its deepest path, not also as "nothing", and adds no
// entry to the archive.
TEST(ArchiveTest, ReadOnlyFileAndEmptySubfolder)
{
    TempDir dir;
    dir.Write("locked.txt", "cannot touch this");
    dir.Write("open.txt", "can");
    fs::create_directories(dir / "nothing/inside");
    fs::permissions(dir / "locked.txt", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ProductFolder folder;
    std::string error;
    ASSERT_TRUE(folder.bScan(dir.Path(), &error)) << error;
    EXPECT_EQ(std::vector<std::string>{"nothing/inside"}, folder.EmptyFolders());
    std::string archive = fixture::ArchiveOf(dir.Path(), 9, &error);
    Checked c = Check(archive);
    ASSERT_EQ(2u, c.entries.size()) << error;
    EXPECT_EQ("locked.txt", c.entries[0].name);
    EXPECT_EQ(ARCHIVE_ATTRIBUTE_READONLY, c.entries[0].fields.dwAttributes & ARCHIVE_ATTRIBUTE_READONLY);
    EXPECT_EQ(0u, c.entries[1].fields.dwAttributes & ARCHIVE_ATTRIBUTE_READONLY);
}

TEST(ArchiveTest, SameFolderSameBytes)
{
    TempDir dir;
    for (int i = 0; i < 20; ++i)
    {
        // 37 and 20 share no factor, so i * 37 % 20 takes each value from 0 to 19 once, out of
        // order: 0, 17, 14, 11 and so on. The files are thus created in an order other than by
        // name.
        std::string name = "f" + std::to_string(i * 37 % 20) + "/file.txt";
        dir.Write(name, std::string(1000 + i, static_cast<char>('a' + i % 26)));
        SetTimes(dir / name, k2100, k2020);
    }
    std::string error;
    for (int iLevel : {0, 1, 9})
    {
        std::string first = fixture::ArchiveOf(dir.Path(), iLevel, &error);
        ASSERT_FALSE(first.empty()) << error;
        EXPECT_TRUE(first == fixture::ArchiveOf(dir.Path(), iLevel, &error)) << "level " << iLevel;
    }
}

TEST(ArchiveTest, WriterRefusesNamesAndLevels)
{
    TempDir dir;
    dir.Write("file", "x");
    // The explicit length 3 keeps the zero inside the last name; without it the string would end
    // after "a", which is a valid name.
    const std::string refused[] = {"../x", "/etc/x", "c:x", "a/../../b", "", std::string(260, 'n'),
                                   std::string("a\0b", 3)};
    TempFile out;
    std::string error;
    ASSERT_TRUE(out.bCreate(dir.Path(), "out-", true, &error));
    ArchiveWriter writer(out.File(), 9);
    for (const std::string &name : refused)
    {
        ArchiveSourceFile source;
        ASSERT_TRUE(source.bOpen(dir / "file"));
        // Cleared so that the check below proves that this very call wrote a message.
        error.clear();
        EXPECT_FALSE(writer.bAddFile(source, name, &error)) << name;
        EXPECT_FALSE(error.empty());
    }
    ArchiveSourceFile source;
    ASSERT_TRUE(source.bOpen(dir / "file"));
    // 259 characters are accepted where 260 were refused, and the writer is still usable after the
    // refusals.
    EXPECT_TRUE(writer.bAddFile(source, std::string(259, 'n'), &error)) << error;
    // The constructor has no way to report level 10; bAddFile is the call that refuses it.
    ArchiveWriter badLevel(out.File(), 10);
    ArchiveSourceFile again;
    ASSERT_TRUE(again.bOpen(dir / "file"));
    EXPECT_FALSE(badLevel.bAddFile(again, "file", &error));
}

#ifndef _WIN32
// The length 0x100000000 is 4294967296, one more than a 32-bit size field can hold. The message
// has to name the file.
TEST(ArchiveTest, FileOf4GiBIsRefused)
{
    TempDir dir;
    dir.Write("big.bin", "");
    // A sparse file: no disk space is used.
    ASSERT_EQ(0, truncate((dir / "big.bin").c_str(), 0x100000000LL));
    std::string error;
    EXPECT_TRUE(fixture::ArchiveOf(dir.Path(), 1, &error).empty());
    EXPECT_NE(std::string::npos, error.find("big.bin: the file has 4 GiB or more")) << error;
}
#endif

TEST(ArchiveTest, FlippingAnyByteBreaksTheChecksum)
{
    std::string archive = fixture::Archive({{std::string("a.txt\0", 6), Fields(3, 3), "abc"},
                                            {std::string("dir/b\0", 6), Fields(0, 0), ""}},
                                           "prefix");
    ASSERT_TRUE(Check(archive).bSum);
    for (size_t i = 0; i < archive.size(); ++i)
    {
        std::string damaged = archive;
        // Flipping this bit moves a byte up or down by 16, for example 'a' from 0x61 to 0x71, so
        // the sum no longer matches. The loop also runs over the prefix, the end marker and the
        // trailer.
        damaged[i] ^= 0x10;
        EXPECT_FALSE(Check(damaged).bSum) << "byte " << i;
    }
}

TEST(ArchiveTest, StrictListingOfHostileArchives)
{
    const std::string gz = fixture::Gzip("hello", 9);
    // Builds a single record without a prefix, so the record, and with it the length of its name
    // block, starts at offset 0.
    auto one = [](const std::string &nameBlock, ArchiveRecordFields fields, const std::string &data) {
        return fixture::Archive({{nameBlock, fields, data}});
    };
    std::string hugeName = one(std::string("a\0", 2), Fields(5, 0), "");
    // Overwrites the length of the name block. The checksum is then made right again, so that the
    // refusal has to come from the listing and not from the sum.
    PutLittleEndian32(reinterpret_cast<unsigned char *>(&hugeName[0]), 0xFFFFFFFF);
    fixture::FixChecksum(&hugeName);
    std::string farDirectory = one(std::string("a\0", 2), Fields(0, 0), "");
    // The last four bytes of an archive are the directory offset.
    PutLittleEndian32(reinterpret_cast<unsigned char *>(&farDirectory[farDirectory.size() - 4]), 0x7FFFFFFF);
    fixture::FixChecksum(&farDirectory);
    std::string gapBeforeTrailer = one(std::string("a\0", 2), Fields(0, 0), "");
    gapBeforeTrailer.insert(gapBeforeTrailer.size() - ARCHIVE_TRAILER_SIZE, "gap!");
    fixture::FixChecksum(&gapBeforeTrailer);

    struct Case
    {
        const char *szName;
        std::string archive;
        size_t nEntries;  // when listed
        bool bListed;
        bool bData;
    };
    // Broken structure or names make the listing fail; broken data leaves the listing intact and
    // turns up later, with bListed true and bData false. Stored "hello" agrees with size 5 but not
    // with size 4. The sub-folder check after the loop picks its case by index, so new cases
    // belong behind the third.
    const Case cases[] = {
        {"gzip record", one(std::string("a.txt\0", 6), Fields(5, static_cast<uint32_t>(gz.size())), gz), 1, true,
         true},
        {"record stored as it is", one(std::string("a.txt\0", 6), Fields(5, 5), "hello"), 1, true, true},
        {"second text: a sub-folder", one(std::string("a.txt\0sub\0", 10), Fields(5, 5), "hello"), 1, true, true},
        {"zero padding", one(std::string("a.txt\0\0\0", 8), Fields(5, 5), "hello"), 1, true, true},
        {"no records", fixture::Archive({}), 0, true, true},
        {"directory offset after a prefix", fixture::Archive({{std::string("a\0", 2), Fields(0, 0), ""}}, "MZ.."),
         1, true, true},
        {"name block of 4 GiB", hugeName, 0, false, false},
        {"name block over the limit", one(std::string(260, 'n') + std::string("\0", 1), Fields(0, 0), ""), 0,
         false, false},
        {"name without its zero", one("a.txt", Fields(5, 5), "hello"), 0, false, false},
        {"three texts", one(std::string("a\0b\0c\0", 6), Fields(0, 0), ""), 0, false, false},
        {"name leaving the folder", one(std::string("../evil.exe\0", 12), Fields(0, 0), ""), 0, false, false},
        {"absolute name", one(std::string("/etc/passwd\0", 12), Fields(0, 0), ""), 0, false, false},
        {"drive name", one(std::string("C:\\boot.ini\0", 12), Fields(0, 0), ""), 0, false, false},
        {"sub-folder leaving the folder", one(std::string("a\0..\\..\0", 8), Fields(0, 0), ""), 0, false, false},
        {"data past the end", one(std::string("a\0", 2), Fields(5, 1000), "hello"), 0, false, false},
        {"directory offset past the end", farDirectory, 0, false, false},
        {"bytes between end marker and checksum", gapBeforeTrailer, 0, false, false},
        {"shorter than its end", std::string(ARCHIVE_MIN_SIZE - 1, '\0'), 0, false, false},
        {"gzip data damaged", one(std::string("a\0", 2), Fields(5, static_cast<uint32_t>(gz.size())),
                                  gz.substr(0, 12) + "X" + gz.substr(13)), 1, true, false},
        {"gzip data cut", one(std::string("a\0", 2), Fields(5, static_cast<uint32_t>(gz.size() - 1)),
                              gz.substr(0, gz.size() - 1)), 1, true, false},
        {"bytes after the gzip stream", one(std::string("a\0", 2), Fields(5, static_cast<uint32_t>(gz.size() + 2)),
                                            gz + "xx"), 1, true, false},
        {"gzip size differs", one(std::string("a\0", 2), Fields(4, static_cast<uint32_t>(gz.size())), gz), 1, true,
         false},
        {"stored size differs", one(std::string("a\0", 2), Fields(4, 5), "hello"), 1, true, false},
    };
    for (const Case &c : cases)
    {
        Checked checked = Check(c.archive);
        EXPECT_EQ(c.bListed, checked.bListed) << c.szName << ": " << checked.error;
        EXPECT_EQ(c.bData, checked.bData) << c.szName << ": " << checked.error;
        // The sums of these fixtures are right, so the length alone decides. The archive of zeros,
        // one byte short of ARCHIVE_MIN_SIZE, passes as well, since its sum 0 equals its stored 0.
        EXPECT_EQ(c.archive.size() >= ARCHIVE_TRAILER_SIZE, checked.bSum) << c.szName;
        if (c.bListed)
        {
            EXPECT_EQ(c.nEntries, checked.entries.size()) << c.szName;
        }
        if (!c.bListed || !c.bData)
        {
            EXPECT_FALSE(checked.error.empty()) << c.szName;
        }
    }
    Checked sub = Check(cases[2].archive);
    ASSERT_EQ(1u, sub.entries.size());
    EXPECT_EQ("sub", sub.entries[0].subFolder);
}
}
