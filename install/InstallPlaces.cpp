/*
 * Decides whether a file, folder, registry key or value lies where an installation may write.
 * Paths and the folders given to Add both pass through Normalised, so a comparison sees lower case
 * and backslashes on either side, and Inside then tests containment at a component boundary. Add
 * has to run before the path queries: with no places iFilePlace answers -1 and bAllowsFolder
 * false. The key checks need no places; they split the key and compare it with fixed component
 * lists.
 */
#include "install/InstallPlaces.h"

namespace
{
bool bComponentRefused(const std::string &component)
{
    // An empty component comes from a doubled backslash; a ":" past the drive would name a stream
    // of a file rather than a file.
    if (component.empty() || component.find(':') != std::string::npos)
        return true;
    // The system drops trailing dots and blanks: "..  " names the parent.
    return component.find_first_not_of(". ") == std::string::npos;
}

// The part of the path after the folder and its backslash, or "" when the
// path does not lie strictly inside it.
std::string Inside(const std::string &path, const std::string &folder)
{
    // The length test keeps the index in range and the rest non-empty, so "" can only mean "not
    // inside". The backslash test keeps "c:\gamesx\a" out of "c:\games".
    if (path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 || path[folder.size()] != '\\')
        return "";
    return path.substr(folder.size() + 1);
}

std::vector<std::string> KeyComponents(const std::string &key)
{
    std::vector<std::string> components;
    size_t nStart = 0;
    for (;;)
    {
        size_t nSlash = key.find('\\', nStart);
        std::string component = key.substr(nStart, nSlash == std::string::npos ? std::string::npos : nSlash - nStart);
        // Lower case here is what lets the constant lists below match; a trailing backslash leaves
        // an empty last component, which bAllowsKey refuses.
        components.push_back(InstallPlaces::LowerCase(component));
        if (nSlash == std::string::npos)
            return components;
        nStart = nSlash + 1;
    }
}

// Compares whole components, so "software\vostrelx" does not pass for "software\vostrel" as it
// would in a plain text prefix test.
bool bStartsWith(const std::vector<std::string> &components, const std::vector<std::string> &prefix)
{
    if (components.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (components[i] != prefix[i])
            return false;
    return true;
}

// These lists must stay in lower case, because KeyComponents lowers what is compared with them.
const std::vector<std::string> UNINSTALL = {"software", "microsoft", "windows", "currentversion", "uninstall"};
const std::vector<std::string> FAMILY = {"software", "vostrel"};
const std::vector<std::string> NT_FONTS_KEY = {"software", "microsoft", "windows nt", "currentversion", "fonts"};
const std::vector<std::string> FONTS_KEY = {"software", "microsoft", "windows", "currentversion", "fonts"};
}

std::string InstallPlaces::LowerCase(std::string text)
{
    // Bytes outside A to Z stay as they are, so the result does not depend on the locale.
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string InstallPlaces::Normalised(const std::string &path)
{
    std::string text = path;
    for (char &c : text)
        if (c == '/')
            c = '\\';
    // Stops at three characters so that "C:\" keeps the backslash the drive test needs.
    while (text.size() > 3 && text.back() == '\\')
        text.pop_back();
    bool bDrive = text.size() >= 3 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')) &&
                  text[1] == ':' && text[2] == '\\';
    if (!bDrive)
        return "";
    // A root becomes "c:" without its backslash, so Inside finds the separator right after it as
    // with any other folder. It also makes a length of 2 the mark of a root, which Add and
    // bAllowsFolder rely on.
    if (text.size() == 3)
        return LowerCase(text.substr(0, 2));
    size_t nStart = 3;
    for (;;)
    {
        size_t nSlash = text.find('\\', nStart);
        if (bComponentRefused(text.substr(nStart, nSlash == std::string::npos ? std::string::npos : nSlash - nStart)))
            return "";
        if (nSlash == std::string::npos)
            break;
        nStart = nSlash + 1;
    }
    return LowerCase(text);
}

void InstallPlaces::Add(Kind kind, const std::string &folder)
{
    std::string normalised = Normalised(folder);
    // A drive's root is never a place of an installation.
    if (normalised.size() > 2)
        m_places.push_back({kind, normalised});
}

int InstallPlaces::iFilePlace(const std::string &path) const
{
    std::string normalised = Normalised(path);
    if (normalised.empty())
        return -1;
    // A place that contains the file but does not admit it must not end the search:
    // "c:\windows\fonts\a.ttf" is not directly in "c:\windows", yet a FONTS place
    // "c:\windows\fonts" still accepts it.
    for (const Place &place : m_places)
    {
        std::string rest = Inside(normalised, place.folder);
        if (rest.empty())
            continue;
        bool bDirect = rest.find('\\') == std::string::npos;
        bool bLink = rest.size() > 4 && rest.compare(rest.size() - 4, 4, ".lnk") == 0;
        if (place.kind == DESTINATION || (place.kind == SHORTCUTS && bLink) ||
            ((place.kind == WINDOWS || place.kind == FONTS) && bDirect))
            return place.kind;
    }
    return -1;
}

bool InstallPlaces::bAllowsFolder(const std::string &path) const
{
    std::string normalised = Normalised(path);
    if (normalised.size() <= 2)
        return false;
    for (const Place &place : m_places)
    {
        // The last test swaps the arguments to find parents: for the destination "c:\games\quelm",
        // "c:\games" is allowed and "c:\other" is not.
        if (place.kind == DESTINATION &&
            (normalised == place.folder || !Inside(normalised, place.folder).empty() ||
             !Inside(place.folder, normalised).empty()))
            return true;
        // Inside is strict, so the shortcut folder itself is not allowed by this test.
        if (place.kind == SHORTCUTS && !Inside(normalised, place.folder).empty())
            return true;
    }
    return false;
}

bool InstallPlaces::bAllowsKey(const std::string &root, const std::string &key)
{
    std::vector<std::string> components = KeyComponents(key);
    for (const std::string &component : components)
        if (component.empty())
            return false;
    // The size must exceed the prefix: the shared Uninstall key itself is refused, an entry below
    // it is allowed.
    if (root == "HKLM")
        return components.size() > UNINSTALL.size() && bStartsWith(components, UNINSTALL);
    if (root == "HKCU")
        return components.size() > FAMILY.size() && bStartsWith(components, FAMILY);
    // A verb of a file class: CLASS\shell and below.
    return root == "HKCR" && components.size() >= 2 && components[1] == "shell";
}

bool InstallPlaces::bAllowsValue(const std::string &root, const std::string &key)
{
    if (bAllowsKey(root, key))
        return true;
    std::vector<std::string> components = KeyComponents(key);
    // Equality, not a prefix: a value directly in a fonts key passes, one in a subkey does not.
    return root == "HKLM" && (components == NT_FONTS_KEY || components == FONTS_KEY);
}
