// Keeps the record of what an installation creates while it runs: each step
// tells it what it is about to write, before writing, so that it knows what
// was there already; the installation then saves the record as
// Uninstall.dat in the destination folder (InstallRecordFile).
#pragma once

#include "install/InstallRecordFile.h"

#include <windows.h>

#include <map>
#include <string>

class InstallRecorder
{
public:
    void SetProgramName(const std::string &name) { m_file.m_programName = name; }
    // A file about to be written.
    void BeforeFile(const std::string &path);
    // A folder about to be made, with every missing folder above it.
    void BeforeFolders(const std::string &folder);
    // A key about to be written below the base key: every missing key from
    // the base's child down to the whole path.
    void BeforeKey(HKEY hRoot, const std::string &base, const std::string &sub);
    // A value about to be written (NULL: the key's default value).
    void BeforeValue(HKEY hRoot, const std::string &key, const char *szName);
    // Writes the record file into the folder, the file itself among the
    // records; what was recorded as created but is not there (a file that
    // could not be written, or that the installation moved on) is left out.
    // A folder that does not exist gets no record file. The first save
    // takes over what an earlier installation into the folder recorded as
    // created, so that installing again leaves all of it to the
    // uninstaller. EVERYTHING_IS_OK or FUNCTION_ERROR.
    int iSave(const std::string &folder);

private:
    // Adds the record unless the same thing is recorded already: the first
    // look tells whether it was there before the installation.
    void Add(const InstallRecord &record);
    // Takes over the created records of the record file at path.
    void MergeEarlier(const std::string &path);
    static std::string Identity(const InstallRecord &record);

    InstallRecordFile m_file;
    std::map<std::string, size_t> m_seen;  // identity: index in m_file.m_records
    bool m_bMerged = false;
};
