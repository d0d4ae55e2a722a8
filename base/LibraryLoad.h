// Loading a library that lives in a folder of its own (a product's folder, a
// plug-in folder) rather than in the system folder. Windows only: the
// implementation is LibraryLoadWin32.cpp.
#pragma once

// Loads the library at a full path ("C:\\Product\\plugin.dll"; either
// separator) so that the libraries it imports are found in its own folder and
// then in the system's default places, never in the current folder. Every
// load of a library from a folder goes through here: the program restricts
// its search path at start-up, so a plain load by full path would not find
// the library's siblings. Returns the module (an HMODULE), or NULL with the
// system's last error set when the library cannot be loaded; a path that is
// not a full one is refused with ERROR_INVALID_PARAMETER.
void *LoadLibraryFromFolder(const char *szPath);

// Whether the system's loader takes the search flags that name the library's
// own folder and the default places. Without them the library is loaded with
// the altered search order instead, which also starts at its own folder.
typedef bool (*PFN_LOADER_HAS_SEARCH_FLAGS)();

// Installs a replacement for the system's answer (NULL restores it) and
// returns the previous one; tests take the older systems' way with it.
PFN_LOADER_HAS_SEARCH_FLAGS SetLoaderHasSearchFlags(PFN_LOADER_HAS_SEARCH_FLAGS pfnHasFlags);
