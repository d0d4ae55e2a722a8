// The effects of the install commands outside the program, each behind a
// function pointer so that tests can put a recorder in its place: the free
// space of a drive, starting a process without a window, the system's
// restart prompt and the message that the system's fonts have changed.
#pragma once

#include <stdint.h>

// The free bytes of the drive whose root folder is szRoot ("C:\"); false
// when the system cannot tell.
typedef bool (*PFN_FREE_DISK_SPACE)(const char *szRoot, uint64_t &qwFree);

// Starts the command line as a process without a window in the folder
// (NULL: the program's current folder); with bWait it waits for the end.
// False when the process could not be started.
typedef bool (*PFN_START_PROCESS)(const char *szCommandLine, const char *szFolder, bool bWait);

// Asks the user to restart the system (the setup library's prompt).
typedef void (*PFN_RESTART_PROMPT)();

// Tells every top-level window that the system's fonts have changed
// (WM_FONTCHANGE, sent, not posted).
typedef void (*PFN_FONT_CHANGE)();

// Install a replacement (NULL restores the system's) and return the previous one.
PFN_FREE_DISK_SPACE SetFreeDiskSpace(PFN_FREE_DISK_SPACE pfnFree);
PFN_START_PROCESS SetStartProcess(PFN_START_PROCESS pfnStart);
PFN_RESTART_PROMPT SetRestartPrompt(PFN_RESTART_PROMPT pfnPrompt);
PFN_FONT_CHANGE SetFontChange(PFN_FONT_CHANGE pfnFontChange);

bool bFreeDiskSpace(const char *szRoot, uint64_t &qwFree);
bool bStartProcess(const char *szCommandLine, const char *szFolder, bool bWait);
void RestartPrompt();
void BroadcastFontChange();
