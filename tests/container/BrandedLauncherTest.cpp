// Branded containers as the system sees them: their version texts and
// numbers through the version library, their icons through the shell, and
// the launcher still starting the stored setup program.
#include "app/ContainerFormat.h"
#include "mksetup/LauncherBranding.h"
#include "tests/container/ContainerFixture.h"
#include "tests/container/ToolRunner.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <imagehlp.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace
{
BOOL CALLBACK CountName(HMODULE, LPCWSTR, LPWSTR, LONG_PTR lCount)
{
    ++*reinterpret_cast<size_t *>(lCount);
    return TRUE;
}

struct Container
{
    // The branding options, and with bIcon the icon of three sizes.
    Container(const std::string &branding, bool bIcon)
    {
        dir.Write("product/readme.txt", "Read me.");
        dir.Write("brand.ico", fixture::IconFileBytes({16, 32, 48}));
        path = dir / "Lumen Setup.exe";
        ToolRun run = RunMksetup(Quoted(dir / "product") + " -o " + Quoted(path) + " --launcher " +
                                 Quoted(child::BuildPath("mksetup/launcher.exe")) + " --setup " +
                                 Quoted(child::BuildPath("tests/container/standin_setup.exe")) + branding +
                                 (bIcon ? " --icon " + Quoted(dir / "brand.ico") : ""));
        EXPECT_EQ(0, run.iExitCode) << run.output;
    }

    std::wstring Wide() const { return std::wstring(path.begin(), path.end()); }

    // A text of the version resource's US-English Unicode table; "<none>"
    // when it has none.
    std::wstring VersionText(const wchar_t *szName)
    {
        Load();
        std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + szName;
        wchar_t *szValue = NULL;
        UINT uLength = 0;
        if (m_info.empty() || !VerQueryValueW(m_info.data(), query.c_str(), reinterpret_cast<void **>(&szValue),
                                              &uLength))
            return L"<none>";
        return szValue;
    }

    const VS_FIXEDFILEINFO *Fixed()
    {
        Load();
        VS_FIXEDFILEINFO *pFixed = NULL;
        UINT uLength = 0;
        if (m_info.empty() || !VerQueryValueW(m_info.data(), L"\\", reinterpret_cast<void **>(&pFixed), &uLength))
            return NULL;
        return pFixed;
    }

    // The sizes of the container's first icon as the shell extracts it.
    std::vector<LONG> IconSizes()
    {
        HICON hLarge = NULL, hSmall = NULL;
        std::vector<LONG> sizes;
        if (ExtractIconExW(Wide().c_str(), 0, &hLarge, &hSmall, 1) == 0)
            return sizes;
        for (HICON hIcon : {hLarge, hSmall})
        {
            ICONINFO info = {};
            BITMAP bitmap = {};
            if (hIcon && GetIconInfo(hIcon, &info) && GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap))
                sizes.push_back(bitmap.bmWidth);
            if (info.hbmColor)
                DeleteObject(info.hbmColor);
            if (info.hbmMask)
                DeleteObject(info.hbmMask);
            if (hIcon)
                DestroyIcon(hIcon);
        }
        return sizes;
    }

    // The numbers of the resources of a type.
    size_t ResourceCount(LPCWSTR szType, LPCWSTR szName = NULL)
    {
        HMODULE hModule = LoadLibraryExW(Wide().c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
        size_t n = 0;
        if (hModule && szName)
            n = FindResourceW(hModule, szName, szType) ? 1 : 0;
        else if (hModule)
            EnumResourceNamesW(hModule, szType, CountName, reinterpret_cast<LONG_PTR>(&n));
        if (hModule)
            FreeLibrary(hModule);
        return n;
    }

    TempDir dir;
    std::string path;

private:
    void Load()
    {
        if (!m_info.empty())
            return;
        DWORD dwHandle = 0;
        DWORD dwSize = GetFileVersionInfoSizeW(Wide().c_str(), &dwHandle);
        m_info.resize(dwSize);
        if (!dwSize || !GetFileVersionInfoW(Wide().c_str(), 0, dwSize, m_info.data()))
            m_info.clear();
    }
    std::vector<char> m_info;
};

TEST(BrandedLauncherTest, TheSystemShowsThePublishersVersionTextsAndIcon)
{
    // The command line comes in the system's ANSI code page.
    bool bWestern = GetACP() == 1252;
    Container c(std::string(" --product-name ") + (bWestern ? "\"Lumen D\xE9sk\"" : "\"Lumen Desk\"") +
                    " --product-version \"2.1.7 beta\" --publisher \"Ardent Works\"",
                true);
    EXPECT_EQ(bWestern ? L"Lumen D\u00E9sk" : L"Lumen Desk", c.VersionText(L"ProductName"));
    EXPECT_EQ(bWestern ? L"Lumen D\u00E9sk Setup" : L"Lumen Desk Setup", c.VersionText(L"FileDescription"));
    EXPECT_EQ(L"Ardent Works", c.VersionText(L"CompanyName"));
    EXPECT_EQ(L"2.1.7 beta", c.VersionText(L"ProductVersion"));
    EXPECT_EQ(L"2.1.7 beta", c.VersionText(L"FileVersion"));
    EXPECT_EQ(L"Lumen Setup.exe", c.VersionText(L"OriginalFilename"));
    const VS_FIXEDFILEINFO *pFixed = c.Fixed();
    ASSERT_TRUE(pFixed);
    EXPECT_EQ(0xFEEF04BDu, pFixed->dwSignature);
    EXPECT_EQ(0x00020001u, pFixed->dwFileVersionMS);
    EXPECT_EQ(0x00070000u, pFixed->dwFileVersionLS);
    EXPECT_EQ(0x00020001u, pFixed->dwProductVersionMS);
    EXPECT_EQ(0x00070000u, pFixed->dwProductVersionLS);

    EXPECT_EQ(1u, ExtractIconExW(c.Wide().c_str(), -1, NULL, NULL, 0));
    EXPECT_EQ((std::vector<LONG>{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CXSMICON)}), c.IconSizes());
    EXPECT_EQ(3u, c.ResourceCount(MAKEINTRESOURCEW(3)));
    EXPECT_EQ(1u, c.ResourceCount(MAKEINTRESOURCEW(10), MAKEINTRESOURCEW(CONTAINER_BRANDING_RESOURCE_ID)));
    EXPECT_EQ(1u, c.ResourceCount(MAKEINTRESOURCEW(24)));  // the manifest stays

    // The branded launcher still runs the stored setup program.
    child::Result r = child::Run(Quoted(c.path), c.dir.Path());
    ASSERT_FALSE(r.bTimedOut);
    EXPECT_EQ(7u, r.dwExitCode);
    EXPECT_TRUE(r.boxes.empty());
}

TEST(BrandedLauncherTest, WithoutBrandingTheContainerCarriesTheEnginesTexts)
{
    Container c("", false);
    EXPECT_EQ(L"Quelm Setup", c.VersionText(L"ProductName"));
    EXPECT_EQ(L"Quelm", c.VersionText(L"CompanyName"));
    EXPECT_EQ(1u, ExtractIconExW(c.Wide().c_str(), -1, NULL, NULL, 0));
    EXPECT_EQ(2u, c.ResourceCount(MAKEINTRESOURCEW(3)));
    EXPECT_EQ(0u, c.ResourceCount(MAKEINTRESOURCEW(10), MAKEINTRESOURCEW(CONTAINER_BRANDING_RESOURCE_ID)));
}
}

namespace
{
TEST(BrandedLauncherTest, TheRebuiltLaunchersChecksumIsTheOneTheSystemComputes)
{
    TempDir dir;
    dir.Write("brand.ico", fixture::IconFileBytes({16, 32, 48, 256}));
    std::string launcher = fixture::ReadFile(child::BuildPath("mksetup/launcher.exe"));
    LauncherBrandingOptions options;
    options.productName = "Lumen";
    options.icon = dir / "brand.ico";
    LauncherBranding branding;
    ByteVector bytes(launcher.begin(), launcher.end());
    std::string error;
    ASSERT_TRUE(branding.bPrepare(options, &error) && branding.bApply(&bytes, "Lumen.exe", &error)) << error;
    dir.Write("Lumen.exe", std::string(bytes.begin(), bytes.end()));
    DWORD dwInHeader = 0, dwComputed = 0;
    ASSERT_EQ(static_cast<DWORD>(CHECKSUM_SUCCESS),
              MapFileAndCheckSumA((dir / "Lumen.exe").c_str(), &dwInHeader, &dwComputed));
    EXPECT_NE(0u, dwInHeader);
    EXPECT_EQ(dwComputed, dwInHeader);
}
}
