// The TrueType fonts that come with a product: copied into the system's
// fonts folder, made available at once and registered under their display
// names, so that they stay installed after a restart.
#include "install/CNInstallWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "base/ScopeHolders.h"
#include "base/WinVersion.h"
#include "install/InstallEffects.h"

#include <string.h>

#include <string>

namespace
{
// Two fonts whose file names do not give their display names.
struct FixedFontName
{
    const char *szFile;
    const char *szDisplayName;
};

const FixedFontName FIXED_FONT_NAMES[] = {
    {"ModGr.ttf", "Moder Greek (TrueType)"},
    {"ModGrI.ttf", "Moder Greek Italic (TrueType)"},
};
}

bool bFontDisplayName(const char *szFontName, std::string &displayName)
{
    for (const FixedFontName &row : FIXED_FONT_NAMES)
        if (_stricmp(szFontName, row.szFile) == 0)
        {
            displayName = row.szDisplayName;
            return true;
        }
    const char *szDot = strrchr(szFontName, '.');
    if (!szDot)
        return false;
    // A file name that ends in a capital I before its extension is the
    // italic face of the font named without it.
    displayName.assign(szFontName, szDot);
    if (!displayName.empty() && displayName.back() == 'I')
    {
        displayName.pop_back();
        displayName += " Italic";
    }
    displayName += " (TrueType)";
    return true;
}

int CNInstallWizard::iInstallFonts(const char *szPath)
{
    if (!szPath || !*szPath)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNInstallWizard::iInstallFonts -> !szPath || !*szPath -> return PRECONDITIONS_NOT_VALID");
    std::string folder = szPath;
    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA((folder + "\\*.ttf").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return EVERYTHING_IS_OK;
    CNScopedFind find(hFind);
    std::string fonts;
    if (iReadShellFolder(HKEY_CURRENT_USER, "Fonts", fonts) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iInstallFonts -> iReadRegistryKey -> return FUNCTION_ERROR");
    do
    {
        std::string installed = fonts + "\\" + data.cFileName;
        m_Records.BeforeFile(installed);
        CopyFileA((folder + "\\" + data.cFileName).c_str(), installed.c_str(), FALSE);
        AddFontResourceA(installed.c_str());
        if (iAddFontToRegistry(data.cFileName) != EVERYTHING_IS_OK)
            return LogReturn(FUNCTION_ERROR,
                             "ERROR: CNInstallWizard::iInstallFonts -> iAddFontToRegistry -> return FUNCTION_ERROR");
        BroadcastFontChange();
    } while (FindNextFileA(find.Get(), &data));
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iAddFontToRegistry(const char *szFontName)
{
    if (!szFontName || !*szFontName)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNInstallWizard::iAddFontToRegistry -> !szFontName || !*szFontName -> return PRECONDITIONS_NOT_VALID");
    std::string displayName;
    if (!bFontDisplayName(szFontName, displayName))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNInstallWizard::iAddFontToRegistry -> !ptrSearch -> return FUNCTION_ERROR");
    int iVersion = iGetWinVer();
    const char *szKey = NULL;
    if (iVersion >= 101 && iVersion <= 199)
        szKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
    else if (iVersion >= 1 && iVersion <= 99)
        szKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts";
    else
        return LogReturn(FUNCTION_ERROR,
            "ERROR: CNInstallWizard::iAddFontToRegistry -> iGetWinVer(&csVersion)==WUNKNOWN -> return FUNCTION_ERROR");
    m_Records.BeforeValue(HKEY_LOCAL_MACHINE, szKey, displayName.c_str());
    // The registry helper logs its own failure.
    if (iWriteRegistryKey(HKEY_LOCAL_MACHINE, szKey, displayName.c_str(), szFontName) != EVERYTHING_IS_OK)
        return FUNCTION_ERROR;
    return EVERYTHING_IS_OK;
}
