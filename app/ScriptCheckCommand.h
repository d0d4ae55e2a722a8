// wizard.exe --check [--install] SCRIPT...: checks wizard scripts without
// showing a window and writes one line per finding to standard output,
// "FILE:LINE: error|warning: text"; also --help and --version.
#pragma once

// Whether the arguments (those behind the program name) ask for one of the
// commands of this file rather than for a preview.
bool bIsCheckCommand(int argc, char **argv);

// Runs the command: 0 without findings, 1 with errors, 2 with warnings
// only; --help and --version give 0, a call without scripts or with an
// unknown option 1.
int iRunCheckCommand(int argc, char **argv);
