// The frame's position memory: the user's moves and sizes, maximising and
// restoring, the track sizes of the shown dialog, and the place kept in the
// settings file from one run to the next.
#include "wizard/CQuelmWizard.h"

#include "base/CNConfigFile.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"

#include <stdio.h>
#include <string.h>

namespace
{
// Geometry values 5 to 8 of a dialog: its minimum and maximum track size.
const int MIN_TRACK_WIDTH = 4;
const int MIN_TRACK_HEIGHT = 5;
const int MAX_TRACK_WIDTH = 6;
const int MAX_TRACK_HEIGHT = 7;

// A kept Position names a place on a screen when one of its numbers is above
// this and one is at most SCREEN_MAX_COORDINATE; four zeros name none.
const int SCREEN_MIN_COORDINATE = 9;
const int SCREEN_MAX_COORDINATE = 2200;

// Four numbers of a settings value "a b c d"; false unless all four are there.
bool bReadFour(CNConfigFile &settings, const char *szKey, int aiValue[4])
{
    char szValue[CONFIG_VALUE_BUFFER_SIZE];
    if (settings.iReadConfigString(szKey, szValue) != EVERYTHING_IS_OK)
        return false;
    return sscanf(szValue, "%d %d %d %d", &aiValue[0], &aiValue[1], &aiValue[2], &aiValue[3]) == 4;
}

void WriteFour(CNConfigFile &settings, const char *szKey, const char *szFormat, int a, int b, int c, int d)
{
    char szValue[64];
    snprintf(szValue, sizeof(szValue), szFormat, a, b, c, d);
    settings.iWriteConfigString(szKey, szValue);
}
}

void CQuelmWizard::RestoreFramePlacement()
{
    CNConfigFile settings(m_csSettingsFile.Ptr());
    FramePosition &pos = m_Position;
    int aiRect[4];
    if (bReadFour(settings, "Position", aiRect))
    {
        bool bAboveMin = false;
        bool bWithinMax = false;
        for (int iValue : aiRect)
        {
            bAboveMin = bAboveMin || iValue > SCREEN_MIN_COORDINATE;
            bWithinMax = bWithinMax || iValue <= SCREEN_MAX_COORDINATE;
        }
        if (bAboveMin && bWithinMax)
        {
            pos.x = aiRect[0];
            pos.y = aiRect[1];
            pos.iWidth = aiRect[2] - aiRect[0];
            pos.iHeight = aiRect[3] - aiRect[1];
            pos.bSizeRemembered = true;
        }
    }
    char szMaximized[CONFIG_VALUE_BUFFER_SIZE] = "";
    settings.iReadConfigString("Maximized", szMaximized);
    pos.bMaximized = strcmp(szMaximized, "1") == 0;
    if (pos.bMaximized && bReadFour(settings, "RestoredPosition", aiRect))
    {
        pos.x = aiRect[0];
        pos.y = aiRect[1];
        pos.iWidth = aiRect[2];
        pos.iHeight = aiRect[3];
    }
}

void CQuelmWizard::SaveFramePlacement()
{
    if (!m_hWnd || IsIconic(m_hWnd))
        return;
    CNConfigFile settings(m_csSettingsFile.Ptr());
    if (m_pCurrentDialog && m_pCurrentDialog->m_csFlags.Has("INHERIT_SIZE"))
    {
        RECT rc;
        GetWindowRect(m_hWnd, &rc);
        WriteFour(settings, "Position", "%d %d %d %d", rc.left, rc.top, rc.right, rc.bottom);
    }
    const FramePosition &pos = m_Position;
    settings.iWriteConfigString("Maximized", pos.bMaximized ? "1" : "0");
    if (pos.bMaximized)
        WriteFour(settings, "RestoredPosition", "%d %d %d %d", pos.x, pos.y, pos.iWidth, pos.iHeight);
}

void CQuelmWizard::OnMoveOrSize()
{
    FramePosition &pos = m_Position;
    if (!pos.bUserMoved && !pos.bMaximizeRequested && !pos.bRestorePending)
        return;
    bool bRestore = pos.bRestorePending;
    bool bMaximize = pos.bMaximizeRequested;
    // Cleared first: moving the frame back below comes here again.
    pos.bUserMoved = false;
    pos.bMaximizeRequested = false;
    pos.bRestorePending = false;
    if (bRestore)
    {
        if (pos.bSizeRemembered)
            MoveWindow(m_hWnd, pos.x, pos.y, pos.iWidth, pos.iHeight, TRUE);
        return;
    }
    if (bMaximize)
    {
        pos.bMaximized = true;
        return;
    }
    if (!m_pCurrentDialog || IsIconic(m_hWnd) || IsZoomed(m_hWnd))
        return;
    RECT rc;
    GetWindowRect(m_hWnd, &rc);
    if (m_pCurrentDialog->m_csFlags.Has("INHERIT_SIZE"))
    {
        pos.x = rc.left;
        pos.y = rc.top;
        pos.iWidth = rc.right - rc.left;
        pos.iHeight = rc.bottom - rc.top;
        pos.bSizeRemembered = true;
        CNConfigFile settings(m_csSettingsFile.Ptr());
        WriteFour(settings, "LastDialogSize", "%d,%d,%d,%d", pos.x, pos.y, pos.iWidth, pos.iHeight);
    }
    else if (m_pCurrentDialog->m_csFlags.Has("INHERIT_POSITION"))
    {
        pos.x = rc.left;
        pos.y = rc.top;
        pos.bPositionRemembered = true;
    }
}

int CQuelmWizard::iOnMinimizeRestore(UINT uCommand)
{
    if (uCommand == SC_RESTORE && m_Position.bMaximized)
    {
        m_Position.bMaximized = false;
        m_Position.bRestorePending = true;
    }
    return 0;
}

void CQuelmWizard::OnGetMinMaxInfo(MINMAXINFO *pInfo)
{
    if (!pInfo || !m_pCurrentDialog)
        return;
    int iMinWidth = m_pCurrentDialog->Geometry(MIN_TRACK_WIDTH);
    int iMinHeight = m_pCurrentDialog->Geometry(MIN_TRACK_HEIGHT);
    int iMaxWidth = m_pCurrentDialog->Geometry(MAX_TRACK_WIDTH);
    int iMaxHeight = m_pCurrentDialog->Geometry(MAX_TRACK_HEIGHT);
    RECT rcDesktop;
    GetWindowRect(GetDesktopWindow(), &rcDesktop);
    if (iMinWidth > 0)
        pInfo->ptMinTrackSize.x = iMinWidth;
    if (iMinHeight > 0)
        pInfo->ptMinTrackSize.y = iMinHeight;
    pInfo->ptMaxTrackSize.x = iMaxWidth > 0 ? iMaxWidth : rcDesktop.right - rcDesktop.left;
    pInfo->ptMaxTrackSize.y = iMaxHeight > 0 ? iMaxHeight : rcDesktop.bottom - rcDesktop.top;
}
