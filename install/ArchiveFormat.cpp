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

// Whether the character is a digit of a numbered device: 1 to 9, or the
// superscripts one, two and three, which the system takes for 1, 2 and 3
// (bytes 0xB9, 0xB2 and 0xB3, as code page 1252 writes them; an archive does
// not say which code page its names are in, so these bytes are refused
// whatever it is).
bool IsDeviceDigit(char c)
{
    const unsigned char b = static_cast<unsigned char>(c);
    return (b >= '1' && b <= '9') || b == 0xB9 || b == 0xB2 || b == 0xB3;
}

// Whether the component names a device: its part before the first dot,
// without the blanks that end it (the system drops them), is a device name.
bool IsDeviceName(const char *szComponent, size_t nLength)
{
    static const char *const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    static const char *const kNumberedDevices[] = {"COM", "LPT"};
    size_t nStem = 0;
    while (nStem < nLength && szComponent[nStem] != '.')
        ++nStem;
    while (nStem > 0 && szComponent[nStem - 1] == ' ')
        --nStem;
    for (const char *szDevice : kDevices)
        if (nStem == strlen(szDevice) && StartsWithUpper(szComponent, szDevice))
            return true;
    if (nStem == 4 && IsDeviceDigit(szComponent[3]))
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
