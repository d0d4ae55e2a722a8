// Reading registry values as text: each value type, and the missing key and
// value.
#include "base/ResultCodes.h"
#include "tests/support/TempDir.h"
#include "wizard/CQuelmWizard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

namespace
{
const char *const TEST_KEY = "Software\\QuelmSetupTests\\Registry";

TEST(RegistryTest, ValuesAreReadAsText)
{
    TempDir dir(true);
    dir.Write("execution.log", "");
    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, TEST_KEY, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL));
    const BYTE abBytes[] = {0x01, 0xff, 0x10};
    DWORD dwNumber = 255;
    RegSetValueExA(hKey, "text", 0, REG_SZ, reinterpret_cast<const BYTE *>("C:\\Apps"), 8);
    RegSetValueExA(hKey, "number", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&dwNumber), sizeof(dwNumber));
    RegSetValueExA(hKey, "bytes", 0, REG_BINARY, abBytes, sizeof(abBytes));
    RegSetValueExA(hKey, NULL, 0, REG_SZ, reinterpret_cast<const BYTE *>("default"), 8);
    RegCloseKey(hKey);

    CQuelmWizard wizard;
    const std::pair<const char *, const char *> cases[] = {
        {"text", "C:\\Apps"}, {"number", "ff"}, {"bytes", "01 ff 10"}, {NULL, "default"}};
    for (const auto &c : cases)
    {
        char szValue[CQuelmWizard::REGISTRY_VALUE_SIZE] = "";
        EXPECT_EQ(EVERYTHING_IS_OK, wizard.iReadRegistryKey(HKEY_CURRENT_USER, TEST_KEY, c.first, szValue));
        EXPECT_EQ(c.second, std::string(szValue)) << (c.first ? c.first : "(default)");
    }
    EXPECT_TRUE(LoggedMessages().empty());

    char szValue[CQuelmWizard::REGISTRY_VALUE_SIZE] = "";
    EXPECT_EQ(REG_KEY_ERROR, wizard.iReadRegistryKey(HKEY_CURRENT_USER, "Software\\QuelmSetupTests\\Missing", "text",
                                                     szValue));
    EXPECT_TRUE(LoggedMessages().empty());
    EXPECT_EQ(REG_KEY_ERROR, wizard.iReadRegistryKey(HKEY_CURRENT_USER, TEST_KEY, "missing", szValue));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, wizard.iReadRegistryKey(NULL, TEST_KEY, "text", szValue));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, wizard.iReadRegistryKey(HKEY_CURRENT_USER, "", "text", szValue));
    EXPECT_EQ(PRECONDITIONS_NOT_VALID, wizard.iReadRegistryKey(HKEY_CURRENT_USER, TEST_KEY, "text", NULL));
    EXPECT_EQ((std::vector<std::string>{
                  "INFO: CQuelmWizard::iReadRegistryKey -> lResult!=ERROR_SUCCESS -> RegQueryValueEx(missing) -> return REG_KEY_ERROR",
                  "ERROR: CQuelmWizard::iReadRegistryKey -> !hKeyName -> return PRECONDITIONS_NOT_VALID",
                  "ERROR: CQuelmWizard::iReadRegistryKey -> !szSubkey || !*szSubkey -> return PRECONDITIONS_NOT_VALID",
                  "ERROR: CQuelmWizard::iReadRegistryKey -> !szValue -> return PRECONDITIONS_NOT_VALID"}),
              LoggedMessages());
    RegDeleteKeyA(HKEY_CURRENT_USER, TEST_KEY);
}
}
