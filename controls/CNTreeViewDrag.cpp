// TREE_VIEW items dragged with the mouse: the drag of an item with its
// branch, the drop target marked under the mouse, and the move of the branch
// in the item records, which stay in the order and on the levels that the
// ITEM lines give, so that the written script builds the same tree.
#include "controls/CNTreeView.h"

#include "base/Log.h"
#include "base/ResultCodes.h"

#include <vector>

bool CNTreeView::bBeginDrag(NMHDR *pHeader, bool bRight, HWND hCapture)
{
    NMTREEVIEWA *pView = reinterpret_cast<NMTREEVIEWA *>(pHeader);
    if (!pView)
        return LogReturn(false, "ERROR: CNTreeView::bBeginDrag -> !pView -> return false");
    bool bGlobal = false;
    if (!CNRowDrag::bStyleAllows(m_csStyle.Ptr(), bRight, bGlobal))
        return false;
    if (!Item(pView->itemNew.lParam))
        return false;
    m_iDragItem = static_cast<int>(pView->itemNew.lParam);
    m_Drag.Begin(reinterpret_cast<HIMAGELIST>(SendMessageA(m_hWnd, TVM_CREATEDRAGIMAGE, 0,
                                                           reinterpret_cast<LPARAM>(pView->itemNew.hItem))),
                 bGlobal, hCapture);
    return true;
}

void CNTreeView::DragMove(POINT ptScreen)
{
    POINT ptClient = ptScreen;
    ScreenToClient(m_hWnd, &ptClient);
    int iItem = iItemAt(ptClient);
    HTREEITEM hTarget = iItem >= 0 ? m_arItems[iItem]->hItem : NULL;
    m_Drag.ShowImage(false);
    SendMessageA(m_hWnd, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(hTarget));
    UpdateWindow(m_hWnd);
    m_Drag.ShowImage(true);
    m_Drag.Move(ptScreen);
}

bool CNTreeView::bEndDrag()
{
    bool bGlobal = m_Drag.bEnd();
    SendMessageA(m_hWnd, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
    return bGlobal;
}

int CNTreeView::iItemAt(POINT ptClient) const
{
    TVHITTESTINFO hit;
    ZeroMemory(&hit, sizeof(hit));
    hit.pt = ptClient;
    HTREEITEM hItem = reinterpret_cast<HTREEITEM>(SendMessageA(m_hWnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (!hItem || !(hit.flags & TVHT_ONITEM))
        return -1;
    TVITEMA item;
    ZeroMemory(&item, sizeof(item));
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    if (!SendMessageA(m_hWnd, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        return -1;
    return Item(item.lParam) ? static_cast<int>(item.lParam) : -1;
}

int CNTreeView::iBranchEnd(int iItem) const
{
    int iEnd = iItem + 1;
    while (iEnd < m_arItems.GetSize() && m_arItems[iEnd]->iLevel > m_arItems[iItem]->iLevel)
        ++iEnd;
    return iEnd;
}

int CNTreeView::iDropAt(POINT ptScreen)
{
    int iFrom = m_iDragItem;
    m_iDragItem = -1;
    if (iFrom < 0 || !m_hWnd)
        return EVERYTHING_IS_OK;
    POINT ptClient = ptScreen;
    ScreenToClient(m_hWnd, &ptClient);
    int iTo = iItemAt(ptClient);
    if (iTo < 0 || !m_arItems[iFrom])
        return EVERYTHING_IS_OK;
    // The item itself and its own branch are no place for it.
    if (iTo >= iFrom && iTo < iBranchEnd(iFrom))
        return EVERYTHING_IS_OK;
    int iShift = m_arItems[iTo]->iLevel - m_arItems[iFrom]->iLevel;
    for (int i = iFrom; i < iBranchEnd(iFrom); ++i)
        if (m_arItems[i]->iLevel <= MAX_TREE_LEVEL && m_arItems[i]->iLevel + iShift > MAX_TREE_LEVEL)
            return LogReturn(PRECONDITIONS_NOT_VALID,
                "ERROR: CNTreeView::iDropAt -> item %d would go below level %d -> return PRECONDITIONS_NOT_VALID",
                i, MAX_TREE_LEVEL);
    MoveBranch(iFrom, iTo);
    return EVERYTHING_IS_OK;
}

void CNTreeView::MoveBranch(int iFrom, int iTo)
{
    int iFromEnd = iBranchEnd(iFrom);
    int iShift = m_arItems[iTo]->iLevel - m_arItems[iFrom]->iLevel;
    int nItems = m_arItems.GetSize();
    // The new order, as old numbers: the branch after the target's branch
    // when moving down, before the target when moving up.
    std::vector<int> order;
    auto Append = [&order](int iBegin, int iEnd) {
        for (int i = iBegin; i < iEnd; ++i)
            order.push_back(i);
    };
    if (iTo > iFrom)
    {
        int iToEnd = iBranchEnd(iTo);
        Append(0, iFrom);
        Append(iFromEnd, iToEnd);
        Append(iFrom, iFromEnd);
        Append(iToEnd, nItems);
    }
    else
    {
        Append(0, iTo);
        Append(iFrom, iFromEnd);
        Append(iTo, iFrom);
        Append(iFromEnd, nItems);
    }
    std::vector<TreeViewItem *> items;
    std::vector<bool> expanded;
    for (int iOld : order)
    {
        TreeViewItem *pItem = m_arItems[iOld];
        if (iOld >= iFrom && iOld < iFromEnd)
            pItem->iLevel += iShift;
        items.push_back(pItem);
        expanded.push_back(pItem->hItem &&
                           (SendMessageA(m_hWnd, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(pItem->hItem),
                                         TVIS_EXPANDED) & TVIS_EXPANDED));
    }
    m_arItems.SetOwnsElements(false);
    m_arItems.RemoveAll();
    for (TreeViewItem *pItem : items)
        m_arItems.Add(pItem);
    m_arItems.SetOwnsElements(true);

    // The window's items carry the records' numbers: they are built again.
    SendMessageA(m_hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    InsertItems();
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        if (expanded[i] && m_arItems[i]->hItem)
            SendMessageA(m_hWnd, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_arItems[i]->hItem));
    // The moved item is shown and selected, as a moved list row is.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == iFrom && m_arItems[static_cast<int>(i)]->hItem)
        {
            HTREEITEM hMoved = m_arItems[static_cast<int>(i)]->hItem;
            SendMessageA(m_hWnd, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hMoved));
            SendMessageA(m_hWnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hMoved));
        }
}
