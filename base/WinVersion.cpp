// The operating system's name and version code, from the system's version
// record.
#include "WinVersion.h"

#include "Platform.h"

namespace
{
// Platform ids of the version record.
const unsigned long PLATFORM_9X = 1;
const unsigned long PLATFORM_NT = 2;
const unsigned long PLATFORM_CE = 3;

// Matches every value in a row of the table.
const unsigned long ANY = 0xFFFFFFFFUL;
const unsigned long BUILD_MAX = 0xFFFFUL;

// One row of the version table: a record matches when its platform and major
// version equal the row's (or the row has ANY) and its minor version and
// build lie in the row's ranges. The first matching row gives the name and
// the code.
struct WinVersionRow
{
    unsigned long dwPlatformId;
    unsigned long dwMajor;
    unsigned long dwMinorFrom, dwMinorTo;
    unsigned long dwBuildFrom, dwBuildTo;
    const char *szName;
    int iCode;
};

const WinVersionRow g_aWinVersions[] = {
    {PLATFORM_9X, 4, 0, 9, 950, 950, "Win95", WIN95},
    {PLATFORM_9X, 4, 0, 9, 951, 1080, "Win95", WIN95_OSR2},
    {PLATFORM_9X, 4, 0, 9, 1081, BUILD_MAX, "Win95", WIN95_OSR25},
    {PLATFORM_9X, 4, 10, 10, 1998, 1998, "Win98", WIN98},
    {PLATFORM_9X, 4, 10, 10, 1999, 2182, "Win98", WIN98_SE},
    {PLATFORM_9X, 4, 10, 10, 2183, BUILD_MAX, "Win98", WIN98_LATER},
    {PLATFORM_9X, 4, 90, 90, 0, BUILD_MAX, "WindME", WINME},
    {PLATFORM_9X, 4, 0, ANY, 0, BUILD_MAX, "Unknown", WUNKNOWN},
    {PLATFORM_NT, 3, 51, 51, 0, BUILD_MAX, "WinNT_3.51", WINNT351},
    {PLATFORM_NT, 4, 0, 0, 0, BUILD_MAX, "WinNT_4", WINNT4},
    {PLATFORM_NT, 5, 0, 0, 0, BUILD_MAX, "Win2000", WIN2000},
    {PLATFORM_NT, 5, 1, 1, 0, BUILD_MAX, "WinXP", WINXP},
    {PLATFORM_CE, ANY, 0, ANY, 0, BUILD_MAX, "WinCE", WINCE},
    {ANY, ANY, 0, ANY, 0, BUILD_MAX, "Win2003", WIN2003},
};

const char *const UNKNOWN_NAME = "Unknown";

const WinVersionRow *FindWinVersion(const WinVersionInfo &info)
{
    if (!info.bQueried)
        return NULL;
    unsigned long dwBuild = info.dwBuild & 0xFFFFUL;
    for (const WinVersionRow &row : g_aWinVersions)
    {
        if (row.dwPlatformId != ANY && row.dwPlatformId != info.dwPlatformId)
            continue;
        if (row.dwMajor != ANY && row.dwMajor != info.dwMajor)
            continue;
        if (info.dwMinor < row.dwMinorFrom || (row.dwMinorTo != ANY && info.dwMinor > row.dwMinorTo))
            continue;
        if (dwBuild < row.dwBuildFrom || dwBuild > row.dwBuildTo)
            continue;
        return &row;
    }
    return NULL;
}
}

const char *GetWinVerName(const WinVersionInfo &info)
{
    const WinVersionRow *pRow = FindWinVersion(info);
    return pRow ? pRow->szName : UNKNOWN_NAME;
}

int iGetWinVerCode(const WinVersionInfo &info)
{
    const WinVersionRow *pRow = FindWinVersion(info);
    return pRow ? pRow->iCode : WUNKNOWN;
}

WinVersionInfo ReadWinVersionInfo()
{
    WinVersionInfo info = {false, 0, 0, 0, 0};
    info.bQueried = PlatformVersionRecord(&info.dwPlatformId, &info.dwMajor, &info.dwMinor, &info.dwBuild);
    return info;
}

int iGetWinVer()
{
    return iGetWinVerCode(ReadWinVersionInfo());
}
