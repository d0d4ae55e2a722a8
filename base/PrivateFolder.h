// Private folders in the temporary folder, for programs that run elevated:
// a fresh folder whose access list admits only the current user, SYSTEM and
// the administrators, passed on to everything created inside, with nothing
// inherited from the temporary folder, whose rights may admit others.
//
// Plain Win32 with the caller's buffers and no allocation, so that the
// launcher, which carries no C or C++ library of its own, uses it too.
#pragma once

#include <windows.h>

// The security descriptor of a private folder and what it refers to.
struct PrivateFolderSecurity
{
    SECURITY_DESCRIPTOR descriptor;
    DWORD tokenUser[(sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE) / sizeof(DWORD) + 1];
    DWORD sidSystem[SECURITY_MAX_SID_SIZE / sizeof(DWORD)];
    DWORD sidAdministrators[SECURITY_MAX_SID_SIZE / sizeof(DWORD)];
    DWORD acl[(sizeof(ACL) + 3 * (sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE)) / sizeof(DWORD)];
};

// Fills *pSecurity for the current process's user.
bool bPreparePrivateFolderSecurity(PrivateFolderSecurity *pSecurity);

// Creates szFolder (at most MAX_PATH characters, the caller's buffer) with
// the access list of *pSecurity. The folder is always one this call made:
// creating it fails when anything holds the name.
bool bCreatePrivateFolder(const char *szFolder, PrivateFolderSecurity *pSecurity);
