/*
 * Builds the bytes that the container tests feed to the tools and takes apart what the tools
 * wrote. Archive lays out records and leaves the checksum to FixChecksum as its last step;
 * Container compresses such an archive, puts it behind a launcher and a setup program, and writes
 * the header over a gap inside the launcher. ArchiveOf instead sends a real folder through the
 * product scan and the archive writer.
 */
#include "tests/container/ContainerFixture.h"

#include "app/ContainerFormat.h"
#include "install/ArchiveSourceFile.h"
#include "install/ArchiveWriter.h"
#include "install/ProductFolder.h"
#include "mksetup/TempFile.h"

#include <zlib.h>

#include <stdio.h>

#include <fstream>
#include <sstream>

namespace fixture
{
namespace
{
// Compresses in a single deflate call: the buffer is sized by deflateBound, so Z_FINISH can
// complete in one go. iWindowBits also picks the wrapper, 15 for zlib and 15 + 16 for gzip.
std::string Deflate(const std::string &data, int iLevel, int iWindowBits)
{
    z_stream z = {};
    deflateInit2(&z, iLevel, Z_DEFLATED, iWindowBits, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, data.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef *>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

void Put32(std::string *pOut, uint32_t dwValue)
{
    unsigned char bytes[4];
    PutLittleEndian32(bytes, dwValue);
    pOut->append(reinterpret_cast<char *>(bytes), 4);
}
}

std::string Zlib(const std::string &data, int iLevel)
{
    return Deflate(data, iLevel, 15);
}

std::string Gzip(const std::string &data, int iLevel)
{
    return Deflate(data, iLevel, 15 + 16);
}

namespace
{
std::string Inflate(const std::string &stream, int iWindowBits)
{
    z_stream z = {};
    inflateInit2(&z, iWindowBits);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    std::string out;
    int iResult = Z_OK;
    // A stream cut short ends the loop as well: with no input left inflate makes no progress and
    // returns Z_BUF_ERROR, not Z_STREAM_END. Bytes after the end of the stream are not looked at.
    while (iResult == Z_OK)
    {
        char buffer[4096];
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = sizeof(buffer);
        iResult = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof(buffer) - z.avail_out);
    }
    inflateEnd(&z);
    return iResult == Z_STREAM_END ? out : "<damaged>";
}
}

std::string Gunzip(const std::string &stream)
{
    return Inflate(stream, 15 + 16);
}

std::string Unzlib(const std::string &stream)
{
    return Inflate(stream, 15);
}

std::string FakeLauncher()
{
    std::string bytes(200, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // The DOS header keeps the offset of the PE signature at byte 60, hence the signature at 64
    // below. Bytes 28 to 55 stay zero for the container header.
    bytes[60] = 64;
    bytes.replace(64, 4, std::string("PE\0\0", 4));
    bytes.replace(100, 14, "launcher bytes");
    return bytes;
}

std::string FakeSetup()
{
    return "MZ stand-in setup program";
}

std::string Container(const std::string &launcher, const std::string &setup, const std::string &archive,
                      bool bCompressSetup)
{
    const std::string stored = bCompressSetup ? Zlib(setup, 9) : setup;
    std::string container = launcher + stored + Zlib(archive, 9);
    ContainerHeader header = {};
    header.dwMagic = CONTAINER_MAGIC;
    header.dwSetupOffset = static_cast<uint32_t>(launcher.size());
    header.dwSetupSize = static_cast<uint32_t>(stored.size());
    // The checksum covers the setup program before compression, so it is the same for both ways of
    // storing it.
    header.dwSetupCrc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef *>(setup.data()), static_cast<uInt>(setup.size())));
    // Zero marks a setup program stored as it is.
    header.dwSetupInflatedSize = bCompressSetup ? static_cast<uint32_t>(setup.size()) : 0;
    // With the 200-byte fake launcher and the 25-byte fake setup program stored as it is, the
    // setup program starts at 200 and the payload at 225.
    header.dwPayloadOffset = static_cast<uint32_t>(launcher.size() + stored.size());
    header.dwArchiveSize = static_cast<uint32_t>(archive.size());
    unsigned char bytes[CONTAINER_HEADER_SIZE];
    ContainerHeaderWrite(header, bytes);
    container.replace(CONTAINER_HEADER_OFFSET, CONTAINER_HEADER_SIZE, reinterpret_cast<char *>(bytes),
                      CONTAINER_HEADER_SIZE);
    return container;
}

std::string Archive(const std::vector<Record> &records, const std::string &prefix)
{
    std::string archive = prefix;
    for (const Record &record : records)
    {
        Put32(&archive, static_cast<uint32_t>(record.nameBlock.size()));
        archive += record.nameBlock;
        unsigned char fields[ARCHIVE_FIELDS_SIZE];
        ArchiveFieldsWrite(record.fields, fields);
        archive.append(reinterpret_cast<char *>(fields), sizeof(fields));
        archive += record.data;
    }
    Put32(&archive, ARCHIVE_END_OF_RECORDS);
    // A placeholder that FixChecksum fills in once the trailer is complete.
    Put32(&archive, 0);
    Put32(&archive, static_cast<uint32_t>(prefix.size()));
    FixChecksum(&archive);
    return archive;
}

// Sums the bytes before the checksum field and the four after it, leaving out the field itself, so
// it works whatever the field held before. The archive must be at least ARCHIVE_TRAILER_SIZE long,
// or the subtraction wraps.
void FixChecksum(std::string *pArchive)
{
    std::string &a = *pArchive;
    const size_t nChecksum = a.size() - ARCHIVE_TRAILER_SIZE;
    uint32_t dwSum = ArchiveByteSum(0, a.data(), nChecksum);
    dwSum = ArchiveByteSum(dwSum, a.data() + nChecksum + 4, 4);
    PutLittleEndian32(reinterpret_cast<unsigned char *>(&a[nChecksum]), ArchiveChecksumFor(dwSum));
}

std::string ArchiveOf(const std::string &folder, int iLevel, std::string *pError)
{
    ProductFolder product;
    if (!product.bScan(folder, pError))
        return "";
    TempFile temporary;
    if (!temporary.bCreate(std::filesystem::temp_directory_path(), "fixture-", true, pError))
        return "";
    FILE *pFile = temporary.File();
    ArchiveWriter writer(pFile, iLevel);
    bool bOk = true;
    for (const ProductFile &file : product.Files())
    {
        ArchiveSourceFile source;
        // After the first failure && skips the remaining files and bFinish.
        bOk = bOk && source.bOpen(file.path, &file.identity) && writer.bAddFile(source, file.name, pError);
    }
    bOk = bOk && writer.bFinish(pError);
    std::string archive;
    if (bOk)
    {
        rewind(pFile);
        char buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof(buffer), pFile)) > 0)
            archive.append(buffer, n);
    }
    return archive;
}

// A file that cannot be opened gives an empty string, as an empty file does.
std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string IconFileBytes(const std::vector<unsigned> &sizes)
{
    auto le = [](uint32_t dwValue, int nBytes) {
        std::string bytes;
        for (int i = 0; i < nBytes; ++i)
            bytes += static_cast<char>(dwValue >> (8 * i));
        return bytes;
    };
    std::string directory = le(0, 2) + le(1, 2) + le(static_cast<uint32_t>(sizes.size()), 2);
    std::string images;
    // Images follow the 6-byte header and one 16-byte entry per size: with two sizes the first
    // image lies at 38.
    uint32_t dwOffset = static_cast<uint32_t>(6 + 16 * sizes.size());
    for (unsigned uSize : sizes)
    {
        // One mask bit per pixel, rows padded to four bytes: size 16 gives 4 bytes, size 48 gives
        // 8.
        uint32_t dwMaskRow = (uSize + 31) / 32 * 4;
        // The header, the colour pixels (a different colour for each size)
        // and the all-clear mask.
        std::string image = le(40, 4) + le(uSize, 4) + le(2 * uSize, 4) + le(1, 2) + le(32, 2) + le(0, 4) +
                            le(uSize * uSize * 4 + dwMaskRow * uSize, 4) + std::string(16, '\0');
        for (unsigned i = 0; i < uSize * uSize; ++i)
            image += le(0xFF000000u | uSize * 0x10305u, 4);
        image += std::string(dwMaskRow * uSize, '\0');
        // The width and height fields are one byte wide; 256 becomes 0, which the icon format
        // reads as 256.
        directory += le(uSize & 0xFF, 1) + le(uSize & 0xFF, 1) + le(0, 1) + le(0, 1) + le(1, 2) + le(32, 2) +
                     le(static_cast<uint32_t>(image.size()), 4) + le(dwOffset, 4);
        dwOffset += static_cast<uint32_t>(image.size());
        images += image;
    }
    return directory + images;
}

// The temporary stream closes at the end of the statement, so the data can be read back at once.
void WriteFile(const std::string &path, const std::string &data)
{
    std::ofstream(path, std::ios::binary) << data;
}
}
