#include "install/ProductFolder.h"

#include "install/ArchiveFormat.h"

#include <algorithm>
#include <set>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace
{
// The relative path in the system's 8-bit form with "/" separators; false
// when a character has no 8-bit form.
bool bArchiveName(const fs::path &relative, std::string *pName)
{
#ifdef _WIN32
    std::wstring wide = relative.generic_wstring();
    if (wide.empty())
        return false;
    BOOL bDefaultUsed = FALSE;
    int iLength = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), static_cast<int>(wide.size()),
                                      NULL, 0, NULL, &bDefaultUsed);
    if (iLength <= 0 || bDefaultUsed)
        return false;
    pName->assign(static_cast<size_t>(iLength), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), static_cast<int>(wide.size()), &(*pName)[0],
                        iLength, NULL, &bDefaultUsed);
    return !bDefaultUsed;
#else
    *pName = relative.generic_string();
    return !pName->empty();
#endif
}

bool bIsInside(const fs::path &path, const fs::path &root)
{
    auto mismatch = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return mismatch.first == root.end();
}

std::string Lower(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}
}

bool ProductFolder::bAddEntry(const fs::directory_entry &entry, const fs::path &root, std::string *pError)
{
    std::error_code ec;
    std::string name;
    const fs::path relative = entry.path().lexically_relative(root);
    if (!bArchiveName(relative, &name))
    {
        *pError = relative.string() + ": the name cannot be written in the system's 8-bit character set";
        return false;
    }
    const std::string where = name + ": ";
    fs::path toOpen = entry.path();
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
        if (fs::is_directory(target, ec))
        {
            *pError = where + "symbolic link to a folder; links are followed only to files";
            return false;
        }
        toOpen = target;
    }
    fs::file_status status = entry.status(ec);
    if (fs::is_directory(status))
    {
        if (!entry.is_symlink(ec) && fs::is_empty(entry.path(), ec))
            m_emptyFolders.push_back(name);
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
    std::set<std::string> folded;
    for (const ProductFile &file : m_files)
        if (!folded.insert(Lower(file.name)).second)
        {
            *pError = file.name + ": another file has the same name in a different case; the target "
                                  "system would keep only one of them";
            return false;
        }
    return true;
}
