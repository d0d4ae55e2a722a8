// How long the extraction pauses after a file, so that it does not finish
// before the slide show has shown every slide once: the slide show's total
// time is shared among the files still to come, less the time the remaining
// bytes would take at the rate measured over the last chunk of at least
// 1 MiB. Small remainders (under 2 MiB) share the whole time.
#pragma once

#include <stdint.h>

class ExtractionPacing
{
public:
    // The archive's compressed bytes, its number of files and the slide
    // show's total time.
    ExtractionPacing(uint64_t qwTotalBytes, int iFiles, int iSlideShowTotalMs);

    // Just before a file is extracted, at the tick count dwNow (ms).
    void BeforeFile(uint32_t dwNow);
    // After the file of dwDataLength compressed bytes, at dwNow: the pause
    // in milliseconds (0: none).
    uint32_t AfterFile(uint32_t dwDataLength, uint32_t dwNow);

    static const uint64_t SMALL_REMAINDER = 2097152;
    static const uint64_t CHUNK = 0x100000;

private:
    uint64_t m_qwRemaining;
    int m_iFilesLeft;
    int m_iTotalMs;
    uint64_t m_qwChunk = 0;
    uint32_t m_dwChunkStart = 0;
    double m_dDelay = 0;
};
