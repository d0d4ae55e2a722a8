// The libraries that the programs load on demand, listed in one place. The
// programs import statically only libraries that every supported system
// loads from its own folder (its KnownDLLs, and comctl32 through the
// manifest); a library the loader would look for in the program's folder
// first, where anyone who can write there could plant a copy, is loaded
// here instead: at its first use, by full path from the system folder, with
// each function looked up once. A program whose library is missing still
// starts, and the wrapper tells the caller. Every further library of that
// kind gets a row here. Windows build only.
#pragma once

#include "base/CNString.h"

#include <windows.h>
#include <mapi.h>

enum SystemLibraryId
{
    SYSTEM_LIBRARY_MSIMG32,  // GradientFill, TransparentBlt
    SYSTEM_LIBRARY_MAPI32,   // MAPISendMail
    SYSTEM_LIBRARY_SETUPAPI, // SetupPromptReboot
    SYSTEM_LIBRARY_RICHED20, // the rich edit window class "RichEdit20A"
    SYSTEM_LIBRARY_WINMM,    // PlaySoundA
    SYSTEM_LIBRARY_COUNT
};

// The full path of a library in the system folder: libraries are never
// loaded by their bare name, which would search the program's folder too.
// An empty text when the system folder is not known.
CNString SystemLibraryPath(const char *szLibrary);

// The address of the library's function, loading the library from the system
// folder; it stays loaded for the rest of the process. NULL when the library
// or the function is missing.
void *SystemLibraryFunction(SystemLibraryId id, const char *szFunction);

// Loads the library from the system folder once and keeps it for the rest of
// the process, for a library that registers window classes; false when it
// cannot be loaded.
bool bLoadSystemLibrary(SystemLibraryId id);

// The system's functions of the same names; FALSE when the library or the
// function is missing.
BOOL DynGradientFill(HDC hDC, TRIVERTEX *pVertex, ULONG nVertex, void *pMesh, ULONG nMesh, ULONG ulMode);
BOOL DynTransparentBlt(HDC hDest, int xDest, int yDest, int iDestWidth, int iDestHeight, HDC hSource, int xSource,
                       int ySource, int iSourceWidth, int iSourceHeight, UINT crTransparent);

// PlaySoundA of the system's multimedia library, for a sound file or with
// flags that need no module; FALSE when the library or the function is
// missing.
BOOL DynPlaySound(const char *szSound, DWORD dwFlags);

// MAPISendMail of the system's mail library: false when there is no mail
// library or it has no MAPISendMail; else true, with its answer in ulResult.
bool bDynMapiSendMail(lpMapiMessage pMessage, FLAGS flFlags, ULONG &ulResult);

// The setup library's restart prompt with no file queue: the system asks the
// user to restart. Nothing when the library or the function is missing.
void DynSetupPromptReboot(HWND hOwner);
