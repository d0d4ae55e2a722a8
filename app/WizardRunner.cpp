// wizard.exe SCRIPT: shows any wizard script file with the plain engine, so
// that a script can be previewed while it is being written. Commands that
// the engine's own command set does not know do nothing; closing before the
// last dialog asks the "Exit Setup" question. The runner works in the
// script's folder, so that the files the script names (its pict folder,
// documents) are found beside it as they are beside the setup program.
// wizard.exe --check SCRIPT... checks scripts instead (ScriptCheckCommand).
#include "app/CNPreviewWizard.h"
#include "app/CommandLine.h"
#include "app/ScriptCheckCommand.h"
#include "app/SystemLibraries.h"
#include "app/res/resource.h"
#include "base/ResultCodes.h"
#include "controls/BaseControl.h"

#include <stdlib.h>
#include <windows.h>

namespace
{
// Makes the folder of an existing script file the current folder and leaves
// the file's name alone in csScript. A missing file is left as it was
// given, so that the box that reports it names it so.
void EnterScriptFolder(CNString &csScript)
{
    char szFull[MAX_PATH];
    char *szName = NULL;
    DWORD dwLength = GetFullPathNameA(csScript.Ptr(), sizeof(szFull), szFull, &szName);
    if (!dwLength || dwLength >= sizeof(szFull) || !szName || szName == szFull ||
        GetFileAttributesA(szFull) == INVALID_FILE_ATTRIBUTES)
        return;
    CNString csName(szName);
    *szName = 0;
    if (SetCurrentDirectoryA(szFull))
        csScript = csName;
}
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    RestrictDllSearchPath();
    BaseControl::InitScale();
    // --check, --help and --version show no window.
    if (bIsCheckCommand(__argc, __argv))
        return iRunCheckCommand(__argc, __argv);
    CNString csScript = GetContainerArgument(GetCommandLineA());
    if (csScript.Ptr())
        EnterScriptFolder(csScript);
    CNPreviewWizard wizard;
    // A script that does not load ends the program with the engine's code.
    int iResult = wizard.iExecuteWizard(csScript.Ptr() ? csScript.Ptr() : "", IDI_SETUP, NULL);
    if (iResult != EVERYTHING_IS_OK)
        return iResult;
    return wizard.MessageLoop();
}
