/*
 * Sends each sound request to the installed replacement or, while none is installed, to the
 * system's player through DynPlaySound.
 */
#include "controls/SoundPlayback.h"

#include "base/SystemLibrary.h"

namespace
{
PFN_PLAY_SOUND_FILE g_pfnPlay = NULL;
}

PFN_PLAY_SOUND_FILE SetPlaySoundFile(PFN_PLAY_SOUND_FILE pfnPlay)
{
    PFN_PLAY_SOUND_FILE pfnPrevious = g_pfnPlay;
    g_pfnPlay = pfnPlay;
    return pfnPrevious;
}

BOOL PlaySoundFile(const char *szFile, DWORD dwFlags)
{
    if (g_pfnPlay)
        return g_pfnPlay(szFile, dwFlags);
    return DynPlaySound(szFile, dwFlags);
}
