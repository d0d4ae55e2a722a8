// Reads an installation archive strictly, as the container tools check it:
// the record list with every field in bounds, the checksum rule, and each
// record's data. Safe on hostile files: every length is checked against the
// file before it is used, names are bounded, and every step moves forward.
#pragma once

#include "install/ArchiveFormat.h"
#include "install/ArchiveSource.h"

#include <stdint.h>

#include <string>
#include <vector>

// One record of the archive.
struct ArchiveEntry
{
    std::string name;       // the path, first text of the name block
    std::string subFolder;  // the optional second text, "" when none
    ArchiveRecordFields fields;
    uint64_t qwDataOffset;  // file offset of the record's data
};

class ArchiveReader
{
public:
    // The archive's bytes come from the source, which must outlive the
    // reader.
    explicit ArchiveReader(ArchiveSource &source);

    // Walks the records from the directory offset and appends one entry per
    // record. Fails, with the reason in *pError, when a field points outside
    // the file, a name block is empty, too long, not zero-terminated or not a
    // plain relative path, or the end marker is not directly followed by the
    // checksum and the directory offset at the end of the file.
    bool bList(std::vector<ArchiveEntry> *pEntries, std::string *pError);
    // Checks the checksum rule: the byte sum of the file, the checksum field
    // counted as a u32 instead of its four bytes, is zero.
    bool bCheckSum(std::string *pError);
    // Checks that a record's data is one complete gzip stream that fills the
    // data length exactly and inflates, with a matching CRC-32, to the
    // recorded size, or, without a gzip header, that it is the file itself.
    bool bCheckData(const ArchiveEntry &entry, std::string *pError);

private:
    bool bReadAt(uint64_t qwOffset, void *pBuffer, size_t nSize);

    ArchiveSource &m_source;
    uint64_t m_qwLength;
    bool m_bLength;
};
