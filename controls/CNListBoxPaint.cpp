// The owner-drawn items of a LIST_FIELD: the item height, and each item
// painted with its colours, its text and its bitmaps.
#include "controls/CNListBox.h"

#include <algorithm>
#include <vector>

namespace
{
// The colour left out when the bitmaps are drawn.
const COLORREF BITMAP_TRANSPARENT = RGB(255, 0, 0);
// The tab stops of the item texts, in average character widths.
const UINT TAB_STOP = 4;

// Draws the picture on one side of the item, centred in its height.
void DrawOnSide(HDC hDC, CNBitmap &bitmap, const RECT &rcItem, bool bRight)
{
    int x = bRight ? rcItem.right - bitmap.Width() : rcItem.left;
    int y = rcItem.top + (rcItem.bottom - rcItem.top - bitmap.Height()) / 2;
    bitmap.Draw(hDC, x, y, true, BITMAP_TRANSPARENT);
}
}

void CNListBox::MeasureItem(MEASUREITEMSTRUCT *pItem) const
{
    if (!pItem)
        return;
    int iHeight = m_iItemHeight;
    if (m_pBitmap)
        iHeight = std::max(iHeight, m_pBitmap->Height());
    if (m_pSecondBitmap)
        iHeight = std::max(iHeight, m_pSecondBitmap->Height());
    if (iHeight > 0)
        pItem->itemHeight = static_cast<UINT>(iHeight);
}

void CNListBox::DrawItem(const DRAWITEMSTRUCT *pItem) const
{
    if (!pItem || !pItem->hDC)
        return;
    HDC hDC = pItem->hDC;
    RECT rcItem = pItem->rcItem;
    if (pItem->itemAction == ODA_FOCUS)
    {
        DrawFocusRect(hDC, &rcItem);
        return;
    }
    // An empty list asks for its focus place only.
    LRESULT lLength = SendMessageA(pItem->hwndItem, LB_GETTEXTLEN, pItem->itemID, 0);
    if (pItem->itemID == static_cast<UINT>(-1) || lLength == LB_ERR)
        return;

    bool bSelected = (pItem->itemState & ODS_SELECTED) != 0;
    HBRUSH hBrush;
    COLORREF crText;
    if (bSelected)
    {
        hBrush = m_pSelectedBackBrush ? static_cast<HBRUSH>(m_pSelectedBackBrush->Get()) : GetSysColorBrush(COLOR_HIGHLIGHT);
        crText = m_iColorCount > 2 ? m_acrColors[2] : GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    else
    {
        hBrush = m_pBackBrush ? static_cast<HBRUSH>(m_pBackBrush->Get()) : GetSysColorBrush(COLOR_WINDOW);
        crText = m_iColorCount > 0 ? m_acrColors[0] : GetSysColor(COLOR_WINDOWTEXT);
    }
    FillRect(hDC, &rcItem, hBrush);

    std::vector<char> text(static_cast<size_t>(lLength) + 1, '\0');
    SendMessageA(pItem->hwndItem, LB_GETTEXT, pItem->itemID, reinterpret_cast<LPARAM>(text.data()));
    RECT rcText = rcItem;
    rcText.left += m_iIndent;
    if (rcText.left == 0)
        rcText.left = 2;
    int iOldMode = SetBkMode(hDC, TRANSPARENT);
    COLORREF crOld = SetTextColor(hDC, crText);
    DrawTextA(hDC, text.data(), -1, &rcText,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS | DT_TABSTOP | (TAB_STOP << 8));
    SetTextColor(hDC, crOld);
    SetBkMode(hDC, iOldMode);

    bool bRight = m_iBitmapSide == BITMAP_RIGHT;
    if (m_pSecondBitmap)
        DrawOnSide(hDC, *m_pSecondBitmap, rcItem, !bRight);
    if (m_pBitmap && pItem->itemData)
        DrawOnSide(hDC, *m_pBitmap, rcItem, bRight);
}
