// The operating system's version code and name, from the system's version
// record. The mapping from a record to the code and the name is a pure
// function, so that recorded records of every listed system can be tested.
#pragma once

// Windows version codes of iGetWinVer: 1 to 99 the Windows 95 family, 101 to
// 199 the NT family, 201 Windows CE.
enum
{
    WUNKNOWN = 0,
    WIN95 = 1, WIN95_OSR2 = 2, WIN95_OSR25 = 3,
    WIN98 = 4, WIN98_SE = 5, WIN98_LATER = 6,
    WINME = 7,
    WINNT351 = 101, WINNT4 = 102, WIN2000 = 103, WINXP = 104, WIN2003 = 105,
    WINCE = 201
};

// The system's version record, as far as the version code depends on it.
struct WinVersionInfo
{
    bool bQueried;              // false when the version query failed
    unsigned long dwPlatformId;  // 1 the 9x family, 2 the NT family, 3 CE
    unsigned long dwMajor;
    unsigned long dwMinor;
    unsigned long dwBuild;
};

// The operating system's name (the value of the variable win_ver) and code
// for a version record.
const char *GetWinVerName(const WinVersionInfo &info);
int iGetWinVerCode(const WinVersionInfo &info);
// The running system's version record.
WinVersionInfo ReadWinVersionInfo();

// The Windows version code of the running system.
int iGetWinVer();
