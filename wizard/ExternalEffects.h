// The effects of the engine's commands outside the program, each behind a
// function pointer so that tests can put a recorder in its place: opening an
// address with the shell's "open" verb, handing a message to the system's
// simple mail interface, and starting a worker thread.
#pragma once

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

// Install a replacement (NULL restores the system's) and return the previous one.
PFN_SHELL_OPEN SetShellOpen(PFN_SHELL_OPEN pfnOpen);
PFN_SYSTEM_SEND_MAIL SetSystemSendMail(PFN_SYSTEM_SEND_MAIL pfnSend);
PFN_START_WORKER SetStartWorker(PFN_START_WORKER pfnStart);

INT_PTR ShellOpen(HWND hOwner, const char *szAddress);
bool bSystemSendMail(lpMapiMessage pMessage, FLAGS flFlags, ULONG &ulResult);
bool bStartWorker(unsigned(__stdcall *pfnWorker)(void *), void *pParam);

