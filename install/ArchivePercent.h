// The integer percentage that a byte count reaches on its way to a total,
// start + count × range ÷ total truncated, reported the way a loop over
// single bytes reports it: each time the value differs from the last one
// reported. The value at count 0, the start, counts as reported already, so
// a whole run reports each value the count passes exactly once, however large
// the blocks in which the count moves.
#pragma once

#include <stdint.h>

class ArchivePercent
{
public:
    // A total of 0 or a range of 0 or less reports nothing.
    ArchivePercent(uint64_t qwTotal, int iStart, int iRange);

    // The next value to report on the way to a count of qwDone (at most the
    // total): true with the value in *piPercent, false when the count has
    // passed no further change. Call it until it gives false.
    bool bNext(uint64_t qwDone, int *piPercent);

private:
    uint64_t m_qwTotal;
    int m_iStart;
    uint64_t m_qwRange;
    uint64_t m_qwStep;  // count × range ÷ total at the last value reported
};
