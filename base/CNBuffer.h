// A growable memory stream: writes append behind the data, reads and line
// reads consume it from the front. The block grows in steps of 4,096 bytes.
// A buffer has no lock and belongs to one thread.
#pragma once

#include "CNStream.h"

class CNBuffer : public CNStream
{
public:
    CNBuffer();
    ~CNBuffer() override;

    // Releases the block; capacity, data length and read position become 0.
    int Reset() override;
    // Copies min(lMaxReadBufferLength, unread bytes) from the read position.
    long Read(const char *szFunction, const char *szVariable, char *szBuffer,
              long lMaxReadBufferLength) override;
    // Appends the bytes behind the data.
    long Write(const char *szFunction, const char *szVariable, const char *szBuffer,
               long lBufferLength) override;
    // The bytes up to and including the next line feed, or the rest of the data.
    char *ReadLine(const char *szFunction, const char *szVariable, int iTimeOut) override;

    // Sets the capacity to size rounded up to a multiple of 4,096 (at least
    // 4,096). Data beyond a smaller capacity is dropped.
    void Resize(long size);

    // The data written so far (NULL before the first write) and its length.
    const char *Ptr() const { return m_szBuffer; }
    long lGetSize() const { return m_lDataLength; }
    // The capacity of the block.
    long lGetBufferSize() const { return m_lBufferSize; }

private:
    void Release();

    char *m_szBuffer;
    long m_lBufferSize;
    long m_lDataLength;
    long m_lReadPosition;
};
