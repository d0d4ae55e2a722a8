// The files of a product folder, as the archive writer packs them: every
// regular file below the folder, named by its path relative to the folder
// with "/" between the components, written in the target's ANSI code page
// (the names are taken as UTF-8), sorted by name (byte order), so that the
// same folder always gives the same archive.
//
// Refused, each with a message naming the file: a name that is not a plain
// relative path the system can create (ArchiveNameIsPlainRelative), a name
// longer than the archive allows, two files or folders whose names differ
// only in case, as the code page folds them (the target system would keep
// only one of them), a name that the code page cannot spell, an entry that
// is neither a file nor a folder (pipes, devices, sockets), and symbolic
// links that are broken, that lead outside the folder, or that lead to a
// folder. A link to a file inside the folder is packed as a copy of that
// file: the scan records the link's canonical target as the path to open.
// For each file it also records the identity of what it found, which the
// packer checks when it opens the file. Folders without entries are not
// packed (the archive holds only files) and are listed as notes.
#pragma once

#include "install/ArchiveCodePage.h"
#include "install/ArchiveSourceFile.h"

#include <filesystem>
#include <string>
#include <vector>

struct ProductFile
{
    std::string name;            // archive name in the code page, "/" between components
    std::filesystem::path path;  // where to read it: no link in its last component
    ArchiveFileIdentity identity;  // of the file found there
};

class ProductFolder
{
public:
    // Names are written in the code page, which must outlive the object.
    explicit ProductFolder(const ArchiveCodePage &codePage = ArchiveCodePage::Default());

    // Lists the folder; false with the first refusal in *pError.
    bool bScan(const std::filesystem::path &folder, std::string *pError);

    // Adds the file at path under the top-level name, unless the folder
    // holds a file of that name in any case (the product's own then wins);
    // false with the reason when the file cannot be identified.
    bool bAddUnlessPresent(const std::string &name, const std::filesystem::path &path, std::string *pError);

    const std::vector<ProductFile> &Files() const { return m_files; }
    // Empty folders, by their relative names in UTF-8.
    const std::vector<std::string> &EmptyFolders() const { return m_emptyFolders; }

private:
    bool bAddEntry(const std::filesystem::directory_entry &entry, const std::filesystem::path &root,
                   std::string *pError);
    // Refuses two files or folders whose names differ only in case.
    bool bNoCaseTwins(std::string *pError) const;

    const ArchiveCodePage &m_codePage;
    std::vector<ProductFile> m_files;
    std::vector<std::string> m_emptyFolders;
};
