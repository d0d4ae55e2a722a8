// The archive inside a container, read by inflating the container's payload
// in memory: a window of inflated bytes moves forward through the stream,
// and a read before the window inflates the stream again from its start.
// Memory use is the window and zlib's state, whatever the archive's size.
#pragma once

#include "install/ArchiveSource.h"

#include <zlib.h>

#include <stdint.h>
#include <stdio.h>

#include <vector>

class InflatedArchiveSource : public ArchiveSource
{
public:
    // pContainer: the container, opened for reading in binary mode; the
    // payload (one zlib stream) starts at qwPayloadOffset and inflates to
    // qwLength bytes, as a full expansion has found.
    InflatedArchiveSource(FILE *pContainer, uint64_t qwPayloadOffset, uint64_t qwLength);
    ~InflatedArchiveSource() override;
    InflatedArchiveSource(const InflatedArchiveSource &) = delete;
    InflatedArchiveSource &operator=(const InflatedArchiveSource &) = delete;

    bool bLength(uint64_t *pqwLength) override;
    bool bReadAt(uint64_t qwOffset, void *pBuffer, size_t nSize) override;

private:
    bool bRestart();
    bool bAdvance();

    FILE *m_pContainer;
    uint64_t m_qwPayloadOffset;
    uint64_t m_qwLength;
    z_stream m_stream;
    bool m_bStream;
    bool m_bEnd;
    std::vector<unsigned char> m_in;
    std::vector<unsigned char> m_window;
    uint64_t m_qwStart;  // archive offset of the window's first byte
    size_t m_nFilled;    // inflated bytes in the window
};
