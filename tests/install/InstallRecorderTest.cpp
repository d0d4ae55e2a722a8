// The record an installation keeps of what it creates: each step looks
// before it writes, so what was there stays marked as there; the saved file
// leaves out what never came to be, and an installation into the same
// folder again keeps what the first one created.
#include "install/InstallRecorder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace
{
const char FAMILY[] = "Software\\Vostrel";
const char PRODUCT_KEY[] = "Software\\Vostrel\\QuelmRecorderTest";

// The record lines, after the header and the program line.
std::string Lines(const InstallRecordFile &file)
{
    std::string text = file.Text();
    return text.substr(text.find("\r\n", text.find("\r\n") + 2) + 2);
}

InstallRecordFile Saved(const TempDir &dir)
{
    InstallRecordFile file;
    EXPECT_TRUE(file.bParse(dir.Read("Product\\Uninstall.dat"), NULL));
    return file;
}

void DeleteProductKey()
{
    RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(PRODUCT_KEY) + "\\Sub").c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, PRODUCT_KEY);
}
}

TEST(InstallRecorderTest, RecordsWhatWasCreatedAndWhatWasThere)
{
    TempDir dir;
    DeleteProductKey();
    dir.Write("Product\\old.txt", "the user's");
    const std::string product = dir / "Product";
    InstallRecorder recorder;
    recorder.SetProgramName("Lumvane");
    recorder.BeforeFolders(product + "\\data\\deep");
    recorder.BeforeFile(product + "/data/deep/new.bin");
    recorder.BeforeFile(product + "\\old.txt");
    recorder.BeforeFile(product + "\\never.txt");  // its writing fails
    recorder.BeforeKey(HKEY_CURRENT_USER, FAMILY, "QuelmRecorderTest\\Sub");
    recorder.BeforeValue(HKEY_CURRENT_USER, PRODUCT_KEY, "Path");
    dir.Write("Product\\data\\deep\\new.bin", "new");
    dir.Write("Product\\old.txt", "overwritten");
    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(PRODUCT_KEY) + "\\Sub").c_str(), 0, NULL,
                                             0, KEY_WRITE, NULL, &hKey, NULL));
    RegCloseKey(hKey);
    RegSetValueA(HKEY_CURRENT_USER, PRODUCT_KEY, REG_SZ, "x", 1);
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, PRODUCT_KEY, 0, KEY_WRITE, &hKey));
    RegSetValueExA(hKey, "Path", 0, REG_SZ, reinterpret_cast<const BYTE *>("C:\\"), 4);
    RegCloseKey(hKey);
    ASSERT_EQ(0, recorder.iSave(product + "\\"));

    InstallRecordFile file = Saved(dir);
    EXPECT_EQ("Lumvane", file.m_programName);
    EXPECT_EQ("folder\tcreated\t" + product + "\\data\r\n"
              "folder\tcreated\t" + product + "\\data\\deep\r\n"
              "file\tcreated\t" + product + "\\data\\deep\\new.bin\r\n"
              "file\texisted\t" + product + "\\old.txt\r\n"
              "key\tcreated\tHKCU\t" + PRODUCT_KEY + "\r\n"
              "key\tcreated\tHKCU\t" + PRODUCT_KEY + "\\Sub\r\n"
              "value\tcreated\tHKCU\t" + PRODUCT_KEY + "\tPath\r\n"
              "file\tcreated\t" + product + "\\Uninstall.dat\r\n",
              Lines(file));

    // The same installation again: everything is there now, and the record
    // still names as created what the first one made.
    InstallRecorder again;
    again.BeforeFile(product + "\\data\\deep\\new.bin");
    again.BeforeFile(product + "\\old.txt");
    again.BeforeKey(HKEY_CURRENT_USER, FAMILY, "QuelmRecorderTest\\Sub");
    ASSERT_EQ(0, again.iSave(product));
    EXPECT_EQ("file\tcreated\t" + product + "\\data\\deep\\new.bin\r\n"
              "file\texisted\t" + product + "\\old.txt\r\n"
              "folder\tcreated\t" + product + "\\data\r\n"
              "folder\tcreated\t" + product + "\\data\\deep\r\n"
              "key\tcreated\tHKCU\t" + PRODUCT_KEY + "\r\n"
              "key\tcreated\tHKCU\t" + PRODUCT_KEY + "\\Sub\r\n"
              "value\tcreated\tHKCU\t" + PRODUCT_KEY + "\tPath\r\n"
              "file\tcreated\t" + product + "\\Uninstall.dat\r\n",
              Lines(Saved(dir)));
    EXPECT_EQ("Lumvane", Saved(dir).m_programName);
    DeleteProductKey();

    // A folder that is not there gets no record.
    InstallRecorder none;
    EXPECT_EQ(0, none.iSave(dir / "Missing"));
    EXPECT_FALSE(dir.Exists("Missing"));
}
