// Helpers of the container tests: compressed streams, stand-in programs,
// hand-made archives and containers, archives of fixture folders.
#pragma once

#include "install/ArchiveFormat.h"

#include <string>
#include <vector>

namespace fixture
{
std::string Zlib(const std::string &data, int iLevel);
std::string Gzip(const std::string &data, int iLevel);
// Inflates one gzip or zlib stream; "<damaged>" when it is not one.
std::string Gunzip(const std::string &stream);
std::string Unzlib(const std::string &stream);

// Bytes that pass as a Windows executable with free header bytes 28 to 55,
// and as a setup program.
std::string FakeLauncher();
std::string FakeSetup();

// A container of the launcher, the setup program (as it is, or as one zlib
// stream) and the archive as one zlib stream, with a correct header.
std::string Container(const std::string &launcher, const std::string &setup, const std::string &archive,
                      bool bCompressSetup = false);

// A record for a hand-made archive.
struct Record
{
    std::string nameBlock;  // with its zero byte(s)
    ArchiveRecordFields fields;
    std::string data;
};
// An archive of the records with the end marker, a correct checksum and the
// directory offset after a prefix of the given bytes.
std::string Archive(const std::vector<Record> &records, const std::string &prefix = "");
// Puts the checksum that makes the archive's byte sum zero.
void FixChecksum(std::string *pArchive);

// The archive mksetup writes for a folder; "" when the folder is refused,
// with the reason in *pError.
std::string ArchiveOf(const std::string &folder, int iLevel, std::string *pError);

// An icon file with one 32-bit bitmap image of each size (1 to 256).
std::string IconFileBytes(const std::vector<unsigned> &sizes);

std::string ReadFile(const std::string &path);
void WriteFile(const std::string &path, const std::string &data);
}
