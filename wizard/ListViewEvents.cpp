// The notifications of list views and tree views, as the frame receives
// them: each goes to its slot, which hands it to the control concerned; the
// drag of list-view rows and tree items follows the mouse through the
// frame's mouse hooks.
#include "wizard/CQuelmWizard.h"

#include "base/ResultCodes.h"
#include "controls/CNListView.h"
#include "controls/CNTreeView.h"
#include "controls/DialogInfo.h"

// NULL stands for a missing handle, no current dialog, an unknown window or a control of another
// kind. The kind must be tested first, since static_cast would accept any control.
CNListView *CQuelmWizard::ListViewOf(HWND hWnd)
{
    BaseControl *pControl = hWnd && m_pCurrentDialog ? GetBaseControl(hWnd) : NULL;
    return pControl && pControl->m_iKind == KIND_LISTVIEW ? static_cast<CNListView *>(pControl) : NULL;
}

CNTreeView *CQuelmWizard::TreeViewOf(HWND hWnd)
{
    BaseControl *pControl = hWnd && m_pCurrentDialog ? GetBaseControl(hWnd) : NULL;
    return pControl && pControl->m_iKind == KIND_TREEVIEW ? static_cast<CNTreeView *>(pControl) : NULL;
}

// Each slot casts the header to the larger structure that belongs to its code, which works because
// NMHDR is the first member of them all.
int CQuelmWizard::iOnListViewNotify(NMHDR *pHeader)
{
    if (!pHeader)
        return 0;
    switch (pHeader->code)
    {
    // This one has no slot of its own and goes straight to the control, which fills the structure
    // in place; the return value carries nothing.
    case LVN_GETDISPINFOA:
    {
        CNListView *pListView = ListViewOf(pHeader->hwndFrom);
        if (pListView)
            pListView->iOnGetDispInfo(reinterpret_cast<NMLVDISPINFOA *>(pHeader));
        return 0;
    }
    case LVN_BEGINDRAG:
        return iOnListViewBeginDrag(pHeader);
    case LVN_BEGINRDRAG:
        return iOnListViewBeginRightDrag(pHeader);
    case LVN_COLUMNCLICK:
        return iOnListViewColumnClick(pHeader);
    case LVN_ITEMCHANGED:
        return iOnListViewItemChanged(pHeader);
    case LVN_BEGINLABELEDITA:
        return iOnListViewBeginLabelEdit(pHeader);
    case LVN_ENDLABELEDITA:
        return iOnListViewEndLabelEdit(pHeader);
    case LVN_KEYDOWN:
        return iOnListViewKeyDown(pHeader);
    }
    return 0;
}

int CQuelmWizard::iOnTreeViewNotify(NMHDR *pHeader)
{
    if (!pHeader)
        return 0;
    switch (pHeader->code)
    {
    case TVN_SELCHANGEDA:
        return iOnTreeViewSelChanged(pHeader);
    // Both buttons share one slot here, unlike in list views; iOnTreeViewBeginDrag tells them
    // apart by the code.
    case TVN_BEGINDRAGA:
    case TVN_BEGINRDRAGA:
        return iOnTreeViewBeginDrag(pHeader);
    case TVN_BEGINLABELEDITA:
        return iOnTreeViewBeginLabelEdit(pHeader);
    case TVN_ENDLABELEDITA:
        return iOnTreeViewEndLabelEdit(pHeader);
    }
    return 0;
}

// The result tells the control which drawing steps to report next, so it must reach Windows
// unchanged. Controls that are neither list nor tree view draw themselves.
LRESULT CQuelmWizard::iOnCustomDraw(NMHDR *pHeader)
{
    if (!pHeader)
        return CDRF_DODEFAULT;
    if (CNListView *pListView = ListViewOf(pHeader->hwndFrom))
        return pListView->lOnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW *>(pHeader));
    if (CNTreeView *pTreeView = TreeViewOf(pHeader->hwndFrom))
        return pTreeView->lOnCustomDraw(reinterpret_cast<NMTVCUSTOMDRAW *>(pHeader));
    return CDRF_DODEFAULT;
}

int CQuelmWizard::iOnNotifyClick(NMHDR *pHeader)
{
    CNListView *pListView = pHeader ? ListViewOf(pHeader->hwndFrom) : NULL;
    if (pListView)
        pListView->iOnClick(reinterpret_cast<NMITEMACTIVATE *>(pHeader));
    return 0;
}

int CQuelmWizard::iOnNotifyDoubleClick(NMHDR *)
{
    return 0;
}

// False tells the caller that the item does not belong to a list view. pItem is read at once and
// must not be NULL.
bool CQuelmWizard::bOnListViewDrawItem(const DRAWITEMSTRUCT *pItem)
{
    CNListView *pListView = ListViewOf(pItem->hwndItem);
    if (!pListView)
        return false;
    pListView->iOnDrawItem(pItem);
    return true;
}

int CQuelmWizard::iOnListViewBeginDrag(NMHDR *pHeader)
{
    return iBeginRowDrag(pHeader, false);
}

int CQuelmWizard::iOnListViewBeginRightDrag(NMHDR *pHeader)
{
    return iBeginRowDrag(pHeader, true);
}

// List and tree views meet in IRowDrag, so the drag code below need not know which of them it
// moves.
IRowDrag *CQuelmWizard::RowDragOf(HWND hWnd)
{
    if (CNListView *pListView = ListViewOf(hWnd))
        return pListView;
    if (CNTreeView *pTreeView = TreeViewOf(hWnd))
        return pTreeView;
    return NULL;
}

// A drag runs from here through iOnMouseMove to iEndRowDrag, with m_pDragSource marking it as
// active. The mouse messages in between must reach the frame, as only its window procedure calls
// those hooks.
int CQuelmWizard::iBeginRowDrag(NMHDR *pHeader, bool bRight)
{
    IRowDrag *pSource = pHeader ? RowDragOf(pHeader->hwndFrom) : NULL;
    // One drag at a time: a second is refused until iEndRowDrag has cleared the source.
    if (!pSource || m_pDragSource)
        return 0;
    // The source is stored only if the control accepts the drag; otherwise mouse moves stay
    // without effect.
    if (pSource->bBeginDrag(pHeader, bRight, m_hWnd))
    {
        m_pDragSource = pSource;
        m_hDragSource = pHeader->hwndFrom;
    }
    return 0;
}

int CQuelmWizard::iOnMouseMove(WPARAM, int x, int y)
{
    if (!m_pDragSource)
        return 0;
    // The mouse position is relative to the frame's client area, while the drag source works in
    // screen coordinates.
    POINT pt = {x, y};
    ClientToScreen(m_hWnd, &pt);
    m_pDragSource->DragMove(pt);
    return 1;
}

int CQuelmWizard::iOnLButtonUp(WPARAM, int x, int y)
{
    return iEndRowDrag(false, x, y);
}

int CQuelmWizard::iOnRButtonUp(WPARAM, int x, int y)
{
    return iEndRowDrag(true, x, y);
}

int CQuelmWizard::iEndRowDrag(bool bRight, int x, int y)
{
    IRowDrag *pSource = m_pDragSource;
    HWND hSource = m_hDragSource;
    if (!pSource)
        return 0;
    // The drag is over for the wizard before the drop runs. If the drop handles further messages,
    // a mouse move or button release among them finds no source and cannot drop twice.
    m_pDragSource = NULL;
    m_hDragSource = NULL;
    // True sends the drop through the hooks that a wizard can replace, with client coordinates;
    // false drops directly at the screen position.
    bool bGlobal = pSource->bEndDrag();
    if (bGlobal)
        return bRight ? iOnGlobalRightDrop(hSource, x, y) : iOnGlobalDrop(hSource, x, y);
    POINT pt = {x, y};
    ClientToScreen(m_hWnd, &pt);
    pSource->iDropAt(pt);
    return 1;
}

int CQuelmWizard::iOnGlobalDrop(HWND hSource, int x, int y)
{
    // iEndRowDrag has already cleared m_pDragSource, so the source is looked up again by its
    // window. If that is no longer a control of the current dialog, nothing is dropped.
    IRowDrag *pSource = RowDragOf(hSource);
    if (!pSource)
        return 0;
    POINT pt = {x, y};
    ClientToScreen(m_hWnd, &pt);
    pSource->iDropAt(pt);
    return 1;
}

// The engine's own left drop, not a replacement that a wizard made of it.
int CQuelmWizard::iOnGlobalRightDrop(HWND hSource, int x, int y)
{
    return CQuelmWizard::iOnGlobalDrop(hSource, x, y);
}

int CQuelmWizard::iOnListViewColumnClick(NMHDR *pHeader)
{
    CNListView *pListView = pHeader ? ListViewOf(pHeader->hwndFrom) : NULL;
    if (pListView)
        pListView->iOnColumnSort(reinterpret_cast<NMLISTVIEW *>(pHeader));
    return 0;
}

int CQuelmWizard::iOnListViewItemChanged(NMHDR *)
{
    return 0;
}

// For list views 0 lets the edit begin; a replacement returns nonzero to forbid it.
int CQuelmWizard::iOnListViewBeginLabelEdit(NMHDR *)
{
    return 0;
}

// For text labels 0 means that the new text is refused, so edits last only if a replacement
// returns nonzero.
int CQuelmWizard::iOnListViewEndLabelEdit(NMHDR *)
{
    return 0;
}

int CQuelmWizard::iOnListViewKeyDown(NMHDR *)
{
    return 0;
}

// Only a selection the user makes runs the item's command, not one that the
// tree makes itself.
int CQuelmWizard::iOnTreeViewSelChanged(NMHDR *pHeader)
{
    CNTreeView *pTreeView = pHeader ? TreeViewOf(pHeader->hwndFrom) : NULL;
    if (!pTreeView)
        return 0;
    const NMTREEVIEWA *pView = reinterpret_cast<const NMTREEVIEWA *>(pHeader);
    if (pView->action != TVC_BYMOUSE && pView->action != TVC_BYKEYBOARD)
        return 0;
    const TreeViewItem *pItem = pTreeView->Item(pView->itemNew.lParam);
    // An item without a command is merely selected.
    if (!pItem || pItem->csCommand.Length() == 0)
        return 0;
    CNString csCommand(pItem->csCommand.Ptr());
    // iAction holds this value unless iDecideNextDialog sets another, so an undecided command is
    // processed as failed.
    int iAction = ACTION_FAILED;
    iDecideNextDialog(m_iTargetDialog, FLOW_EVENT, csCommand.Ptr(), pTreeView, iAction);
    // Deciding and acting are two steps: the first call only fills iAction, and this one carries
    // it out for the frame.
    iProcessDecideNextDialogAction(m_hWnd, iAction, NULL);
    return 0;
}

int CQuelmWizard::iOnTreeViewBeginDrag(NMHDR *pHeader)
{
    // The test of pHeader guards the read of its code; iBeginRowDrag then returns 0 for NULL.
    return iBeginRowDrag(pHeader, pHeader && pHeader->code == TVN_BEGINRDRAGA);
}

int CQuelmWizard::iOnTreeViewBeginLabelEdit(NMHDR *)
{
    return 0;
}

// As with list views, 0 discards the text the user typed.
int CQuelmWizard::iOnTreeViewEndLabelEdit(NMHDR *)
{
    return 0;
}
