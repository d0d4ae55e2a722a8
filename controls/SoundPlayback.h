// Playing a sound file, the one effect of the controls outside the program
// that tests cannot watch on the screen: behind a function pointer, so that
// a test can put a recorder in its place.
#pragma once

#include <windows.h>

// Plays the sound of szFile with PlaySound's flags (SND_FILENAME, SND_ASYNC,
// SND_LOOP, SND_NODEFAULT, ...); FALSE when nothing is played.
typedef BOOL (*PFN_PLAY_SOUND_FILE)(const char *szFile, DWORD dwFlags);

// Installs a replacement (NULL restores the system's) and returns the previous one.
PFN_PLAY_SOUND_FILE SetPlaySoundFile(PFN_PLAY_SOUND_FILE pfnPlay);

BOOL PlaySoundFile(const char *szFile, DWORD dwFlags);
