#include "mksetup/ContainerChecker.h"

#include "app/BufferedPayloadReader.h"
#include "app/BufferedPayloadWriter.h"
#include "app/FilePayloadReader.h"
#include "app/FilePayloadWriter.h"
#include "app/PayloadExpansion.h"
#include "base/ResultCodes.h"
#include "base/ScopeHolders.h"
#include "install/FileOffset.h"
#include "mksetup/TempFile.h"

#include <zlib.h>

#include <errno.h>
#include <string.h>

namespace fs = std::filesystem;

namespace
{
// Fails once more bytes arrive than an archive of the container may have, so
// that a crafted payload cannot fill the disk.
class LimitedWriter : public PayloadWriter
{
public:
    LimitedWriter(PayloadWriter &sink, uint64_t qwLimit) : m_sink(sink), m_qwLeft(qwLimit) {}
    bool bWrite(const void *pData, unsigned int uSize) override
    {
        if (uSize > m_qwLeft)
            return false;
        m_qwLeft -= uSize;
        return m_sink.bWrite(pData, uSize);
    }

private:
    PayloadWriter &m_sink;
    uint64_t m_qwLeft;
};
}

ContainerChecker::ContainerChecker() : m_header(), m_qwFileSize(0), m_qwArchiveSize(0)
{
}

bool ContainerChecker::bReadHeader(FILE *pFile, const std::string &name, bool bFull, std::string *pError)
{
    unsigned char bytes[CONTAINER_HEADER_SIZE];
    if (!bFileLength(pFile, &m_qwFileSize) || !bFileSeek(pFile, 0))
    {
        *pError = name + ": cannot read the file";
        return false;
    }
    if (m_qwFileSize < CONTAINER_MIN_SIZE)
    {
        *pError = name + ": the file has " + std::to_string(m_qwFileSize) + " bytes, fewer than the " +
                  std::to_string(CONTAINER_MIN_SIZE) + " that hold the container header";
        return false;
    }
    if (!bFileSeek(pFile, CONTAINER_HEADER_OFFSET) || fread(bytes, 1, sizeof(bytes), pFile) != sizeof(bytes))
    {
        *pError = name + ": cannot read the container header";
        return false;
    }
    m_header = ContainerHeaderRead(bytes);
    if (m_header.dwMagic != CONTAINER_MAGIC)
    {
        *pError = name + ": not a container (bytes 28 to 31 are not \"rSFX\")";
        return false;
    }
    if (m_header.dwPayloadOffset < CONTAINER_MIN_SIZE || m_header.dwPayloadOffset >= m_qwFileSize)
    {
        *pError = name + ": the payload offset " + std::to_string(m_header.dwPayloadOffset) +
                  " lies outside the file after the header";
        return false;
    }
    if (!ContainerSetupInBounds(m_header, m_qwFileSize))
    {
        *pError = name + ": the stored setup program (offset " + std::to_string(m_header.dwSetupOffset) +
                  ", " + std::to_string(m_header.dwSetupSize) + " bytes) lies outside the file or overlaps "
                  "the header or the payload";
        return false;
    }
    if (!bFull || m_header.dwSetupSize == 0)
        return true;
    std::vector<unsigned char> buffer(256 * 1024);
    uLong crc = crc32(0L, Z_NULL, 0);
    if (!bFileSeek(pFile, m_header.dwSetupOffset))
    {
        *pError = name + ": cannot read the setup program";
        return false;
    }
    for (uint32_t dwLeft = m_header.dwSetupSize; dwLeft > 0;)
    {
        size_t nWant = dwLeft < buffer.size() ? dwLeft : buffer.size();
        if (fread(buffer.data(), 1, nWant, pFile) != nWant)
        {
            *pError = name + ": cannot read the setup program";
            return false;
        }
        crc = crc32(crc, buffer.data(), static_cast<uInt>(nWant));
        dwLeft -= static_cast<uint32_t>(nWant);
    }
    if (static_cast<uint32_t>(crc) != m_header.dwSetupCrc)
    {
        *pError = name + ": the stored setup program is damaged (CRC-32 mismatch)";
        return false;
    }
    return true;
}

bool ContainerChecker::bInspect(const fs::path &container, bool bFull, std::string *pError)
{
    const std::string name = container.string();
#ifdef _WIN32
    CNScopedFile file(_wfopen(container.c_str(), L"rb"));
#else
    CNScopedFile file(fopen(container.c_str(), "rb"));
#endif
    if (!file.Get())
    {
        *pError = name + ": cannot open: " + strerror(errno);
        return false;
    }
    // The payload is read through the expansion's own buffer.
    setvbuf(file.Get(), NULL, _IONBF, 0);
    if (!bReadHeader(file.Get(), name, bFull, pError))
        return false;

    std::error_code ec;
    fs::path temporary = fs::temp_directory_path(ec);
    TempFile archive;
    if (ec || !archive.bCreate(temporary, "mksetup-check-", true, pError) ||
        !bFileSeek(file.Get(), m_header.dwPayloadOffset))
    {
        if (ec)
            *pError = "no temporary folder: " + ec.message();
        return false;
    }
    FilePayloadReader rawInput(file.Get());
    BufferedPayloadReader input(rawInput);
    FilePayloadWriter rawOutput(archive.File());
    BufferedPayloadWriter output(rawOutput);
    LimitedWriter limited(output, m_header.dwArchiveSize ? m_header.dwArchiveSize : 0xFFFFFFFFu);
    PayloadJob job = {&input, &limited, CONTAINER_EXPANSION_BLOCK_SIZE, NULL, NULL};
    if (iExpandPayload(job) != EVERYTHING_IS_OK || !output.bFlush() || fflush(archive.File()) != 0)
    {
        *pError = name + ": the payload is not a complete zlib stream (damaged or cut short), inflates to "
                         "more than the header's archive size, or could not be written";
        return false;
    }

    ArchiveReader reader(archive.File());
    if (!bFileLength(archive.File(), &m_qwArchiveSize) ||
        (m_header.dwArchiveSize != 0 && m_qwArchiveSize != m_header.dwArchiveSize))
    {
        *pError = name + ": the payload inflates to " + std::to_string(m_qwArchiveSize) +
                  " bytes, the header says " + std::to_string(m_header.dwArchiveSize);
        return false;
    }
    std::string fault;
    if (!reader.bList(&m_entries, &fault) || (bFull && !reader.bCheckSum(&fault)))
    {
        *pError = name + ": archive: " + fault;
        return false;
    }
    if (bFull)
        for (const ArchiveEntry &entry : m_entries)
            if (!reader.bCheckData(entry, &fault))
            {
                *pError = name + ": archive: " + fault;
                return false;
            }
    return true;
}
