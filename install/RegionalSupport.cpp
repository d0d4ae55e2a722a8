// The installation of the system's regional-language support: the options
// the script holds are written to the file that the installer's command line
// names, the installer runs, and the file is deleted again.
#include "install/CNInstallWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "base/ScopeHolders.h"
#include "install/InstallEffects.h"

#include <string.h>

namespace
{
// The options file: its path is part of the installer's command line. It
// lies in a folder other users can write to, so whatever stands there is
// removed first and the file is created anew, never through a link.
const char *const REGOPTS_FILE = "C:\\regopts.txt";
const char *const REGOPTS_FOLDER = "C:\\";

void RemoveWhateverStandsThere(const char *szPath)
{
    // A link is removed itself, not what it points to.
    if (!DeleteFileA(szPath))
        RemoveDirectoryA(szPath);
}

bool bWriteNewFile(const char *szPath, const char *szText)
{
    CNScopedHandle file(CreateFileA(szPath, GENERIC_WRITE, 0, NULL, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, NULL));
    if (!file.Ok())
        return false;
    DWORD dwLength = static_cast<DWORD>(strlen(szText));
    DWORD dwWritten = 0;
    bool bWritten = WriteFile(file.Get(), szText, dwLength, &dwWritten, NULL) && dwWritten == dwLength;
    if (file.bClose() && bWritten)
        return true;
    // The file is this call's own: a cut one is not left behind.
    DeleteFileA(szPath);
    return false;
}
}

int CNInstallWizard::iRunRegionalSetup()
{
    CNString csOptions, csCommandLine;
    iGetVariableText("regopts.txt", csOptions);
    iGetVariableText("cmd_line_regopts", csCommandLine);
    RemoveWhateverStandsThere(REGOPTS_FILE);
    if (!bWriteNewFile(REGOPTS_FILE, csOptions.Ptr() ? csOptions.Ptr() : ""))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNInstallWizard::iRunRegionalSetup -> !CreateFile(%s) -> return FUNCTION_ERROR",
                         REGOPTS_FILE);
    bStartProcess(csCommandLine.Ptr() ? csCommandLine.Ptr() : "", REGOPTS_FOLDER, false);
    Sleep(s_dwRegOptsWaitMs);
    DeleteFileA(REGOPTS_FILE);
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iRegSetup(const char *, int &iAction)
{
    if (iRunRegionalSetup() != EVERYTHING_IS_OK)
        return FUNCTION_ERROR;
    CNString csRestart;
    iGetVariableText("bInstallWizard_A", csRestart);
    if (csRestart == "1")
    {
        RestartPrompt();
        DeleteExpandedPayload();
    }
    iAction = ACTION_EXIT;
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iRegSetup1(const char *, int &iAction)
{
    if (iRunRegionalSetup() != EVERYTHING_IS_OK)
        return FUNCTION_ERROR;
    iAction = ACTION_NEXT;
    return EVERYTHING_IS_OK;
}
