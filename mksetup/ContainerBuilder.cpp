#include "mksetup/ContainerBuilder.h"

#include "app/ContainerFormat.h"
#include "base/ScopeHolders.h"
#include "install/ArchiveFormat.h"
#include "install/ArchiveSourceFile.h"
#include "install/ArchiveWriter.h"
#include "install/Deflater.h"
#include "install/FileOffset.h"
#include "install/UninstallerNames.h"
#include "mksetup/TempFile.h"

#include <zlib.h>

#include <errno.h>
#include <string.h>

namespace fs = std::filesystem;

namespace
{
const size_t kChunk = 256 * 1024;
const uint64_t kLauncherLimit = 16 * 1024 * 1024;
const uint64_t kU32Limit = 0xFFFFFFFFu;

// Gives NULL on failure; the callers here put the result in a CNScopedFile. On Windows a path
// holds wide characters, so _wfopen also opens names that the ANSI code page cannot express.
FILE *OpenRead(const fs::path &path)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), L"rb");
#else
    return fopen(path.c_str(), "rb");
#endif
}

// Reads errno, so call it straight after the failing operation, before another library call can
// change the value.
std::string WriteError(const fs::path &path)
{
    return "cannot write " + path.string() + ": " + strerror(errno);
}

// Reads the launcher and checks that it is an executable whose bytes 28 to
// 55, where the header goes, are free.
bool bReadLauncher(const fs::path &path, std::vector<unsigned char> *pBytes, std::string *pError)
{
    CNScopedFile file(OpenRead(path));
    uint64_t qwLength = 0;
    if (!file.Get() || !bFileLength(file.Get(), &qwLength) || !bFileSeek(file.Get(), 0))
    {
        *pError = "cannot read the launcher " + path.string() + ": " + strerror(errno);
        return false;
    }
    if (qwLength > kLauncherLimit)
    {
        *pError = path.string() + ": " + std::to_string(qwLength) + " bytes is too large for a launcher";
        return false;
    }
    pBytes->resize(static_cast<size_t>(qwLength));
    if (fread(pBytes->data(), 1, pBytes->size(), file.Get()) != pBytes->size())
    {
        *pError = "cannot read the launcher " + path.string();
        return false;
    }
    const std::vector<unsigned char> &b = *pBytes;
    uint32_t dwPeOffset = b.size() >= 64 ? GetLittleEndian32(&b[60]) : 0;
    // The size test stands first because b.size() - 4 would wrap round for a file of under 4
    // bytes. With 1000 bytes the largest offset accepted is 996, which leaves just the four
    // signature bytes to compare.
    if (b.size() < 64 || b[0] != 'M' || b[1] != 'Z' || dwPeOffset < 64 || dwPeOffset > b.size() - 4 ||
        memcmp(&b[dwPeOffset], "PE\0\0", 4) != 0)
    {
        *pError = path.string() + ": the launcher is not a Windows executable";
        return false;
    }
    for (uint32_t i = CONTAINER_HEADER_OFFSET; i < CONTAINER_MIN_SIZE; ++i)
        if (b[i] != 0)
        {
            *pError = path.string() + ": bytes 28 to 55 of the launcher are in use, the container header "
                                      "cannot go there";
            return false;
        }
    return true;
}

// Writes the archive of the folder into the temporary file.
bool bWriteArchive(const ProductFolder &folder, const ContainerBuildOptions &options, TempFile &archive,
                   ContainerBuildResult *pResult, std::string *pError)
{
    ArchiveWriter writer(archive.File(), options.iLevel);
    ArchivePacker packer(options.iLevel, options.uThreads);
    if (!packer.bPack(folder.Files(), writer, options.progress, pError) || !writer.bFinish(pError))
        return false;
    if (writer.Size() > kU32Limit)
    {
        *pError = "the archive would have 4 GiB or more; the container allows less";
        return false;
    }
    pResult->nFiles = folder.Files().size();
    pResult->qwArchiveSize = writer.Size();
    return true;
}

// Reads the whole setup program, which must be a Windows executable the
// launcher can inflate.
bool bReadSetup(const fs::path &path, std::vector<unsigned char> *pBytes, std::string *pError)
{
    CNScopedFile setup(OpenRead(path));
    uint64_t qwSize = 0;
    if (!setup.Get() || !bFileLength(setup.Get(), &qwSize) || !bFileSeek(setup.Get(), 0))
    {
        *pError = "cannot read the setup program " + path.string();
        return false;
    }
    bool bFits = qwSize >= 2 && qwSize <= CONTAINER_SETUP_LIMIT;
    if (bFits)
    {
        pBytes->resize(static_cast<size_t>(qwSize));
        if (fread(pBytes->data(), 1, pBytes->size(), setup.Get()) != pBytes->size())
        {
            *pError = "cannot read the setup program " + path.string();
            return false;
        }
    }
    if (!bFits || (*pBytes)[0] != 'M' || (*pBytes)[1] != 'Z')
    {
        *pError = path.string() + ": not a Windows executable of at most " +
                  std::to_string(CONTAINER_SETUP_LIMIT / (1024 * 1024)) + " MiB";
        return false;
    }
    return true;
}

// Compresses the setup program as one zlib stream at the highest level onto
// the container and fills in its header fields.
bool bStoreSetup(const std::vector<unsigned char> &setup, FILE *pOut, const fs::path &output,
                 ContainerHeader *pHeader, std::string *pError)
{
    size_t nDone = 0;
    DeflateSource read = [&](unsigned char *pBuffer, size_t nSize, size_t *pnRead) {
        *pnRead = setup.size() - nDone < nSize ? setup.size() - nDone : nSize;
        memcpy(pBuffer, setup.data() + nDone, *pnRead);
        nDone += *pnRead;
        return true;
    };
    uint64_t qwStored = 0;
    DeflateSink write = [&](const unsigned char *pData, size_t nSize) {
        qwStored += nSize;
        if (fwrite(pData, 1, nSize, pOut) != nSize)
        {
            *pError = WriteError(output);
            return false;
        }
        return true;
    };
    if (!Deflater(kChunk).bDeflate(Deflater::WRAPPER_ZLIB, 9, read, write, pError))
        return false;
    pHeader->dwSetupSize = static_cast<uint32_t>(qwStored);
    pHeader->dwSetupInflatedSize = static_cast<uint32_t>(setup.size());
    pHeader->dwSetupCrc = static_cast<uint32_t>(crc32(0L, setup.data(), static_cast<uInt>(setup.size())));
    return true;
}

// Compresses the archive as one zlib stream onto the container.
bool bCompressPayload(FILE *pArchive, FILE *pOut, int iLevel, const fs::path &output, std::string *pError)
{
    if (!bFileSeek(pArchive, 0))
    {
        *pError = "cannot read the archive back";
        return false;
    }
    DeflateSource read = [&](unsigned char *pBuffer, size_t nSize, size_t *pnRead) {
        *pnRead = fread(pBuffer, 1, nSize, pArchive);
        // A short count alone may just mean the end of the archive; ferror tells a failed read
        // from that. Without it a truncated archive would be packed as if it were complete.
        if (ferror(pArchive))
        {
            *pError = "cannot read the archive back";
            return false;
        }
        return true;
    };
    DeflateSink write = [&](const unsigned char *pData, size_t nSize) {
        if (fwrite(pData, 1, nSize, pOut) != nSize)
        {
            *pError = WriteError(output);
            return false;
        }
        return true;
    };
    return Deflater(kChunk).bDeflate(Deflater::WRAPPER_ZLIB, iLevel, read, write, pError);
}
}

bool ContainerBuilder::bBuild(const ContainerBuildOptions &options, ContainerBuildResult *pResult,
                              std::string *pError)
{
    const ArchiveCodePage *pCodePage = ArchiveCodePage::Find(options.uCodePage);
    if (!pCodePage)
    {
        *pError = "code page " + std::to_string(options.uCodePage) + " is not supported; the supported ones are " +
                  ArchiveCodePage::Supported();
        return false;
    }
    ProductFolder folder(*pCodePage);
    if (!folder.bScan(options.productFolder, pError))
        return false;
    // The uninstaller alone installs nothing of the product.
    if (folder.Files().empty() && !options.uninstaller.empty())
        pResult->warnings.push_back(options.productFolder.string() +
                                    " holds no file: the container installs nothing but the uninstaller");
    if (!options.uninstaller.empty())
        for (const char *szName : UNINSTALLER_NAMES)
            if (!folder.bAddUnlessPresent(szName, options.uninstaller, pError))
                return false;
    return bPack(options, folder, pResult, pError);
}

bool ContainerBuilder::bPack(const ContainerBuildOptions &options, const ProductFolder &folder,
                             ContainerBuildResult *pResult, std::string *pError)
{
    if (options.iLevel < 0 || options.iLevel > 9)
    {
        *pError = "the compression level must lie between 0 and 9";
        return false;
    }
    for (const std::string &name : folder.EmptyFolders())
        pResult->notes.push_back(name + ": empty folder, not packed (the archive holds files only)");
    if (folder.Files().empty())
        pResult->warnings.push_back(options.productFolder.string() +
                                    " holds no file: the container installs nothing");

    std::vector<unsigned char> launcher, setup;
    if (!bReadLauncher(options.launcher, &launcher, pError) || !bReadSetup(options.setup, &setup, pError))
        return false;
    if (options.branding.bAny())
    {
        LauncherBranding branding;
        if (!branding.bPrepare(options.branding, pError) ||
            !branding.bApply(&launcher, options.output.filename().u8string(), pError))
            return false;
    }

    fs::path outputFolder = fs::absolute(options.output).parent_path();
    TempFile archive, part;
    if (!archive.bCreate(outputFolder, ".mksetup-archive-", true, pError) ||
        !part.bCreate(outputFolder, ".mksetup-container-", false, pError))
        return false;
    setvbuf(archive.File(), NULL, _IOFBF, kChunk);
    if (!bWriteArchive(folder, options, archive, pResult, pError))
        return false;

    ContainerHeader header = {};
    header.dwMagic = CONTAINER_MAGIC;
    header.dwSetupOffset = static_cast<uint32_t>(launcher.size());
    header.dwArchiveSize = static_cast<uint32_t>(pResult->qwArchiveSize);
    FILE *pOut = part.File();
    if (fwrite(launcher.data(), 1, launcher.size(), pOut) != launcher.size())
    {
        *pError = WriteError(options.output);
        return false;
    }
    if (!bStoreSetup(setup, pOut, options.output, &header, pError))
        return false;
    header.dwPayloadOffset = header.dwSetupOffset + header.dwSetupSize;
    if (!bCompressPayload(archive.File(), pOut, options.iLevel, options.output, pError))
        return false;
    // The header goes in last, when the setup program's fields are known.
    unsigned char bytes[CONTAINER_HEADER_SIZE];
    ContainerHeaderWrite(header, bytes);
    if (!bFileLength(pOut, &pResult->qwContainerSize) || !bFileSeek(pOut, CONTAINER_HEADER_OFFSET) ||
        fwrite(bytes, 1, sizeof(bytes), pOut) != sizeof(bytes) || !part.bClose())
    {
        *pError = WriteError(options.output);
        return false;
    }
    return part.bKeepAs(options.output, pError);
}
