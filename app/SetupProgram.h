// The setup program's start-up sequence and its process-wide state.
#pragma once

#include <windows.h>

class CNSfxTempFile;

// Instance handle of the process, for resources.
extern HINSTANCE g_hInstance;
// The holder of the expanded payload while iSetupMain runs, NULL outside; it
// is a value of iSetupMain, not owned through this pointer.
extern CNSfxTempFile *g_pSfxTempFile;

// Result of the process when the container cannot be opened.
const int SETUP_CONTAINER_NOT_OPENED = -200;

// Runs the setup program for the given full command line and returns the
// process's result.
int iSetupMain(HINSTANCE hInstance, const char *szCommandLine);
