// The install wizard's command set: the table of every command name in the
// order in which names are compared, the dispatcher, and the handlers that
// need no more than the wizard's own state. The destination checks are in
// PreInstallChecks.cpp, the regional-language setup in RegionalSupport.cpp,
// the extraction in Extraction.cpp.
#include "install/CNInstallWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "install/IExpandedPayload.h"
#include "install/InstallEffects.h"
#include "wizard/ExternalEffects.h"

#include <stdlib.h>
#include <string.h>

#include <string>

// The shape every handler shares. The dispatcher rejects a NULL parameter before the call, so
// handlers may read szParam without a check, but it can still be an empty string. A handler
// reports success through its return value and tells the wizard how to go on through iAction.
typedef int (CNInstallWizard::*PFN_INSTALL_COMMAND)(const char *szParam, int &iAction);

// One name of the command set. A row without a handler names a command
// whose work this wizard does not do yet: it is answered as an unknown name.
struct InstallCommand
{
    const char *szName;
    // NULL for a name that is known but not carried out; the dispatcher tests it before the call,
    // since calling through a null member pointer is undefined.
    PFN_INSTALL_COMMAND pfnRun;
    const char *szHandler;  // the handler's name in the dispatcher's log line

    // Declared without a size, so a loop over it compiles only below its definition; Find
    // therefore has to stay after the table.
    static const InstallCommand s_aTable[];
    static const InstallCommand *Find(const char *szFunction);
};

// Several names may share one handler: "InstallWizard" and "install_wizard_OnClick" both run
// iInstallWizard, and "CheckForFolder" and "btn_next_folder_OnClick" both run iCheckForFolder. A
// new row needs the handler and its log name together, because the dispatcher prints szHandler
// whenever a handler fails.
const InstallCommand InstallCommand::s_aTable[] = {
    {"SetQuitInstall", &CNInstallWizard::iSetQuitInstall, "iSetQuitInstall"},
    {"btn_reg_setup_OnClick", &CNInstallWizard::iRegSetup, "iRegSetup"},
    {"btn_reg_setup1_OnClick", &CNInstallWizard::iRegSetup1, "iRegSetup1"},
    {"InstallWizard", &CNInstallWizard::iInstallWizard, "iInstallWizard"},
    {"install_wizard_OnClick", &CNInstallWizard::iInstallWizard, "iInstallWizard"},
    {"SetVersion", &CNInstallWizard::iSetVersion, "iSetVersion"},
    {"btn_no_cro_supp_a_OnClick", &CNInstallWizard::iNoCroSuppA, "iNoCroSuppA"},
    {"btn_no_cro_supp_b_OnClick", &CNInstallWizard::iNoCroSuppB, "iNoCroSuppB"},
    {"BackupOldCorvanth", NULL, NULL},
    {"SearchNet", NULL, NULL},
    {"FillNetListView", NULL, NULL},
    {"CreateNetShortCut", NULL, NULL},
    {"CheckForGlimFon", NULL, NULL},
    {"SetUnzipVar", &CNInstallWizard::iSetUnzipVar, "iSetUnzipVar"},
    {"CheckForOldVersion", &CNInstallWizard::iCheckForOldVersion, "iCheckForOldVersion"},
    {"RemoveOldLinks", &CNInstallWizard::iRemoveOldLinks, "iRemoveOldLinks"},
    {"CheckForCDInstallation", NULL, NULL},
    {"CopyPelkIniFile", NULL, NULL},
    {"CopySpeechFile", NULL, NULL},
    {"SetInterfaceLang", NULL, NULL},
    {"CreateSizeFile", &CNInstallWizard::iCreateSizeFile, "iCreateSizeFile"},
    {"AddToContextMenu", &CNInstallWizard::iAddToContextMenu, "iAddToContextMenu"},
    {"UpdateRegistry", &CNInstallWizard::iUpdateRegistry, "iUpdateRegistry"},
    {"CheckForFolder", &CNInstallWizard::iCheckForFolder, "iCheckForFolder"},
    {"btn_next_folder_OnClick", &CNInstallWizard::iCheckForFolder, "iCheckForFolder"},
    {"FinalizeInstallation", &CNInstallWizard::iFinalizeInstallation, "iFinalizeInstallation"},
    {"Unzip", &CNInstallWizard::iUnzip, "iUnzip"},
    {"Reboot", &CNInstallWizard::iReboot, "iReboot"},
    {"End", &CNInstallWizard::iEnd, "iEnd"},
    {"InitDefaultPath", &CNInstallWizard::iInitDefaultPath, "iInitDefaultPath"},
    {"GetUsers", NULL, NULL},
    {"InstallQuibrel", NULL, NULL},
    {"GetDictionaries", NULL, NULL},
    {"GetLangSupport", NULL, NULL},
    {"InstallLangSupport", NULL, NULL},
    {"WriteUserProfile", NULL, NULL},
    {"dictionaries_OnClick", NULL, NULL},
    {"dictionaries_OnSelChange", NULL, NULL},
    {"b_browse_OnClick", &CNInstallWizard::iBrowseOnClick, "iBrowseOnClick"},
    {"SetExpansionCardTotalSize", NULL, NULL},
    {"CheckIfHotSyncInit", NULL, NULL},
    {"CheckIfHotSyncIsFinished", NULL, NULL},
    {"CheckIfAllIsInstalled", NULL, NULL},
    {"RemoveNotInstalledFiles", NULL, NULL},
    {"web_OnClick", &CNInstallWizard::iWebOnClick, "iWebOnClick"},
    {"mail_OnClick", &CNInstallWizard::iMailOnClick, "iMailOnClick"},
    {"RunCorvanth", NULL, NULL},
    {"StopCorvanth", NULL, NULL},
    {"DeinstallToolbar", NULL, NULL},
    {"CheckIfSoftwareIsRuning", &CNInstallWizard::iCheckIfSoftwareIsRuning, "iCheckIfSoftwareIsRuning"},
    {"CheckForIEVersion", &CNInstallWizard::iCheckForIEVersion, "iCheckForIEVersion"},
    {"InstallIE", &CNInstallWizard::iInstallIE, "iInstallIE"},
    {"CheckForInstalledSoftware", &CNInstallWizard::iCheckForInstalledSoftware, "iCheckForInstalledSoftware"},
    {"AddMervaleToOldInstallation", &CNInstallWizard::iAddMervaleToOldInstallation, "iAddMervaleToOldInstallation"},
    {"StartFenwarp", NULL, NULL},
    {"btn_end_OnClick", NULL, NULL},
    {"ParseDefaultPath", &CNInstallWizard::iParseDefaultPath, "iParseDefaultPath"},
    {"CheckForProxy", NULL, NULL},
    {"CheckActiveSync", &CNInstallWizard::iCheckActiveSync, "iCheckActiveSync"},
    {"InstallTarlune", NULL, NULL},
    {"b_next_Glim_OnClick", NULL, NULL},
    {"btn_next_OnClick", NULL, NULL},
    {"btn_back_OnClick", &CNInstallWizard::iBackOnClick, "iBackOnClick"},
    {"AddScheduledTask", NULL, NULL},
    {"CheckRegistryEntry", &CNInstallWizard::iCheckRegistryEntry, "iCheckRegistryEntry"},
    {"StartCorvanthMsg", NULL, NULL},
    {"CheckFreeSpace", NULL, NULL},
    {"GetFreeMemSize", NULL, NULL},
    {"run_app_OnClick", &CNInstallWizard::iRunApp, "iRunApp"},
};

// Compares without regard to case and returns the first match, so "unzip" finds the "Unzip" row.
// The result points into the static table and stays valid for the whole run; NULL means the name
// is not listed. szFunction must not be NULL.
const InstallCommand *InstallCommand::Find(const char *szFunction)
{
    for (const InstallCommand &command : s_aTable)
        if (_stricmp(szFunction, command.szName) == 0)
            return &command;
    return NULL;
}

namespace
{
// The variables this command set reads or writes beside those of its
// script's INIT block; "version" is no variable, but SetVersion replaces
// <%version%> in the caption.
const char *const g_aszCommandVariables[] = {
    "version", "software", "back", "upgrade", "commercial", "bInstallWizard_A", "bInstallWizard_B",
    "regopts.txt", "cmd_line_regopts", "program_file", "context_menu", "file_types", "dict_path", "use_proxy",
    "proxy", "CD_installation", "speech_path", "old_def_path", "old_path", "expansion_card", "total_size",
    "memory_free_space", "card_free_space", "servis_install", "servis_task", "server_task", "start_corvanth_msg",
    "user_profile_path", "lang_supp", "dictionaries", "user",
};

// The declared message boxes each command shows by name; the command finds
// the box in the shown dialog and shows nothing when it is not declared.
const char *const g_aszUnzipBoxes[] = {"msgBox_err_missing", "msgBox_err_corrupted", NULL};
const char *const g_aszActiveSoftwareBoxes[] = {"msgBox_activeSotware", NULL};
const char *const g_aszActiveSyncBoxes[] = {"msgBox_err_noActiveSync", NULL};
const char *const g_aszHandheldBoxes[] = {"msgBox_check_handheld", NULL};

struct BoxesOfCommand
{
    const char *szCommand;
    const char *const *pszBoxes;
};

const BoxesOfCommand g_aCommandBoxes[] = {
    {"Unzip", g_aszUnzipBoxes},
    {"CheckIfSoftwareIsRuning", g_aszActiveSoftwareBoxes},
    {"CheckForFolder", g_aszActiveSoftwareBoxes},
    {"btn_next_folder_OnClick", g_aszActiveSoftwareBoxes},
    {"CheckActiveSync", g_aszActiveSyncBoxes},
    {"btn_next_OnClick", g_aszHandheldBoxes},
};
}

// Every name of the table counts, built or not, and so do the engine's.
bool CNInstallWizard::bKnowsCommand(const char *szName) const
{
    return InstallCommand::Find(szName) || CQuelmWizard::bKnowsCommand(szName);
}

bool CNInstallWizard::bCommandSetsVariable(const char *szName) const
{
    for (const char *szVariable : g_aszCommandVariables)
        if (strcmp(szName, szVariable) == 0)
            return true;
    return CQuelmWizard::bCommandSetsVariable(szName);
}

const char *const *CNInstallWizard::CommandBoxes(const char *szName) const
{
    for (const BoxesOfCommand &row : g_aCommandBoxes)
        if (_stricmp(szName, row.szCommand) == 0)
            return row.pszBoxes;
    return NULL;
}

int CNInstallWizard::iExecuteFunction(const char *szFunction, const char *szParam, BaseControl *, int &iAction,
                                      char *szResult)
{
    // Set before anything can fail: a handler that returns early with an error need not touch
    // iAction, as iCheckForOldVersion does, and the caller still sees ACTION_FAILED.
    iAction = ACTION_FAILED;
    if (!szFunction)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNInstallWizard::iExecuteFunction -> !szCommand -> return PRECONDITIONS_NOT_VALID");
    if (!*szFunction)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNInstallWizard::iExecuteFunction -> !*szCommand -> return PRECONDITIONS_NOT_VALID");
    if (!szParam)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNInstallWizard::iExecuteFunction -> !szParam -> return PRECONDITIONS_NOT_VALID");
    const InstallCommand *pCommand = InstallCommand::Find(szFunction);
    // The order of the two tests matters, as an unlisted name gives no row to look into. Both
    // cases end in success with ACTION_NONE, although the logged text speaks of an error.
    if (!pCommand || !pCommand->pfnRun)
    {
        // Scripts may name commands this wizard does not have: the flow goes on.
        iAction = ACTION_NONE;
        return LogReturn(EVERYTHING_IS_OK, "ERROR: CNInstallWizard::iExecuteFunction -> %s -> return FUNCTION_ERROR",
                         szFunction);
    }
    // The caller's result buffer is reachable through the member only while the handler runs. It
    // is cleared right afterwards so that no later code writes into a buffer that may no longer
    // exist.
    m_szTextResult = szResult;
    int iResult = (this->*pCommand->pfnRun)(szParam, iAction);
    m_szTextResult = NULL;
    // Whatever code the handler failed with, the caller gets FUNCTION_ERROR; iAction keeps the
    // value the handler left in it.
    if (iResult != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR, "ERROR: CNInstallWizard::iExecuteFunction -> %s -> return FUNCTION_ERROR",
                         pCommand->szHandler);
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iSetQuitInstall(const char *szParam, int &iAction)
{
    // The sense is inverted: "true" clears m_iBusy and "false" sets it to 1. The comparison
    // respects case, and any other text leaves the field as it was. iSetUnzipVar writes the same
    // field.
    if (!strcmp(szParam, "true"))
        m_iBusy = 0;
    else if (!strcmp(szParam, "false"))
        m_iBusy = 1;
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iSetVersion(const char *, int &iAction)
{
    // The current dialog's caption serves as the template: its <%version%> mark is replaced by
    // m_szVersion and the result becomes the title of the frame window. Without a dialog or a
    // caption the title stays as it is, which still counts as success.
    if (m_pCurrentDialog && m_pCurrentDialog->m_csCaption.Ptr())
    {
        CNString csCaption(m_pCurrentDialog->m_csCaption);
        csCaption.SubstituteAll("CNInstallWizard::iSetVersion", "csCaption", "<%version%>", m_szVersion);
        if (m_hWnd)
            SetWindowTextA(m_hWnd, csCaption.Ptr());
    }
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iNoCroSuppA(const char *, int &iAction)
{
    // Opens the gate that iInstallWizard checks, so this command has to run before that one for
    // the other installer to start. iNoCroSuppB does the same and differs only in the variable it
    // sets.
    m_bChainedInstallerAllowed = 1;
    iSetVariable("bInstallWizard_A", "1");
    iAction = ACTION_NEXT;
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iNoCroSuppB(const char *, int &iAction)
{
    m_bChainedInstallerAllowed = 1;
    iSetVariable("bInstallWizard_B", "1");
    iAction = ACTION_NEXT;
    return EVERYTHING_IS_OK;
}

// Starts another installer found near the container. It does nothing, successfully, until
// iNoCroSuppA or iNoCroSuppB has set m_bChainedInstallerAllowed, and likewise when no file is
// found. Only a call that reaches the start answers ACTION_EXIT.
int CNInstallWizard::iInstallWizard(const char *szParam, int &iAction)
{
    iAction = ACTION_NONE;
    if (!m_bChainedInstallerAllowed)
        return EVERYTHING_IS_OK;
    // The container's folder without its trailing backslash, then the
    // parameter; failing that, the folder and the parameter's file name when
    // it names a program.
    std::string folder = m_csContainerPath.Ptr() ? m_csContainerPath.Ptr() : "";
    size_t nSlash = folder.find_last_of('\\');
    folder = nSlash == std::string::npos ? "" : folder.substr(0, nSlash);
    // The folder has lost its trailing backslash, so the parameter must bring its own. With the
    // container "D:\Setup\pack.exe" and the parameter "\tools\run.exe" the first try is
    // "D:\Setup\tools\run.exe" and the second is "D:\Setup\run.exe".
    std::string installer = folder + szParam;
    if (GetFileAttributesA(installer.c_str()) == INVALID_FILE_ATTRIBUTES)
    {
        const char *szName = strrchr(szParam, '\\');
        szName = szName ? szName + 1 : szParam;
        // This test respects case and accepts ".exe" anywhere in the name.
        if (!strstr(szName, ".exe"))
            return EVERYTHING_IS_OK;
        installer = folder + "\\" + szName;
        if (GetFileAttributesA(installer.c_str()) == INVALID_FILE_ATTRIBUTES)
            return EVERYTHING_IS_OK;
    }
    // The quotes keep a path with spaces together as one program name. The call does not wait for
    // the new process to end.
    bStartProcess(("\"" + installer + "\"").c_str(), NULL, false);
    iAction = ACTION_EXIT;
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iSetUnzipVar(const char *szParam, int &iAction)
{
    // Text that does not start with a number gives 0, the value that iSetQuitInstall stores for
    // "true".
    m_iBusy = atoi(szParam);
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

// Acts only when the variable "upgrade" holds a number other than 0; iCheckForOldVersion sets it
// to "1" or "0". An unset variable counts as no upgrade.
int CNInstallWizard::iReboot(const char *, int &iAction)
{
    CNString csUpgrade;
    iGetVariableText("upgrade", csUpgrade);
    if (csUpgrade.Ptr() && atoi(csUpgrade.Ptr()) != 0)
    {
        RestartPrompt();
        DeleteExpandedPayload();
        // Posted rather than sent, so the exit command waits in the message queue until this
        // handler and the dispatcher have returned.
        PostMessageA(m_hWnd, WM_COMMAND, ID_EXIT, 0);
    }
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iEnd(const char *, int &iAction)
{
    if (m_hWnd)
        ShowWindow(m_hWnd, SW_SHOW);
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iWebOnClick(const char *szParam, int &iAction)
{
    // An empty parameter opens nothing and still succeeds.
    if (*szParam)
        ShellOpen(m_hWnd, szParam);
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iMailOnClick(const char *szParam, int &iAction)
{
    ShellOpen(m_hWnd, (std::string("mailto:") + szParam).c_str());
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iBackOnClick(const char *, int &iAction)
{
    // The variable must be set before the message goes out: SendMessage returns only after the
    // window has handled ID_NEXT, so a value set later would come too late for that step.
    iSetVariable("back", "1");
    if (m_hWnd)
        SendMessageA(m_hWnd, WM_COMMAND, ID_NEXT, 0);
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

// Joins the variables "default_path" and "program_file" with a backslash, for example "C:\Lumvane"
// and "app.exe" to "C:\Lumvane\app.exe", and opens the result. A variable without text counts as
// empty.
int CNInstallWizard::iRunApp(const char *, int &iAction)
{
    CNString csFolder, csProgram;
    iGetVariableText("default_path", csFolder);
    iGetVariableText("program_file", csProgram);
    std::string program = csFolder.Ptr() ? csFolder.Ptr() : "";
    program += "\\";
    program += csProgram.Ptr() ? csProgram.Ptr() : "";
    ShellOpen(m_hWnd, program.c_str());
    iAction = ACTION_EXIT;
    return EVERYTHING_IS_OK;
}

// Takes one trailing backslash off "default_path", because other commands append "\" and a name to
// it.
int CNInstallWizard::iParseDefaultPath(const char *, int &iAction)
{
    CNString csPath;
    iGetVariableText("default_path", csPath);
    long lLength = csPath.Ptr() ? csPath.Length() : 0;
    // "C:\Lumvane\" has 11 characters and is cut to the first 10; "C:\" has 3 and becomes "C:".
    // Texts of one or two characters, such as "\", are left alone, and an unset variable has
    // length 0 and is not written.
    if (lLength > 2 && csPath.Ptr()[lLength - 1] == '\\')
    {
        CNString csTrimmed;
        csTrimmed.Copy(csPath.Ptr(), lLength - 1);
        iSetVariable("default_path", csTrimmed.Ptr());
    }
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}
