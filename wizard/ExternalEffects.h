// The effects of the engine's commands outside the program, each behind a
// function pointer so that tests can put a recorder in its place: opening an
// address with the shell's "open" verb, and handing a message to the
// system's simple mail interface.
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

// Install a replacement (NULL restores the system's) and return the previous one.
PFN_SHELL_OPEN SetShellOpen(PFN_SHELL_OPEN pfnOpen);
PFN_SYSTEM_SEND_MAIL SetSystemSendMail(PFN_SYSTEM_SEND_MAIL pfnSend);

INT_PTR ShellOpen(HWND hOwner, const char *szAddress);
bool bSystemSendMail(lpMapiMessage pMessage, FLAGS flFlags, ULONG &ulResult);
