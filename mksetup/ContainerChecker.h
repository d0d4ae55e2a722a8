// Reads a container as the setup program would and checks everything in
// it: the header, the stored setup program (inflated when it is stored
// compressed, as the launcher does), the payload's zlib stream, and
// the archive it inflates to (structure, checksum, every record's data).
#pragma once

#include "app/ContainerFormat.h"
#include "install/ArchiveReader.h"

#include <stdint.h>

#include <filesystem>
#include <string>
#include <vector>

class ContainerChecker
{
public:
    ContainerChecker();

    // Reads the header, inflates the payload in memory, within the archive
    // size the header records, and lists the archive's records; with bFull also checks the setup program's CRC-32,
    // the archive's checksum and every record's data. False with the first
    // fault in *pError; what was read up to then stays available.
    bool bInspect(const std::filesystem::path &container, bool bFull, std::string *pError);

    const ContainerHeader &Header() const { return m_header; }
    uint64_t FileSize() const { return m_qwFileSize; }
    uint64_t ArchiveSize() const { return m_qwArchiveSize; }
    const std::vector<ArchiveEntry> &Entries() const { return m_entries; }

private:
    bool bReadHeader(FILE *pFile, const std::string &name, bool bFull, std::string *pError);
    bool bInflateSetup(const std::vector<unsigned char> &stored, std::vector<unsigned char> *pProgram);

    ContainerHeader m_header;
    uint64_t m_qwFileSize;
    uint64_t m_qwArchiveSize;
    std::vector<ArchiveEntry> m_entries;
};
