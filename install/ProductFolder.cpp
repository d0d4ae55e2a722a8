#include "install/ProductFolder.h"

#include "install/ArchiveFormat.h"

#include <algorithm>
#include <map>

namespace fs = std::filesystem;

namespace
{
// Compares whole components, so /a/product is not inside /a/prod although the text begins the
// same. Both paths must already be canonical, since a ".." or a link would not be resolved here.
bool bIsInside(const fs::path &path, const fs::path &root)
{
    auto mismatch = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return mismatch.first == root.end();
}

// A name the scan has seen: the name as found and whether it is a folder.
struct SeenName
{
    std::string name;
    bool bFolder;
};
}

ProductFolder::ProductFolder(const ArchiveCodePage &codePage) : m_codePage(codePage)
{
}

// Returns true also for folders, which add no file record. The name is converted before the kind
// of entry is looked at, so a folder whose name the code page lacks is refused as well.
bool ProductFolder::bAddEntry(const fs::directory_entry &entry, const fs::path &root, std::string *pError)
{
    std::error_code ec;
    std::string name;
    // The name as the target system's code page writes it, "/" between the
    // components.
    const std::string utf8 = entry.path().lexically_relative(root).generic_u8string();
    if (!m_codePage.bFromUtf8(utf8, &name))
    {
        *pError = utf8 + ": the name cannot be written in code page " + std::to_string(m_codePage.Number()) +
                  " (not UTF-8, or a character the code page lacks); --codepage chooses another";
        return false;
    }
    const std::string where = utf8 + ": ";
    fs::path toOpen = entry.path();
    // Links are settled first because the status query further down follows them and would show
    // only the target.
    if (entry.is_symlink(ec))
    {
        fs::path target = fs::canonical(entry.path(), ec);
        if (ec)
        {
            *pError = where + "symbolic link to a missing target (" + ec.message() + ")";
            return false;
        }
        if (!bIsInside(target, root))
        {
            *pError = where + "symbolic link to " + target.string() + ", outside the product folder";
            return false;
        }
        // Without this refusal the link would reach the folder branch below, which returns true,
        // and since the walk does not enter linked folders their contents would be left out
        // without a message.
        if (fs::is_directory(target, ec))
        {
            *pError = where + "symbolic link to a folder; links are followed only to files";
            return false;
        }
        // The record keeps the link's own name but opens the resolved target.
        toOpen = target;
    }
    fs::file_status status = entry.status(ec);
    if (fs::is_directory(status))
    {
        // Other folders need no note, because the names of the files in them carry the path.
        if (!entry.is_symlink(ec) && fs::is_empty(entry.path(), ec))
            m_emptyFolders.push_back(utf8);
        return true;
    }
    if (!fs::is_regular_file(status))
    {
        *pError = where + "not a regular file";
        return false;
    }
    // A backslash inside a name would become a separator on the target system.
    if (!ArchiveNameIsPlainRelative(name.c_str()) || name.find('\\') != std::string::npos)
    {
        *pError = where + "not a plain relative path that the target system can create (names must not "
                          "contain control characters or < > : \" | ? * \\, end in a dot or a blank, or be "
                          "a device name such as CON or NUL)";
        return false;
    }
    // The limit counts one byte more than the name, so the longest name has ARCHIVE_MAX_NAME_BLOCK
    // - 1 bytes. They are counted in the code page, not in UTF-8.
    if (name.size() + 1 > ARCHIVE_MAX_NAME_BLOCK)
    {
        *pError = where + "the name has " + std::to_string(name.size()) + " characters, the archive allows " +
                  std::to_string(ARCHIVE_MAX_NAME_BLOCK - 1);
        return false;
    }
    ArchiveFileIdentity identity;
    std::string reason;
    if (!ArchiveSourceFile::bIdentify(toOpen, &identity, &reason))
    {
        *pError = where + "cannot read its identity: " + reason;
        return false;
    }
    m_files.push_back({name, toOpen, identity});
    return true;
}

bool ProductFolder::bScan(const fs::path &folder, std::string *pError)
{
    // Clearing both lists lets one object scan several folders in turn.
    m_files.clear();
    m_emptyFolders.clear();
    std::error_code ec;
    // Names and the inside test are taken relative to the folder's real path.
    const fs::path root = fs::canonical(folder, ec);
    if (ec || !fs::is_directory(root, ec))
    {
        *pError = folder.string() + ": not a folder";
        return false;
    }
    fs::recursive_directory_iterator it(root, fs::directory_options::none, ec);
    // An error also ends the walk, so reaching the end does not prove that everything was seen;
    // the test of ec after the loop tells the two apart. With no options set, an unreadable
    // subfolder is such an error and is not skipped.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (!bAddEntry(*it, root, pError))
            return false;
    if (ec)
    {
        *pError = folder.string() + ": cannot read the folder (" + ec.message() + ")";
        return false;
    }
    std::sort(m_files.begin(), m_files.end(),
              [](const ProductFile &a, const ProductFile &b) { return a.name < b.name; });
    std::sort(m_emptyFolders.begin(), m_emptyFolders.end());
    return bNoCaseTwins(pError);
}

bool ProductFolder::bAddUnlessPresent(const std::string &name, const fs::path &path, std::string *pError)
{
    auto upper = [](std::string text) {
        for (char &c : text)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return text;
    };
    for (const ProductFile &file : m_files)
        if (upper(file.name) == upper(name))
            return true;
    ArchiveFileIdentity identity;
    std::string reason;
    if (!ArchiveSourceFile::bIdentify(path, &identity, &reason))
    {
        *pError = path.string() + ": cannot read its identity: " + reason;
        return false;
    }
    m_files.push_back({name, path, identity});
    std::sort(m_files.begin(), m_files.end(),
              [](const ProductFile &a, const ProductFile &b) { return a.name < b.name; });
    return true;
}

bool ProductFolder::bNoCaseTwins(std::string *pError) const
{
    // Every file and every folder on a file's path, by its upper-case form.
    std::map<std::string, SeenName> seen;
    // The inner loop needs no end condition: "a/b/c.txt" gives "a", "a/b" and then, with nEnd at
    // npos, the whole name, after which the break leaves before npos + 1 could start the search
    // again.
    for (const ProductFile &file : m_files)
        for (size_t nEnd = file.name.find('/');; nEnd = file.name.find('/', nEnd + 1))
        {
            const bool bFolder = nEnd != std::string::npos;
            const std::string name = file.name.substr(0, nEnd);
            auto inserted = seen.insert({m_codePage.Upper(name), SeenName{name, bFolder}});
            const SeenName &twin = inserted.first->second;
            // A folder met again in the same spelling is normal, as two files in "Docs" share it.
            // "Docs/a.txt" and "docs/b.txt" both give the key for "DOCS" but differ in spelling,
            // and the second is refused.
            if (!inserted.second && twin.name != name)
            {
                *pError = m_codePage.ToUtf8(name) + ": another " + (twin.bFolder ? "folder" : "file") +
                          " has the same name in a different case (" + m_codePage.ToUtf8(twin.name) +
                          "); the target system would keep only one of them";
                return false;
            }
            if (!bFolder)
                break;
        }
    return true;
}
