// Painting of owner-drawn buttons: BACKGROUND and TEXT_COLOR colours, the
// OWNER_DRAWN bitmap and the GRADIENT face.
#include "controls/CNButton.h"

#include "base/ScopeHolders.h"
#include "base/SystemLibrary.h"
#include "controls/CNBitmap.h"

namespace
{
// Where the bitmap stands when the button also has a caption, and how far
// inside the item rectangle the focus rectangle lies.
const int BITMAP_LEFT = 4;
const int FOCUS_INSET = 4;

// A colour component as a gradient vertex takes it.
COLOR16 Component(BYTE bValue)
{
    return static_cast<COLOR16>(bValue << 8);
}
}

void CNButton::DrawItem(const DRAWITEMSTRUCT *pItem)
{
    if (!pItem || pItem->CtlType != ODT_BUTTON || !pItem->hDC)
        return;
    HDC hDC = pItem->hDC;
    const RECT &rcItem = pItem->rcItem;
    bool bPushed = (pItem->itemState & ODS_SELECTED) != 0;
    bool bDisabled = (pItem->itemState & ODS_DISABLED) != 0;

    RECT rcFrame = rcItem;
    UINT uFrame = DFCS_BUTTONPUSH | DFCS_TRANSPARENT;
    if (bPushed)
        uFrame |= DFCS_PUSHED;
    if (bDisabled)
        uFrame |= DFCS_INACTIVE;
    DrawFrameControl(hDC, &rcFrame, DFC_BUTTON, uFrame);

    DrawFace(hDC, rcItem);
    int iTextLeft = DrawBitmap(hDC, rcItem, bPushed, bDisabled);
    if (pItem->itemState & ODS_FOCUS)
    {
        RECT rcFocus = {iTextLeft > rcItem.left ? iTextLeft : rcItem.left + FOCUS_INSET, rcItem.top + FOCUS_INSET,
                        rcItem.right - FOCUS_INSET, rcItem.bottom - FOCUS_INSET};
        DrawFocusRect(hDC, &rcFocus);
    }
    RECT rcText = rcItem;
    if (iTextLeft > rcItem.left)
        rcText.left = iTextLeft;
    DrawCaption(hDC, rcText, bPushed, bDisabled);
}

// The face lies inside the frame: one pixel in at the left and the top, two
// at the right and the bottom, where the frame's shadow is.
void CNButton::DrawFace(HDC hDC, const RECT &rcItem)
{
    RECT rcFace = {rcItem.left + 1, rcItem.top + 1, rcItem.right - 2, rcItem.bottom - 2};
    if (rcFace.right <= rcFace.left || rcFace.bottom <= rcFace.top)
        return;
    if (m_hBackgroundBrush)
    {
        FillRect(hDC, &rcFace, m_hBackgroundBrush);
        return;
    }
    if (m_crGradientTop == NO_COLOR)
        return;
    // Without a BOTTOM colour the face takes the top colour all the way down.
    COLORREF crBottom = m_crGradientBottom == NO_COLOR ? m_crGradientTop : m_crGradientBottom;
    TRIVERTEX aVertex[2];
    aVertex[0].x = rcFace.left;
    aVertex[0].y = rcFace.top;
    aVertex[0].Red = Component(GetRValue(m_crGradientTop));
    aVertex[0].Green = Component(GetGValue(m_crGradientTop));
    aVertex[0].Blue = Component(GetBValue(m_crGradientTop));
    aVertex[0].Alpha = 0;
    aVertex[1].x = rcFace.right;
    aVertex[1].y = rcFace.bottom;
    aVertex[1].Red = Component(GetRValue(crBottom));
    aVertex[1].Green = Component(GetGValue(crBottom));
    aVertex[1].Blue = Component(GetBValue(crBottom));
    aVertex[1].Alpha = 0;
    GRADIENT_RECT rect = {0, 1};
    if (DynGradientFill(hDC, aVertex, 2, &rect, 1, GRADIENT_FILL_RECT_V))
        return;
    // Without the system's gradient service the face takes the top colour.
    CNGdiObject brush(CreateSolidBrush(m_crGradientTop));
    FillRect(hDC, &rcFace, static_cast<HBRUSH>(brush.Get()));
}

int CNButton::DrawBitmap(HDC hDC, const RECT &rcItem, bool bPushed, bool bDisabled)
{
    if (!m_pBitmap || !m_pBitmap->Handle())
        return rcItem.left;
    int iWidth = m_pBitmap->Width();
    int iHeight = m_pBitmap->Height();
    int x = m_csCaption.Length() > 0 ? rcItem.left + BITMAP_LEFT
                                     : rcItem.left + (rcItem.right - rcItem.left - iWidth) / 2;
    int y = rcItem.top + (rcItem.bottom - rcItem.top - iHeight) / 2;
    int iRight = x + iWidth;
    if (bPushed)
    {
        ++x;
        ++y;
    }
    if (bDisabled)
        m_pBitmap->DrawDisabled(hDC, x, y, iWidth, iHeight);
    else
        m_pBitmap->Draw(hDC, x, y, m_crTransparent != NO_COLOR, m_crTransparent);
    return iRight;
}

void CNButton::DrawCaption(HDC hDC, RECT rcText, bool bPushed, bool bDisabled)
{
    if (m_csCaption.Length() == 0)
        return;
    if (bPushed)
        OffsetRect(&rcText, 1, 1);
    // The record's device context may come without the button's font.
    HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    CNSelection font(hDC, hFont);
    int iOldMode = SetBkMode(hDC, TRANSPARENT);
    COLORREF crOld = GetTextColor(hDC);
    const UINT uFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (bDisabled)
    {
        // The engraved look: a highlight one pixel down and right, the grey
        // text in place over it.
        RECT rcShadow = rcText;
        OffsetRect(&rcShadow, 1, 1);
        SetTextColor(hDC, m_crTextColor ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(hDC, m_csCaption.Ptr(), -1, &rcShadow, uFormat);
        SetTextColor(hDC, GetSysColor(COLOR_GRAYTEXT));
    }
    else
        SetTextColor(hDC, m_crTextColor ? m_crTextColor : GetSysColor(COLOR_BTNTEXT));
    DrawTextA(hDC, m_csCaption.Ptr(), -1, &rcText, uFormat);
    SetTextColor(hDC, crOld);
    SetBkMode(hDC, iOldMode);
}
