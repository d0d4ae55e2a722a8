// The frame's position memory: the user's moves and sizes, maximising and
// restoring, and the track sizes of the shown dialog.
#include "wizard/CQuelmWizard.h"

#include "controls/DialogInfo.h"

namespace
{
// Geometry values 5 to 8 of a dialog: its minimum and maximum track size.
const int MIN_TRACK_WIDTH = 4;
const int MIN_TRACK_HEIGHT = 5;
const int MAX_TRACK_WIDTH = 6;
const int MAX_TRACK_HEIGHT = 7;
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
