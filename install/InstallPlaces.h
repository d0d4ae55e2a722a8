// The places an installation writes to, against which the uninstaller
// checks every record it reads before it removes anything: the record file
// is outside input, and a record that names any other place is refused.
//
// Paths must be absolute with a drive letter; a component that is empty,
// all dots and blanks, or holds a ":" is refused, and so is every UNC or
// device path. Names are compared without regard to case.
#pragma once

#include <string>
#include <vector>

class InstallPlaces
{
public:
    // The kinds of folder beside the destination.
    enum Kind
    {
        DESTINATION,
        WINDOWS,    // files directly in it only
        FONTS,      // files directly in it only
        SHORTCUTS,  // start menu, desktop, Quick Launch: links and the start-menu folder
    };

    void Add(Kind kind, const std::string &folder);

    // The kind of place that may hold the file, or -1 when none may.
    int iFilePlace(const std::string &path) const;
    // A folder that may be removed once it is empty: the destination, one
    // inside it or above it, or one inside a shortcut folder.
    bool bAllowsFolder(const std::string &path) const;
    // A registry key the installation creates: an Add/Remove Programs
    // entry, a verb of a file class, or a product key of the family.
    static bool bAllowsKey(const std::string &root, const std::string &key);
    // A value the installation writes: inside an allowed key, or a font's
    // registration.
    static bool bAllowsValue(const std::string &root, const std::string &key);
    // The path in the form the checks compare: backslashes, no trailing
    // one, lower case; "" for a path that is refused.
    static std::string Normalised(const std::string &path);
    // The text with A to Z in lower case.
    static std::string LowerCase(std::string text);

private:
    struct Place
    {
        Kind kind;
        std::string folder;  // normalised
    };
    std::vector<Place> m_places;
};
