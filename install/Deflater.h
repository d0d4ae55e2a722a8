// The deflate loop of the packer: compresses what a source yields, chunk by
// chunk, into a sink, as one zlib or gzip stream. The installation archive
// compresses each file with it, the container its payload.
#pragma once

#include <stddef.h>

#include <functional>
#include <string>
#include <vector>

// Fills pBuffer with up to nSize bytes; *pnRead is 0 at the end. False on a
// read error, with the reason already recorded by the source.
typedef std::function<bool(unsigned char *pBuffer, size_t nSize, size_t *pnRead)> DeflateSource;
// Takes nSize compressed bytes; false on a write error, with the reason
// already recorded by the sink.
typedef std::function<bool(const unsigned char *pData, size_t nSize)> DeflateSink;

class Deflater
{
public:
    // The wrapper around the deflate data. The gzip header carries no file
    // name, a zero modification time and the system byte of FAT/Windows, so
    // that the bytes depend only on the data and the level.
    enum Wrapper
    {
        WRAPPER_ZLIB,
        WRAPPER_GZIP
    };

    // nChunk: the size of the input and of the output buffer.
    explicit Deflater(size_t nChunk);

    // Compresses everything the source yields at iLevel (0 to 9) into the
    // sink and finishes the stream. False when the level is refused (the
    // reason in *pError) or as soon as the source or the sink fails.
    bool bDeflate(Wrapper wrapper, int iLevel, const DeflateSource &source, const DeflateSink &sink,
                  std::string *pError);

private:
    std::vector<unsigned char> m_in;
    std::vector<unsigned char> m_out;
};
