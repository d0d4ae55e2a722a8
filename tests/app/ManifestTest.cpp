// The manifests and version names that the built programs carry.
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace
{
// The program's manifest resource as text, "" when it has none.
std::string Manifest(const std::string &program)
{
    // Loading as a data file maps the program without running its code or resolving its imports,
    // so the setup programs can be read here without being started or asking for elevation.
    HMODULE hProgram = LoadLibraryExA(program.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (!hProgram)
        return "";
    std::string manifest;
    HRSRC hManifest = FindResourceA(hProgram, MAKEINTRESOURCEA(1), RT_MANIFEST);
    // The resource is not null-terminated, so its length comes from SizeofResource.
    if (hManifest)
        manifest.assign(static_cast<const char *>(LockResource(LoadResource(hProgram, hManifest))),
                        SizeofResource(hProgram, hManifest));
    // LockResource points into the mapped file, so the text must be copied before this unmaps it.
    FreeLibrary(hProgram);
    return manifest;
}

// A text of the version resource's U.S. English block, "" when there is none.
std::string VersionText(const std::string &program, const char *szName)
{
    DWORD dwHandle = 0;
    DWORD dwSize = GetFileVersionInfoSizeA(program.c_str(), &dwHandle);
    std::vector<char> info(dwSize + 1);
    void *pValue = NULL;
    UINT uLength = 0;
    // The checks run in this order, so nothing is read from a program without version data. The
    // key 040904E4 joins language 0409 and code page 04E4 (1252); strings stored under another
    // pair are not found.
    if (!dwSize || !GetFileVersionInfoA(program.c_str(), 0, dwSize, info.data()) ||
        !VerQueryValueA(info.data(), (std::string("\\StringFileInfo\\040904E4\\") + szName).c_str(), &pValue,
                        &uLength))
        return "";
    // pValue points into info, so the text is copied into the returned string before info is
    // destroyed.
    return static_cast<const char *>(pValue);
}

TEST(ManifestTest, EachProgramAsksForTheRightsItNeedsAndNamesTheSupportedSystems)
{
    const struct
    {
        const char *szProgram;
        const char *szLevel;
    } programs[] = {
        {"app/setup.exe", "requireAdministrator"},
        {"mksetup/launcher.exe", "requireAdministrator"},
        {"app/wizard.exe", "asInvoker"},
        {"mksetup/mksetup.exe", "asInvoker"},
    };
    // Windows Vista, 7, 8, 8.1 and 10/11.
    const char *const aszSystems[] = {
        "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
    };
    for (const auto &p : programs)
    {
        std::string manifest = Manifest(child::BuildPath(p.szProgram));
        ASSERT_NE("", manifest) << p.szProgram;
        // One level, the expected one.
        size_t iLevel = manifest.find("<requestedExecutionLevel ");
        ASSERT_NE(std::string::npos, iLevel) << p.szProgram;
        // Both searches must stop at the same place: the first requestedExecutionLevel element has
        // to carry the expected level as its first attribute. A second element further on fails
        // the next check.
        EXPECT_EQ(iLevel, manifest.find("<requestedExecutionLevel level=\"" + std::string(p.szLevel) + "\""))
            << p.szProgram;
        EXPECT_EQ(std::string::npos, manifest.find("<requestedExecutionLevel ", iLevel + 1)) << p.szProgram;
        for (const char *szSystem : aszSystems)
            EXPECT_NE(std::string::npos, manifest.find("<supportedOS Id=\"" + std::string(szSystem) + "\"/>"))
                << p.szProgram << " " << szSystem;
    }
}

TEST(ManifestTest, TheSetupProgramAndThePreviewToolHaveTheirOwnFileNames)
{
    // A missing string comes back as "" and fails the comparison.
    EXPECT_EQ("setup.exe", VersionText(child::BuildPath("app/setup.exe"), "OriginalFilename"));
    EXPECT_EQ("wizard.exe", VersionText(child::BuildPath("app/wizard.exe"), "OriginalFilename"));
    EXPECT_EQ("wizard", VersionText(child::BuildPath("app/wizard.exe"), "InternalName"));
}
}
