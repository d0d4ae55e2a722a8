// Entry point of setup.exe: one argument, the path of the container file.
#include "app/SetupProgram.h"
#include "app/SystemLibraries.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    RestrictDllSearchPath();
    return iSetupMain(hInstance, GetCommandLineA());
}
