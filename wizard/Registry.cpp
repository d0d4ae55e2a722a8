// The registry helpers of the command sets: reading values as text, writing
// text, numbers and bytes, deleting values and whole keys, and listing a
// key's value names.
#include "wizard/CQuelmWizard.h"

#include "base/CNStringArray.h"
#include "base/Log.h"
#include "base/ResultCodes.h"
#include "base/ScopeHolders.h"

#include <stdio.h>
#include <string.h>

namespace
{
// The bytes of a binary value as two lowercase hexadecimal digits each,
// separated by blanks; iSize must hold three characters for every byte.
void WriteBinaryText(const unsigned char *pBytes, DWORD dwCount, char *szValue, int iSize)
{
    int iLength = 0;
    szValue[0] = 0;
    for (DWORD i = 0; i < dwCount && iLength + 3 < iSize; ++i)
        iLength += snprintf(szValue + iLength, iSize - iLength, i ? " %02x" : "%02x", pBytes[i]);
}

// The longest name of a key, without its terminating zero.
const int MAX_KEY_NAME = 255;

// True when a name of the key path is empty: a leading, trailing or doubled
// backslash. The system skips such a name, so a path composed from an empty
// part ("Software\Maker\" and no product) would name the key above the one
// meant.
bool bHasEmptyKeyName(const char *szSubkey)
{
    size_t nLength = strlen(szSubkey);
    return szSubkey[0] == '\\' || szSubkey[nLength - 1] == '\\' || strstr(szSubkey, "\\\\") != NULL;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes of a text of two-digit hexadecimal numbers, one for every three
// characters, each pair followed by one separator that is not a digit of
// its own ("0a 1b 2c"; a separator after the last pair is allowed). False
// when the text is not of that form: a separator that is a digit, or a digit
// left over, would otherwise give other bytes than the text shows.
bool bParseBinaryText(const char *szText, size_t nLength, unsigned char *pBytes)
{
    if (nLength % 3 == 1)
        return false;
    for (size_t i = 0; i < nLength; i += 3)
    {
        int iHigh = HexDigit(szText[i]);
        int iLow = HexDigit(szText[i + 1]);
        if (iHigh < 0 || iLow < 0 || (i + 2 < nLength && HexDigit(szText[i + 2]) >= 0))
            return false;
        pBytes[i / 3] = static_cast<unsigned char>(iHigh * 16 + iLow);
    }
    return true;
}

// The 32-bit number of a decimal text (leading blanks and a minus sign
// allowed, a negative number in its two's complement); false when the text
// holds anything else or a number that does not fit.
bool bParseDecimal(const char *szText, DWORD &dwNumber)
{
    while (*szText == ' ' || *szText == '\t')
        ++szText;
    bool bNegative = *szText == '-';
    if (bNegative)
        ++szText;
    if (!*szText)
        return false;
    unsigned long long ullNumber = 0;
    for (; *szText; ++szText)
    {
        if (*szText < '0' || *szText > '9')
            return false;
        ullNumber = ullNumber * 10 + (*szText - '0');
        if (ullNumber > (bNegative ? 0x80000000ULL : 0xffffffffULL))
            return false;
    }
    dwNumber = static_cast<DWORD>(bNegative ? 0 - ullNumber : ullNumber);
    return true;
}

// Deletes every key below hKey, deepest first, through handles opened
// relative to their parents, so that no path of the whole depth is ever
// composed. The system's error for the first key that cannot be opened or
// deleted, which also ends the walk: the same first subkey would come again.
LONG DeleteSubkeys(HKEY hKey)
{
    char szName[MAX_KEY_NAME + 1];
    for (;;)
    {
        // Always the first subkey: the one before is gone.
        DWORD dwLength = sizeof(szName);
        LONG lResult = RegEnumKeyExA(hKey, 0, szName, &dwLength, NULL, NULL, NULL, NULL);
        if (lResult == ERROR_NO_MORE_ITEMS)
            return ERROR_SUCCESS;
        if (lResult != ERROR_SUCCESS)
            return lResult;
        {
            CNScopedRegKey subkey;
            lResult = RegOpenKeyExA(hKey, szName, 0, KEY_ALL_ACCESS, subkey.Receive());
            if (lResult == ERROR_SUCCESS)
                lResult = DeleteSubkeys(subkey.Get());
        }
        if (lResult == ERROR_SUCCESS)
            lResult = RegDeleteKeyA(hKey, szName);
        if (lResult != ERROR_SUCCESS)
            return lResult;
    }
}
}

int CQuelmWizard::iReadRegistryKey(HKEY hKeyName, const char *szSubkey, const char *szValueName, char *szValue)
{
    if (!hKeyName)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iReadRegistryKey -> !hKeyName -> return PRECONDITIONS_NOT_VALID");
    if (!szSubkey || !*szSubkey)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CQuelmWizard::iReadRegistryKey -> !szSubkey || !*szSubkey -> return PRECONDITIONS_NOT_VALID");
    if (!szValue)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iReadRegistryKey -> !szValue -> return PRECONDITIONS_NOT_VALID");
    CNScopedRegKey key;
    if (RegOpenKeyExA(hKeyName, szSubkey, 0, KEY_READ, key.Receive()) != ERROR_SUCCESS)
        return REG_KEY_ERROR;

    // One byte more than the caller's buffer: the system does not always end
    // a text with a zero.
    unsigned char abData[REGISTRY_VALUE_SIZE + 1] = {};
    DWORD dwType = 0;
    DWORD dwSize = REGISTRY_VALUE_SIZE;
    LONG lResult = RegQueryValueExA(key.Get(), szValueName, NULL, &dwType, abData, &dwSize);
    const char *szName = szValueName ? szValueName : "";
    // A value whose text would not fit the caller's buffer is refused whole
    // rather than cut into another value: one longer than the buffer, a text
    // that fills it without its terminating zero, bytes beyond the 170 whose
    // text fits.
    bool bTooLong = lResult == ERROR_MORE_DATA;
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY)
        bTooLong = dwSize * 3 > static_cast<DWORD>(REGISTRY_VALUE_SIZE);
    else if (lResult == ERROR_SUCCESS && dwType != REG_DWORD)
        bTooLong = dwSize == static_cast<DWORD>(REGISTRY_VALUE_SIZE) && abData[REGISTRY_VALUE_SIZE - 1] != 0;
    if (bTooLong)
        return LogReturn(REG_KEY_ERROR,
                         "ERROR: CQuelmWizard::iReadRegistryKey -> text longer than %d bytes (%s) -> return REG_KEY_ERROR",
                         REGISTRY_VALUE_SIZE, szName);
    if (lResult != ERROR_SUCCESS)
        return LogReturn(REG_KEY_ERROR,
                         "INFO: CQuelmWizard::iReadRegistryKey -> lResult!=ERROR_SUCCESS -> RegQueryValueEx(%s) -> return REG_KEY_ERROR",
                         szName);
    if (dwType == REG_DWORD)
    {
        DWORD dwNumber = 0;
        memcpy(&dwNumber, abData, sizeof(dwNumber));
        snprintf(szValue, REGISTRY_VALUE_SIZE, "%lx", static_cast<unsigned long>(dwNumber));
    }
    else if (dwType == REG_BINARY)
        WriteBinaryText(abData, dwSize, szValue, REGISTRY_VALUE_SIZE);
    else
        memcpy(szValue, abData, REGISTRY_VALUE_SIZE);
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iWriteRegistryKey(HKEY hKeyName, const char *szSubkey, const char *szValueName, const char *szValue,
                                    const char *szType)
{
    if (!hKeyName)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iWriteRegistryKey -> !hKeyName -> return PRECONDITIONS_NOT_VALID");
    if (!szSubkey || !*szSubkey)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CQuelmWizard::iWriteRegistryKey -> !szSubkey || !*szSubkey -> return PRECONDITIONS_NOT_VALID");
    if (!szValue)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iWriteRegistryKey -> !szValue -> return PRECONDITIONS_NOT_VALID");
    if (bHasEmptyKeyName(szSubkey))
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iWriteRegistryKey -> empty key name in (%s) -> return PRECONDITIONS_NOT_VALID",
                         szSubkey);
    const char *szName = szValueName ? szValueName : "";

    // The value's bytes are made before the key is created, so that a value
    // that cannot be written leaves no new key behind.
    DWORD dwType = REG_SZ;
    DWORD dwNumber = 0;
    unsigned char abBytes[REGISTRY_BINARY_SIZE];
    const BYTE *pData = reinterpret_cast<const BYTE *>(szValue);
    DWORD dwSize = static_cast<DWORD>(strlen(szValue) + 1);
    if (szType && strstr(szType, "HEX_VALUE"))
    {
        if (!bParseDecimal(szValue, dwNumber))
            return LogReturn(PRECONDITIONS_NOT_VALID,
                             "ERROR: CQuelmWizard::iWriteRegistryKey -> !decimal number (%s,%s) -> return PRECONDITIONS_NOT_VALID",
                             szName, szValue);
        dwType = REG_DWORD;
        pData = reinterpret_cast<const BYTE *>(&dwNumber);
        dwSize = sizeof(dwNumber);
    }
    else if (szType && strstr(szType, "BIN_VALUE"))
    {
        size_t nLength = strlen(szValue);
        if ((nLength + 1) / 3 > static_cast<size_t>(REGISTRY_BINARY_SIZE))
            return LogReturn(PRECONDITIONS_NOT_VALID,
                             "ERROR: CQuelmWizard::iWriteRegistryKey -> more than %d bytes (%s) -> return PRECONDITIONS_NOT_VALID",
                             REGISTRY_BINARY_SIZE, szName);
        if (!bParseBinaryText(szValue, nLength, abBytes))
            return LogReturn(PRECONDITIONS_NOT_VALID,
                             "ERROR: CQuelmWizard::iWriteRegistryKey -> !hexadecimal bytes (%s,%s) -> return PRECONDITIONS_NOT_VALID",
                             szName, szValue);
        dwType = REG_BINARY;
        pData = abBytes;
        dwSize = static_cast<DWORD>((nLength + 1) / 3);
    }

    CNScopedRegKey key;
    LONG lResult = RegCreateKeyExA(hKeyName, szSubkey, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL,
                                   key.Receive(), NULL);
    if (lResult != ERROR_SUCCESS)
        return LogReturn(REG_KEY_ERROR,
                         "ERROR: CQuelmWizard::iWriteRegistryKey -> lResult!=ERROR_SUCCESS -> RegCreateKeyEx(%s) return REG_KEY_ERROR",
                         szSubkey);
    lResult = RegSetValueExA(key.Get(), szValueName, 0, dwType, pData, dwSize);
    if (lResult != ERROR_SUCCESS)
        return LogReturn(REG_KEY_ERROR,
                         "ERROR: CQuelmWizard::iWriteRegistryKey -> lResult!=ERROR_SUCCESS -> RegSetValueEx(%s,%s) return REG_KEY_ERROR",
                         szName, szValue);
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iDeleteRegistryKey(HKEY hKeyName, const char *szSubkey)
{
    if (!hKeyName)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iDeleteRegistryKey -> !hKeyName -> return PRECONDITIONS_NOT_VALID");
    if (!szSubkey || !*szSubkey)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CQuelmWizard::iDeleteRegistryKey -> !szSubkey || !*szSubkey -> return PRECONDITIONS_NOT_VALID");
    if (bHasEmptyKeyName(szSubkey))
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iDeleteRegistryKey -> empty key name in (%s) -> return PRECONDITIONS_NOT_VALID",
                         szSubkey);
    LONG lResult = ERROR_SUCCESS;
    {
        CNScopedRegKey key;
        if (RegOpenKeyExA(hKeyName, szSubkey, 0, KEY_ALL_ACCESS, key.Receive()) != ERROR_SUCCESS)
            return EVERYTHING_IS_OK;
        lResult = DeleteSubkeys(key.Get());
    }
    if (lResult == ERROR_SUCCESS)
        lResult = RegDeleteKeyA(hKeyName, szSubkey);
    if (lResult != ERROR_SUCCESS)
        return LogReturn(REG_KEY_ERROR,
                         "ERROR: CQuelmWizard::iDeleteRegistryKey -> lResult!=ERROR_SUCCESS -> RegDeleteKey(%s) -> return REG_KEY_ERROR",
                         szSubkey);
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iDeleteRegistryValue(HKEY hKeyName, const char *szSubkey, const char *szValueName)
{
    if (!hKeyName)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iDeleteRegistryValue -> !hKeyName -> return PRECONDITIONS_NOT_VALID");
    if (!szSubkey || !*szSubkey)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CQuelmWizard::iDeleteRegistryValue -> !szSubkey || !*szSubkey -> return PRECONDITIONS_NOT_VALID");
    if (!szValueName || !*szValueName)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iDeleteRegistryValue -> !szKey || !*szKey -> return PRECONDITIONS_NOT_VALID");
    if (bHasEmptyKeyName(szSubkey))
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iDeleteRegistryValue -> empty key name in (%s) -> return PRECONDITIONS_NOT_VALID",
                         szSubkey);
    CNScopedRegKey key;
    if (RegOpenKeyExA(hKeyName, szSubkey, 0, KEY_ALL_ACCESS, key.Receive()) != ERROR_SUCCESS)
        return LogReturn(REG_KEY_ERROR,
                         "INFO: CQuelmWizard::iDeleteRegistryValue -> lResult!=ERROR_SUCCESS -> RegOpenKeyEx(%s) -> return REG_KEY_ERROR",
                         szSubkey);
    if (RegDeleteValueA(key.Get(), szValueName) != ERROR_SUCCESS)
        return LogReturn(REG_KEY_ERROR,
                         "INFO: CQuelmWizard::iDeleteRegistryValue -> lResult!=ERROR_SUCCESS -> RegDeleteValue(%s) -> return REG_KEY_ERROR",
                         szValueName);
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iEnumRegistryKey(HKEY hKeyName, const char *szSubkey, CNStringArray &arNames)
{
    if (!hKeyName)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iEnumRegistryKey -> !hKeyName -> return PRECONDITIONS_NOT_VALID");
    if (!szSubkey || !*szSubkey)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CQuelmWizard::iEnumRegistryKey -> !szSubkey || !*szSubkey -> return PRECONDITIONS_NOT_VALID");
    CNScopedRegKey key;
    if (RegOpenKeyExA(hKeyName, szSubkey, 0, KEY_ALL_ACCESS, key.Receive()) != ERROR_SUCCESS)
        return LogReturn(REG_KEY_ERROR,
                         "INFO: CQuelmWizard::iEnumRegistryKey -> lResult!=ERROR_SUCCESS -> RegOpenKeyEx(%s) -> return REG_KEY_ERROR",
                         szSubkey);
    char szName[REGISTRY_VALUE_NAME_SIZE + 1];
    for (DWORD dwIndex = 0;; ++dwIndex)
    {
        DWORD dwLength = sizeof(szName);
        LONG lResult = RegEnumValueA(key.Get(), dwIndex, szName, &dwLength, NULL, NULL, NULL, NULL);
        if (lResult == ERROR_NO_MORE_ITEMS)
            return EVERYTHING_IS_OK;
        // A longer name is not cut into the name of another value.
        if (lResult != ERROR_SUCCESS)
            return LogReturn(REG_KEY_ERROR,
                             "ERROR: CQuelmWizard::iEnumRegistryKey -> lResult!=ERROR_SUCCESS -> RegEnumValue(%s,%lu) -> return REG_KEY_ERROR",
                             szSubkey, static_cast<unsigned long>(dwIndex));
        arNames.Add(szName);
    }
}
