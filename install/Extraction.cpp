// The Unzip command and its extraction worker: the expanded archive is
// checked, then extracted file by file into the destination folder while the
// dialog shows the file's name, the progress bar and the percentage. The
// slide show (SlideShow.cpp) runs beside it.
#include "install/CNInstallWizard.h"

#include "base/Log.h"
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "install/CNArchive.h"
#include "install/ControlProgress.h"
#include "install/ExtractionPacing.h"
#include "install/IExpandedPayload.h"

#include <process.h>
#include <stdio.h>
#include <string.h>

#include <string>

namespace
{
// The longest name the dialog shows whole.
const size_t DISPLAY_NAME_LENGTH = 45;

// A long path is shown as ".." and the end of its last 45 characters from
// their first "/" on; without a "/" there the whole path is shown.
std::string DisplayName(const std::string &path)
{
    if (path.size() <= DISPLAY_NAME_LENGTH)
        return path;
    std::string tail = path.substr(path.size() - DISPLAY_NAME_LENGTH);
    size_t nSlash = tail.find('/');
    return nSlash == std::string::npos ? path : ".." + tail.substr(nSlash);
}

std::string PercentText(int iPercent)
{
    char szText[16];
    snprintf(szText, sizeof(szText), "%d%%", iPercent);
    return szText;
}

int iPercentOf(int i, int n)
{
    return static_cast<int>(static_cast<float>(i) / static_cast<float>(n) * 100.0f);
}

HANDLE StartThread(unsigned(__stdcall *pfnWorker)(void *), void *pParam)
{
    return reinterpret_cast<HANDLE>(_beginthreadex(NULL, 0, pfnWorker, pParam, 0, NULL));
}
}

int CNInstallWizard::iUnzip(const char *, int &iAction)
{
    // One extraction per wizard run at a time: the earlier one must have ended.
    if (m_hUnzipThread && WaitForSingleObject(m_hUnzipThread, 0) == WAIT_TIMEOUT)
        return LogReturn(FUNCTION_ERROR, "ERROR: CNInstallWizard::iUnzip -> m_hUnzipThread -> return FUNCTION_ERROR");
    JoinWorker(m_hUnzipThread);
    JoinWorker(m_hSlideShowThread);
    m_iBusy = 1;
    ReadSlides();
    if (!m_Slides.empty())
        m_hSlideShowThread = StartThread(SlideShowThread, this);
    m_hUnzipThread = StartThread(UnzipThread, this);
    if (!m_hUnzipThread)
    {
        m_iBusy = 0;
        return LogReturn(FUNCTION_ERROR, "ERROR: CNInstallWizard::iUnzip -> !_beginthreadex -> return FUNCTION_ERROR");
    }
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

unsigned __stdcall CNInstallWizard::UnzipThread(void *pParam)
{
    static_cast<CNInstallWizard *>(pParam)->iUnzipThread();
    return 0;
}

void CNInstallWizard::EndUnzipStep(UINT uCommand)
{
    m_iBusy = 0;
    PostMessageA(m_hWnd, WM_COMMAND, uCommand, 0);
}

int CNInstallWizard::iUnzipThread()
{
    std::string archivePath = m_Payload.GetExpandedFilePath();
    if (archivePath.empty())
    {
        iShowNamedBox("msgBox_err_missing", BOX_ICONERROR);
        EndUnzipStep(ID_EXIT);
        return LogReturn(EVERYTHING_IS_OK, "ERROR: CNInstallWizard::iUnzipThread -> !pUserDataName -> return EVERYTHING_IS_OK");
    }
    ControlProgress progress(*this);
    CNArchive archive(archivePath.c_str());
    int iCheck = archive.iCheck("progress", &progress);
    if (iCheck == ErrZipFileNotFound || iCheck == ErrCRCError)
    {
        bool bMissing = iCheck == ErrZipFileNotFound;
        iShowNamedBox(bMissing ? "msgBox_err_missing" : "msgBox_err_corrupted", BOX_ICONERROR);
        EndUnzipStep(ID_EXIT);
        return LogReturn(EVERYTHING_IS_OK, "ERROR: CNInstallWizard::iUnzipThread -> %s -> return EVERYTHING_IS_OK",
                         bMissing ? "ErrZipFileNotFound" : "ErrCRCError");
    }

    CNArray<CNArchiveEntry> arEntries;
    archive.iList(arEntries);
    int n = arEntries.GetSize();
    uint64_t qwTotal = 0;
    for (int i = 0; i < n; ++i)
        qwTotal += arEntries[i]->dwDataLength;
    CNString csFolder;
    iGetVariableText("default_path", csFolder);
    std::string destination = csFolder.Ptr() ? csFolder.Ptr() : "";
    if (!destination.empty() && destination.back() == '\\')
        destination.pop_back();
    destination += "\\";

    m_Records.BeforeFolders(destination);
    ExtractionPacing pacing(qwTotal, n, m_iSlideShowTotalMs);
    m_qwExtractedBytes = 0;
    for (int i = 0; i < n; ++i)
    {
        // A wizard being destroyed stops after the file being extracted.
        if (WaitForSingleObject(m_hStopEvent, 0) == WAIT_OBJECT_0)
            return EVERYTHING_IS_OK;
        const CNArchiveEntry &entry = *arEntries[i];
        int p0 = iPercentOf(i, n);
        int p1 = iPercentOf(i + 1, n);
        progress.SetPosition("progress", p0);
        progress.SetText("files", DisplayName(entry.csName.Ptr() ? entry.csName.Ptr() : "").c_str());
        progress.SetText("percent", PercentText(p0).c_str());
        if (!m_iSlideShowComplete)
            pacing.BeforeFile(GetTickCount());
        std::string target = destination + (entry.csName.Ptr() ? entry.csName.Ptr() : "");
        m_Records.BeforeFolders(target.substr(0, target.find_last_of("\\/")));
        m_Records.BeforeFile(target);
        // A file that cannot be extracted is skipped; the archive logs why.
        if (archive.iExtract(i, destination.c_str(), "progress", p0, p1 - p0, "percent", 0, &progress) ==
            EVERYTHING_IS_OK)
            m_qwExtractedBytes += entry.dwSize;
        if (m_iSlideShowComplete)
            continue;
        uint32_t dwDelay = pacing.AfterFile(entry.dwDataLength, GetTickCount());
        if (dwDelay && !m_iSlideShowComplete)
            bSleepUnlessStopping(dwDelay);
    }
    progress.SetPosition("progress", 100);
    progress.SetText("percent", PercentText(100).c_str());
    m_Records.SetProgramName(VariableString("program_name"));
    m_Records.iSave(destination);
    EndUnzipStep(ID_NEXT);
    return EVERYTHING_IS_OK;
}

bool CNInstallWizard::bSleepUnlessStopping(DWORD dwMilliseconds)
{
    return WaitForSingleObject(m_hStopEvent, dwMilliseconds) == WAIT_TIMEOUT;
}

void CNInstallWizard::JoinWorker(HANDLE &hThread)
{
    if (!hThread)
        return;
    // A worker may be sending a message to a window of this thread: those
    // are answered while waiting, so that it can finish.
    while (MsgWaitForMultipleObjects(1, &hThread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1)
    {
        MSG msg;
        PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE);
    }
    CloseHandle(hThread);
    hThread = NULL;
}
