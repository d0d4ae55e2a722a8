// Shows how far a pack has read the product folder on standard error: on a
// terminal one line rewritten in place, else (a log, a CI job) one line each
// time another tenth of the bytes has been read.
#pragma once

#include <stdint.h>
#include <stdio.h>

class ProgressPrinter
{
public:
    // bRewrite: rewrite one line in place instead of a line per tenth.
    ProgressPrinter(FILE *pOut, bool bRewrite);

    // Whether the stream is a terminal, where the line is rewritten.
    static bool bIsTerminal(FILE *pStream);

    // The bytes read so far of the total. The last call has them equal.
    void Show(uint64_t qwRead, uint64_t qwTotal);

private:
    FILE *m_pOut;
    bool m_bRewrite;
    int m_iShown;  // the last percentage shown, -1 before the first
};
