// Reads another reader in large pieces and serves the expansion's small
// blocks from the buffer: one system read call per buffer instead of one per
// block. The buffer has a fixed size.
#pragma once

#include "app/PayloadExpansion.h"

#include <stddef.h>

class BufferedPayloadReader : public PayloadReader
{
public:
    static const size_t DEFAULT_CAPACITY = 1024 * 1024;

    explicit BufferedPayloadReader(PayloadReader &source, size_t nCapacity = DEFAULT_CAPACITY);
    ~BufferedPayloadReader() override;
    BufferedPayloadReader(const BufferedPayloadReader &) = delete;
    BufferedPayloadReader &operator=(const BufferedPayloadReader &) = delete;

    // Serves what the buffer holds, refilling it when it is empty. False on a
    // read error of the source or when the buffer could not be allocated.
    bool bRead(void *pBuffer, unsigned int uSize, unsigned int *puRead) override;

private:
    PayloadReader &m_source;
    unsigned char *m_pBuffer;
    size_t m_nCapacity;
    size_t m_nFilled;
    size_t m_nServed;
};
