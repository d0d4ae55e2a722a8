/*
 * Builds the archive front to back on one stream while keeping two running values, the end
 * position and the byte sum, which the private write helper advances together. A file is added
 * either by compressing it straight into the archive or from a gzip stream made earlier by the
 * static compression method; both ways share the same name and size checks. Finishing turns the
 * byte sum into the checksum, so it must come once, after the last record. A failed write can
 * leave part of a record in the file, so the archive can't be continued after one.
 */
#include "install/ArchiveWriter.h"

#include "install/ArchiveFormat.h"
#include "install/FileOffset.h"

#include <errno.h>
#include <string.h>

namespace
{
// The largest value allowed, not the first refused: 4294967295 bytes pass, 4294967296 (4 GiB) do
// not.
const uint64_t kLimit = 0xFFFFFFFFu;  // sizes are u32 fields
}

ArchiveWriter::ArchiveWriter(FILE *pFile, int iLevel)
    : m_pFile(pFile), m_iLevel(iLevel), m_qwPosition(0), m_dwSum(0), m_deflater(DEFLATE_CHUNK)
{
}

// Position and sum change only after a complete write. Bytes written past this method must be
// accounted for by the caller, as bAddFile does for its fields.
bool ArchiveWriter::bPut(const void *pData, size_t nSize, std::string *pError)
{
    if (fwrite(pData, 1, nSize, m_pFile) != nSize)
    {
        *pError = "cannot write the archive: " + std::string(strerror(errno));
        return false;
    }
    m_dwSum = ArchiveByteSum(m_dwSum, pData, nSize);
    m_qwPosition += nSize;
    return true;
}

bool ArchiveWriter::bCheckRecord(const std::string &name, uint64_t qwSize, std::string *pError)
{
    // The plain-path test stops at the first zero byte, so the search covers the rest of the
    // string: a name with a zero inside would otherwise be read back as a path followed by a
    // sub-folder text.
    if (!ArchiveNameIsPlainRelative(name.c_str()) || name.find('\0') != std::string::npos)
    {
        *pError = name + ": not a plain relative path";
        return false;
    }
    // The terminating zero counts towards the block: a name of 259 characters fits in 260, one of
    // 260 is refused.
    if (name.size() + 1 > ARCHIVE_MAX_NAME_BLOCK)
    {
        *pError = name + ": the name has " + std::to_string(name.size()) +
                  " characters, the archive allows " + std::to_string(ARCHIVE_MAX_NAME_BLOCK - 1);
        return false;
    }
    if (qwSize > kLimit)
    {
        *pError = name + ": the file has 4 GiB or more, the archive allows less";
        return false;
    }
    return true;
}

bool ArchiveWriter::bPutName(const std::string &name, std::string *pError)
{
    unsigned char length[4];
    PutLittleEndian32(length, static_cast<uint32_t>(name.size() + 1));
    return bPut(length, sizeof(length), pError) && bPut(name.c_str(), name.size() + 1, pError);
}

bool ArchiveWriter::bAddFile(ArchiveSourceFile &source, const std::string &name, std::string *pError,
                             std::atomic<uint64_t> *pRead)
{
    // The stamp's size only allows an early refusal; bCompressFile counts the bytes really read
    // and checks them again.
    if (!bCheckRecord(name, source.Stamp().qwSize, pError) || !bPutName(name, pError))
        return false;

    // The sizes are known only after compressing: write the fields as zeros,
    // then come back and fill them in. Zeros add nothing to the byte sum.
    uint64_t qwFields = m_qwPosition;
    unsigned char fields[ARCHIVE_FIELDS_SIZE] = {};
    if (!bPut(fields, sizeof(fields), pError))
        return false;
    uint64_t qwSize = 0, qwData = 0;
    DeflateSink write = [&](const unsigned char *pData, size_t nSize) { return bPut(pData, nSize, pError); };
    if (!bCompressFile(m_deflater, m_iLevel, source, name, write, &qwSize, &qwData, pRead, pError))
        return false;

    const ArchiveFileStamp &stamp = source.Stamp();
    ArchiveRecordFields record = {stamp.dwCreationHigh, stamp.dwAccessHigh, stamp.dwWriteHigh,
                                  stamp.dwAttributes, static_cast<uint32_t>(qwSize),
                                  static_cast<uint32_t>(qwData)};
    ArchiveFieldsWrite(record, fields);
    // The second seek returns to the end, where the next bPut must write. The position stays as it
    // is, because these bytes replace zeros already counted.
    if (!bFileSeek(m_pFile, qwFields) || fwrite(fields, 1, sizeof(fields), m_pFile) != sizeof(fields) ||
        !bFileSeek(m_pFile, m_qwPosition))
    {
        *pError = "cannot write the archive: " + std::string(strerror(errno));
        return false;
    }
    m_dwSum = ArchiveByteSum(m_dwSum, fields, sizeof(fields));
    return true;
}

// Both sizes are known beforehand, so the fields are written once, without seeking back. The
// limits are checked before the first write, so a refusal leaves the archive unchanged.
bool ArchiveWriter::bAddCompressed(const std::string &name, const ArchiveFileStamp &stamp, uint64_t qwSize,
                                   const std::vector<unsigned char> &data, std::string *pError)
{
    if (!bCheckRecord(name, qwSize, pError))
        return false;
    if (data.size() > kLimit)
    {
        *pError = name + ": the compressed data has 4 GiB or more, the archive allows less";
        return false;
    }
    unsigned char fields[ARCHIVE_FIELDS_SIZE];
    ArchiveRecordFields record = {stamp.dwCreationHigh, stamp.dwAccessHigh, stamp.dwWriteHigh,
                                  stamp.dwAttributes, static_cast<uint32_t>(qwSize),
                                  static_cast<uint32_t>(data.size())};
    ArchiveFieldsWrite(record, fields);
    return bPutName(name, pError) && bPut(fields, sizeof(fields), pError) &&
           bPut(data.data(), data.size(), pError);
}

bool ArchiveWriter::bCompressFile(Deflater &deflater, int iLevel, ArchiveSourceFile &source,
                                  const std::string &name, const DeflateSink &sink, uint64_t *pqwSize,
                                  uint64_t *pqwData, std::atomic<uint64_t> *pRead, std::string *pError)
{
    *pqwSize = 0;
    *pqwData = 0;
    DeflateSource read = [&](unsigned char *pBuffer, size_t nSize, size_t *pnRead) {
        if (!source.bRead(pBuffer, nSize, pnRead))
        {
            *pError = name + ": cannot read: " + source.Error();
            return false;
        }
        *pqwSize += *pnRead;
        if (pRead)
            *pRead += *pnRead;
        // Checked after each block, so a file that grew after it was opened is stopped before its
        // size is cut to 32 bits.
        if (*pqwSize > kLimit)
        {
            *pError = name + ": the file has 4 GiB or more, the archive allows less";
            return false;
        }
        return true;
    };
    DeflateSink write = [&](const unsigned char *pData, size_t nSize) {
        *pqwData += nSize;
        return sink(pData, nSize);
    };
    if (!deflater.bDeflate(Deflater::WRAPPER_GZIP, iLevel, read, write, pError))
        return false;
    // Data that doesn't compress comes out larger than it went in, so a file within the limit can
    // still exceed it here. The sink has received all the bytes by then.
    if (*pqwData > kLimit)
    {
        *pError = name + ": the compressed data has 4 GiB or more, the archive allows less";
        return false;
    }
    return true;
}

bool ArchiveWriter::bFinish(std::string *pError)
{
    unsigned char trailer[4 + ARCHIVE_TRAILER_SIZE];
    PutLittleEndian32(trailer, ARCHIVE_END_OF_RECORDS);
    // The records start at the beginning of the file.
    const uint32_t dwDirectory = 0;
    PutLittleEndian32(trailer + 8, dwDirectory);
    // The sum takes in the end marker and the directory offset but skips the checksum's own four
    // bytes. A sum of 0x1234 gives the field 0xFFFFEDCC, and the two add up to zero in 32 bits.
    uint32_t dwSum = ArchiveByteSum(m_dwSum, trailer, 4);
    dwSum = ArchiveByteSum(dwSum, trailer + 8, 4);
    PutLittleEndian32(trailer + 4, ArchiveChecksumFor(dwSum));
    if (!bPut(trailer, sizeof(trailer), pError))
        return false;
    // Buffered bytes may reach the disk only now, so a full disk can first show here.
    if (fflush(m_pFile) != 0)
    {
        *pError = "cannot write the archive: " + std::string(strerror(errno));
        return false;
    }
    return true;
}
