#include "base/PrivateFolder.h"

bool bPreparePrivateFolderSecurity(PrivateFolderSecurity *pSecurity)
{
    HANDLE hToken = NULL;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &hToken))
        return false;
    DWORD dwSize = sizeof(pSecurity->tokenUser);
    bool bUser = GetTokenInformation(hToken, TokenUser, pSecurity->tokenUser, dwSize, &dwSize) != FALSE;
    CloseHandle(hToken);
    if (!bUser)
        return false;
    PSID pUser = reinterpret_cast<TOKEN_USER *>(pSecurity->tokenUser)->User.Sid;
    DWORD dwSystemSize = sizeof(pSecurity->sidSystem);
    DWORD dwAdministratorsSize = sizeof(pSecurity->sidAdministrators);
    ACL *pAcl = reinterpret_cast<ACL *>(pSecurity->acl);
    const DWORD dwInherit = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    return CreateWellKnownSid(WinLocalSystemSid, NULL, pSecurity->sidSystem, &dwSystemSize) &&
           CreateWellKnownSid(WinBuiltinAdministratorsSid, NULL, pSecurity->sidAdministrators,
                              &dwAdministratorsSize) &&
           InitializeAcl(pAcl, sizeof(pSecurity->acl), ACL_REVISION) &&
           AddAccessAllowedAceEx(pAcl, ACL_REVISION, dwInherit, FILE_ALL_ACCESS, pUser) &&
           AddAccessAllowedAceEx(pAcl, ACL_REVISION, dwInherit, FILE_ALL_ACCESS, pSecurity->sidSystem) &&
           AddAccessAllowedAceEx(pAcl, ACL_REVISION, dwInherit, FILE_ALL_ACCESS, pSecurity->sidAdministrators) &&
           InitializeSecurityDescriptor(&pSecurity->descriptor, SECURITY_DESCRIPTOR_REVISION) &&
           SetSecurityDescriptorDacl(&pSecurity->descriptor, TRUE, pAcl, FALSE) &&
           SetSecurityDescriptorControl(&pSecurity->descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
}

bool bCreatePrivateFolder(const char *szFolder, PrivateFolderSecurity *pSecurity)
{
    SECURITY_ATTRIBUTES sa = {sizeof(sa), &pSecurity->descriptor, FALSE};
    return CreateDirectoryA(szFolder, &sa) != FALSE;
}
