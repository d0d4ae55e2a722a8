// The places an uninstaller may remove something from: the records name
// them, and the checks refuse every record that leaves them.
#include "install/InstallPlaces.h"

#include <gtest/gtest.h>

namespace
{
// The destination ends in a backslash and the other folders do not, so both spellings have to
// work. SHORTCUTS is added twice, and the file test expects shortcuts under both folders, so a
// second Add for a kind must not replace the first.
InstallPlaces Places()
{
    InstallPlaces places;
    places.Add(InstallPlaces::DESTINATION, "C:\\Program Files\\Vendor\\Lumvane\\");
    places.Add(InstallPlaces::WINDOWS, "C:\\windows");
    places.Add(InstallPlaces::FONTS, "C:\\windows\\Fonts");
    places.Add(InstallPlaces::SHORTCUTS, "C:\\users\\Public\\Desktop");
    places.Add(InstallPlaces::SHORTCUTS, "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs");
    return places;
}
}

TEST(InstallPlacesTest, FilesOnlyInTheirPlaces)
{
    // iPlace is the kind that iFilePlace should return, or -1 where the path belongs to no place
    // and must be refused.
    struct Case
    {
        const char *szPath;
        int iPlace;
    };
    // Case and slash direction must not matter, as the second row shows. The Fonts file must come
    // back as FONTS although that folder lies inside WINDOWS. Lumvane2 shares the destination's
    // leading text, so a match has to end at a separator. The destination accepts files in
    // subfolders, while system32 and Fonts\sub are refused. ".. " and "..." are listed because
    // Windows drops trailing dots and spaces from names.
    const Case CASES[] = {
        {"C:\\Program Files\\Vendor\\Lumvane\\Lumvane.exe", InstallPlaces::DESTINATION},
        {"c:/program files/vendor/LUMVANE/data/palette.bin", InstallPlaces::DESTINATION},
        {"C:\\windows\\UnInstall01.exe", InstallPlaces::WINDOWS},
        {"C:\\windows\\Fonts\\ModGr.ttf", InstallPlaces::FONTS},
        {"C:\\users\\Public\\Desktop\\Lumvane.lnk", InstallPlaces::SHORTCUTS},
        {"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Lumvane\\Lumvane.lnk", InstallPlaces::SHORTCUTS},
        // the folders themselves, and what lies beside or below them
        {"C:\\Program Files\\Vendor\\Lumvane", -1},
        {"C:\\Program Files\\Vendor\\Lumvane2\\x.exe", -1},
        {"C:\\windows\\system32\\kernel32.dll", -1},
        {"C:\\windows\\Fonts\\sub\\x.ttf", -1},
        {"C:\\users\\Public\\Desktop\\notes.txt", -1},
        // ways out of a place, and paths of other forms
        {"C:\\Program Files\\Vendor\\Lumvane\\..\\..\\x.exe", -1},
        {"C:\\Program Files\\Vendor\\Lumvane\\.. \\x.exe", -1},
        {"C:\\Program Files\\Vendor\\Lumvane\\...\\x.exe", -1},
        {"C:\\Program Files\\Vendor\\Lumvane\\\\x.exe", -1},
        {"C:\\Program Files\\Vendor\\Lumvane\\x.exe:stream", -1},
        {"\\\\server\\share\\Lumvane\\x.exe", -1},
        {"\\\\?\\C:\\Program Files\\Vendor\\Lumvane\\x.exe", -1},
        {"Program Files\\Vendor\\Lumvane\\x.exe", -1},
        {"", -1},
    };
    InstallPlaces places = Places();
    for (const Case &c : CASES)
        EXPECT_EQ(c.iPlace, places.iFilePlace(c.szPath)) << c.szPath;
}

TEST(InstallPlacesTest, FoldersAtAndAroundTheDestination)
{
    InstallPlaces places = Places();
    // The vendor folder above the destination is allowed as well, so that the path to the
    // destination can be cleared along with it.
    for (const char *szFolder :
         {"C:\\Program Files\\Vendor\\Lumvane", "C:\\Program Files\\Vendor\\Lumvane\\data", "C:\\Program Files\\Vendor",
          "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Lumvane"})
        EXPECT_TRUE(places.bAllowsFolder(szFolder)) << szFolder;
    // The last path starts with the destination's text but resolves to Vendor\Other, so comparing
    // prefixes alone would let it through.
    for (const char *szFolder : {"C:\\", "C:", "C:\\windows", "C:\\windows\\Fonts", "C:\\users\\Public\\Desktop",
                                 "C:\\Program Files\\Other", "C:\\Program Files\\Vendor\\Lumvane\\..\\Other"})
        EXPECT_FALSE(places.bAllowsFolder(szFolder)) << szFolder;
}

TEST(InstallPlacesTest, RegistryOnlyUnderTheKeysAnInstallationWrites)
{
    EXPECT_TRUE(InstallPlaces::bAllowsKey("HKLM", "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumvane"));
    EXPECT_TRUE(InstallPlaces::bAllowsKey("HKCR", "txtfile\\shell\\Open with Lumvane\\command"));
    EXPECT_TRUE(InstallPlaces::bAllowsKey("HKCU", "Software\\Vostrel\\Corvanth"));
    // The parent key holds the entries of other programs too, so only a key below it may go.
    EXPECT_FALSE(InstallPlaces::bAllowsKey("HKLM", "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
    // The string ends in two backslashes, and the empty name after them must not count as a
    // subkey.
    EXPECT_FALSE(InstallPlaces::bAllowsKey("HKLM", "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\\\"));
    EXPECT_FALSE(InstallPlaces::bAllowsKey("HKLM", "Software\\Microsoft\\Windows\\CurrentVersion\\Run"));
    // One level below Software is still shared ground; the accepted key above has two.
    EXPECT_FALSE(InstallPlaces::bAllowsKey("HKCU", "Software\\Vostrel"));
    EXPECT_FALSE(InstallPlaces::bAllowsKey("HKCR", "txtfile"));
    EXPECT_FALSE(InstallPlaces::bAllowsKey("HKCR", "CLSID\\{00000000}\\InprocServer32"));
    // The root counts as well: this same path is accepted under HKLM.
    EXPECT_FALSE(InstallPlaces::bAllowsKey("HKCU", "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumvane"));
    EXPECT_TRUE(InstallPlaces::bAllowsValue("HKLM", "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"));
    EXPECT_TRUE(InstallPlaces::bAllowsValue("HKCR", "txtfile\\shell\\open\\command"));
    // Values under Fonts may be removed, but the key itself must stay, which is why keys and
    // values have separate checks.
    EXPECT_FALSE(InstallPlaces::bAllowsKey("HKLM", "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"));
    EXPECT_FALSE(InstallPlaces::bAllowsValue("HKLM", "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon"));
}
