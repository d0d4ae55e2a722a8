// The window of a toolbar: its buttons, the combos over their slots, its
// image strip and its band in the rebar.
#include "controls/CNToolbar.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNCombo.h"

#include <commctrl.h>

namespace
{
// Sizes of 0 keep the bitmap's own dimensions. The result is NULL for an empty name or a failed
// load; otherwise the caller owns it and must delete it.
HBITMAP LoadBitmapFile(const CNString &csFile)
{
    if (csFile.Length() == 0)
        return NULL;
    return static_cast<HBITMAP>(LoadImageA(NULL, csFile.Ptr(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}
}

// The steps depend on each other: images before the buttons that show them, buttons before the
// band that measures them, and the band before the combos are placed. Ids are taken from the
// shared counter in turn. Starting at 100 with three buttons, the toolbar gets 100, the buttons
// 101 to 103, and the combos are created with the counter at 104.
int CNToolbar::iCreate(int &iNewIDNum, HWND hRebar, HWND hNotify, HWND hToolTip, CNFont *pFont,
                       IControlHost *pEngine)
{
    if (!hRebar)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNToolbar::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    // Bitmaps from an earlier creation would be lost when the new handles are stored.
    ReleaseBitmaps();
    m_hParent = hRebar;
    m_uId = static_cast<UINT>(iNewIDNum++);
    if (!CreateControlWindow(TOOLBARCLASSNAMEA, "", hRebar, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNToolbar::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    // The control must know the size of TBBUTTON before it is sent any bitmaps or buttons.
    SendMessageA(m_hWnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Clicks, tooltip requests and the combos' notifications go to the
    // window that holds the rebar, not to the rebar.
    if (hNotify)
        SendMessageA(m_hWnd, TB_SETPARENT, reinterpret_cast<WPARAM>(hNotify), 0);
    SetControlFont(pFont);
    AddImages();
    AddButtons(iNewIDNum, hToolTip, pFont, pEngine);
    AddBand(hRebar);
    // The buttons have their places once the band gives the toolbar its size.
    PlaceCombos();
    return EVERYTHING_IS_OK;
}

void CNToolbar::AddImages()
{
    if (bStandardImages())
    {
        TBADDBITMAP bitmap = {HINST_COMMCTRL, static_cast<UINT_PTR>(HasStyle("LARGE") ? IDB_STD_LARGE_COLOR : IDB_STD_SMALL_COLOR)};
        SendMessageA(m_hWnd, TB_ADDBITMAP, CNToolbarItem::STANDARD_IMAGES, reinterpret_cast<LPARAM>(&bitmap));
        return;
    }
    // The caption keeps the strip's name as the line gave it; the file is
    // looked for where pictures are.
    CNString csStrip(m_csCaption.Ptr() ? m_csCaption.Ptr() : "");
    ResolvePicturePath(csStrip);
    m_hCustomBitmap = LoadBitmapFile(csStrip);
    // A strip that cannot be loaded is only logged; the toolbar is still created.
    if (!m_hCustomBitmap)
    {
        iLogMessage("ERROR: CNToolbar::AddImages -> !m_hCustomBitmap -> %s", csStrip.Ptr() ? csStrip.Ptr() : "");
        return;
    }
    // The image size must be set before the bitmap is added. It takes both numbers; with one
    // missing the control keeps its default size.
    if (m_iButtonWidth > 0 && m_iButtonHeight > 0)
        SendMessageA(m_hWnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(m_iButtonWidth, m_iButtonHeight));
    BITMAP info;
    int iStripWidth = GetObjectA(m_hCustomBitmap, sizeof(info), &info) ? info.bmWidth : 0;
    // With a NULL instance the second field is a bitmap handle, not a resource id. The toolbar
    // does not take the bitmap over, so it stays in m_hCustomBitmap until ReleaseBitmaps.
    TBADDBITMAP bitmap = {NULL, reinterpret_cast<UINT_PTR>(m_hCustomBitmap)};
    SendMessageA(m_hWnd, TB_ADDBITMAP, static_cast<WPARAM>(iCustomImageCount(iStripWidth, m_iButtonWidth)),
                 reinterpret_cast<LPARAM>(&bitmap));
}

void CNToolbar::AddButtons(int &iNewIDNum, HWND hToolTip, CNFont *pFont, IControlHost *pEngine)
{
    for (int i = 0; i < m_arItems.GetSize(); ++i)
    {
        CNToolbarItem *pItem = m_arItems[i];
        pItem->m_hParent = m_hWnd;
        TBBUTTON button;
        ZeroMemory(&button, sizeof(button));
        if (pItem->m_eType == CNToolbarItem::ITEM_BUTTON)
        {
            pItem->m_uId = static_cast<UINT>(iNewIDNum++);
            int iImage = pItem->ImageIndex();
            button.iBitmap = iImage >= 0 ? iImage : I_IMAGENONE;
            button.idCommand = static_cast<int>(pItem->m_uId);
            button.fsState = TBSTATE_ENABLED;
            if (pItem->HasStyle("CHECKED"))
                button.fsState |= TBSTATE_CHECKED;
            // Only the enabled bit is cleared, so a button can be both checked and disabled.
            if (pItem->HasStyle("DISABLE"))
                button.fsState &= static_cast<BYTE>(~TBSTATE_ENABLED);
            button.fsStyle = BTNS_AUTOSIZE;
            // -1 means no text. The zero left by ZeroMemory would instead name the first entry of
            // the control's string list.
            button.iString = pItem->m_csCaption.Length() > 0 ? reinterpret_cast<INT_PTR>(pItem->m_csCaption.Ptr()) : -1;
        }
        else
        {
            // A combo's slot is a separator as wide as the combo.
            button.fsStyle = BTNS_SEP;
            // For a separator iBitmap is its width in pixels, not an image.
            if (pItem->m_eType == CNToolbarItem::ITEM_COMBO && pItem->m_pCombo)
                button.iBitmap = pItem->m_pCombo->Geometry(ControlGeometry::WIDTH);
        }
        // Every item adds one button, in list order, so item i is button i. PlaceCombos finds the
        // slots by this index.
        SendMessageA(m_hWnd, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
    }
    SendMessageA(m_hWnd, TB_AUTOSIZE, 0, 0);
    // The combos come in a second pass, so their ids follow those of all the buttons.
    for (int i = 0; i < m_arItems.GetSize(); ++i)
    {
        CNCombo *pCombo = m_arItems[i]->m_pCombo.get();
        if (m_arItems[i]->m_eType == CNToolbarItem::ITEM_COMBO && pCombo)
            pCombo->iCreate(iNewIDNum, m_hWnd, hToolTip, pFont, pEngine);
    }
}

void CNToolbar::PlaceCombos()
{
    for (int i = 0; i < m_arItems.GetSize(); ++i)
    {
        CNCombo *pCombo = m_arItems[i]->m_pCombo.get();
        RECT rcSlot;
        // Plain buttons and separators have no combo and are passed over, as is a combo whose
        // window was not made or whose slot gives no rectangle.
        if (!pCombo || !pCombo->m_hWnd ||
            !SendMessageA(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rcSlot)))
            continue;
        RECT rcCombo;
        GetWindowRect(pCombo->m_hWnd, &rcCombo);
        // The slot's rectangle is in the toolbar's client coordinates, as SetWindowPos expects for
        // its child. The combo takes the slot's width but keeps its own height; its screen
        // rectangle serves only for that difference.
        SetWindowPos(pCombo->m_hWnd, NULL, rcSlot.left, rcSlot.top, rcSlot.right - rcSlot.left,
                     rcCombo.bottom - rcCombo.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CNToolbar::AddBand(HWND hRebar)
{
    DWORD dwButtonSize = static_cast<DWORD>(SendMessageA(m_hWnd, TB_GETBUTTONSIZE, 0, 0));
    int iButtons = static_cast<int>(SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0));
    int iWidth = 0;
    // The widths of all buttons and separators are added up: three buttons of 24 and a combo slot
    // of 100 give 172. The sum is used only when the line gives no minimum width.
    for (int i = 0; i < iButtons; ++i)
    {
        RECT rc;
        if (SendMessageA(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc)))
            iWidth += rc.right - rc.left;
    }
    REBARBANDINFOA band;
    ZeroMemory(&band, sizeof(band));
    // This size covers the structure as far as its version 3 fields, which include all those
    // filled here.
    band.cbSize = REBARBANDINFOA_V3_SIZE;
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_ID;
    band.fStyle = RBBS_CHILDEDGE;
    if (iButtons == 0)
        band.fStyle |= RBBS_NOGRIPPER;
    band.hwndChild = m_hWnd;
    // The high word of the button size is the height, so the band is one button row high.
    band.cyMinChild = HIWORD(dwButtonSize);
    band.cxMinChild = static_cast<UINT>(m_iMinWidth != NOT_GIVEN ? m_iMinWidth : iWidth);
    band.wID = static_cast<UINT>(m_iBandId);
    if (m_csLabel.Length() > 0)
    {
        band.fMask |= RBBIM_TEXT;
        band.lpText = m_csLabel.Ptr();
    }
    // The rebar draws from this handle without owning it, so it must last as long as the band.
    // Without a bitmap the band just has no background picture.
    m_hBandBitmap = LoadBitmapFile(m_csBackground);
    if (m_hBandBitmap)
    {
        band.fMask |= RBBIM_BACKGROUND;
        band.hbmBack = m_hBandBitmap;
    }
    // RBBIM_COLORS makes both colours count, so the text colour must be filled in along with the
    // background.
    if (m_crBand != static_cast<COLORREF>(NOT_GIVEN))
    {
        band.fMask |= RBBIM_COLORS;
        band.clrFore = GetSysColor(COLOR_BTNTEXT);
        band.clrBack = m_crBand;
    }
    // An index of -1 appends the band, so bands stand in the order their toolbars are created.
    SendMessageA(hRebar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
}
