/*
 * Checks how a Windows version record becomes a name and a numeric code. A table of fixed records
 * goes through GetWinVerName and iGetWinVerCode, which take the record as an argument and so can
 * be tested for systems other than the running one. The last test depends on the platform: Windows
 * compares ReadWinVersionInfo with the system call, other systems expect an unqueried record and
 * WUNKNOWN.
 */
#include "base/WinVersion.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <string>

namespace
{
// One record with its expected results. On the 95 family only the low word of the build decides:
// 0x040003B6 ends in 0x03B6, which is 950, and gives code 1, while 951 gives 2. NT records that
// match no listed version, such as 6.1, fall back to "Win2003" and 105.
struct VersionCase
{
    WinVersionInfo info;
    const char *szName;
    int iCode;
};

// Version records as the systems report them: on the 95 family the high word
// of the build number repeats the version (0x0400 for 4.0, 0x040A for 4.10).
const VersionCase g_aCases[] = {
    {{false, 0, 0, 0, 0}, "Unknown", WUNKNOWN},
    {{true, 1, 4, 0, 0x040003B6}, "Win95", 1},            // 4.00.950
    {{true, 1, 4, 0, 0x040003B7}, "Win95", 2},            // 4.00.951
    {{true, 1, 4, 3, 1080}, "Win95", 2},                  // OSR2 reports minor 3
    {{true, 1, 4, 3, 0x04030439}, "Win95", 3},            // 4.03.1081
    {{true, 1, 4, 0, 949}, "Unknown", 0},
    {{true, 1, 4, 10, 0x040A07CE}, "Win98", 4},           // 4.10.1998
    {{true, 1, 4, 10, 1999}, "Win98", 5},
    {{true, 1, 4, 10, 0x040A0886}, "Win98", 5},           // 4.10.2182
    {{true, 1, 4, 10, 0x040A0887}, "Win98", 6},           // 4.10.2183
    {{true, 1, 4, 10, 1997}, "Unknown", 0},
    {{true, 1, 4, 90, 0x045A0BB8}, "WindME", 7},          // 4.90.3000
    {{true, 1, 4, 50, 3000}, "Unknown", 0},
    {{true, 2, 3, 51, 1057}, "WinNT_3.51", 101},
    {{true, 2, 4, 0, 1381}, "WinNT_4", 102},
    {{true, 2, 5, 0, 2195}, "Win2000", 103},
    {{true, 2, 5, 1, 2600}, "WinXP", 104},
    {{true, 3, 4, 20, 0}, "WinCE", 201},
    {{true, 2, 5, 2, 3790}, "Win2003", 105},
    {{true, 2, 6, 1, 7601}, "Win2003", 105},
    {{true, 2, 3, 10, 528}, "Win2003", 105},
    {{true, 1, 5, 0, 0}, "Win2003", 105},
    {{true, 0, 3, 11, 0}, "Win2003", 105},
};

TEST(WinVersionTest, RecordedVersionsGiveTheirNameAndCode)
{
    for (const VersionCase &c : g_aCases)
    {
        // Names the record in a failure message, since all cases share the same two checks.
        SCOPED_TRACE(std::to_string(c.info.dwPlatformId) + " " + std::to_string(c.info.dwMajor) + "." +
                     std::to_string(c.info.dwMinor) + "." + std::to_string(c.info.dwBuild));
        EXPECT_STREQ(c.szName, GetWinVerName(c.info));
        EXPECT_EQ(c.iCode, iGetWinVerCode(c.info));
    }
}

#ifdef _WIN32
TEST(WinVersionTest, RunningSystemIsReadWithGetVersionEx)
{
    OSVERSIONINFOA version = {};
    // GetVersionExA fails unless the structure size is set beforehand.
    version.dwOSVersionInfoSize = sizeof(version);
    ASSERT_TRUE(GetVersionExA(&version));
    WinVersionInfo info = ReadWinVersionInfo();
    EXPECT_TRUE(info.bQueried);
    // Compared with a live call rather than fixed numbers, because Windows may report a different
    // version depending on the program's manifest.
    EXPECT_EQ(version.dwPlatformId, info.dwPlatformId);
    EXPECT_EQ(version.dwMajorVersion, info.dwMajor);
    EXPECT_EQ(version.dwMinorVersion, info.dwMinor);
    EXPECT_EQ(version.dwBuildNumber, info.dwBuild);
    EXPECT_EQ(iGetWinVerCode(info), iGetWinVer());
}
#else
TEST(WinVersionTest, ANativeSystemHasNoVersionRecord)
{
    EXPECT_FALSE(ReadWinVersionInfo().bQueried);
    EXPECT_EQ(WUNKNOWN, iGetWinVer());
}
#endif
}
