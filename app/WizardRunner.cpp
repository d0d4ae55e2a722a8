// wizard.exe SCRIPT: shows any wizard script file with the plain engine, so
// that a script can be previewed while it is being written. Commands that
// the engine's own command set does not know do nothing; closing before the
// last dialog asks the "Exit Setup" question.
#include "app/CNPreviewWizard.h"
#include "app/CommandLine.h"
#include "app/SystemLibraries.h"
#include "app/res/resource.h"
#include "base/ResultCodes.h"
#include "controls/BaseControl.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    RestrictDllSearchPath();
    BaseControl::InitScale();
    CNString csScript = GetContainerArgument(GetCommandLineA());
    CNPreviewWizard wizard;
    // A script that does not load ends the program with the engine's code.
    int iResult = wizard.iExecuteWizard(csScript.Ptr() ? csScript.Ptr() : "", IDI_SETUP, NULL);
    if (iResult != EVERYTHING_IS_OK)
        return iResult;
    return wizard.MessageLoop();
}
