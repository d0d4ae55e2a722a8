// The record of what an installation created, kept in Uninstall.dat beside
// Uninstall.log, so that the uninstaller removes exactly that and nothing
// that was there before.
//
// The file is text, one record a line, fields separated by tabs:
//
//   QuelmInstallRecords<TAB>1
//   program<TAB>NAME
//   file<TAB>created|existed<TAB>PATH
//   folder<TAB>created<TAB>PATH
//   key<TAB>created<TAB>ROOT<TAB>KEY
//   value<TAB>created|existed<TAB>ROOT<TAB>KEY<TAB>NAME
//
// ROOT is HKLM, HKCU or HKCR. A key marked created is removed with its
// values; a value marked created is removed on its own. In every field a
// control character or "%" is written as "%" and two hexadecimal digits.
// The uninstaller reads the file as outside input: a line that does not
// parse is refused on its own, with its line number.
#pragma once

#include <string>
#include <vector>

struct InstallRecord
{
    enum Kind
    {
        FILE_ENTRY,
        FOLDER,
        KEY,
        VALUE,
    };
    Kind kind = FILE_ENTRY;
    bool bExisted = false;  // there before the installation: it stays
    std::string root;       // registry records: HKLM, HKCU or HKCR
    std::string path;       // file or folder path, or the registry key
    std::string name;       // registry value name ("" for the default value)
};

class InstallRecordFile
{
public:
    static const int VERSION = 1;
    // Its name in the destination folder.
    static const char *const FILE_NAME;

    std::string m_programName;
    std::vector<InstallRecord> m_records;

    std::string Text() const;
    // Reads the text; false when it is not a record file of a known
    // version. Lines that do not parse are left out and listed in
    // *pRefused as "line N".
    bool bParse(const std::string &text, std::vector<std::string> *pRefused);
    // Reads and parses the file; false also when it cannot be read.
    bool bLoad(const std::string &path, std::vector<std::string> *pRefused);
};
