/*
 * Sets up the install wizard, runs its frame window and decides when that window may close.
 * iExecuteInstallWizard loads the script and checks the disk space; iRunInstallWizard then creates
 * the frame and stays in the message loop until the wizard ends. Closing takes two paths: OnClose
 * can refuse or ask, while iOnExit goes straight to the engine's close. The constructor and
 * destructor frame the life of the stop event and the synchronisation library, which must outlast
 * the worker threads.
 */
#include "install/CNInstallWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "base/SystemLibrary.h"
#include "controls/CNMessageBox.h"
#include "install/IExitConfirmation.h"
#include "install/IExpandedPayload.h"
#include "install/InstallScript.h"

#include <stdio.h>
#include <string.h>

HWND g_hInstallFrame = NULL;

DWORD CNInstallWizard::s_dwRegOptsWaitMs = REGOPTS_WAIT_MS;

namespace
{
// The build date the version text is computed from: a build setting, so
// that a build of the same sources gives the same program.
const char *const BUILD_DATE = QUELM_BUILD_DATE;

// The order gives the month number, index plus one.
const char *const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Passes a missing library on as a missing entry point, so the constructor needs no branch for it.
FARPROC EntryPoint(HMODULE hModule, const char *szName)
{
    return hModule ? GetProcAddress(hModule, szName) : NULL;
}
}

// The quarter is (month + 2) / 3 in whole numbers: March gives 5 / 3 = 1, April 6 / 3 = 2. An
// unknown month counts as 13 and so gives quarter 5, as in "8.5.13" for 2006.
CNString VersionTextOfBuildDate(const char *szBuildDate)
{
    int iMonth = 13;
    for (int i = 0; i < 12; ++i)
        if (strncmp(szBuildDate, MONTHS[i], 3) == 0)
        {
            iMonth = i + 1;
            break;
        }
    int iDay = 0;
    int iYear = 0;
    // Shorter text has nothing after the month, and the year stays 0. %d skips any run of spaces,
    // so a day padded as in "Nov  2 2006" is read as well; the day is read only to reach the year.
    if (strlen(szBuildDate) > 3)
        sscanf(szBuildDate + 3, "%d %d", &iDay, &iYear);
    CNString csVersion;
    csVersion.Printf("CNInstallWizard::iExecuteInstallWizard", "csVersion", "%d.%d.%d", iYear - 1998,
                     (iMonth + 2) / 3, iMonth);
    return csVersion;
}

CNInstallWizard::CNInstallWizard(IExitConfirmation &exitConfirmation, IExpandedPayload &payload)
    : m_ExitConfirmation(exitConfirmation), m_Payload(payload)
{
    // By its full path: a library of that name beside the program is never
    // the one loaded. Without it the handheld commands go without the device
    // queries, which is not an error.
    CNString csRapi = SystemLibraryPath("Rapi.dll");
    m_hRapi = csRapi.Length() ? LoadLibraryA(csRapi.Ptr()) : NULL;
    m_pfnCeRapiInitEx = EntryPoint(m_hRapi, "CeRapiInitEx");
    m_pfnCeGetVersionEx = EntryPoint(m_hRapi, "CeGetVersionEx");
    m_pfnCeRapiUninit = EntryPoint(m_hRapi, "CeRapiUninit");
    // Manual reset: once set, the event stays set, so a single SetEvent stops both workers.
    m_hStopEvent = CreateEventA(NULL, TRUE, FALSE, NULL);
}

// The order matters: the workers are told to stop and joined before the event and the library they
// may use are released.
CNInstallWizard::~CNInstallWizard()
{
    if (m_hStopEvent)
        SetEvent(m_hStopEvent);
    JoinWorker(m_hSlideShowThread);
    JoinWorker(m_hUnzipThread);
    if (m_hStopEvent)
        CloseHandle(m_hStopEvent);
    if (m_hRapi)
        FreeLibrary(m_hRapi);
}

int CNInstallWizard::iExecuteInstallWizard(const char *szContainerPath)
{
    m_csContainerPath = szContainerPath ? szContainerPath : "";
    if (iLoadMainList(g_szInstallScript) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iExecuteInstallWizard -> iLoadMainListBuffer -> return FUNCTION_ERROR");

    // The root of the temporary folder's drive, where the payload is expanded.
    char szTemp[MAX_PATH + 1] = "";
    DWORD dwLength = GetTempPathA(sizeof(szTemp), szTemp);
    // A result this large means the path did not fit and the buffer holds no usable text, so it is
    // emptied and the drive falls back to C:.
    if (dwLength >= sizeof(szTemp))
        szTemp[0] = 0;
    char *szColon = strchr(szTemp, ':');
    CNString csDrive("C:\\");
    if (szColon)
    {
        // "D:\Temp\" gives "D" and then "D:\"; a path without a colon, such as a network path,
        // keeps "C:\".
        csDrive.Copy(szTemp, static_cast<long>(szColon - szTemp));
        csDrive.Concat(":\\");
    }
    // Too little space, or an empty container path, is not a failure of this method: it still
    // returns EVERYTHING_IS_OK, and m_szVersion stays as it was.
    if (bCheckForDiskSpace(NULL, csDrive.Ptr(), m_csContainerPath.Ptr(), 0))
    {
        CNString csVersion = VersionTextOfBuildDate(BUILD_DATE);
        snprintf(m_szVersion, sizeof(m_szVersion), "%s", csVersion.Ptr());
    }
    return EVERYTHING_IS_OK;
}

int CNInstallWizard::iRunInstallWizard(HINSTANCE hInstance, int iIconId)
{
    m_hInstance = hInstance;
    if (iInitWindowClass("WindowWizardClass", FrameWindowProc, iIconId) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CNInstallWizard::iRunInstallWizard -> iInitWindowClass -> return FUNCTION_ERROR");
    // The frame shows its first dialog while it is being created.
    HWND hFrame = CreateWindowExA(0, "WindowWizardClass", "default", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, NULL, NULL,
                                  hInstance, this);
    if (!hFrame)
        return LogReturn(FUNCTION_ERROR, "ERROR: CNInstallWizard::iRunInstallWizard -> !m_hWnd -> return FUNCTION_ERROR");
    // Set only after creation has returned, so it is still NULL while the first dialog is being
    // built.
    g_hInstallFrame = hFrame;
    ShowWindow(hFrame, SW_SHOW);
    UpdateWindow(hFrame);
    MessageLoop();
    g_hInstallFrame = NULL;
    return 0;
}

// The qualified call bypasses this class's OnClose, so neither the busy flag nor the question
// holds it up.
int CNInstallWizard::iOnExit()
{
    return CQuelmWizard::OnClose();
}

int CNInstallWizard::OnClose()
{
    if (m_iBusy)
        return 0;
    // With five dialogs, a current dialog of 5 closes without a question and 4 still asks.
    if (m_iCurrentDialog >= m_arDialogs.GetSize())
        return CQuelmWizard::OnClose();
    if (!m_ExitConfirmation.bConfirmExit(m_hWnd))
        return 0;
    return CQuelmWizard::OnClose();
}

int CNInstallWizard::iShowNamedBox(const char *szBox, UINT uType)
{
    // The kind is checked before the cast below, which does no check itself. A result of 0 means
    // that no box was shown.
    BaseControl *pControl = m_pCurrentDialog ? GetBaseControl(szBox) : NULL;
    if (!pControl || pControl->m_iKind != KIND_MESSAGEBOX)
        return 0;
    return static_cast<CNMessageBox *>(pControl)->ShowBox(m_hWnd, uType);
}

void CNInstallWizard::DeleteExpandedPayload()
{
    const char *szPath = m_Payload.GetExpandedFilePath();
    if (szPath && *szPath)
        DeleteFileA(szPath);
}
