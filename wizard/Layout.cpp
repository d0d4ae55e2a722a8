// Laying the shown dialog and its panels out in their windows, and the
// re-division of the dialog's table by a splitter.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNGroupBox.h"
#include "controls/CNRebar.h"
#include "controls/DialogInfo.h"

// Fits a window's content to its current client area: docked bars take their strips first, and the
// panel's table gets the rest. A full resize starts at the current dialog and then goes down
// through nested frames, each measured by its own client rectangle. A splitter move first changes
// the dialog's table and then runs that same full resize. The lookup of bars walks the current
// dialog's window list even for a frame's panel, so its callers make sure that a current dialog
// exists.
BaseControl *CQuelmWizard::FirstChildOfKind(DialogInfo *pPanel, HWND hOwner, int iKind)
{
    for (int i = 0; i < m_pCurrentDialog->GetWindowCount(); ++i)
    {
        HWND hWnd = m_pCurrentDialog->GetWindow(i);
        if (!hWnd || GetParent(hWnd) != hOwner)
            continue;
        BaseControl *pControl = pPanel->GetBaseControl(hWnd);
        if (pControl && pControl->m_iKind == iKind)
            return pControl;
    }
    return NULL;
}

void CQuelmWizard::LayoutPanel(DialogInfo *pPanel, HWND hOwner)
{
    RECT rcClient;
    if (!GetClientRect(hOwner, &rcClient))
        return;
    int iTop = 0;
    int iBottom = rcClient.bottom;
    // The bars place themselves along the edges when told of the new size.
    auto TakeBar = [](BaseControl *pBar) {
        // The bar has to dock before it is measured. A hidden bar counts as height 0, which leaves
        // its strip to the table.
        SendMessageA(pBar->m_hWnd, WM_SIZE, 0, 0);
        RECT rcBar;
        if (!IsWindowVisible(pBar->m_hWnd) || !GetWindowRect(pBar->m_hWnd, &rcBar))
            return 0;
        return static_cast<int>(rcBar.bottom - rcBar.top);
    };
    int iStatusBar = 0;
    if (BaseControl *pStatusBar = FirstChildOfKind(pPanel, hOwner, KIND_STATUSBAR))
        iStatusBar = TakeBar(pStatusBar);
    // The status bar is measured before the rebar, whose shift below needs this height. With a
    // client height of 300, a status bar of 20 and a bottom rebar of 30, the table ends at 250.
    iBottom -= iStatusBar;
    if (CNRebar *pRebar = static_cast<CNRebar *>(FirstChildOfKind(pPanel, hOwner, KIND_REBAR)))
    {
        int iHeight = TakeBar(pRebar);
        if (pRebar->bAtBottom())
        {
            iBottom -= iHeight;
            // Both bars dock at the bottom edge: the rebar goes above the
            // status bar rather than under it.
            RECT rcRebar;
            if (iStatusBar > 0 && GetWindowRect(pRebar->m_hWnd, &rcRebar))
            {
                // GetWindowRect gives screen coordinates, but SetWindowPos places a child in its
                // parent's client coordinates.
                MapWindowPoints(NULL, hOwner, reinterpret_cast<POINT *>(&rcRebar), 2);
                SetWindowPos(pRebar->m_hWnd, NULL, rcRebar.left, rcRebar.top - iStatusBar, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        else
            iTop = iHeight;
    }
    pPanel->iLayoutTable(0, iTop, rcClient.right, iBottom > iTop ? iBottom - iTop : 0);
}

int CQuelmWizard::iResizeWizardControls()
{
    if (!m_pCurrentDialog || !m_hWnd)
        return EVERYTHING_IS_OK;
    LayoutPanel(m_pCurrentDialog, m_hWnd);
    // The dialog goes first because each frame is laid out from the client size it has at that
    // moment.
    for (int i = 0; i < m_pCurrentDialog->m_arFrames.GetSize(); ++i)
        iResizeFrame(m_pCurrentDialog->m_arFrames[i]);
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iResizeFrame(DialogInfo *pFrame)
{
    if (!pFrame || !pFrame->m_hWnd)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CQuelmWizard::iResizeFrame-> !hFrame-> return PRECONDITIONS_NOT_VALID");
    if (!m_pCurrentDialog)
        return EVERYTHING_IS_OK;
    LayoutPanel(pFrame, pFrame->m_hWnd);
    for (int i = 0; i < pFrame->m_arFrames.GetSize(); ++i)
        iResizeFrame(pFrame->m_arFrames[i]);
    return EVERYTHING_IS_OK;
}

// Searches depth first and returns NULL if nothing matches; pPanel's own window is not tested.
DialogInfo *CQuelmWizard::FindFrameOfWindow(DialogInfo *pPanel, HWND hWnd)
{
    for (int i = 0; i < pPanel->m_arFrames.GetSize(); ++i)
    {
        DialogInfo *pFrame = pPanel->m_arFrames[i];
        if (pFrame->m_hWnd == hWnd)
            return pFrame;
        if (DialogInfo *pInner = FindFrameOfWindow(pFrame, hWnd))
            return pInner;
    }
    for (int i = 0; i < pPanel->m_arGroupBoxes.GetSize(); ++i)
    {
        DialogInfo *pInner = pPanel->m_arGroupBoxes[i]->m_pInnerPanel;
        // A group box may have no inner panel.
        if (DialogInfo *pFrame = pInner ? FindFrameOfWindow(pInner, hWnd) : NULL)
            return pFrame;
    }
    return NULL;
}

int CQuelmWizard::iResizeBySplitter(BaseControl *pSplitter, bool bHorizontal, const RECT &rcBar)
{
    if (!m_pCurrentDialog || !m_hWnd)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iResizeBySplitter -> !m_pCurrentDialog -> return PRECONDITIONS_NOT_VALID");
    POINT ptCorner = {rcBar.left, rcBar.top};
    ScreenToClient(m_hWnd, &ptCorner);
    // Only the corner is converted; width and height carry over. A bar at screen 500,200 to
    // 506,400 with the client origin at 100,50 becomes 400,150 to 406,350.
    RECT rcClient = {ptCorner.x, ptCorner.y, ptCorner.x + (rcBar.right - rcBar.left),
                     ptCorner.y + (rcBar.bottom - rcBar.top)};
    int iResult = m_pCurrentDialog->iResizeTableBySplitter(pSplitter, bHorizontal, rcClient);
    if (iResult != EVERYTHING_IS_OK)
        return iResult;
    iResult = iResizeWizardControls();
    // The frame's size stays, so nothing repaints the places the controls
    // left: group boxes do not erase their inside.
    RedrawWindow(m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return iResult;
}
