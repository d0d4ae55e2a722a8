// The names under which every container carries the uninstaller: the one
// that the Add/Remove Programs entry starts in the destination folder, and
// the one that the built-in install script's `uninstall` variable names,
// which the installation moves into the Windows folder.
#pragma once

inline const char *const UNINSTALLER_NAMES[] = {"UnInstall.exe", "UnInstall01.exe"};
