// The access list of a folder, as the tests of the private folders read it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The current user's SID as text.
std::string UserSid();

// One entry of a folder's access list.
struct AccessEntry
{
    BYTE bType;
    std::string sid;
    DWORD dwMask;
};

std::vector<AccessEntry> AccessList(const std::string &folder);

// The entries whose SID is none of the current user, SYSTEM and the
// administrators, and whether the user has full access.
struct PrivateFolderCheck
{
    std::vector<std::string> others;
    bool bUserHasAll = false;
};

PrivateFolderCheck CheckPrivateFolder(const std::string &folder);
