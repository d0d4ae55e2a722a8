// The registry helpers against the test prefix's real registry, under the
// current user and the local machine: values read as text in each type,
// values that do not fit the read buffer, values written as text, numbers and
// bytes, refused writes, keys deleted deepest first, values deleted and
// listed. Every test removes its keys again.
#include "base/CNStringArray.h"
#include "base/ResultCodes.h"
#include "tests/support/TempDir.h"
#include "wizard/CQuelmWizard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

namespace
{
// Tests the wizard's registry helpers on real keys below one test root, for the current user and
// the local machine. Stored, bKeyExists and RemoveTree call the Windows API directly, so what the
// helpers did is judged and removed by other code than their own. Many tests also compare the
// whole log, which makes the wording, the number and the order of messages part of what is
// checked; they call ClearLog where earlier lines would disturb that. The fixture's destructor
// removes the root under both hives, and some tests rely on starting without it.
const char *const TEST_ROOT = "Software\\QuelmSetupTests";
// One level below the root, so that a test can use sibling keys such as List, or name one that
// does not exist, and the removal of the root still covers them.
const char *const TEST_KEY = "Software\\QuelmSetupTests\\Registry";

// Deletes a key with everything below it without the helpers under test.
void RemoveTree(HKEY hRoot, const std::string &subkey)
{
    // A key that cannot be opened ends the call, so removing a tree that a test has not created is
    // harmless.
    HKEY hKey = NULL;
    if (RegOpenKeyExA(hRoot, subkey.c_str(), 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return;
    // Room for the longest key name the registry allows, 255 characters, and its terminator.
    char szName[256];
    DWORD dwLength = sizeof(szName);
    // The names are gathered before anything is deleted: deleting during the enumeration would
    // shift the indexes and skip subkeys.
    std::vector<std::string> names;
    // RegEnumKeyExA overwrites dwLength with the length of the name it found. The comma expression
    // sets it back to the buffer size before every call; otherwise a longer name after a short one
    // would be refused and end the loop early.
    for (DWORD i = 0; dwLength = sizeof(szName), RegEnumKeyExA(hKey, i, szName, &dwLength, NULL, NULL, NULL, NULL) ==
                                                   ERROR_SUCCESS;
         ++i)
        names.push_back(szName);
    // Closed before the deletion, since a key deleted while a handle is open goes away fully when
    // the last handle is closed.
    RegCloseKey(hKey);
    for (const std::string &name : names)
        RemoveTree(hRoot, subkey + "\\" + name);
    // RegDeleteKeyA refuses a key that has subkeys, so this comes after the recursion has removed
    // them.
    RegDeleteKeyA(hRoot, subkey.c_str());
}

// Any failure to open counts as "not there", a denied access as much as a missing key.
bool bKeyExists(HKEY hRoot, const std::string &subkey)
{
    HKEY hKey = NULL;
    if (RegOpenKeyExA(hRoot, subkey.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    RegCloseKey(hKey);
    return true;
}

// The type and the bytes of a value as the system keeps them; type REG_NONE
// and no bytes when it cannot be read.
struct StoredValue
{
    DWORD dwType = REG_NONE;
    std::vector<unsigned char> bytes;
};

StoredValue Stored(HKEY hRoot, const char *szSubkey, const char *szName)
{
    StoredValue value;
    HKEY hKey = NULL;
    if (RegOpenKeyExA(hRoot, szSubkey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return value;
    // Asked twice: without a buffer the call gives the type and the size, then the bytes are
    // fetched into a vector of that size.
    DWORD dwSize = 0;
    // A value that exists without bytes keeps its type and gives an empty vector, while an
    // unreadable one gets REG_NONE. That is how the test of an empty BIN_VALUE can tell the two
    // apart.
    if (RegQueryValueExA(hKey, szName, NULL, &value.dwType, NULL, &dwSize) == ERROR_SUCCESS)
    {
        value.bytes.resize(dwSize);
        RegQueryValueExA(hKey, szName, NULL, &value.dwType, value.bytes.data(), &dwSize);
    }
    else
        value.dwType = REG_NONE;
    RegCloseKey(hKey);
    return value;
}

class RegistryTest : public testing::Test
{
protected:
    RegistryTest() : m_dir(true) { ClearLog(); }
    // The cleanup is in the destructor because a failed ASSERT leaves the test body early; the
    // keys are removed in that case too.
    ~RegistryTest() override
    {
        RemoveTree(HKEY_CURRENT_USER, TEST_ROOT);
        RemoveTree(HKEY_LOCAL_MACHINE, TEST_ROOT);
    }

    // Overwrites the log with an empty file, so that the next LoggedMessages holds just the lines
    // of the calls made after this.
    void ClearLog() { m_dir.Write("execution.log", ""); }

    // A failed read comes back as "result" and its code, so a comparison with the expected text
    // fails and shows the reason, even where the expected text is empty.
    std::string Read(HKEY hRoot, const char *szSubkey, const char *szName)
    {
        char szValue[CQuelmWizard::REGISTRY_VALUE_SIZE] = "";
        int iResult = m_wizard.iReadRegistryKey(hRoot, szSubkey, szName, szValue);
        return iResult == EVERYTHING_IS_OK ? szValue : "result " + std::to_string(iResult);
    }

    // Declared before the wizard, so the folder exists when the wizard is constructed and is
    // destroyed after it.
    TempDir m_dir;
    CQuelmWizard m_wizard;
};

TEST_F(RegistryTest, ValuesAreReadAsText)
{
    HKEY hKey = NULL;
    // The values are written with the API and not with iWriteRegistryKey, so a mistake shared by
    // the wizard's writing and reading cannot hide.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, TEST_KEY, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL));
    const BYTE abBytes[] = {0x01, 0xff, 0x10};
    DWORD dwNumber = 255;
    // The size of a text includes its terminator: seven characters and a zero make 8, for this
    // value and for "default" below.
    RegSetValueExA(hKey, "text", 0, REG_SZ, reinterpret_cast<const BYTE *>("C:\\Apps"), 8);
    RegSetValueExA(hKey, "number", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&dwNumber), sizeof(dwNumber));
    RegSetValueExA(hKey, "bytes", 0, REG_BINARY, abBytes, sizeof(abBytes));
    RegSetValueExA(hKey, NULL, 0, REG_SZ, reinterpret_cast<const BYTE *>("default"), 8);
    RegCloseKey(hKey);

    // Numbers read as lower-case hexadecimal, 255 as "ff", and bytes as pairs of digits with
    // blanks between them. A NULL name stands for the key's default value.
    const std::pair<const char *, const char *> cases[] = {
        {"text", "C:\\Apps"}, {"number", "ff"}, {"bytes", "01 ff 10"}, {NULL, "default"}};
    for (const auto &c : cases)
    {
        char szValue[CQuelmWizard::REGISTRY_VALUE_SIZE] = "";
        EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iReadRegistryKey(HKEY_CURRENT_USER, TEST_KEY, c.first, szValue));
        EXPECT_EQ(c.second, std::string(szValue)) << (c.first ? c.first : "(default)");
    }
    EXPECT_TRUE(LoggedMessages().empty());

    char szValue[CQuelmWizard::REGISTRY_VALUE_SIZE] = "";
    // A missing key is reported by the result alone, and the log stays empty. A missing value,
    // tried next, gives the same result but leaves an INFO line.
    EXPECT_EQ(REG_KEY_ERROR, m_wizard.iReadRegistryKey(HKEY_CURRENT_USER, "Software\\QuelmSetupTests\\Missing", "text",
                                                       szValue));
    EXPECT_TRUE(LoggedMessages().empty());
    EXPECT_EQ(REG_KEY_ERROR, m_wizard.iReadRegistryKey(HKEY_CURRENT_USER, TEST_KEY, "missing", szValue));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iReadRegistryKey(NULL, TEST_KEY, "text", szValue));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iReadRegistryKey(HKEY_CURRENT_USER, "", "text", szValue));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iReadRegistryKey(HKEY_CURRENT_USER, TEST_KEY, "text", NULL));
    // Five calls have failed but four lines are expected, because the missing key logs nothing.
    // The lines must come in the order of the calls.
    EXPECT_EQ((std::vector<std::string>{
                  "INFO: CQuelmWizard::iReadRegistryKey -> lResult!=ERROR_SUCCESS -> RegQueryValueEx(missing) -> return REG_KEY_ERROR",
                  "ERROR: CQuelmWizard::iReadRegistryKey -> !hKeyName -> return PRECONDITIONS_NOT_VALID",
                  "ERROR: CQuelmWizard::iReadRegistryKey -> !szSubkey || !*szSubkey -> return PRECONDITIONS_NOT_VALID",
                  "ERROR: CQuelmWizard::iReadRegistryKey -> !szValue -> return PRECONDITIONS_NOT_VALID"}),
              LoggedMessages());
}

TEST_F(RegistryTest, WrittenValuesKeepTheirTypeAndReadBackAsText)
{
    struct Case
    {
        // A NULL name writes the default value. The type text chooses the storage: HEX_VALUE a
        // number, BIN_VALUE bytes, and NULL or a text that is neither of them a string.
        const char *szName;
        const char *szValue;
        const char *szType;
        DWORD dwStoredType;
        // The bytes expected in the registry, as opposed to szRead, the text the wizard gives back
        // for them.
        std::vector<unsigned char> stored;
        const char *szRead;
    };
    // Texts are stored with their zero and numbers with the lowest byte first, so 5 is 05 00 00
    // 00. "4294967295" and "-1" give the same four bytes ff and both read back as "ffffffff". For
    // bytes, the digits may be upper or lower case and blank, minus and comma all separate, but
    // the reading gives lower case and blanks.
    const Case cases[] = {
        {"text", "C:\\Program Files\\Apps", NULL, REG_SZ,
         std::vector<unsigned char>{'C', ':', '\\', 'P', 'r', 'o', 'g', 'r', 'a', 'm', ' ', 'F', 'i', 'l', 'e', 's', '\\',
                                    'A', 'p', 'p', 's', 0},
         "C:\\Program Files\\Apps"},
        {"empty", "", NULL, REG_SZ, {0}, ""},
        {"other marker", "5", "TEXT_VALUE", REG_SZ, {'5', 0}, "5"},
        {NULL, "default", NULL, REG_SZ, {'d', 'e', 'f', 'a', 'u', 'l', 't', 0}, "default"},
        // The number's text is decimal, its reading hexadecimal.
        {"five", "5", "HEX_VALUE", REG_DWORD, {5, 0, 0, 0}, "5"},
        {"255", "255", "(HEX_VALUE)", REG_DWORD, {0xff, 0, 0, 0}, "ff"},
        {"big", "4294967295", "HEX_VALUE", REG_DWORD, {0xff, 0xff, 0xff, 0xff}, "ffffffff"},
        {"minus one", "-1", "HEX_VALUE", REG_DWORD, {0xff, 0xff, 0xff, 0xff}, "ffffffff"},
        {"leading blank", " 16", "HEX_VALUE", REG_DWORD, {0x10, 0, 0, 0}, "10"},
        {"bytes", "01 ff 10", "BIN_VALUE", REG_BINARY, {0x01, 0xff, 0x10}, "01 ff 10"},
        {"any separator", "0A-1b,2C", "BIN_VALUE", REG_BINARY, {0x0a, 0x1b, 0x2c}, "0a 1b 2c"},
        {"trailing separator", "0a 1b ", "BIN_VALUE", REG_BINARY, {0x0a, 0x1b}, "0a 1b"},
        {"no bytes", "", "BIN_VALUE", REG_BINARY, {}, ""},
    };
    // Both hives get the full table. The names differ from row to row, so no row overwrites
    // another.
    for (HKEY hRoot : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
        for (const Case &c : cases)
        {
            const char *szLabel = c.szName ? c.szName : "(default)";
            EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iWriteRegistryKey(hRoot, TEST_KEY, c.szName, c.szValue, c.szType))
                << szLabel;
            // Two separate checks: what the system holds, read by the API, and what the wizard
            // makes of it. For " 16" they are the bytes 10 00 00 00 and the text "10".
            StoredValue stored = Stored(hRoot, TEST_KEY, c.szName);
            EXPECT_EQ(c.dwStoredType, stored.dwType) << szLabel;
            EXPECT_EQ(c.stored, stored.bytes) << szLabel;
            EXPECT_EQ(c.szRead, Read(hRoot, TEST_KEY, c.szName)) << szLabel;
        }
    EXPECT_TRUE(LoggedMessages().empty());

    // A write replaces a value of another type, and creates the keys on the way.
    const char *const szDeep = "Software\\QuelmSetupTests\\Registry\\One\\Two";
    // Neither One nor Two exists yet, and one call creates both. The second write gives no type,
    // so the number 7 is replaced by a text and the stored type changes to REG_SZ.
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iWriteRegistryKey(HKEY_CURRENT_USER, szDeep, "v", "7", "HEX_VALUE"));
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iWriteRegistryKey(HKEY_CURRENT_USER, szDeep, "v", "seven"));
    EXPECT_EQ("seven", Read(HKEY_CURRENT_USER, szDeep, "v"));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), Stored(HKEY_CURRENT_USER, szDeep, "v").dwType);
}

TEST_F(RegistryTest, WritesThatWouldStoreAnotherValueOrKeyAreRefused)
{
    struct Case
    {
        HKEY hRoot;
        const char *szSubkey;
        const char *szValue;
        const char *szType;
        int iResult;
        const char *szLog;
    };
    // The rows cover missing arguments, key paths with an empty name at the end, in the middle or
    // at the start, and texts that do not fit their type. 4294967296 is one more than 32 bits hold
    // and -2147483649 one less than the smallest signed 32-bit number. The bytes fail for lack of
    // separators, for a last byte of one digit and for the letter g.
    const Case cases[] = {
        {NULL, TEST_KEY, "x", NULL, PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iWriteRegistryKey -> !hKeyName -> return PRECONDITIONS_NOT_VALID"},
        {HKEY_CURRENT_USER, NULL, "x", NULL, PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iWriteRegistryKey -> !szSubkey || !*szSubkey -> return PRECONDITIONS_NOT_VALID"},
        {HKEY_CURRENT_USER, "", "x", NULL, PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iWriteRegistryKey -> !szSubkey || !*szSubkey -> return PRECONDITIONS_NOT_VALID"},
        {HKEY_CURRENT_USER, TEST_KEY, NULL, NULL, PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iWriteRegistryKey -> !szValue -> return PRECONDITIONS_NOT_VALID"},
        // A name composed from an empty part would write to the key above.
        {HKEY_CURRENT_USER, "Software\\QuelmSetupTests\\Registry\\", "x", NULL, PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iWriteRegistryKey -> empty key name in (Software\\QuelmSetupTests\\Registry\\) -> return "
         "PRECONDITIONS_NOT_VALID"},
        {HKEY_CURRENT_USER, "Software\\QuelmSetupTests\\\\Registry", "x", NULL, PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iWriteRegistryKey -> empty key name in (Software\\QuelmSetupTests\\\\Registry) -> "
         "return PRECONDITIONS_NOT_VALID"},
        {HKEY_CURRENT_USER, "\\Software\\QuelmSetupTests\\Registry", "x", NULL, PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iWriteRegistryKey -> empty key name in (\\Software\\QuelmSetupTests\\Registry) -> "
         "return PRECONDITIONS_NOT_VALID"},
        // Texts that would give another number or other bytes than they show.
        {HKEY_CURRENT_USER, TEST_KEY, "", "HEX_VALUE", PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iWriteRegistryKey -> !decimal number (value,) -> return PRECONDITIONS_NOT_VALID"},
        {HKEY_CURRENT_USER, TEST_KEY, "12abc", "HEX_VALUE", PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iWriteRegistryKey -> !decimal number (value,12abc) -> return PRECONDITIONS_NOT_VALID"},
        {HKEY_CURRENT_USER, TEST_KEY, "ff", "HEX_VALUE", PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iWriteRegistryKey -> !decimal number (value,ff) -> return PRECONDITIONS_NOT_VALID"},
        {HKEY_CURRENT_USER, TEST_KEY, "4294967296", "HEX_VALUE", PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iWriteRegistryKey -> !decimal number (value,4294967296) -> return "
         "PRECONDITIONS_NOT_VALID"},
        {HKEY_CURRENT_USER, TEST_KEY, "-2147483649", "HEX_VALUE", PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iWriteRegistryKey -> !decimal number (value,-2147483649) -> return "
         "PRECONDITIONS_NOT_VALID"},
        {HKEY_CURRENT_USER, TEST_KEY, "0a1b2c", "BIN_VALUE", PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iWriteRegistryKey -> !hexadecimal bytes (value,0a1b2c) -> return "
         "PRECONDITIONS_NOT_VALID"},
        {HKEY_CURRENT_USER, TEST_KEY, "0a 1b 2", "BIN_VALUE", PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iWriteRegistryKey -> !hexadecimal bytes (value,0a 1b 2) -> return "
         "PRECONDITIONS_NOT_VALID"},
        {HKEY_CURRENT_USER, TEST_KEY, "0a 1g", "BIN_VALUE", PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iWriteRegistryKey -> !hexadecimal bytes (value,0a 1g) -> return "
         "PRECONDITIONS_NOT_VALID"},
    };
    for (const Case &c : cases)
    {
        // The log is cleared for every row, so the comparison below demands exactly one message
        // from the refused call.
        ClearLog();
        EXPECT_EQ(c.iResult, m_wizard.iWriteRegistryKey(c.hRoot, c.szSubkey, "value", c.szValue, c.szType)) << c.szLog;
        EXPECT_EQ(std::vector<std::string>{c.szLog}, LoggedMessages());
        // The arguments are checked before the key is created: a refused write must not leave even
        // an empty key. This holds as a test because the fixture starts without TEST_KEY and no
        // row may create it.
        EXPECT_FALSE(bKeyExists(HKEY_CURRENT_USER, TEST_KEY)) << c.szLog;
    }

    // The system's refusals: a root that is no key, a value name longer
    // than the system allows.
    ClearLog();
    // These two calls pass the argument checks and fail in different places. With the bad root the
    // key cannot be created; with the long name the key is created and setting the value fails,
    // which is why the messages name RegCreateKeyEx and RegSetValueEx.
    EXPECT_EQ(REG_KEY_ERROR, m_wizard.iWriteRegistryKey(reinterpret_cast<HKEY>(0x1234), TEST_KEY, "v", "1"));
    // The registry allows 16383 characters in a value name, so 20000 is well beyond it. The
    // message must still contain the name in full.
    const std::string longName(20000, 'n');
    EXPECT_EQ(REG_KEY_ERROR, m_wizard.iWriteRegistryKey(HKEY_CURRENT_USER, TEST_KEY, longName.c_str(), "1"));
    EXPECT_EQ((std::vector<std::string>{
                  "ERROR: CQuelmWizard::iWriteRegistryKey -> lResult!=ERROR_SUCCESS -> RegCreateKeyEx(" +
                      std::string(TEST_KEY) + ") return REG_KEY_ERROR",
                  "ERROR: CQuelmWizard::iWriteRegistryKey -> lResult!=ERROR_SUCCESS -> RegSetValueEx(" + longName +
                      ",1) return REG_KEY_ERROR"}),
              LoggedMessages());
}

TEST_F(RegistryTest, BinaryTextsHoldAtMost4096Bytes)
{
    // Builds the longest text that is accepted, with bytes counting from 00 to ff again and again,
    // so that a lost or shifted byte would show at the end.
    std::string text;
    for (int i = 0; i < CQuelmWizard::REGISTRY_BINARY_SIZE; ++i)
    {
        // Exactly enough for a blank, two digits and the terminator; the first byte has no blank
        // in front.
        char szByte[4];
        snprintf(szByte, sizeof(szByte), i ? " %02x" : "%02x", i % 256);
        text += szByte;
    }
    // 4096 bytes of two digits are 8192 characters, and the 4095 blanks between them bring the
    // text to 12287.
    ASSERT_EQ(12287u, text.size());
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iWriteRegistryKey(HKEY_CURRENT_USER, TEST_KEY, "bytes", text.c_str(),
                                                           "BIN_VALUE"));
    StoredValue stored = Stored(HKEY_CURRENT_USER, TEST_KEY, "bytes");
    // The last byte has the index 4095, and 4095 % 256 is 255, so it must be ff.
    ASSERT_EQ(4096u, stored.bytes.size());
    EXPECT_EQ(0x00, stored.bytes[0]);
    EXPECT_EQ(0xff, stored.bytes[4095]);
    EXPECT_TRUE(LoggedMessages().empty());

    // One byte more makes 4097. The write is refused as a whole and not cut to the first 4096, so
    // the value "more" must not exist afterwards.
    text += " 00";
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iWriteRegistryKey(HKEY_CURRENT_USER, TEST_KEY, "more", text.c_str(),
                                                                  "BIN_VALUE"));
    EXPECT_EQ(std::vector<std::string>{"ERROR: CQuelmWizard::iWriteRegistryKey -> more than 4096 bytes (more) -> return "
                                       "PRECONDITIONS_NOT_VALID"},
              LoggedMessages());
    EXPECT_EQ(static_cast<DWORD>(REG_NONE), Stored(HKEY_CURRENT_USER, TEST_KEY, "more").dwType);
}

TEST_F(RegistryTest, KeysAreDeletedWithEverythingBelowThem)
{
    // Two branches, one of them with two keys at its lowest level, so the deletion has to go down
    // more than one path and handle several subkeys of one key.
    const std::vector<std::string> tree = {"A", "A\\One", "A\\One\\Deep", "A\\One\\Deeper", "A\\Two", "A\\Two\\Deep"};
    for (HKEY hRoot : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
    {
        for (const std::string &key : tree)
            ASSERT_EQ(EVERYTHING_IS_OK,
                      m_wizard.iWriteRegistryKey(hRoot, (std::string(TEST_KEY) + "\\" + key).c_str(), "v", "1"));
        // A neighbour whose name starts with the deleted key's stays.
        ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iWriteRegistryKey(hRoot, (std::string(TEST_KEY) + "\\AB").c_str(), NULL, ""));
        // The name A is also the start of AB, so a deletion that matched by prefix would take the
        // neighbour as well.
        const std::string deleted = std::string(TEST_KEY) + "\\A";
        // The system itself refuses a key with subkeys.
        EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKeyA(hRoot, deleted.c_str()));

        // Succeeds where the plain API call above was denied, so the helper must have removed the
        // subkeys first. A second call on the key that is now gone gives the same result.
        EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iDeleteRegistryKey(hRoot, deleted.c_str()));
        EXPECT_FALSE(bKeyExists(hRoot, deleted));
        EXPECT_TRUE(bKeyExists(hRoot, std::string(TEST_KEY) + "\\AB"));
        // Nothing to delete is no failure.
        EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iDeleteRegistryKey(hRoot, deleted.c_str()));
    }
    // Neither the deletions nor the repeated calls on a missing key may log anything.
    EXPECT_TRUE(LoggedMessages().empty());

    // A key path with an empty name would delete the key above the one meant.
    const std::pair<const char *, const char *> refused[] = {
        {"Software\\QuelmSetupTests\\Registry\\",
         "ERROR: CQuelmWizard::iDeleteRegistryKey -> empty key name in (Software\\QuelmSetupTests\\Registry\\) -> "
         "return PRECONDITIONS_NOT_VALID"},
        {"Software\\QuelmSetupTests\\\\Registry",
         "ERROR: CQuelmWizard::iDeleteRegistryKey -> empty key name in (Software\\QuelmSetupTests\\\\Registry) -> "
         "return PRECONDITIONS_NOT_VALID"},
        {"\\", "ERROR: CQuelmWizard::iDeleteRegistryKey -> empty key name in (\\) -> return PRECONDITIONS_NOT_VALID"},
        {"", "ERROR: CQuelmWizard::iDeleteRegistryKey -> !szSubkey || !*szSubkey -> return PRECONDITIONS_NOT_VALID"},
        {NULL, "ERROR: CQuelmWizard::iDeleteRegistryKey -> !szSubkey || !*szSubkey -> return PRECONDITIONS_NOT_VALID"},
    };
    // Each refused path must give one message and leave TEST_KEY in place; it still exists here
    // because of the neighbour AB that was kept above.
    for (const auto &c : refused)
    {
        ClearLog();
        EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iDeleteRegistryKey(HKEY_CURRENT_USER, c.first));
        EXPECT_EQ(std::vector<std::string>{c.second}, LoggedMessages());
        EXPECT_TRUE(bKeyExists(HKEY_CURRENT_USER, TEST_KEY));
    }
    ClearLog();
    // Checked apart from the table because the rows all use the current user as root and vary the
    // path alone.
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iDeleteRegistryKey(NULL, TEST_KEY));
    EXPECT_EQ(std::vector<std::string>{"ERROR: CQuelmWizard::iDeleteRegistryKey -> !hKeyName -> return "
                                       "PRECONDITIONS_NOT_VALID"},
              LoggedMessages());
}

TEST_F(RegistryTest, ValuesAreDeletedByName)
{
    // Two values in one key, so that deleting one can be seen to leave the other and the key
    // itself.
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iWriteRegistryKey(HKEY_LOCAL_MACHINE, TEST_KEY, "gone", "1"));
    ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iWriteRegistryKey(HKEY_LOCAL_MACHINE, TEST_KEY, "kept", "2"));
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iDeleteRegistryValue(HKEY_LOCAL_MACHINE, TEST_KEY, "gone"));
    // The API finds no value of this name any more, and Stored reports that as REG_NONE.
    EXPECT_EQ(static_cast<DWORD>(REG_NONE), Stored(HKEY_LOCAL_MACHINE, TEST_KEY, "gone").dwType);
    EXPECT_EQ("2", Read(HKEY_LOCAL_MACHINE, TEST_KEY, "kept"));
    EXPECT_TRUE(LoggedMessages().empty());

    struct Case
    {
        HKEY hRoot;
        const char *szSubkey;
        const char *szName;
        int iResult;
        const char *szLog;
    };
    // What the system does not find, a value deleted before or a missing key, gives REG_KEY_ERROR
    // and an INFO line; bad arguments give PRECONDITIONS_NOT_VALID and an ERROR line. An empty or
    // NULL name is refused here, although writing and reading take NULL for the default value.
    const Case cases[] = {
        {HKEY_LOCAL_MACHINE, TEST_KEY, "gone", REG_KEY_ERROR,
         "INFO: CQuelmWizard::iDeleteRegistryValue -> lResult!=ERROR_SUCCESS -> RegDeleteValue(gone) -> return "
         "REG_KEY_ERROR"},
        {HKEY_LOCAL_MACHINE, "Software\\QuelmSetupTests\\Missing", "kept", REG_KEY_ERROR,
         "INFO: CQuelmWizard::iDeleteRegistryValue -> lResult!=ERROR_SUCCESS -> RegOpenKeyEx(Software\\QuelmSetupTests\\"
         "Missing) -> return REG_KEY_ERROR"},
        {NULL, TEST_KEY, "kept", PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iDeleteRegistryValue -> !hKeyName -> return PRECONDITIONS_NOT_VALID"},
        {HKEY_LOCAL_MACHINE, "", "kept", PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iDeleteRegistryValue -> !szSubkey || !*szSubkey -> return PRECONDITIONS_NOT_VALID"},
        {HKEY_LOCAL_MACHINE, TEST_KEY, "", PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iDeleteRegistryValue -> !szKey || !*szKey -> return PRECONDITIONS_NOT_VALID"},
        {HKEY_LOCAL_MACHINE, TEST_KEY, NULL, PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iDeleteRegistryValue -> !szKey || !*szKey -> return PRECONDITIONS_NOT_VALID"},
        {HKEY_LOCAL_MACHINE, "Software\\QuelmSetupTests\\Registry\\", "kept", PRECONDITIONS_NOT_VALID,
         "ERROR: CQuelmWizard::iDeleteRegistryValue -> empty key name in (Software\\QuelmSetupTests\\Registry\\) -> "
         "return PRECONDITIONS_NOT_VALID"},
    };
    for (const Case &c : cases)
    {
        ClearLog();
        EXPECT_EQ(c.iResult, m_wizard.iDeleteRegistryValue(c.hRoot, c.szSubkey, c.szName)) << c.szLog;
        EXPECT_EQ(std::vector<std::string>{c.szLog}, LoggedMessages());
    }
    // The value "kept" was named in several of the refused calls and must have come through all of
    // them.
    EXPECT_EQ("2", Read(HKEY_LOCAL_MACHINE, TEST_KEY, "kept"));
}

TEST_F(RegistryTest, ValuesWhoseTextDoesNotFitTheBufferAreRefusedWhole)
{
    struct Case
    {
        const char *szLabel;
        DWORD dwType;
        std::vector<unsigned char> data;
        std::string read;  // empty: refused
    };
    // Makes nLength letters and, if asked, a zero behind them, so text(511, true) is 512 bytes
    // long and text(512, false) is just as long without a terminator.
    const auto text = [](size_t nLength, bool bTerminated) {
        std::vector<unsigned char> data(nLength, 'x');
        if (bTerminated)
            data.push_back(0);
        return data;
    };
    // 170 bytes give 170 * 2 digits and 169 blanks, 509 characters, which fit 512 with the
    // terminator. For 171 bytes it would be 512 characters and no room for the zero.
    std::string bytes170;
    for (int i = 0; i < 170; ++i)
        bytes170 += i ? " 5a" : "5a";
    // The limit of 512 includes the terminator, whether stored or not: 511 letters fit either way,
    // 512 do not. The 600 bytes are already longer than the buffer before they are turned into
    // text. The last number is stored lowest byte first, so 3d 2c 1b 0a is 0x0a1b2c3d, and it
    // loses its leading zero.
    const Case cases[] = {
        {"511 bytes", REG_SZ, text(510, true), std::string(510, 'x')},
        {"512 bytes", REG_SZ, text(511, true), std::string(511, 'x')},
        {"513 bytes", REG_SZ, text(512, true), ""},
        {"511 bytes unterminated", REG_SZ, text(511, false), std::string(511, 'x')},
        {"512 bytes unterminated", REG_SZ, text(512, false), ""},
        {"expandable 513 bytes", REG_EXPAND_SZ, text(512, true), ""},
        {"170 bytes", REG_BINARY, std::vector<unsigned char>(170, 0x5a), bytes170},
        {"171 bytes", REG_BINARY, std::vector<unsigned char>(171, 0x5a), ""},
        {"600 bytes", REG_BINARY, std::vector<unsigned char>(600, 0x5a), ""},
        {"number 0", REG_DWORD, {0, 0, 0, 0}, "0"},
        {"number without leading zeros", REG_DWORD, {0x3d, 0x2c, 0x1b, 0x0a}, "a1b2c3d"},
    };
    HKEY hKey = NULL;
    // The API is used for writing because the rows need texts without a terminator and the type
    // REG_EXPAND_SZ, which iWriteRegistryKey has not produced in any test here.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, TEST_KEY, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL));
    for (const Case &c : cases)
        RegSetValueExA(hKey, c.szLabel, 0, c.dwType, c.data.data(), static_cast<DWORD>(c.data.size()));
    RegCloseKey(hKey);

    for (const Case &c : cases)
    {
        ClearLog();
        // The caller's buffer, followed by bytes that must stay as they are.
        char szValue[CQuelmWizard::REGISTRY_VALUE_SIZE + 16];
        // Filling the whole array with a known character makes any byte written behind the
        // official size visible.
        memset(szValue, '#', sizeof(szValue));
        int iResult = m_wizard.iReadRegistryKey(HKEY_CURRENT_USER, TEST_KEY, c.szLabel, szValue);
        // Checked for accepted and refused values alike: the 16 bytes behind the buffer must be
        // untouched even when the stored data is longer than the buffer.
        EXPECT_EQ(std::string(16, '#'), std::string(szValue + CQuelmWizard::REGISTRY_VALUE_SIZE, 16)) << c.szLabel;
        if (c.read.empty())
        {
            // A value that does not fit is an error with a message of its own, not a shortened
            // text that a caller could take for the full one.
            EXPECT_EQ(REG_KEY_ERROR, iResult) << c.szLabel;
            EXPECT_EQ(std::vector<std::string>{"ERROR: CQuelmWizard::iReadRegistryKey -> text longer than 512 bytes (" +
                                               std::string(c.szLabel) + ") -> return REG_KEY_ERROR"},
                      LoggedMessages());
        }
        else
        {
            EXPECT_EQ(EVERYTHING_IS_OK, iResult) << c.szLabel;
            EXPECT_EQ(c.read, std::string(szValue)) << c.szLabel;
            EXPECT_TRUE(LoggedMessages().empty()) << c.szLabel;
        }
    }
}

TEST_F(RegistryTest, ValueNamesAreListedWithoutSubkeys)
{
    // The empty name is the key's default value, and the listing is expected to return it as an
    // empty string.
    for (const char *szName : {"First", "Second", ""})
        ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iWriteRegistryKey(HKEY_LOCAL_MACHINE, TEST_KEY, szName, "1"));
    // The subkey and its value Inner are there to be left out: the listing covers the values of
    // the key itself.
    ASSERT_EQ(EVERYTHING_IS_OK,
              m_wizard.iWriteRegistryKey(HKEY_LOCAL_MACHINE, (std::string(TEST_KEY) + "\\Subkey").c_str(), "Inner", "1"));
    CNStringArray arNames;
    // An entry put in beforehand shows that the listing appends to the array and does not clear
    // it.
    arNames.Add("kept");
    EXPECT_EQ(EVERYTHING_IS_OK, m_wizard.iEnumRegistryKey(HKEY_LOCAL_MACHINE, TEST_KEY, arNames));
    std::vector<std::string> names;
    for (int i = 0; i < arNames.GetSize(); ++i)
        names.push_back(arNames[i]->Ptr());
    // The entry from before and three value names; neither Subkey nor Inner is among them.
    ASSERT_EQ(4u, names.size());
    EXPECT_EQ("kept", names[0]);
    // Sorting leaves out the first element, which must still be the old entry. The rest is sorted
    // so that the check does not depend on the order in which the registry returns the names.
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ((std::vector<std::string>{"kept", "", "First", "Second"}), names);
    EXPECT_TRUE(LoggedMessages().empty());

    // A name longer than the listing takes ends it; the names before stay.
    const std::string sLong(CQuelmWizard::REGISTRY_VALUE_NAME_SIZE, 'b');
    // One character beyond the limit, while the name above has exactly the permitted length and
    // must still be listed.
    const std::string sLonger(CQuelmWizard::REGISTRY_VALUE_NAME_SIZE + 1, 'c');
    const char *const szList = "Software\\QuelmSetupTests\\List";
    // Here the order counts: "d" is written after the name that is too long, so its absence shows
    // that the listing stopped there and did not skip on.
    for (const std::string &name : {std::string("a"), sLong, sLonger, std::string("d")})
        ASSERT_EQ(EVERYTHING_IS_OK, m_wizard.iWriteRegistryKey(HKEY_CURRENT_USER, szList, name.c_str(), "1"));
    CNStringArray arList;
    // The call fails, yet the array keeps the two names found before. A caller that ignores the
    // result would take a part of the list for all of it.
    EXPECT_EQ(REG_KEY_ERROR, m_wizard.iEnumRegistryKey(HKEY_CURRENT_USER, szList, arList));
    ASSERT_EQ(2, arList.GetSize());
    EXPECT_EQ("a", std::string(arList[0]->Ptr()));
    EXPECT_EQ(sLong, std::string(arList[1]->Ptr()));

    // Shared by three failing calls, for a missing key, no root and an empty path; none of them
    // may add anything.
    CNStringArray arNone;
    EXPECT_EQ(REG_KEY_ERROR, m_wizard.iEnumRegistryKey(HKEY_CURRENT_USER, "Software\\QuelmSetupTests\\Missing", arNone));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iEnumRegistryKey(NULL, szList, arNone));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, m_wizard.iEnumRegistryKey(HKEY_CURRENT_USER, "", arNone));
    EXPECT_EQ(0, arNone.GetSize());
    // The 2 behind the key name is the index at which the listing ended, after "a" at 0 and the
    // longest permitted name at 1. A missing key is an INFO here, while the broken-off listing and
    // the bad arguments are ERROR lines.
    EXPECT_EQ((std::vector<std::string>{
                  "ERROR: CQuelmWizard::iEnumRegistryKey -> lResult!=ERROR_SUCCESS -> RegEnumValue(" +
                      std::string(szList) + ",2) -> return REG_KEY_ERROR",
                  "INFO: CQuelmWizard::iEnumRegistryKey -> lResult!=ERROR_SUCCESS -> RegOpenKeyEx(Software\\"
                  "QuelmSetupTests\\Missing) -> return REG_KEY_ERROR",
                  "ERROR: CQuelmWizard::iEnumRegistryKey -> !hKeyName -> return PRECONDITIONS_NOT_VALID",
                  "ERROR: CQuelmWizard::iEnumRegistryKey -> !szSubkey || !*szSubkey -> return PRECONDITIONS_NOT_VALID"}),
              LoggedMessages());
}
}
