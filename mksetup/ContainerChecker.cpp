#include "mksetup/ContainerChecker.h"

#include "app/BufferedPayloadReader.h"
#include "app/FilePayloadReader.h"
#include "app/PayloadExpansion.h"
#include "base/ResultCodes.h"
#include "base/ScopeHolders.h"
#include "install/FileOffset.h"
#include "mksetup/InflatedArchiveSource.h"

#include <zlib.h>

#include <errno.h>
#include <string.h>

namespace fs = std::filesystem;

namespace
{
// Counts the inflated bytes and lets them go.
class CountingWriter : public PayloadWriter
{
public:
    // Reports success for any block, so this writer is never the cause of a failed expansion.
    bool bWrite(const void *, unsigned int uSize) override
    {
        m_qwBytes += uSize;
        return true;
    }
    uint64_t Bytes() const { return m_qwBytes; }

private:
    uint64_t m_qwBytes = 0;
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
    if (m_header.dwSetupSize > CONTAINER_SETUP_LIMIT || m_header.dwSetupInflatedSize > CONTAINER_SETUP_LIMIT)
    {
        *pError = name + ": the stored setup program is larger than the launcher accepts";
        return false;
    }
    std::vector<unsigned char> stored(m_header.dwSetupSize);
    if (!bFileSeek(pFile, m_header.dwSetupOffset) || fread(stored.data(), 1, stored.size(), pFile) != stored.size())
    {
        *pError = name + ": cannot read the setup program";
        return false;
    }
    std::vector<unsigned char> program;
    if (m_header.dwSetupInflatedSize == 0)
        program.swap(stored);
    else if (!bInflateSetup(stored, &program))
    {
        *pError = name + ": the stored setup program is damaged (not one zlib stream of the " +
                  std::to_string(m_header.dwSetupSize) + " bytes stored that inflates to the " +
                  std::to_string(m_header.dwSetupInflatedSize) + " the header says)";
        return false;
    }
    if (static_cast<uint32_t>(crc32(0L, program.data(), static_cast<uInt>(program.size()))) !=
        m_header.dwSetupCrc)
    {
        *pError = name + ": the stored setup program is damaged (CRC-32 mismatch)";
        return false;
    }
    return true;
}

// Inflates the stored setup program as the launcher does: one zlib stream
// that fills all of the stored bytes and gives exactly the size the header
// records.
bool ContainerChecker::bInflateSetup(const std::vector<unsigned char> &stored, std::vector<unsigned char> *pProgram)
{
    pProgram->resize(m_header.dwSetupInflatedSize + 1);
    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef *>(stored.data());
    stream.avail_in = static_cast<uInt>(stored.size());
    stream.next_out = pProgram->data();
    stream.avail_out = static_cast<uInt>(pProgram->size());
    int iResult = inflate(&stream, Z_FINISH);
    bool bOk = iResult == Z_STREAM_END && stream.avail_in == 0 && stream.total_out == m_header.dwSetupInflatedSize;
    inflateEnd(&stream);
    pProgram->resize(m_header.dwSetupInflatedSize);
    return bOk;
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

    // The expansion as the setup program runs it, with the same limit: the
    // archive size the header records, else the most a container can hold.
    if (!bFileSeek(file.Get(), m_header.dwPayloadOffset))
    {
        *pError = name + ": cannot read the payload";
        return false;
    }
    FilePayloadReader rawInput(file.Get());
    BufferedPayloadReader input(rawInput);
    CountingWriter counted;
    PayloadJob job = {&input, &counted, CONTAINER_EXPANSION_BLOCK_SIZE, NULL, NULL,
                      m_header.dwArchiveSize ? m_header.dwArchiveSize : 0xFFFFFFFFu};
    if (iExpandPayload(job) != EVERYTHING_IS_OK)
    {
        *pError = name + ": the payload is not a complete zlib stream (damaged or cut short), or inflates to "
                         "more than the header's archive size";
        return false;
    }
    m_qwArchiveSize = counted.Bytes();
    // With 1000 bytes in the header, a payload of 1200 already fails in iExpandPayload, while one
    // of 900 passes there and is caught here. A header size of 0 skips the comparison, and the
    // counted size stands.
    if (m_header.dwArchiveSize != 0 && m_qwArchiveSize != m_header.dwArchiveSize)
    {
        *pError = name + ": the payload inflates to " + std::to_string(m_qwArchiveSize) +
                  " bytes, the header says " + std::to_string(m_header.dwArchiveSize);
        return false;
    }

    // The archive is read from the payload, inflated again in memory.
    InflatedArchiveSource archive(file.Get(), m_header.dwPayloadOffset, m_qwArchiveSize);
    ArchiveReader reader(archive);
    std::string fault;
    // The list is read in both modes, the checksum only with bFull and after the listing
    // succeeded; m_entries then drives the loop over the records' data.
    if (!reader.bList(&m_entries, &fault) || (bFull && !reader.bCheckSum(&fault)))
    {
        *pError = name + ": archive: " + fault;
        return false;
    }
    // The first damaged record ends the loop, so a single fault is reported.
    if (bFull)
        for (const ArchiveEntry &entry : m_entries)
            if (!reader.bCheckData(entry, &fault))
            {
                *pError = name + ": archive: " + fault;
                return false;
            }
    return true;
}
