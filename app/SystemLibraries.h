// The program loads no library from its own folder: a setup program is often
// started from a downloads folder, where a planted DLL would otherwise be
// picked up by name.
#pragma once

// Restricts the process's DLL search path to the system folder where the
// system offers that, else removes the current folder from the search path.
// Called first thing at start-up.
void RestrictDllSearchPath();
