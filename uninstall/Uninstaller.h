// Removes what an installation recorded as created, and nothing else: each
// record is first checked against the places the installation writes to
// (InstallPlaces); files and values that were there before stay; folders go
// only once empty and keys only without subkeys. A file that cannot be
// removed now is removed at the next restart.
#pragma once

#include "install/InstallPlaces.h"
#include "install/InstallRecordFile.h"

#include <string>
#include <vector>

class Uninstaller
{
public:
    // self: the uninstaller's own file; a copy of it in the Windows folder
    // is the one file there it removes.
    Uninstaller(const InstallRecordFile &records, const InstallPlaces &places, const std::string &self);

    // Removes everything recorded except the file kept (the uninstaller
    // that is still running); a second call with no file kept finishes.
    // A file that resists is retried for up to iRetryMs, then left to the
    // next restart.
    void Remove(const std::string &keep, int iRetryMs);

    int iRemoved() const { return m_iRemoved; }
    int iAtRestart() const { return m_iAtRestart; }
    // Records that named another place and were left alone.
    int iRefused() const { return m_iRefused; }

private:
    void RemoveFiles(const std::string &keep, int iRetryMs);
    void RemoveFontValues();
    void RemoveKeysAndValues();
    void RemoveFolders();
    bool bRemoveFile(const std::string &path, int iRetryMs);
    // A file recorded as created that is there and not held back.
    bool bRemovable(const InstallRecord &record, const std::string &keep) const;
    // A path inside the destination that passes a link or junction on
    // its way, which could lead anywhere.
    bool bThroughLink(const std::string &path) const;
    // A font in the fonts folder that the product's folder holds too.
    bool bProductFont(const std::string &font) const;

    const InstallRecordFile &m_records;
    const InstallPlaces &m_places;
    const std::string m_selfBytes;
    std::vector<std::string> m_removedFonts;  // file names, for their registration
    std::vector<std::string> m_pendingFiles;    // removed at restart
    std::vector<std::string> m_pendingFolders;  // holding a file removed at restart
    bool m_bChecked = false;
    int m_iRemoved = 0;
    int m_iAtRestart = 0;
    int m_iRefused = 0;
};
