/*
 * Checks an archive in three independent passes over one source: the record walk, the byte sum of
 * the whole file, and the data of a single record. The length is asked for once, on construction,
 * and the bounds of the first two passes derive from it. The walk yields entries whose data offset
 * and length have been checked against the end marker, and the data check takes such an entry, so
 * listing comes first. Each pass stops at its first failure and leaves the reason in the error
 * string.
 */
#include "install/ArchiveReader.h"

#include <zlib.h>

#include <string.h>

namespace
{
// File data passes through buffers of this size, so memory use does not grow with the archive or
// with what a record inflates to.
const size_t kChunk = 256 * 1024;

std::string At(uint64_t qwOffset)
{
    return " at offset " + std::to_string(qwOffset);
}
}

ArchiveReader::ArchiveReader(ArchiveSource &source) : m_source(source), m_qwLength(0), m_bLength(false)
{
    m_bLength = m_source.bLength(&m_qwLength);
}

bool ArchiveReader::bReadAt(uint64_t qwOffset, void *pBuffer, size_t nSize)
{
    return m_source.bReadAt(qwOffset, pBuffer, nSize);
}

// Entries are appended as the walk goes, without clearing the vector, so after a failure it still
// holds the records accepted before the bad one.
bool ArchiveReader::bList(std::vector<ArchiveEntry> *pEntries, std::string *pError)
{
    if (!m_bLength || m_qwLength < ARCHIVE_MIN_SIZE)
    {
        *pError = "the archive has " + std::to_string(m_qwLength) + " bytes, fewer than its end needs";
        return false;
    }
    // The end marker sits directly before the trailer.
    const uint64_t qwEndMarker = m_qwLength - ARCHIVE_MIN_SIZE;
    unsigned char u32[4];
    if (!bReadAt(m_qwLength - 4, u32, 4))
    {
        *pError = "cannot read the directory offset";
        return false;
    }
    uint64_t qwPosition = GetLittleEndian32(u32);
    // An offset equal to the end marker's is allowed: it describes an archive without records, and
    // the loop then ends on its first pass.
    if (qwPosition > qwEndMarker)
    {
        *pError = "the directory offset " + std::to_string(qwPosition) + " lies beyond the records";
        return false;
    }
    for (;;)
    {
        if (!bReadAt(qwPosition, u32, 4))
        {
            *pError = "cannot read the record length" + At(qwPosition);
            return false;
        }
        // The same four bytes hold either a name block length or the end marker, so the marker is
        // ruled out before the value is used as a length.
        uint32_t dwNameBlock = GetLittleEndian32(u32);
        if (dwNameBlock == ARCHIVE_END_OF_RECORDS)
        {
            // A marker value found earlier in the file would hide the bytes after it, so only the
            // one directly before the trailer ends the list.
            if (qwPosition != qwEndMarker)
            {
                *pError = "the end marker" + At(qwPosition) + " is not followed by the checksum";
                return false;
            }
            return true;
        }
        if (dwNameBlock > ARCHIVE_MAX_NAME_BLOCK)
        {
            *pError = "a name block of " + std::to_string(dwNameBlock) + " bytes" + At(qwPosition) +
                      ", the archive allows " + std::to_string(ARCHIVE_MAX_NAME_BLOCK);
            return false;
        }
        // The sums are 64-bit, so a large u32 length cannot wrap round to a small offset. With a
        // record at 0 named "a.txt", the block has 6 bytes and the fields start at 0 + 4 + 6 = 10.
        uint64_t qwFields = qwPosition + 4 + dwNameBlock;
        if (qwFields + ARCHIVE_FIELDS_SIZE > qwEndMarker)
        {
            *pError = "the record" + At(qwPosition) + " runs past the end marker";
            return false;
        }
        char block[ARCHIVE_MAX_NAME_BLOCK];
        unsigned char fields[ARCHIVE_FIELDS_SIZE];
        if (!bReadAt(qwPosition + 4, block, dwNameBlock) || !bReadAt(qwFields, fields, sizeof(fields)))
        {
            *pError = "cannot read the record" + At(qwPosition);
            return false;
        }
        // The name, then an optional second text; anything after it is
        // zero padding.
        if (block[dwNameBlock - 1] != 0)
        {
            *pError = "the name block" + At(qwPosition) + " is not zero-terminated";
            return false;
        }
        ArchiveEntry entry;
        entry.name = block;
        // For the four bytes 'a', 0, 'b', 0 the name is "a", nSecond is 2, the second text is "b",
        // and the padding check starts at 3, on its terminator. With a single text that fills the
        // block, nSecond equals the block length and both steps are skipped.
        size_t nSecond = entry.name.size() + 1;
        if (nSecond < dwNameBlock)
            entry.subFolder = block + nSecond;
        for (size_t i = nSecond + entry.subFolder.size(); i < dwNameBlock; ++i)
            if (block[i] != 0)
            {
                *pError = "the name block" + At(qwPosition) + " holds more than two texts";
                return false;
            }
        // An empty second text means there is none, so it is exempt from the path rule; an empty
        // first text gets no such exemption.
        if (!ArchiveNameIsPlainRelative(entry.name.c_str()) ||
            (!entry.subFolder.empty() && !ArchiveNameIsPlainRelative(entry.subFolder.c_str())))
        {
            *pError = "the record" + At(qwPosition) + " names \"" + entry.name +
                      (entry.subFolder.empty() ? "" : "\" in \"" + entry.subFolder) +
                      "\", not a plain relative path";
            return false;
        }
        entry.fields = ArchiveFieldsRead(fields);
        entry.qwDataOffset = qwFields + ARCHIVE_FIELDS_SIZE;
        // The next record starts where this data ends, at a higher offset than the current one, so
        // the walk cannot loop. Ending exactly at the end marker is right for the last record.
        uint64_t qwNext = entry.qwDataOffset + entry.fields.dwDataLength;
        if (qwNext > qwEndMarker)
        {
            *pError = "the data of \"" + entry.name + "\" runs past the end marker";
            return false;
        }
        pEntries->push_back(entry);
        qwPosition = qwNext;
    }
}

bool ArchiveReader::bCheckSum(std::string *pError)
{
    if (!m_bLength || m_qwLength < ARCHIVE_TRAILER_SIZE)
    {
        *pError = "the archive is too short to hold a checksum";
        return false;
    }
    const uint64_t qwChecksum = m_qwLength - ARCHIVE_TRAILER_SIZE;
    std::vector<unsigned char> buffer(kChunk);
    uint32_t dwSum = 0;
    uint64_t qwOffset = 0;
    while (qwOffset < m_qwLength)
    {
        size_t nWant = m_qwLength - qwOffset < kChunk ? static_cast<size_t>(m_qwLength - qwOffset) : kChunk;
        if (!bReadAt(qwOffset, buffer.data(), nWant))
        {
            *pError = "cannot read the archive" + At(qwOffset);
            return false;
        }
        for (size_t i = 0; i < nWant; ++i)
        {
            // The checksum bytes are recognised by file offset, not by place in the buffer,
            // because the field can straddle two chunks: at offset 262142 it has two bytes in the
            // first and two in the second.
            uint64_t qwAt = qwOffset + i;
            if (qwAt < qwChecksum || qwAt >= qwChecksum + 4)
                dwSum += buffer[i];
        }
        qwOffset += nWant;
    }
    unsigned char u32[4];
    if (!bReadAt(qwChecksum, u32, 4))
    {
        *pError = "cannot read the checksum";
        return false;
    }
    // The sum is taken modulo 2^32. If the other bytes add up to 1000, the field must hold
    // 4294966296 for the total to wrap to 0.
    dwSum += GetLittleEndian32(u32);
    if (dwSum != 0)
    {
        *pError = "the checksum does not match (the byte sum is off by " + std::to_string(dwSum) + ")";
        return false;
    }
    return true;
}

bool ArchiveReader::bCheckData(const ArchiveEntry &entry, std::string *pError)
{
    const std::string what = "\"" + entry.name + "\": ";
    const uint32_t dwLength = entry.fields.dwDataLength;
    unsigned char magic[2] = {};
    // The record has no flag for compression; the two gzip magic bytes decide. Data shorter than
    // that counts as stored, so an empty record passes when its size is 0.
    bool bGzip = dwLength >= 2 && bReadAt(entry.qwDataOffset, magic, 2) && magic[0] == 0x1f && magic[1] == 0x8b;
    if (!bGzip)
    {
        if (dwLength != entry.fields.dwSize)
        {
            *pError = what + "stored without compression, but its " + std::to_string(dwLength) +
                      " bytes differ from its size " + std::to_string(entry.fields.dwSize);
            return false;
        }
        return true;
    }
    z_stream stream = {};
    // 15 selects the largest window and the added 16 makes zlib accept only a gzip wrapper, whose
    // CRC-32 and length it verifies before it reports the end of the stream.
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
    {
        *pError = what + "cannot start inflating";
        return false;
    }
    std::vector<unsigned char> in(kChunk), out(kChunk);
    uint64_t qwAt = entry.qwDataOffset, qwLeft = dwLength, qwProduced = 0;
    int iInflate = Z_OK;
    // Stops as soon as the data inflates to more than the recorded size.
    while (iInflate == Z_OK && qwProduced <= entry.fields.dwSize)
    {
        // Input is refilled only once zlib has used it up, else unread bytes would be overwritten.
        // When nothing is left to refill, a truncated stream makes inflate return an error code,
        // which ends the loop.
        if (stream.avail_in == 0 && qwLeft > 0)
        {
            size_t nWant = qwLeft < kChunk ? static_cast<size_t>(qwLeft) : kChunk;
            if (!bReadAt(qwAt, in.data(), nWant))
                break;
            qwAt += nWant;
            stream.next_in = in.data();
            stream.avail_in = static_cast<uInt>(nWant);
            qwLeft -= nWant;
        }
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        iInflate = inflate(&stream, Z_NO_FLUSH);
        qwProduced += out.size() - stream.avail_out;
    }
    // The end of the stream is not enough: bytes left in the buffer or still unread mean that the
    // record holds more than one stream.
    bool bComplete = iInflate == Z_STREAM_END && stream.avail_in == 0 && qwLeft == 0;
    inflateEnd(&stream);
    // Too much output is left to the size test below. With a recorded size of 10, data that fills
    // the first output chunk stops the loop at 262144 bytes and is reported as a size mismatch,
    // not as damage.
    if (!bComplete && qwProduced <= entry.fields.dwSize)
    {
        *pError = what + (iInflate == Z_STREAM_END ? "bytes follow the end of its gzip stream"
                                                   : "the gzip stream is damaged or cut short");
        return false;
    }
    if (qwProduced != entry.fields.dwSize)
    {
        *pError = what + "does not inflate to its recorded size of " + std::to_string(entry.fields.dwSize) +
                  " bytes";
        return false;
    }
    return true;
}
