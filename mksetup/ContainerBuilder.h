// Builds a self-extracting container from a product folder: the launcher's
// bytes with the container header in its MS-DOS header, then the setup
// program as one zlib stream, then the payload: the installation archive of
// the folder as one zlib stream.
#pragma once

#include "install/ProductFolder.h"
#include "mksetup/LauncherBranding.h"
#include "mksetup/ArchivePacker.h"

#include <stdint.h>

#include <filesystem>
#include <string>
#include <vector>

struct ContainerBuildOptions
{
    std::filesystem::path productFolder;
    std::filesystem::path output;
    std::filesystem::path launcher;
    std::filesystem::path setup;
    int iLevel = 9;  // deflate level of the files and of the payload, 0 to 9
    unsigned uCodePage = ArchiveCodePage::DEFAULT_CODE_PAGE;  // the target's ANSI code page for names
    LauncherBrandingOptions branding;  // none: the launcher as it is
    // Packed under each of UNINSTALLER_NAMES that the folder does not hold
    // itself; empty: none is added.
    std::filesystem::path uninstaller;
    unsigned uThreads = 1;  // threads that compress the files; the bytes are the same for any number
    PackProgress progress;  // told of the files' bytes read, when set
};

struct ContainerBuildResult
{
    size_t nFiles = 0;
    uint64_t qwArchiveSize = 0;
    uint64_t qwContainerSize = 0;
    std::vector<std::string> notes;  // things left out, for the user to see
    std::vector<std::string> warnings;  // a container that is likely not what was meant
};

class ContainerBuilder
{
public:
    // Scans the product folder and packs it; false with the reason in
    // *pError, and then no output file is left behind (an existing one stays
    // as it was).
    bool bBuild(const ContainerBuildOptions &options, ContainerBuildResult *pResult, std::string *pError);
    // Writes the container of a folder scanned before; a file that is no
    // longer the one the scan found is refused.
    bool bPack(const ContainerBuildOptions &options, const ProductFolder &folder, ContainerBuildResult *pResult,
               std::string *pError);
};
