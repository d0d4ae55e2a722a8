#include "install/ArchiveFormat.h"

#include <string.h>

namespace
{
bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool StartsWithUpper(const char *szText, const char *szUpper)
{
    for (; *szUpper; ++szText, ++szUpper)
        if (Upper(*szText) != *szUpper)
            return false;
    return true;
}

// Whether the component, without its extension, names a device.
bool IsDeviceName(const char *szComponent, size_t nLength)
{
    static const char *const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
    static const char *const kNumberedDevices[] = {"COM", "LPT"};
    size_t nStem = 0;
    while (nStem < nLength && szComponent[nStem] != '.')
        ++nStem;
    if (nStem == 3)
        for (const char *szDevice : kDevices)
            if (StartsWithUpper(szComponent, szDevice))
                return true;
    if (nStem == 4 && szComponent[3] >= '1' && szComponent[3] <= '9')
        for (const char *szDevice : kNumberedDevices)
            if (StartsWithUpper(szComponent, szDevice))
                return true;
    return false;
}

bool IsPlainComponent(const char *szComponent, size_t nLength)
{
    if (nLength == 0)
        return false;
    if ((nLength == 1 && szComponent[0] == '.') || (nLength == 2 && !strncmp(szComponent, "..", 2)))
        return false;
    for (size_t i = 0; i < nLength; ++i)
    {
        unsigned char c = static_cast<unsigned char>(szComponent[i]);
        if (c < 32 || strchr("<>:\"|?*", c))
            return false;
    }
    char cLast = szComponent[nLength - 1];
    if (cLast == '.' || cLast == ' ')
        return false;
    return !IsDeviceName(szComponent, nLength);
}
}

bool ArchiveNameIsPlainRelative(const char *szName)
{
    if (!szName || !*szName)
        return false;
    const char *szComponent = szName;
    for (const char *p = szName;; ++p)
    {
        if (*p == 0 || IsSeparator(*p))
        {
            if (!IsPlainComponent(szComponent, static_cast<size_t>(p - szComponent)))
                return false;
            if (*p == 0)
                return true;
            szComponent = p + 1;
        }
    }
}
