// mksetup: builds, lists and checks self-extracting setup containers.
//
//   mksetup PRODUCT_DIR -o OUTPUT [--setup SETUP_EXE] [--launcher LAUNCHER_EXE] [--level N]
//           [--codepage N] [--product-name TEXT] [--product-version TEXT] [--publisher TEXT]
//           [--icon FILE.ico] [--uninstaller UNINSTALL_EXE] [--threads N] [-q]
//   mksetup --list CONTAINER
//   mksetup --check CONTAINER
//   mksetup --version
//
// Exit code 0 on success, 1 when the input is refused or a check fails, 2 on
// a wrong command line.
#include "base/Platform.h"
#include "base/ScopeHolders.h"
#include "install/ArchiveCodePage.h"
#include "install/ArchiveFormat.h"
#include "mksetup/ContainerBuilder.h"
#include "mksetup/ContainerChecker.h"
#include "mksetup/LauncherBranding.h"
#include "mksetup/ProgressPrinter.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace
{
const char *const kUsage =
    "usage: mksetup PRODUCT_DIR -o OUTPUT [--setup SETUP_EXE] [--launcher LAUNCHER_EXE] [--level N]\n"
    "               [--codepage N] [--product-name TEXT] [--product-version TEXT] [--publisher TEXT]\n"
    "               [--icon FILE.ico] [--uninstaller UNINSTALL_EXE]\n"
    "               [--threads N] [-q]\n"
    "       mksetup --list CONTAINER\n"
    "       mksetup --check CONTAINER\n"
    "       mksetup --version\n"
    "\n"
    "Packs every file of PRODUCT_DIR into an installation archive, compresses it and writes\n"
    "OUTPUT: the launcher with the setup program and the archive inside. The launcher and\n"
    "the setup program are taken from beside mksetup, else from the build folders, unless\n"
    "given. Empty folders are not packed; symbolic links to files inside PRODUCT_DIR are\n"
    "packed as copies, other links are refused. --level sets the deflate level, 0 to 9\n"
    "(default 9). --codepage names the target system's ANSI code page, in which the file\n"
    "names are stored (1250 or 1252, default 1252); a name it cannot hold is refused.\n"
    "--product-name, --product-version and --publisher give OUTPUT a version resource with\n"
    "these texts (the version starts with one to four numbers, such as 2.1 or 2.1.7.300),\n"
    "and the publisher and version become the installed product's Add/Remove Programs\n"
    "values; --icon gives it all images of the icon file. Without them OUTPUT carries the\n"
    "launcher's own version resource and icon.\n"
    "The uninstaller (from beside mksetup or the build unless given) is packed as\n"
    "UnInstall.exe and UnInstall01.exe, each unless PRODUCT_DIR holds a file of that name.\n"
    "--threads sets how many threads compress the files (default: one per processor); the\n"
    "container has the same bytes for any number. While packing, the share of the folder's\n"
    "bytes read so far is shown on standard error (a line per 10 % when it is not a\n"
    "terminal); -q leaves it out.\n"
    "--list prints the launcher's version texts and icon sizes and the records of a\n"
    "container, --check verifies its header, setup program, compressed stream (within the\n"
    "archive size the header records), archive checksum and every file.\n";

// A text option as UTF-8: on Windows the command line comes in the ANSI
// code page.
std::string OptionText(const char *szArgument)
{
#ifdef _WIN32
    int nWide = MultiByteToWideChar(CP_ACP, 0, szArgument, -1, NULL, 0);
    std::wstring wide(nWide > 0 ? nWide : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, szArgument, -1, &wide[0], nWide);
    int nUtf8 = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, NULL, 0, NULL, NULL);
    std::string utf8(nUtf8 > 0 ? nUtf8 : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &utf8[0], nUtf8, NULL, NULL);
    utf8.resize(strlen(utf8.c_str()));
    return utf8;
#else
    return szArgument;
#endif
}

// Returns the exit code for a wrong command line, so that callers can report and leave in one
// statement. The text goes to stderr, whereas --help prints the same text to stdout.
int Usage(const char *szProblem)
{
    fprintf(stderr, "mksetup: %s\n%s", szProblem, kUsage);
    return 2;
}

// A program file beside mksetup, else the one the build made (its path
// relative to mksetup's folder).
fs::path DefaultProgram(const char *szName, const char *szBuilt)
{
    char szSelf[4096];
    // Without its own path the program falls back to the bare name, which is then relative to the
    // current folder.
    if (!PlatformExecutablePath(szSelf, sizeof(szSelf)))
        return szName;
    fs::path folder = fs::path(szSelf).parent_path();
    std::error_code ec;
    if (fs::is_regular_file(folder / szName, ec))
        return folder / szName;
    // The path is tidied as text only. Whether the built program exists is not checked here, so a
    // missing one does not matter if an option replaces it.
    return (folder / szBuilt).lexically_normal();
}

// Gives a fixed four-character column, so the listing stays aligned: an entry that is read-only
// and has the archive bit becomes "R--A".
std::string Attributes(uint32_t dwAttributes)
{
    std::string text = "----";
    // The order must match the letters in "RHSA", since one index picks the flag, the letter and
    // the position.
    const uint32_t flags[] = {ARCHIVE_ATTRIBUTE_READONLY, ARCHIVE_ATTRIBUTE_HIDDEN, ARCHIVE_ATTRIBUTE_SYSTEM,
                              ARCHIVE_ATTRIBUTE_ARCHIVE};
    for (int i = 0; i < 4; ++i)
        if (dwAttributes & flags[i])
            text[i] = "RHSA"[i];
    return text;
}

// A time from its FILETIME high part (good to about seven minutes).
std::string Time(uint32_t dwHigh)
{
    // FILETIME counts 100 ns steps from 1601, and 11644473600 is the number of seconds from then
    // to 1970. One step of the high part is about 429 seconds. For example, 27111903 gives 71
    // seconds, shown as 1970-01-01 00:01, while 27111902 falls before 1970 and is shown as "-".
    long long llSeconds = static_cast<long long>((static_cast<unsigned long long>(dwHigh) << 32) / 10000000u) -
                          11644473600LL;
    time_t t = static_cast<time_t>(llSeconds);
    struct tm *pTm = llSeconds >= 0 ? gmtime(&t) : NULL;
    char szText[32] = "-";
    if (pTm)
        strftime(szText, sizeof(szText), "%Y-%m-%d %H:%M", pTm);
    return szText;
}

// The launcher's version texts and icon sizes, from its bytes in front of
// the setup program.
std::string LauncherShows(const char *szContainer, uint32_t dwLauncherSize)
{
    // As large as mksetup accepts a launcher.
    if (dwLauncherSize > 16 * 1024 * 1024)
        return "";
    CNScopedFile file(fopen(szContainer, "rb"));
    std::vector<uint8_t> launcher(dwLauncherSize);
    bool bRead = file.Get() && fread(launcher.data(), 1, launcher.size(), file.Get()) == launcher.size();
    return bRead ? LauncherBranding::Describe(launcher) : "";
}

// How the setup program is stored, for --list.
std::string SetupStorage(const ContainerHeader &header)
{
    if (header.dwSetupInflatedSize == 0)
        return "";
    return ", compressed from " + std::to_string(header.dwSetupInflatedSize);
}

int Inspect(const char *szContainer, bool bFull)
{
    ContainerChecker checker;
    std::string error;
    bool bOk = checker.bInspect(fs::path(szContainer), bFull, &error);
    if (!bFull && !checker.Entries().empty())
    {
        const ContainerHeader &h = checker.Header();
        printf("%s: %llu bytes; setup program %lu bytes at %lu%s; payload at %lu; archive %llu bytes, %zu files\n",
               szContainer, static_cast<unsigned long long>(checker.FileSize()),
               static_cast<unsigned long>(h.dwSetupSize), static_cast<unsigned long>(h.dwSetupOffset),
               SetupStorage(h).c_str(),
               static_cast<unsigned long>(h.dwPayloadOffset),
               static_cast<unsigned long long>(checker.ArchiveSize()), checker.Entries().size());
        std::string branding = LauncherShows(szContainer, h.dwSetupOffset);
        if (!branding.empty())
            printf("launcher: %s\n", branding.c_str());
        printf("%12s %12s  attr  %-16s  %s\n", "size", "packed", "written (UTC)", "name");
        for (const ArchiveEntry &entry : checker.Entries())
            printf("%12lu %12lu  %s  %-16s  %s%s%s\n", static_cast<unsigned long>(entry.fields.dwSize),
                   static_cast<unsigned long>(entry.fields.dwDataLength),
                   Attributes(entry.fields.dwAttributes).c_str(), Time(entry.fields.dwWriteHigh).c_str(),
                   entry.name.c_str(), entry.subFolder.empty() ? "" : "  in ", entry.subFolder.c_str());
    }
    if (!bOk)
    {
        fprintf(stderr, "mksetup: %s\n", error.c_str());
        return 1;
    }
    if (bFull)
        printf("%s: OK, %zu files, archive %llu bytes, checksum and data verified\n", szContainer,
               checker.Entries().size(), static_cast<unsigned long long>(checker.ArchiveSize()));
    return 0;
}

int Build(int argc, char **argv)
{
    ContainerBuildOptions options;
    options.launcher = DefaultProgram("launcher.exe", MKSETUP_BUILT_LAUNCHER);
    options.setup = DefaultProgram("setup.exe", MKSETUP_BUILT_SETUP);
    options.uninstaller = DefaultProgram("UnInstall.exe", MKSETUP_BUILT_UNINSTALLER);
    options.uThreads = std::thread::hardware_concurrency() ? std::thread::hardware_concurrency() : 1;
    bool bOutput = false;
    bool bQuiet = false;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        bool bValue = i + 1 < argc;
        if (arg == "-o" && bValue)
        {
            options.output = argv[++i];
            bOutput = true;
        }
        else if (arg == "--setup" && bValue)
            options.setup = argv[++i];
        else if (arg == "--launcher" && bValue)
            options.launcher = argv[++i];
        else if (arg == "--uninstaller" && bValue)
            options.uninstaller = argv[++i];
        else if (arg == "--level" && bValue)
        {
            char *szEnd = NULL;
            long lLevel = strtol(argv[++i], &szEnd, 10);
            if (*szEnd || lLevel < 0 || lLevel > 9)
                return Usage("--level takes a number from 0 to 9");
            options.iLevel = static_cast<int>(lLevel);
        }
        else if (arg == "--codepage" && bValue)
        {
            char *szEnd = NULL;
            unsigned long ulCodePage = strtoul(argv[++i], &szEnd, 10);
            if (*szEnd || ulCodePage > 65535 || !ArchiveCodePage::Find(static_cast<unsigned>(ulCodePage)))
                return Usage(("--codepage: code page " + std::string(argv[i]) + " is not supported; the "
                              "supported ones are " + ArchiveCodePage::Supported()).c_str());
            options.uCodePage = static_cast<unsigned>(ulCodePage);
        }
        else if ((arg == "--product-name" || arg == "--product-version" || arg == "--publisher") && bValue)
        {
            std::string text = OptionText(argv[++i]);
            if (text.empty())
                return Usage((arg + " needs a text").c_str());
            LauncherBrandingOptions &b = options.branding;
            (arg == "--product-name" ? b.productName : arg == "--publisher" ? b.publisher : b.productVersion) = text;
        }
        else if (arg == "--icon" && bValue)
            options.branding.icon = argv[++i];
        else if (arg == "--threads" && bValue)
        {
            char *szEnd = NULL;
            long lThreads = strtol(argv[++i], &szEnd, 10);
            if (*szEnd || lThreads < 1 || lThreads > 256)
                return Usage("--threads takes a number from 1 to 256");
            options.uThreads = static_cast<unsigned>(lThreads);
        }
        else if (arg == "-q")
            bQuiet = true;
        else if (arg.size() > 1 && arg[0] == '-')
            return Usage(("unknown option or missing value: " + arg).c_str());
        else if (options.productFolder.empty())
            options.productFolder = arg;
        else
            return Usage("more than one product folder given");
    }
    if (options.productFolder.empty() || !bOutput)
        return Usage("a product folder and -o OUTPUT are needed");

    ProgressPrinter printer(stderr, ProgressPrinter::bIsTerminal(stderr));
    if (!bQuiet)
        options.progress = [&](uint64_t qwRead, uint64_t qwTotal) { printer.Show(qwRead, qwTotal); };
    ContainerBuilder builder;
    ContainerBuildResult result;
    std::string error;
    bool bOk = builder.bBuild(options, &result, &error);
    for (const std::string &note : result.notes)
        fprintf(stderr, "mksetup: note: %s\n", note.c_str());
    for (const std::string &warning : result.warnings)
        fprintf(stderr, "mksetup: warning: %s\n", warning.c_str());
    if (!bOk)
    {
        fprintf(stderr, "mksetup: %s\n", error.c_str());
        return 1;
    }
    printf("%s: %zu files, archive %llu bytes, container %llu bytes\n", options.output.string().c_str(),
           result.nFiles, static_cast<unsigned long long>(result.qwArchiveSize),
           static_cast<unsigned long long>(result.qwContainerSize));
    return 0;
}
}

int main(int argc, char **argv)
{
    if (argc >= 2 && (!strcmp(argv[1], "--help") || !strcmp(argv[1], "-h")))
    {
        fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && !strcmp(argv[1], "--version"))
    {
        printf("mksetup %s\n", MKSETUP_VERSION);
        return 0;
    }
    if (argc >= 2 && (!strcmp(argv[1], "--list") || !strcmp(argv[1], "--check")))
    {
        if (argc != 3)
            return Usage("--list and --check take one container");
        return Inspect(argv[2], !strcmp(argv[1], "--check"));
    }
    return Build(argc, argv);
}
