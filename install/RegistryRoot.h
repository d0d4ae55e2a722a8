// The registry roots that the installation records name, by the short
// names the record file writes (HKLM, HKCU, HKCR).
#pragma once

#include <windows.h>

#include <string>

struct RegistryRootRow
{
    HKEY hRoot;
    const char *szName;
};

inline const RegistryRootRow *RegistryRoots(size_t *pnRows)
{
    static const RegistryRootRow ROWS[] = {
        {HKEY_LOCAL_MACHINE, "HKLM"},
        {HKEY_CURRENT_USER, "HKCU"},
        {HKEY_CLASSES_ROOT, "HKCR"},
    };
    *pnRows = sizeof(ROWS) / sizeof(ROWS[0]);
    return ROWS;
}

// The root of a short name; NULL for a name of none.
inline HKEY RegistryRootKey(const std::string &name)
{
    size_t nRows = 0;
    const RegistryRootRow *pRows = RegistryRoots(&nRows);
    for (size_t i = 0; i < nRows; ++i)
        if (name == pRows[i].szName)
            return pRows[i].hRoot;
    return NULL;
}

// The short name of a root; "" for a root of none.
inline std::string RegistryRootName(HKEY hRoot)
{
    size_t nRows = 0;
    const RegistryRootRow *pRows = RegistryRoots(&nRows);
    for (size_t i = 0; i < nRows; ++i)
        if (hRoot == pRows[i].hRoot)
            return pRows[i].szName;
    return "";
}
