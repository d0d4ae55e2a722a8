#include "tests/support/SystemPlaces.h"

#include <windows.h>

bool bExists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string WindowsFolder()
{
    char szWindows[MAX_PATH] = "";
    GetWindowsDirectoryA(szWindows, sizeof(szWindows));
    return szWindows;
}
