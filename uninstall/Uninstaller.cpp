#include "uninstall/Uninstaller.h"

#include "base/ScopeHolders.h"
#include "install/RegistryRoot.h"

#include <windows.h>

#include <algorithm>

namespace
{
bool bExists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string FileBytes(const std::string &path)
{
    std::string bytes;
    CNScopedFile file(fopen(path.c_str(), "rb"));
    if (!file.Get())
        return bytes;
    char buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof(buffer), file.Get())) > 0;)
        bytes.append(buffer, n);
    return bytes;
}

std::string FileName(const std::string &path)
{
    size_t nSlash = path.find_last_of("\\/");
    return nSlash == std::string::npos ? path : path.substr(nSlash + 1);
}

std::string FolderOf(const std::string &path)
{
    size_t nSlash = path.find_last_of("\\/");
    return nSlash == std::string::npos ? "" : path.substr(0, nSlash);
}

// Longest path first: what lies inside goes before what holds it.
bool bDeeperFirst(const InstallRecord *pA, const InstallRecord *pB)
{
    return pA->path.size() > pB->path.size();
}
}

Uninstaller::Uninstaller(const InstallRecordFile &records, const InstallPlaces &places, const std::string &self)
    : m_records(records), m_places(places), m_selfBytes(FileBytes(self))
{
}

void Uninstaller::Remove(const std::string &keep, int iRetryMs)
{
    RemoveFiles(keep, iRetryMs);
    if (!m_bChecked)
    {
        RemoveFontValues();
        RemoveKeysAndValues();
    }
    RemoveFolders();
    m_bChecked = true;
}

bool Uninstaller::bRemoveFile(const std::string &path, int iRetryMs)
{
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    for (int iWaited = 0;; iWaited += 100)
    {
        if (DeleteFileA(path.c_str()) || !bExists(path))
            return true;
        if (iWaited >= iRetryMs)
            break;
        Sleep(100);
    }
    if (MoveFileExA(path.c_str(), NULL, MOVEFILE_DELAY_UNTIL_REBOOT))
    {
        ++m_iAtRestart;
        m_pendingFiles.push_back(path);
        m_pendingFolders.push_back(FolderOf(path));
    }
    return false;
}

void Uninstaller::RemoveFiles(const std::string &keep, int iRetryMs)
{
    // The fonts first, while the product's copies they are compared with
    // are still there.
    bool bFontsChanged = false;
    for (const InstallRecord &record : m_records.m_records)
        if (record.kind == InstallRecord::FILE_ENTRY && m_places.iFilePlace(record.path) == InstallPlaces::FONTS &&
            bRemovable(record, keep) && bProductFont(record.path))
        {
            RemoveFontResourceA(record.path.c_str());
            bFontsChanged = true;
            m_removedFonts.push_back(FileName(record.path));
            if (bRemoveFile(record.path, iRetryMs))
                ++m_iRemoved;
        }
    if (bFontsChanged)
        SendMessageTimeoutA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, 2000, NULL);
    for (const InstallRecord &record : m_records.m_records)
    {
        if (record.kind != InstallRecord::FILE_ENTRY)
            continue;
        int iPlace = m_places.iFilePlace(record.path);
        if (iPlace < 0)
            m_iRefused += m_bChecked ? 0 : 1;
        // In the Windows folder only the uninstaller's own copy.
        else if (iPlace != InstallPlaces::FONTS && bRemovable(record, keep) &&
                 (iPlace != InstallPlaces::WINDOWS || FileBytes(record.path) == m_selfBytes) &&
                 bRemoveFile(record.path, iRetryMs))
            ++m_iRemoved;
    }
}

bool Uninstaller::bRemovable(const InstallRecord &record, const std::string &keep) const
{
    return !record.bExisted && bExists(record.path) && (keep.empty() || _stricmp(keep.c_str(), record.path.c_str())) &&
           std::find(m_pendingFiles.begin(), m_pendingFiles.end(), record.path) == m_pendingFiles.end() &&
           !bThroughLink(record.path);
}

bool Uninstaller::bThroughLink(const std::string &path) const
{
    for (std::string folder = FolderOf(path); m_places.iFilePlace(folder) == InstallPlaces::DESTINATION;
         folder = FolderOf(folder))
    {
        DWORD dwAttributes = GetFileAttributesA(folder.c_str());
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return true;
    }
    return false;
}

bool Uninstaller::bProductFont(const std::string &font) const
{
    // A font goes only when the product's folder holds the same file.
    for (const InstallRecord &other : m_records.m_records)
        if (other.kind == InstallRecord::FILE_ENTRY && m_places.iFilePlace(other.path) == InstallPlaces::DESTINATION &&
            !_stricmp(FileName(other.path).c_str(), FileName(font).c_str()) && bExists(other.path) &&
            FileBytes(other.path) == FileBytes(font))
            return true;
    return false;
}

void Uninstaller::RemoveFontValues()
{
    // A font's registration goes with the font file it names.
    for (const InstallRecord &record : m_records.m_records)
    {
        if (record.kind != InstallRecord::VALUE || record.bExisted ||
            InstallPlaces::bAllowsKey(record.root, record.path) ||
            !InstallPlaces::bAllowsValue(record.root, record.path))
            continue;
        CNScopedRegKey hKey;
        if (RegOpenKeyExA(RegistryRootKey(record.root), record.path.c_str(), 0, KEY_READ | KEY_SET_VALUE,
                          hKey.Receive()) != ERROR_SUCCESS)
            continue;
        char szData[MAX_PATH] = "";
        DWORD dwSize = sizeof(szData) - 1, dwType = 0;
        if (RegQueryValueExA(hKey.Get(), record.name.c_str(), NULL, &dwType, reinterpret_cast<BYTE *>(szData),
                             &dwSize) != ERROR_SUCCESS || dwType != REG_SZ)
            continue;
        for (const std::string &font : m_removedFonts)
            if (!_stricmp(font.c_str(), szData) && RegDeleteValueA(hKey.Get(), record.name.c_str()) == ERROR_SUCCESS)
            {
                ++m_iRemoved;
                break;
            }
    }
}

void Uninstaller::RemoveKeysAndValues()
{
    std::vector<const InstallRecord *> keys;
    for (const InstallRecord &record : m_records.m_records)
    {
        if (record.kind == InstallRecord::KEY)
        {
            if (InstallPlaces::bAllowsKey(record.root, record.path))
                keys.push_back(&record);
            else
                ++m_iRefused;
            continue;
        }
        if (record.kind != InstallRecord::VALUE)
            continue;
        if (!InstallPlaces::bAllowsValue(record.root, record.path))
            ++m_iRefused;
        else if (!record.bExisted && InstallPlaces::bAllowsKey(record.root, record.path))
        {
            CNScopedRegKey hKey;
            if (RegOpenKeyExA(RegistryRootKey(record.root), record.path.c_str(), 0, KEY_SET_VALUE, hKey.Receive()) ==
                    ERROR_SUCCESS &&
                RegDeleteValueA(hKey.Get(), record.name.empty() ? NULL : record.name.c_str()) == ERROR_SUCCESS)
                ++m_iRemoved;
        }
    }
    // A key the installation created goes with its values, unless another
    // program has put a key inside it since.
    std::sort(keys.begin(), keys.end(), bDeeperFirst);
    for (const InstallRecord *pKey : keys)
    {
        HKEY hRoot = RegistryRootKey(pKey->root);
        DWORD dwSubKeys = 0;
        {
            CNScopedRegKey hKey;
            if (RegOpenKeyExA(hRoot, pKey->path.c_str(), 0, KEY_READ, hKey.Receive()) != ERROR_SUCCESS ||
                RegQueryInfoKeyA(hKey.Get(), NULL, NULL, NULL, &dwSubKeys, NULL, NULL, NULL, NULL, NULL, NULL, NULL) !=
                    ERROR_SUCCESS ||
                dwSubKeys != 0)
                continue;
        }
        if (RegDeleteKeyA(hRoot, pKey->path.c_str()) == ERROR_SUCCESS)
            ++m_iRemoved;
    }
}

void Uninstaller::RemoveFolders()
{
    std::vector<const InstallRecord *> folders;
    for (const InstallRecord &record : m_records.m_records)
        if (record.kind == InstallRecord::FOLDER)
        {
            if (m_places.bAllowsFolder(record.path))
                folders.push_back(&record);
            else
                m_iRefused += m_bChecked ? 0 : 1;
        }
    std::sort(folders.begin(), folders.end(), bDeeperFirst);
    // Only an empty folder can be removed: one that holds a file of the
    // user's, or of anybody else, stays.
    for (const InstallRecord *pFolder : folders)
    {
        if (!bExists(pFolder->path) || bThroughLink(pFolder->path))
            continue;
        if (RemoveDirectoryA(pFolder->path.c_str()))
            ++m_iRemoved;
        else if (std::find(m_pendingFolders.begin(), m_pendingFolders.end(), pFolder->path) != m_pendingFolders.end() &&
                 MoveFileExA(pFolder->path.c_str(), NULL, MOVEFILE_DELAY_UNTIL_REBOOT))
            m_pendingFolders.push_back(FolderOf(pFolder->path));
    }
}
