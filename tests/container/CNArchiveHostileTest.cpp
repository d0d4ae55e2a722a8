// The archive object on hostile archives: names that would leave the
// destination, length fields that run past the file, cut archives and
// damaged data. Each fails cleanly with one log line and writes nothing
// outside the destination; the records around it are still extracted.
#include "install/CNArchive.h"
#include "tests/container/ContainerFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// Feeds archives with bad names, lengths or data to the extraction and compares the result code,
// the log and the files found afterwards. Records are built as stored or gzip data, assembled into
// an archive and written to the file that the archive object opens; where bytes of a finished
// archive are patched, the checksum is recomputed. The log lies outside the folder "work", so
// logging does not change the tree that is compared. Loop steps that can leave a file remove it,
// because the next step counts on a known destination.
fixture::Record Stored(const std::string &nameBlock, const std::string &content)
{
    return {nameBlock,
            ArchiveRecordFields{1, 2, 3, ARCHIVE_ATTRIBUTE_NORMAL, static_cast<uint32_t>(content.size()),
                                static_cast<uint32_t>(content.size())},
            content};
}

// Stored sets dwSize to the plain length; then the data and its length are replaced by the gzip
// form. The zero is appended here, while Stored takes the raw name block, which lets a test leave
// the zero out or add a second text.
fixture::Record Gzipped(const std::string &name, const std::string &content)
{
    fixture::Record record = Stored(name + std::string(1, '\0'), content);
    record.data = fixture::Gzip(content, 9);
    record.fields.dwDataLength = static_cast<uint32_t>(record.data.size());
    return record;
}

// The names of the folder's entries, recursively, with "/" between them.
std::vector<std::string> Tree(const std::string &folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).generic_string());
    // The directory iterator promises no order, so the names are sorted before lists are compared.
    std::sort(names.begin(), names.end());
    return names;
}

// A test folder entered, with the execution log switched on; the archive
// and the destination's parent lie in a sub-folder "work" whose content
// the tests compare.
class CNArchiveHostileTest : public testing::Test
{
protected:
    CNArchiveHostileTest() : m_dir(true)
    {
        m_dir.Write("execution.log", "");
        fs::create_directories(m_dir / "work/dest");
        m_archive = m_dir / "work/archive.dat";
        m_destination = m_dir / "work/dest" + "\\";
    }

    TempDir m_dir;
    std::string m_archive;
    std::string m_destination;
};

TEST_F(CNArchiveHostileTest, NamesOutsideTheDestinationAreSkippedAndLogged)
{
    const std::string names[] = {
        "..\\..\\escaped.txt",
        "../escaped.txt",
        "a/../../escaped.txt",
        "C:\\escaped.txt",
        "C:escaped.txt",
        "\\escaped.txt",
        "/escaped.txt",
        "\\\\server\\share\\escaped.txt",
        "CON",
        "nul.txt",
        "dir\\COM1\\x",
        "file.txt:stream",
        "dir/",
        "",
    };
    std::vector<fixture::Record> records;
    for (const std::string &name : names)
        records.push_back(Stored(name + std::string(1, '\0'), "hostile"));
    records.push_back(Gzipped("kept/good.txt", "good"));
    // A plain name whose sub-folder text leaves the destination.
    records.push_back(Stored(std::string("sub.txt\0..\\..\\up\0", 18), "sub"));
    fixture::WriteFile(m_archive, fixture::Archive(records));

    CNArchive archive(m_archive.c_str());
    // The checksum is right and iList does not judge names, so the listing succeeds with the full
    // count. A name is refused when its record is extracted.
    ASSERT_EQ(EVERYTHING_IS_OK, archive.iCheck(NULL, NULL));
    CNArray<CNArchiveEntry> entries;
    ASSERT_EQ(EVERYTHING_IS_OK, archive.iList(entries));
    ASSERT_EQ(static_cast<int>(records.size()), entries.GetSize());
    size_t nName = 0;
    for (const std::string &name : names)
    {
        EXPECT_EQ(ARCHIVE_TARGET_FAILED, archive.iExtract(static_cast<int>(nName), m_destination.c_str(), 1, 0))
            << name;
        std::vector<std::string> logged = LoggedMessages();
        // A refusal adds exactly one line: after index 0 the log has 1 line, after index 13 it has
        // 14.
        ASSERT_EQ(nName + 1, logged.size()) << name;
        EXPECT_EQ("ERROR: CNArchive::iExtract -> !ArchiveNameIsPlainRelative(\"" + name +
                      "\") -> return ARCHIVE_TARGET_FAILED",
                  logged.back());
        ++nName;
    }
    // nName has reached 14, the index of the good record; 15 is the record with the bad sub-folder
    // text. Refused records do not keep the same object from extracting others.
    EXPECT_EQ(EVERYTHING_IS_OK, archive.iExtract(static_cast<int>(nName), m_destination.c_str(), 1, 0));
    EXPECT_EQ(ARCHIVE_TARGET_FAILED, archive.iExtract(static_cast<int>(nName + 1), m_destination.c_str(), 1, 0));
    EXPECT_EQ("ERROR: CNArchive::iExtract -> \"sub.txt\": !ArchiveNameIsPlainRelative(\"..\\..\\up\") -> return "
              "ARCHIVE_TARGET_FAILED",
              LoggedMessages().back());
    // Without the sub-folder mode its second text plays no part.
    EXPECT_EQ(EVERYTHING_IS_OK, archive.iExtract(static_cast<int>(nName + 1), m_destination.c_str(), 0, 0));

    EXPECT_EQ((std::vector<std::string>{"archive.dat", "dest", "dest/kept", "dest/kept/good.txt", "dest/sub.txt"}),
              Tree(m_dir / "work"));
    EXPECT_EQ("good", m_dir.Read("work/dest/kept/good.txt"));
    for (const char *szOutside : {"escaped.txt", "../escaped.txt", "C:\\escaped.txt", "/escaped.txt", "up"})
        EXPECT_FALSE(fs::exists(fs::path(m_dir.Path()) / szOutside)) << szOutside;
}

TEST_F(CNArchiveHostileTest, LengthsPastTheArchiveFailCleanly)
{
    const std::string good = fixture::Archive({Gzipped("a.txt", "first record"), Gzipped("b.txt", "second")});
    // A record is a 4-byte name length, the name block, the fixed fields and the data; "a.txt" and
    // its zero make the 6. The first record ends, and the second begins, at nSecond.
    const size_t nSecond = 4 + 6 + ARCHIVE_FIELDS_SIZE + Gzipped("a.txt", "first record").data.size();
    const size_t nSecondData = nSecond + 4 + 6 + ARCHIVE_FIELDS_SIZE;
    struct LengthCase
    {
        const char *szWhat;
        size_t nAt;  // where the u32 is put
        uint32_t dwValue;
    };
    // An archive ends in 12 bytes: a name length of 0 as end marker, the checksum and the
    // directory offset. Behind its 4 length bytes and before 24 bytes of fields, the second name
    // has room for size - 12 - nSecond - 4 - 24 bytes, so subtracting 23 asks for one too many.
    // The data length is the last field, at nSecondData - 4. The end marker starts at size - 12,
    // so size - 11 is already past its start.
    const LengthCase cases[] = {
        {"name length of all ones", nSecond, 0xFFFFFFFFu},
        {"name length beyond the format", nSecond, ARCHIVE_MAX_NAME_BLOCK + 1},
        {"name length one past the room", nSecond, static_cast<uint32_t>(good.size() - 12 - nSecond - 4 - 23)},
        {"data length of all ones", nSecondData - 4, 0xFFFFFFFFu},
        {"data length one past the room", nSecondData - 4, static_cast<uint32_t>(good.size() - 12 - nSecondData + 1)},
        {"directory offset past the end marker", good.size() - 4, static_cast<uint32_t>(good.size() - 11)},
        {"directory offset of all ones", good.size() - 4, 0xFFFFFFFFu},
    };
    for (const LengthCase &c : cases)
    {
        std::string bad = good;
        PutLittleEndian32(reinterpret_cast<unsigned char *>(&bad[c.nAt]), c.dwValue);
        // With the sum made right iCheck succeeds, and the bounds tests of iList have to catch the
        // value.
        fixture::FixChecksum(&bad);
        fixture::WriteFile(m_archive, bad);
        CNArchive archive(m_archive.c_str());
        EXPECT_EQ(EVERYTHING_IS_OK, archive.iCheck(NULL, NULL)) << c.szWhat;
        CNArray<CNArchiveEntry> entries;
        EXPECT_EQ(ARCHIVE_NOT_OPENED, archive.iList(entries)) << c.szWhat;
        // The intact first record is not handed out either: a failed listing adds nothing.
        EXPECT_EQ(0, entries.GetSize()) << c.szWhat;
        std::string logged = LoggedMessages().back();
        EXPECT_EQ(0u, logged.find("ERROR: CNArchive::iList -> the ")) << logged;
        EXPECT_NE(std::string::npos, logged.find(" at offset ")) << logged;
        // The second record cannot be reached; the first still can, unless
        // the directory offset itself is wrong.
        bool bDirectory = c.nAt == good.size() - 4;
        // After the failed listing the first record can still be extracted by itself, while index
        // 1 needs the damaged lengths. The code says damaged data, not an index that does not
        // exist.
        EXPECT_EQ(ARCHIVE_DATA_FAILED, archive.iExtract(1, m_destination.c_str(), 0, 0)) << c.szWhat;
        const int iFirst = bDirectory ? static_cast<int>(ARCHIVE_DATA_FAILED) : static_cast<int>(EVERYTHING_IS_OK);
        EXPECT_EQ(iFirst, archive.iExtract(0, m_destination.c_str(), 0, 0)) << c.szWhat;
        EXPECT_EQ(bDirectory ? std::vector<std::string>{} : std::vector<std::string>{"a.txt"},
                  Tree(m_dir / "work/dest"))
            << c.szWhat;
        fs::remove_all(m_dir / "work/dest/a.txt");
    }
}

TEST_F(CNArchiveHostileTest, CutArchivesWriteNothingWrong)
{
    const std::string content = "the content of the only record, long enough to be cut anywhere";
    const std::string good = fixture::Archive({Gzipped("only.txt", content)});
    // Every cut, with and without an end and a trailer that make it pass
    // the check: a length field then claims more than the file holds.
    for (size_t nCut = 0; nCut < good.size(); ++nCut)
    {
        for (bool bTrailer : {false, true})
        {
            std::string cut = good.substr(0, nCut);
            if (bTrailer)
            {
                // The added zeros supply an end marker, a checksum field and the directory offset
                // 0, so the records are again looked for at the start of the file.
                cut += std::string(ARCHIVE_MIN_SIZE, '\0');
                fixture::FixChecksum(&cut);
            }
            fixture::WriteFile(m_archive, cut);
            CNArchive archive(m_archive.c_str());
            // iCheck is left out, so that cuts with a wrong checksum reach the extraction too.
            int iResult = archive.iExtract(0, m_destination.c_str(), 0, 0);
            std::vector<std::string> tree = Tree(m_dir / "work");
            if (iResult == EVERYTHING_IS_OK)
            {
                // A cut behind the record's data can still succeed, but then the content has to be
                // complete.
                EXPECT_EQ(content, m_dir.Read("work/dest/only.txt")) << nCut;
                fs::remove(m_dir / "work/dest/only.txt");
            }
            else
            {
                EXPECT_EQ((std::vector<std::string>{"archive.dat", "dest"}), tree) << nCut << " " << bTrailer;
            }
        }
    }
}

TEST_F(CNArchiveHostileTest, DamagedDataLeavesNoFileBehind)
{
    const std::string content(5000, 'z');
    fixture::Record record = Gzipped("data.bin", content);
    struct DataCase
    {
        const char *szWhat;
        fixture::Record record;
    };
    std::vector<DataCase> cases;
    cases.push_back({"size one too small", record});
    // The gzip data still yields 5000 bytes while the record claims 4999, or 5001 in the next
    // case.
    cases.back().record.fields.dwSize -= 1;
    cases.push_back({"size one too large", record});
    cases.back().record.fields.dwSize += 1;
    cases.push_back({"deflate data damaged", record});
    // The gzip header takes ten bytes, so offsets 12 and 13 lie in the deflate data.
    cases.back().record.data[12] = static_cast<char>(0xFF);
    cases.back().record.data[13] = static_cast<char>(0xFF);
    cases.push_back({"gzip stream cut short", record});
    cases.back().record.data.resize(record.data.size() / 2);
    // The data length shrinks with the data, so the archive stays well-formed and the gzip stream
    // itself is what ends early.
    cases.back().record.fields.dwDataLength = static_cast<uint32_t>(record.data.size() / 2);
    cases.push_back({"stored data longer than its size", Stored(std::string("data.bin\0", 9), "12345")});
    cases.back().record.fields.dwSize = 4;
    for (const DataCase &c : cases)
    {
        fixture::WriteFile(m_archive, fixture::Archive({c.record}));
        // A file from before is replaced by nothing.
        m_dir.Write("work/dest/data.bin", "older");
        EXPECT_EQ(ARCHIVE_DATA_FAILED, CNArchive(m_archive.c_str()).iExtract(0, m_destination.c_str(), 0, 0))
            << c.szWhat;
        // Neither the older file nor a partial new one may remain, so old content cannot pass for
        // the extracted file.
        EXPECT_EQ(std::vector<std::string>{}, Tree(m_dir / "work/dest")) << c.szWhat;
        std::string logged = LoggedMessages().back();
        EXPECT_EQ(0u, logged.find("ERROR: CNArchive::iExtract -> ")) << logged;
        EXPECT_NE(std::string::npos, logged.find("-> return ARCHIVE_DATA_FAILED")) << logged;
        fs::remove_all(m_dir / "work/dest/data.bin");
    }
    // A name block without its zero is refused before the target is touched.
    fixture::WriteFile(m_archive, fixture::Archive({Stored("data.bin", "x")}));
    m_dir.Write("work/dest/data.bin", "older");
    EXPECT_EQ(ARCHIVE_DATA_FAILED, CNArchive(m_archive.c_str()).iExtract(0, m_destination.c_str(), 0, 0));
    EXPECT_EQ("older", m_dir.Read("work/dest/data.bin"));
    EXPECT_EQ(0u, LoggedMessages().back().find("ERROR: CNArchive::iExtract -> the name block is not zero-terminated"));
}
}
