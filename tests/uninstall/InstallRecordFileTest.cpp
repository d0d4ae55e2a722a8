// The record file of an installation: what the installer writes reads back
// the same, and a file that someone else wrote loses each line that does
// not parse, and nothing more.
#include "install/InstallRecordFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
bool operator==(const InstallRecord &a, const InstallRecord &b)
{
    return a.kind == b.kind && a.bExisted == b.bExisted && a.root == b.root && a.path == b.path && a.name == b.name;
}

const char HEADER[] = "QuelmInstallRecords\t1\r\n";
}

// Every kind, with tabs, line breaks, "%" and bytes above 127 in its
// fields, comes back as it went in.
TEST(InstallRecordFileTest, RoundTripKeepsEveryField)
{
    InstallRecordFile file;
    file.m_programName = "Lumvane 100%\tPro\r\n";
    file.m_records = {
        {InstallRecord::FILE_ENTRY, false, "", "C:\\Program Files\\Lumvane\\data\\palette.bin", ""},
        {InstallRecord::FILE_ENTRY, true, "", "C:\\windows\\Fonts\\Caf\xe9.ttf", ""},
        {InstallRecord::FOLDER, false, "", "C:\\Program Files\\Lumvane\\data", ""},
        {InstallRecord::KEY, false, "HKCR", "txtfile\\shell\\Open with %1\\command", ""},
        {InstallRecord::VALUE, false, "HKLM", "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts",
         "Caf\xe9\t(TrueType)"},
        {InstallRecord::VALUE, true, "HKCU", "Software\\Vostrel\\Corvanth", ""},
    };
    std::string text = file.Text();
    EXPECT_EQ(0u, text.find(HEADER));
    EXPECT_EQ(std::string::npos, text.find("Pro\r\n\r\n"));

    InstallRecordFile read;
    std::vector<std::string> refused;
    ASSERT_TRUE(read.bParse(text, &refused));
    EXPECT_EQ(std::vector<std::string>{}, refused);
    EXPECT_EQ(file.m_programName, read.m_programName);
    ASSERT_EQ(file.m_records.size(), read.m_records.size());
    for (size_t i = 0; i < file.m_records.size(); ++i)
        EXPECT_TRUE(file.m_records[i] == read.m_records[i]) << i;
}

// A file of another kind or of another version is no record file at all.
TEST(InstallRecordFileTest, UnknownHeaderIsRefused)
{
    for (const char *szText : {"", "QuelmInstallRecords\t2\r\n", "QuelmInstallRecords\r\n", "[Uninstall]\r\nx=1\r\n",
                               "QuelmInstallRecords\t1\tmore\r\n"})
    {
        InstallRecordFile file;
        EXPECT_FALSE(file.bParse(szText, NULL)) << szText;
    }
}

// Each broken line is refused on its own, by its number; the good lines
// around it stay, and bare line feeds end lines too.
TEST(InstallRecordFileTest, BrokenLinesAreRefusedOneByOne)
{
    const char *const BROKEN[] = {
        "file\tcreated",                            // too few fields
        "file\tcreated\tC:\\a\textra",              // too many
        "file\tmaybe\tC:\\a",                       // neither created nor existed
        "file\tcreated\t",                          // no path
        "folder\texisted\tC:\\a",                   // a folder that was there is never recorded
        "key\texisted\tHKLM\tSoftware\\x",          // nor a key
        "key\tcreated\tHKU\tSoftware\\x",           // unknown root
        "value\tcreated\tHKLM\tSoftware\\x",        // value without its name field
        "file\tcreated\tC:\\a%2",                   // escape cut short
        "file\tcreated\tC:\\a%zz",                  // escape without hex digits
        "file\tcreated\tC:\\a%0a",                  // lower-case hex is not what the writer writes
        "file\tcreated\tC:\\a\x01",                 // raw control character
        "delete\tcreated\tC:\\a",                   // unknown kind
        "program",                                  // program without its name
    };
    std::string text = HEADER;
    text += "file\tcreated\tC:\\kept\\first\n";
    for (const char *szLine : BROKEN)
        text += std::string(szLine) + "\r\n";
    text += "\r\nfolder\tcreated\tC:\\kept\r\n";

    InstallRecordFile file;
    std::vector<std::string> refused;
    ASSERT_TRUE(file.bParse(text, &refused));
    std::vector<std::string> expected;
    for (size_t i = 0; i < sizeof(BROKEN) / sizeof(BROKEN[0]); ++i)
        expected.push_back("line " + std::to_string(i + 3));
    EXPECT_EQ(expected, refused);
    ASSERT_EQ(2u, file.m_records.size());
    EXPECT_EQ("C:\\kept\\first", file.m_records[0].path);
    EXPECT_EQ(InstallRecord::FOLDER, file.m_records[1].kind);
}

// Random bytes after the header never crash the reader, and whatever it
// accepts writes back to a text that reads the same.
TEST(InstallRecordFileTest, ArbitraryBytesParseSafely)
{
    unsigned int uSeed = 12345;
    const char ALPHABET[] = "file\tfolder\tkey\tvalue\tcreated\texisted\tHKLM\tHKCR\t%0A%%\r\n\x01\x80" "C:\\";
    for (int iRound = 0; iRound < 300; ++iRound)
    {
        std::string text = HEADER;
        for (int i = 0; i < 200; ++i)
        {
            uSeed = uSeed * 1103515245u + 12345u;
            text += ALPHABET[(uSeed >> 16) % (sizeof(ALPHABET) - 1)];
        }
        InstallRecordFile file;
        std::vector<std::string> refused;
        ASSERT_TRUE(file.bParse(text, &refused));
        InstallRecordFile again;
        ASSERT_TRUE(again.bParse(file.Text(), &refused));
        ASSERT_EQ(file.m_records.size(), again.m_records.size());
        for (size_t i = 0; i < file.m_records.size(); ++i)
            ASSERT_TRUE(file.m_records[i] == again.m_records[i]);
    }
}
