#include "app/ScriptCheckCommand.h"

#include "install/CNInstallWizard.h"
#include "install/IExitConfirmation.h"
#include "install/IExpandedPayload.h"
#include "wizard/CNScriptChecker.h"
#include "wizard/CQuelmWizard.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <windows.h>

namespace
{
const char USAGE[] =
    "Usage: wizard.exe SCRIPT\n"
    "       wizard.exe --check [--install] SCRIPT...\n"
    "\n"
    "Without options, shows the wizard script SCRIPT in a window.\n"
    "\n"
    "  --check     loads each SCRIPT without showing it and writes one line per\n"
    "              finding: FILE:LINE: error|warning: text\n"
    "              exit code 0 without findings, 1 with errors, 2 with warnings only\n"
    "  --install   checks the commands against the install wizard's command set\n"
    "              as well as the engine's\n"
    "  --help      shows this text\n"
    "  --version   shows the program's version\n";

// The install wizard as the check needs it: its command set, and neither a
// payload nor an exit question, since nothing is shown.
class NoInstallation final : public IExitConfirmation, public IExpandedPayload
{
public:
    bool bConfirmExit(HWND) override { return false; }
    const char *GetExpandedFilePath() const override { return ""; }
};

// Standard output: the one the program was given (a pipe, a file), or else
// the console of the program that started it, so that a shell sees the
// lines of this windowed program.
HANDLE OutputHandle(DWORD dwWhich)
{
    HANDLE hOut = GetStdHandle(dwWhich);
    if (hOut && hOut != INVALID_HANDLE_VALUE)
        return hOut;
    static bool s_bAttached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    if (!s_bAttached)
        return NULL;
    hOut = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                       OPEN_EXISTING, 0, NULL);
    if (hOut == INVALID_HANDLE_VALUE)
        return NULL;
    SetStdHandle(dwWhich, hOut);
    return hOut;
}

void Write(DWORD dwWhich, const std::string &text)
{
    HANDLE hOut = OutputHandle(dwWhich);
    DWORD dwWritten = 0;
    if (hOut)
        WriteFile(hOut, text.data(), static_cast<DWORD>(text.size()), &dwWritten, NULL);
}

// Checks one script with the wizard's command set and writes its findings;
// 0, 1 or 2 as for the whole command.
int iCheckScript(CQuelmWizard &wizard, const char *szFile)
{
    CNScriptChecker checker(wizard);
    checker.Check(szFile);
    int iResult = 0;
    for (const ScriptFinding &finding : checker.Findings())
    {
        char szLine[32];
        snprintf(szLine, sizeof(szLine), ":%d: ", finding.iLine);
        Write(STD_OUTPUT_HANDLE, std::string(szFile) + szLine + (finding.bError ? "error: " : "warning: ") +
                                     finding.text + "\n");
        if (finding.bError)
            iResult = 1;
        else if (iResult == 0)
            iResult = 2;
    }
    return iResult;
}
}

bool bIsCheckCommand(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (!strcmp(argv[i], "--check") || !strcmp(argv[i], "--help") || !strcmp(argv[i], "--version"))
            return true;
    return false;
}

int iRunCheckCommand(int argc, char **argv)
{
    bool bInstall = false;
    int iFirstScript = argc;
    for (int i = 1; i < argc && iFirstScript == argc; ++i)
    {
        if (!strcmp(argv[i], "--help"))
        {
            Write(STD_OUTPUT_HANDLE, USAGE);
            return 0;
        }
        if (!strcmp(argv[i], "--version"))
        {
            Write(STD_OUTPUT_HANDLE, "wizard.exe (Quelm Setup) " QUELM_VERSION "\n");
            return 0;
        }
        if (!strcmp(argv[i], "--install"))
            bInstall = true;
        else if (strncmp(argv[i], "--", 2) == 0 && strcmp(argv[i], "--check") != 0)
        {
            Write(STD_ERROR_HANDLE, std::string("wizard.exe: unknown option ") + argv[i] + "\n" + USAGE);
            return 1;
        }
        else if (strcmp(argv[i], "--check") != 0)
            iFirstScript = i;
    }
    if (iFirstScript == argc)
    {
        Write(STD_ERROR_HANDLE, std::string("wizard.exe: --check needs a script\n") + USAGE);
        return 1;
    }

    int iResult = 0;
    NoInstallation none;
    for (int i = iFirstScript; i < argc; ++i)
    {
        // Each script gets a wizard of its own: the loader adds to the
        // variables of the wizard it loads into.
        int iScript;
        if (bInstall)
        {
            CNInstallWizard wizard(none, none);
            iScript = iCheckScript(wizard, argv[i]);
        }
        else
        {
            CQuelmWizard wizard;
            iScript = iCheckScript(wizard, argv[i]);
        }
        if (iScript == 1)
            iResult = 1;
        else if (iScript == 2 && iResult == 0)
            iResult = 2;
    }
    return iResult;
}
