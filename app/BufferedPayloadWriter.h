// Collects the expansion's small blocks and hands them to another writer in
// large pieces: each system write call costs far more than copying a block,
// so the file sees one call per buffer instead of one per block. The buffer
// has a fixed size, so memory does not grow with the payload.
#pragma once

#include "app/PayloadExpansion.h"

#include <stddef.h>

class BufferedPayloadWriter : public PayloadWriter
{
public:
    static const size_t DEFAULT_CAPACITY = 1024 * 1024;

    explicit BufferedPayloadWriter(PayloadWriter &sink, size_t nCapacity = DEFAULT_CAPACITY);
    ~BufferedPayloadWriter() override;
    BufferedPayloadWriter(const BufferedPayloadWriter &) = delete;
    BufferedPayloadWriter &operator=(const BufferedPayloadWriter &) = delete;

    // False on a failed write of the sink, or when the buffer could not be
    // allocated; after a failure every further write fails.
    bool bWrite(const void *pData, unsigned int uSize) override;
    // Writes what the buffer still holds. Must be called after the last
    // write: the destructor drops unwritten bytes (it cannot report errors).
    bool bFlush();

private:
    PayloadWriter &m_sink;
    unsigned char *m_pBuffer;
    size_t m_nCapacity;
    size_t m_nUsed;
    bool m_bFailed;
};
