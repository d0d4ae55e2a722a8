// The effect seams: a function pointer that tests replace to reach cases a
// real machine cannot show on demand.
#pragma once

// Installs pfnReplacement in the seam and hands back the function it held;
// NULL puts the standard function back.
template <class PFN>
PFN ReplaceSeam(PFN &pfnSeam, PFN pfnReplacement, PFN pfnStandard)
{
    PFN pfnPrevious = pfnSeam;
    pfnSeam = pfnReplacement ? pfnReplacement : pfnStandard;
    return pfnPrevious;
}
