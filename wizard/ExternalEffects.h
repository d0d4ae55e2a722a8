// The effects of the engine's commands outside the program, each behind a
// function pointer so that tests can put a recorder in its place: opening an
// address with the shell's "open" verb, handing a message to the system's
// simple mail interface, starting a worker thread and asking the user for a
// folder or a file in the system's folder browser. Beside them, the folder
// that holds the settings file, which tests point elsewhere.
#pragma once

#include "base/CNString.h"

#include <windows.h>
#include <mapi.h>

// Opens the address with the shell's "open" verb, owned by hOwner (or none);
// the address is the only thing handed over. The result is the shell's (above
// 32 on success).
typedef INT_PTR (*PFN_SHELL_OPEN)(HWND hOwner, const char *szAddress);

// Hands the message to MAPISendMail of the system's mail library with the
// flags. False when there is no mail library or it has no MAPISendMail; else
// true, with MAPISendMail's answer in ulResult.
typedef bool (*PFN_SYSTEM_SEND_MAIL)(lpMapiMessage pMessage, FLAGS flFlags, ULONG &ulResult);

// Starts a thread that runs pfnWorker(pParam); false when no thread could
// be started.
typedef bool (*PFN_START_WORKER)(unsigned(__stdcall *pfnWorker)(void *), void *pParam);

// Shows the system's folder browser, owned by hOwner, with the title and the
// browser's BIF_ options, and writes the chosen path into szPath (MAX_PATH
// bytes). False, with szPath left alone, when the user cancelled.
typedef bool (*PFN_BROWSE_FOR_FOLDER)(HWND hOwner, const char *szTitle, UINT uFlags, char *szPath);

// Install a replacement (NULL restores the system's) and return the previous one.
PFN_SHELL_OPEN SetShellOpen(PFN_SHELL_OPEN pfnOpen);
PFN_SYSTEM_SEND_MAIL SetSystemSendMail(PFN_SYSTEM_SEND_MAIL pfnSend);
PFN_START_WORKER SetStartWorker(PFN_START_WORKER pfnStart);
PFN_BROWSE_FOR_FOLDER SetBrowseForFolder(PFN_BROWSE_FOR_FOLDER pfnBrowse);

INT_PTR ShellOpen(HWND hOwner, const char *szAddress);
bool bSystemSendMail(lpMapiMessage pMessage, FLAGS flFlags, ULONG &ulResult);
bool bStartWorker(unsigned(__stdcall *pfnWorker)(void *), void *pParam);
bool bBrowseForFolder(HWND hOwner, const char *szTitle, UINT uFlags, char *szPath);

// The folder of the settings file, ending in a backslash: the executable's
// folder, unless another one was set (NULL sets the executable's again).
// Wizards take it when they are built.
void SetSettingsFolder(const char *szFolder);
CNString SettingsFolder();

