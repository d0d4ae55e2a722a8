// The registry helpers the command sets use to read the system's settings.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "base/ScopeHolders.h"

#include <stdio.h>
#include <string.h>

namespace
{
// The bytes of a binary value as two lowercase hexadecimal digits each,
// separated by blanks, cut to what the buffer holds.
void WriteBinaryText(const unsigned char *pBytes, DWORD dwCount, char *szValue, int iSize)
{
    int iLength = 0;
    szValue[0] = 0;
    for (DWORD i = 0; i < dwCount && iLength + 3 < iSize; ++i)
        iLength += snprintf(szValue + iLength, iSize - iLength, i ? " %02x" : "%02x", pBytes[i]);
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
    if (lResult != ERROR_SUCCESS)
        return LogReturn(REG_KEY_ERROR,
                         "INFO: CQuelmWizard::iReadRegistryKey -> lResult!=ERROR_SUCCESS -> RegQueryValueEx(%s) -> return REG_KEY_ERROR",
                         szValueName ? szValueName : "");
    if (dwType == REG_DWORD)
    {
        DWORD dwNumber = 0;
        memcpy(&dwNumber, abData, sizeof(dwNumber));
        snprintf(szValue, REGISTRY_VALUE_SIZE, "%lx", static_cast<unsigned long>(dwNumber));
    }
    else if (dwType == REG_BINARY)
        WriteBinaryText(abData, dwSize, szValue, REGISTRY_VALUE_SIZE);
    else
    {
        memcpy(szValue, abData, REGISTRY_VALUE_SIZE);
        szValue[REGISTRY_VALUE_SIZE - 1] = 0;
    }
    return EVERYTHING_IS_OK;
}
