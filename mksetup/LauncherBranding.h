// The publisher's branding of a container's launcher: the product name and
// version and the publisher's name go into a new version resource and into
// the branding block that setup.exe reads; an icon file replaces the
// launcher's icons with all of its images. What is not given stays as the
// launcher has it.
#pragma once

#include "mksetup/IconFile.h"
#include "mksetup/ResourceBytes.h"

#include <filesystem>
#include <string>

struct LauncherBrandingOptions
{
    std::string productName;     // UTF-8; "" when not given
    std::string productVersion;  // such as "2.1" or "2.1.7 beta"
    std::string publisher;
    std::filesystem::path icon;  // an .ico file; empty when not given

    bool bAny() const;
};

class LauncherBranding
{
public:
    // The longest text accepted, in UTF-16 code units.
    static const size_t MAX_TEXT = 256;

    // Checks the texts (UTF-8 without control characters, a version that
    // starts with a number) and reads the icon file; false with the reason,
    // which names the option.
    bool bPrepare(const LauncherBrandingOptions &options, std::string *pError);
    // Rebuilds the launcher's resources with the branding; originalFilename
    // is the container's file name (UTF-8), for the version resource.
    bool bApply(ByteVector *pLauncher, const std::string &originalFilename, std::string *pError) const;

    // What a launcher shows of itself, for the container listing: the version
    // resource's product name, version and company (those it has), and the
    // sizes of its first icon; "" when its resources cannot be read.
    static std::string Describe(const ByteVector &launcher);

private:
    LauncherBrandingOptions m_options;
    uint16_t m_numbers[4] = {0, 0, 0, 0};
    IconFile m_icon;
};
