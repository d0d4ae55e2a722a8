/*
 * Keeps a list of items in step with a combo box window, either a plain COMBOBOX or a ComboBoxEx
 * with pictures. The script line fills m_arItems, iCreate copies them into the window, and Save
 * reads the window back into the variable record and rebuilds m_arItems with the chosen item in
 * front. The new order shows when the window is next created, because Save leaves the window
 * itself alone. m_csImageFile, set while the style text is translated, decides between the two
 * kinds of window, so iProcessStyle has to run before iCreate.
 */
#include "controls/CNCombo.h"

#include "base/CNSystem.h"
#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNFont.h"
#include "controls/DialogInfo.h"
#include "controls/ItemStrings.h"
#include "controls/ReplacedProc.h"
#include "controls/ScriptLine.h"
#include "controls/StyleWord.h"

#include <commctrl.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The longest item text a save takes from the window.
const int MAX_SAVED_TEXT = 12288;

// The edit window of an EDIT combo hands its key messages and right button
// releases to the frame window's handlers, then to its own procedure.
LRESULT CALLBACK EditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // GA_ROOT climbs the parent chain to the top-level window. The test against hWnd keeps the
    // procedure from sending a message to itself without end.
    HWND hFrame = GetAncestor(hWnd, GA_ROOT);
    if (hFrame && hFrame != hWnd && (uMsg == WM_KEYDOWN || uMsg == WM_KEYUP || uMsg == WM_RBUTTONUP))
    {
        LPARAM lFrameParam = lParam;
        if (uMsg == WM_RBUTTONUP)
        {
            // Mouse positions are relative to the window that receives them, so the point is
            // converted for the frame: with the edit's client area starting at (50, 30) in the
            // frame's, a release at (5, 4) is passed on as (55, 34). The casts to short keep
            // negative positions, 65535 being -1.
            POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            MapWindowPoints(hWnd, hFrame, &pt, 1);
            lFrameParam = MAKELPARAM(pt.x, pt.y);
        }
        // SendMessageA returns after the frame has handled the message, so the frame acts before
        // the edit window does.
        SendMessageA(hFrame, uMsg, wParam, lFrameParam);
    }
    return CallReplacedProc(hWnd, uMsg, wParam, lParam);
}
}

CNCombo::CNCombo() : m_pVarInfo(NULL)
{
    m_iKind = KIND_COMBO;
}

void CNCombo::AddItem(const char *szText, int iImage)
{
    Item *pItem = new Item;
    pItem->csText = szText;
    pItem->iImage = iImage;
    // Taken before the item is added, so it equals the item's place: 0 for the first. After
    // RemoveAll in Save the numbering starts at 0 again.
    pItem->iIndex = m_arItems.GetSize();
    m_arItems.Add(pItem);
}

int CNCombo::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNCombo", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    for (const ItemString &item : ReadItemStrings(szClassLines, szSave, true))
        AddItem(item.text.c_str(), item.iImage);
    iAddToolTip(szSave);
    return iReadLineEnd(szSave);
}

int CNCombo::iProcessStyle(char *&szSave)
{
    // CBS_DROPDOWNLIST is 3 and CBS_DROPDOWN is 2, so EDIT needs both rows in this order: 3 is
    // cleared to 0, then 2 is set. Setting 2 alone would leave 3, and clearing last would remove
    // the 2 as well.
    static const StyleWord<CNCombo> s_aWords[] = {
        {"EDIT", STYLE_CLEAR, CBS_DROPDOWNLIST},
        {"EDIT", STYLE_SET, CBS_DROPDOWN},
        // A plain owner-drawn combo keeps its strings; the image combo's
        // items are drawn by the ComboBoxEx window from its own records.
        {"OWNER_DRAWN", STYLE_SET, CBS_OWNERDRAWFIXED,
         [](CNCombo &combo, char *&) {
             // DrawItem and bWindowItem fetch the text with CB_GETLBTEXT, which for an owner-drawn
             // combo without CBS_HASSTRINGS yields the item's data value instead of a string.
             if (!combo.HasStyle("IMAGE_COMBO"))
                 combo.m_dwStyle |= CBS_HASSTRINGS;
         }},
        {"IMAGE_COMBO", STYLE_KEPT, 0,
         [](CNCombo &combo, char *&szCursor) {
             const char *szStyle = combo.m_csStyle.Ptr();
             // The inner strstr is not tested for NULL: this handler relies on being called for a
             // style text that contains the word.
             const char *szOpen = strchr(strstr(szStyle, "IMAGE_COMBO"), '"');
             const char *szClose = szOpen ? strchr(szOpen + 1, '"') : NULL;
             if (!szClose)
             {
                 // m_csImageFile stays empty here, so bImageCombo is false and iCreate opens a
                 // plain COMBOBOX.
                 DialogInfo::ReportSyntaxError(SYNTAX_MISSING_QUOTE, szCursor, NULL);
                 return;
             }
             // The quotes are left out: in IMAGE_COMBO "flags.bmp" they stand at 12 and 22, and 22
             // - 12 - 1 gives the 9 characters between them.
             combo.m_csImageFile.Copy(szOpen + 1, static_cast<long>(szClose - szOpen - 1));
         }},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
    };
    // Everything the style words change is set afresh, so translating another style text carries
    // nothing over, including the image file of an earlier IMAGE_COMBO.
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    m_dwExStyle = 0;
    m_csImageFile = "";
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNCombo::iWriteScript(CNString &csScript)
{
    // The items go between the name and the tooltip, where iReadScript expects them. An item with
    // image 2 is written as "Red"'2', one with image -1 as "Red" alone.
    iWriteLine(csScript, "COMBO_FIELD", LINE_NAME);
    for (int i = 0; i < m_arItems.GetSize(); ++i)
    {
        const Item *pItem = m_arItems[i];
        csScript.Concat(" \"");
        csScript.Concat(pItem->csText.Ptr() ? pItem->csText.Ptr() : "");
        csScript.Concat("\"");
        if (pItem->iImage >= 0)
            csScript.Concat(("'" + std::to_string(pItem->iImage) + "'").c_str());
    }
    WriteElements(csScript, LINE_TOOLTIP | LINE_SIZE | LINE_STYLE | LINE_ACTION);
    return EVERYTHING_IS_OK;
}

BaseControl *CNCombo::Clone()
{
    CNCombo *pCopy = NewCopy<CNCombo>();
    pCopy->m_pVarInfo = m_pVarInfo;
    // The copy gets Item objects of its own, because Save rebuilds the list and must not disturb
    // the original's. The variable record, in contrast, is shared.
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        pCopy->AddItem(m_arItems[i]->csText.Ptr() ? m_arItems[i]->csText.Ptr() : "", m_arItems[i]->iImage);
    pCopy->m_csImageFile = m_csImageFile;
    return pCopy;
}

int CNCombo::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNCombo::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_uId = static_cast<UINT>(iNewIDNum++);
    // The height of a combo box's window is that of its dropped list.
    if (!m_Size)
        m_Size.emplace(ControlGeometry{});
    // A height of 24 becomes 100, while 180 stays. The result is stored in m_Size itself, so the
    // raised height remains after the window is created.
    m_Size->aiValue[ControlGeometry::HEIGHT] = std::max(m_Size->aiValue[ControlGeometry::HEIGHT], MIN_DROPPED_HEIGHT);
    if (bImageCombo())
    {
        if (!CreateControlWindow(WC_COMBOBOXEXA, NULL, hParent, m_uId))
            return LogReturn(FUNCTION_ERROR, "ERROR: CNCombo::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
        CreateImageCombo();
        // The combo box inside the ComboBoxEx window covers it and receives the mouse, so its
        // handle is passed for the tooltip too.
        AddToolTip(hToolTip, reinterpret_cast<HWND>(SendMessageA(m_hWnd, CBEM_GETCOMBOCONTROL, 0, 0)));
    }
    else
    {
        if (!CreateControlWindow("COMBOBOX", m_csCaption.Ptr(), hParent, m_uId))
            return LogReturn(FUNCTION_ERROR, "ERROR: CNCombo::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
        CreatePlainCombo(pFont);
        AddToolTip(hToolTip);
    }
    // After a reordering save the first item is the one chosen last, so this restores the user's
    // choice. CB_SETCURSEL sends the parent no selection-change notification.
    if (m_arItems.GetSize() > 0)
        SendMessageA(m_hWnd, CB_SETCURSEL, 0, 0);
    HWND hEdit = EditWindow();
    if (hEdit)
        bReplaceWindowProc(hEdit, EditProc);
    return EVERYTHING_IS_OK;
}

void CNCombo::CreateImageCombo()
{
    CNString csPath;
    // Without a current folder the path becomes relative, "pict\" and the file. The name is joined
    // directly, so the folder must end in a backslash.
    if (CNSystem::GetCurrentDir(&csPath) != EVERYTHING_IS_OK)
        csPath = "";
    csPath.Concat("pict\\");
    csPath.Concat(m_csImageFile.Ptr());
    // The number of pictures follows from the strip's width: 60 pixels at IMAGE_WIDTH 20 make
    // images 0 to 2. The window does not own the list, so m_ImageList has to outlive its use
    // there.
    m_ImageList.Reset(ImageList_LoadImageA(NULL, csPath.Ptr(), IMAGE_WIDTH, 1, CLR_NONE, IMAGE_BITMAP,
                                           LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    // A strip that cannot be loaded is logged and the items are still inserted, so the combo works
    // without pictures.
    if (!m_ImageList.Get())
        iLogMessage("ERROR: CNCombo::iCreate -> !ImageList_LoadImage(%s)", csPath.Ptr());
    else
        SendMessageA(m_hWnd, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_ImageList.Get()));
    for (int i = 0; i < m_arItems.GetSize(); ++i)
    {
        Item *pItem = m_arItems[i];
        COMBOBOXEXITEMA item = {};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
        // -1 appends, which keeps the window's order equal to that of m_arItems.
        item.iItem = -1;
        item.pszText = pItem->csText.Ptr() ? pItem->csText.Ptr() : const_cast<char *>("");
        item.iImage = pItem->iImage;
        // The same picture serves both states, so it does not change when the item is selected.
        item.iSelectedImage = pItem->iImage;
        SendMessageA(m_hWnd, CBEM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
}

void CNCombo::CreatePlainCombo(CNFont *pFont)
{
    if (pFont)
        SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->Normal()), FALSE);
    // The style has no CBS_SORT, so CB_ADDSTRING appends and window index i is item i.
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        SendMessageA(m_hWnd, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(m_arItems[i]->csText.Ptr() ? m_arItems[i]->csText.Ptr() : ""));
}

HWND CNCombo::EditWindow() const
{
    // The two low bits are compared as a number: a drop-down list has 3 there and no edit window,
    // an EDIT combo has 2.
    if (!m_hWnd || (m_dwStyle & CBS_DROPDOWNLIST) != CBS_DROPDOWN)
        return NULL;
    if (bImageCombo())
        return reinterpret_cast<HWND>(SendMessageA(m_hWnd, CBEM_GETEDITCONTROL, 0, 0));
    return FindWindowExA(m_hWnd, NULL, "Edit", NULL);
}

int CNCombo::GetWindowCount() const
{
    if (!m_hWnd || !IsWindow(m_hWnd))
        return 0;
    LRESULT lCount = SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0);
    return lCount == CB_ERR ? 0 : static_cast<int>(lCount);
}

bool CNCombo::bWindowItem(int iIndex, CNString &csText, int &iImage) const
{
    // The outputs are reset first, so every failing return leaves an empty text and -1. The range
    // test also covers a window that is gone, whose count is 0.
    csText = "";
    iImage = -1;
    if (iIndex < 0 || iIndex >= GetWindowCount())
        return false;
    if (bImageCombo())
    {
        std::vector<char> text(MAX_SAVED_TEXT + 1, '\0');
        COMBOBOXEXITEMA item = {};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE;
        item.iItem = iIndex;
        item.pszText = text.data();
        item.cchTextMax = MAX_SAVED_TEXT + 1;
        if (!SendMessageA(m_hWnd, CBEM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
            return false;
        csText = text.data();
        iImage = item.iImage;
        return true;
    }
    // CB_GETLBTEXT takes no buffer size, so the length is asked for first and one more byte is
    // reserved for the terminating zero.
    LRESULT lLength = SendMessageA(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(iIndex), 0);
    if (lLength == CB_ERR || lLength < 0)
        return false;
    std::vector<char> text(static_cast<size_t>(lLength) + 1, '\0');
    SendMessageA(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(iIndex), reinterpret_cast<LPARAM>(text.data()));
    csText.Copy(text.data(), static_cast<long>(std::min<size_t>(strlen(text.data()), MAX_SAVED_TEXT)));
    // A plain combo shows no images; an item keeps the number it was read with.
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        if (m_arItems[i]->csText == (csText.Ptr() ? csText.Ptr() : ""))
        {
            // The first match wins: items with equal text all come back with the first one's
            // number.
            iImage = m_arItems[i]->iImage;
            break;
        }
    return true;
}

void CNCombo::Save()
{
    if (HasStyle("NO_VAR_SAVE") || !m_hWnd || !IsWindow(m_hWnd))
        return;
    LRESULT lSelected = SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0);
    CNString csText;
    int iImage = -1;
    // A CB_ERR selection skips the lookup, leaving csText empty and iImage -1.
    bool bSelected = lSelected != CB_ERR && bWindowItem(static_cast<int>(lSelected), csText, iImage);
    if (m_pVarInfo)
    {
        if (bSelected)
            m_pVarInfo->csValue = csText.Ptr() ? csText.Ptr() : "";
        else if (EditWindow())
        {
            std::vector<char> typed(MAX_SAVED_TEXT + 1, '\0');
            GetWindowTextA(EditWindow(), typed.data(), MAX_SAVED_TEXT + 1);
            m_pVarInfo->csValue = typed.data();
        }
        else
            m_pVarInfo->csValue = "";
    }
    if (!bSelected || HasStyle("NO_REORDER_LIST"))
        return;
    // The chosen item first, the others after it in the window's order.
    int iCount = GetWindowCount();
    // Collected in full before m_arItems is emptied, because bWindowItem looks up a plain combo's
    // image numbers there. With A, B, C in the window and B selected, the list becomes B, A, C.
    std::vector<std::pair<CNString, int>> reordered;
    reordered.push_back({csText, iImage});
    for (int i = 0; i < iCount; ++i)
    {
        CNString csItem;
        int iItemImage = -1;
        if (i != lSelected && bWindowItem(i, csItem, iItemImage))
            reordered.push_back({csItem, iItemImage});
    }
    m_arItems.RemoveAll();
    for (const auto &item : reordered)
        AddItem(item.first.Ptr() ? item.first.Ptr() : "", item.second);
}

void CNCombo::DrawItem(const DRAWITEMSTRUCT *pItem) const
{
    if (!pItem || !pItem->hDC)
        return;
    RECT rcItem = pItem->rcItem;
    if (pItem->itemAction == ODA_FOCUS)
    {
        // DrawFocusRect inverts pixels, so a second call with the same rectangle removes it. One
        // call therefore serves both gaining and losing the focus, and the item must not be
        // repainted in between.
        DrawFocusRect(pItem->hDC, &rcItem);
        return;
    }
    // An item id of -1 means there is no item to draw, as in an empty combo; the background is
    // then filled and no text follows.
    LRESULT lLength = pItem->itemID == static_cast<UINT>(-1)
                          ? CB_ERR
                          : SendMessageA(pItem->hwndItem, CB_GETLBTEXTLEN, pItem->itemID, 0);
    bool bSelected = (pItem->itemState & ODS_SELECTED) != 0;
    FillRect(pItem->hDC, &rcItem, GetSysColorBrush(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (lLength == CB_ERR || lLength < 0)
        return;
    std::vector<char> text(static_cast<size_t>(lLength) + 1, '\0');
    SendMessageA(pItem->hwndItem, CB_GETLBTEXT, pItem->itemID, reinterpret_cast<LPARAM>(text.data()));
    rcItem.left += 2;
    int iOldMode = SetBkMode(pItem->hDC, TRANSPARENT);
    COLORREF crOld = SetTextColor(pItem->hDC, GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // DT_NOPREFIX shows an ampersand in the text as it is instead of underlining the next
    // character.
    DrawTextA(pItem->hDC, text.data(), -1, &rcItem, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SetTextColor(pItem->hDC, crOld);
    SetBkMode(pItem->hDC, iOldMode);
}
