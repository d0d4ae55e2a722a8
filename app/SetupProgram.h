// The setup program's start-up sequence and its process-wide state.
#pragma once

#include <windows.h>

// Instance handle of the process, for resources.
extern HINSTANCE g_hInstance;

// Result of the process when the container cannot be opened.
const int SETUP_CONTAINER_NOT_OPENED = -200;

// Runs the setup program for the given full command line and returns the
// process's result.
int iSetupMain(HINSTANCE hInstance, const char *szCommandLine);
