/*
 * Notes what an installation is about to write, and whether it was there already, and saves the
 * result as the record file. The Before methods look at the disk or registry and pass a record to
 * Add, which keeps the first one for each identity, so each must run before its write. iSave
 * merges the created records of an earlier record file, drops created entries that are not there
 * now, and writes the rest. m_seen maps identities to positions in m_file.m_records and has to
 * stay in step with it.
 */
#include "install/InstallRecorder.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "base/ScopeHolders.h"
#include "install/InstallPlaces.h"
#include "install/RegistryRoot.h"

#include <stdio.h>

namespace
{
std::string BackslashPath(std::string path)
{
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

bool bExists(const std::string &path)
{
    // True for files and folders alike.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool bKeyExists(HKEY hRoot, const std::string &key)
{
    CNScopedRegKey hKey;
    return RegOpenKeyExA(hRoot, key.c_str(), 0, KEY_READ, hKey.Receive()) == ERROR_SUCCESS;
}

bool bValueExists(HKEY hRoot, const std::string &key, const char *szName)
{
    CNScopedRegKey hKey;
    // With no buffers given, the query just tells whether the value is there.
    return RegOpenKeyExA(hRoot, key.c_str(), 0, KEY_READ, hKey.Receive()) == ERROR_SUCCESS &&
           RegQueryValueExA(hKey.Get(), szName, NULL, NULL, NULL, NULL) == ERROR_SUCCESS;
}

// What the uninstaller would find now of a record of something created.
bool bStillThere(const InstallRecord &record)
{
    if (record.kind == InstallRecord::FILE_ENTRY || record.kind == InstallRecord::FOLDER)
        return bExists(record.path);
    if (record.kind == InstallRecord::KEY)
        return bKeyExists(RegistryRootKey(record.root), record.path);
    // The record holds "" for the default value, which the query takes as NULL.
    return bValueExists(RegistryRootKey(record.root), record.path, record.name.empty() ? NULL : record.name.c_str());
}
}

// Paths and names are lowered, so "C:\Games\A" and "c:\games\a" count as one thing; the kind in
// front keeps a file and a folder of the same path apart.
std::string InstallRecorder::Identity(const InstallRecord &record)
{
    return std::to_string(record.kind) + "\t" + record.root + "\t" + InstallPlaces::LowerCase(record.path) + "\t" +
           InstallPlaces::LowerCase(record.name);
}

void InstallRecorder::Add(const InstallRecord &record)
{
    // The size before the push is the index the new record will get. Records are appended and not
    // removed, so stored indexes stay valid. A second look at the same file, after it was written,
    // would report it as existing; the failed emplace discards it.
    if (m_seen.emplace(Identity(record), m_file.m_records.size()).second)
        m_file.m_records.push_back(record);
}

void InstallRecorder::MergeEarlier(const std::string &path)
{
    InstallRecordFile earlier;
    if (!earlier.bLoad(path, NULL))
        return;
    if (m_file.m_programName.empty())
        m_file.m_programName = earlier.m_programName;
    for (const InstallRecord &record : earlier.m_records)
    {
        // Something that was there before the earlier installation is not ours to claim; what this
        // run found stands.
        if (record.bExisted)
            continue;
        auto found = m_seen.find(Identity(record));
        if (found == m_seen.end())
            Add(record);
        else
            m_file.m_records[found->second].bExisted = false;
    }
}

void InstallRecorder::BeforeFile(const std::string &path)
{
    InstallRecord record;
    record.path = BackslashPath(path);
    record.bExisted = bExists(record.path);
    Add(record);
}

void InstallRecorder::BeforeFolders(const std::string &folder)
{
    std::string path = BackslashPath(folder);
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    // From the drive down: the first missing folder and all below it.
    size_t nFrom = path.size() > 3 && path[1] == ':' ? 3 : 0;
    for (size_t nEnd = path.find('\\', nFrom);; nEnd = path.find('\\', nEnd + 1))
    {
        std::string part = path.substr(0, nEnd);
        if (!part.empty() && !bExists(part))
        {
            InstallRecord record;
            record.kind = InstallRecord::FOLDER;
            record.path = part;
            Add(record);
        }
        if (nEnd == std::string::npos)
            return;
    }
}

// The base key itself is not recorded, even when missing. With the base "Software" and the sub key
// "A\B", "Software\A" and "Software\A\B" are looked up in turn.
void InstallRecorder::BeforeKey(HKEY hRoot, const std::string &base, const std::string &sub)
{
    std::string key = base;
    while (!key.empty() && key.back() == '\\')
        key.pop_back();
    size_t nStart = 0;
    while (nStart < sub.size())
    {
        size_t nEnd = sub.find('\\', nStart);
        std::string component = sub.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
        nStart = nEnd == std::string::npos ? sub.size() : nEnd + 1;
        // Skips doubled or leading backslashes, so the recorded key has no empty component.
        if (component.empty())
            continue;
        key += "\\" + component;
        if (!bKeyExists(hRoot, key))
        {
            InstallRecord record;
            record.kind = InstallRecord::KEY;
            record.root = RegistryRootName(hRoot);
            record.path = key;
            Add(record);
        }
    }
}

void InstallRecorder::BeforeValue(HKEY hRoot, const std::string &key, const char *szName)
{
    InstallRecord record;
    record.kind = InstallRecord::VALUE;
    record.root = RegistryRootName(hRoot);
    record.path = key;
    record.name = szName ? szName : "";
    record.bExisted = bValueExists(hRoot, key, szName);
    Add(record);
}

int InstallRecorder::iSave(const std::string &folder)
{
    std::string path = BackslashPath(folder);
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    // Without the folder nothing was installed there to record.
    if (!bExists(path))
        return EVERYTHING_IS_OK;
    path += std::string("\\") + InstallRecordFile::FILE_NAME;
    // Must come before the file is opened for writing, which empties it. Later saves skip it, as
    // the file then holds this run's own records.
    if (!m_bMerged)
        MergeEarlier(path);
    m_bMerged = true;
    BeforeFile(path);
    InstallRecordFile written;
    written.m_programName = m_file.m_programName;
    // Filters into a copy, so a record dropped now is kept in m_file and can return in a later
    // save. The record file passes by its path, since on a first installation it is not on disk
    // yet.
    for (const InstallRecord &record : m_file.m_records)
        if (record.bExisted || record.path == path || bStillThere(record))
            written.m_records.push_back(record);
    std::string text = written.Text();
    CNScopedFile file(fopen(path.c_str(), "wb"));
    // Closing is part of the test because buffered data may fail to reach the disk only then.
    if (!file.Get() || fwrite(text.data(), 1, text.size(), file.Get()) != text.size() || !file.bClose())
        return LogReturn(FUNCTION_ERROR, "ERROR: InstallRecorder::iSave -> !Uninstall.dat -> return FUNCTION_ERROR");
    return EVERYTHING_IS_OK;
}
