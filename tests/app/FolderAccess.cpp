/*
 * Reads a folder's access list into plain entries and judges from them whether the folder is
 * private to the current user. The check compares SIDs as text, so the user's SID and each entry's
 * go through the same conversion.
 */
#include "tests/app/FolderAccess.h"

#include "base/ScopeHolders.h"

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>

std::string UserSid()
{
    HANDLE hToken = NULL;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &hToken);
    CNScopedHandle token(hToken);
    // The SID that TokenUser returns lies in this buffer too, behind the TOKEN_USER that points to
    // it.
    DWORD buffer[128];
    DWORD dwSize = sizeof(buffer);
    char *szSid = NULL;
    if (!GetTokenInformation(hToken, TokenUser, buffer, dwSize, &dwSize) ||
        !ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER *>(buffer)->User.Sid, &szSid))
        return "";
    std::string sid = szSid;
    LocalFree(szSid);
    return sid;
}

std::vector<AccessEntry> AccessList(const std::string &folder)
{
    std::vector<AccessEntry> entries;
    PSECURITY_DESCRIPTOR pDescriptor = NULL;
    PACL pAcl = NULL;
    if (GetNamedSecurityInfoA(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, NULL, NULL, &pAcl, NULL,
                              &pDescriptor) != ERROR_SUCCESS)
        return entries;
    for (DWORD i = 0; pAcl && i < pAcl->AceCount; ++i)
    {
        ACCESS_ALLOWED_ACE *pAce = NULL;
        char *szSid = NULL;
        if (!GetAce(pAcl, i, reinterpret_cast<void **>(&pAce)) || !ConvertSidToStringSidA(&pAce->SidStart, &szSid))
            continue;
        entries.push_back({pAce->Header.AceType, szSid, pAce->Mask});
        LocalFree(szSid);
    }
    // pAcl points into this descriptor, so it is freed only after the loop.
    LocalFree(pDescriptor);
    return entries;
}

PrivateFolderCheck CheckPrivateFolder(const std::string &folder)
{
    PrivateFolderCheck check;
    const std::string user = UserSid();
    const std::string admitted[] = {user, "S-1-5-18", "S-1-5-32-544"};
    for (const AccessEntry &entry : AccessList(folder))
    {
        // An entry of another type, such as a deny, counts among the others even for an admitted
        // SID.
        if (entry.bType != ACCESS_ALLOWED_ACE_TYPE ||
            std::find(std::begin(admitted), std::end(admitted), entry.sid) == std::end(admitted))
            check.others.push_back(entry.sid);
        // One entry must carry every bit: 0x1F01FF passes, read and execute (0x1200A9) does not.
        // An empty list leaves this false.
        check.bUserHasAll |= entry.sid == user && (entry.dwMask & FILE_ALL_ACCESS) == FILE_ALL_ACCESS;
    }
    return check;
}
