/*
 * Turns the lines of a menu script into a tree of CNMenuItem entries, writes that tree back as
 * text and serves the owner-drawn entries of the Windows menu that belongs to it. iReadBlock fills
 * m_arItems; Adopt later takes the menu handle and tells the entries their owner window, while
 * Destroy gives up the handle and keeps the entries. Measure, draw and key messages find their
 * entry through FindItem. Measuring and drawing share the caption split, the font choice and the
 * caption's left edge, and must go on doing so for the text to fit its measured width.
 */
#include "controls/CNBaseMenu.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNFont.h"
#include "controls/DialogInfo.h"
#include "controls/ScriptLine.h"

#include <ctype.h>
#include <string.h>

#include <string>

namespace
{
// An owner-drawn entry's bitmap stands 2 pixels from the left and 1 below
// the top; the caption follows the bitmap (or the check mark) after a gap;
// the shortcut text after a tab keeps a gap from the caption.
const int BITMAP_LEFT = 2;
const int BITMAP_TOP = 1;
const int CAPTION_GAP = 4;
const int SHORTCUT_GAP = 16;
const int RIGHT_MARGIN = 4;
const COLORREF TRANSPARENT_WHITE = RGB(255, 255, 255);

// The width of the check mark bitmaps.
int CheckWidth()
{
    // -1 means not yet looked up. A failed load is stored as 0, so the resource is asked for only
    // once.
    static int s_iWidth = -1;
    if (s_iWidth < 0)
    {
        CNBitmap check;
        s_iWidth = check.LoadFromResource(NULL, "IDB_MENU_CHECKED") ? check.Width() : 0;
    }
    return s_iWidth;
}

// Where an entry's caption begins, from the entry's left edge.
int CaptionLeft(const MenuOwnerDraw &draw)
{
    // The wider of bitmap and check mark sets the column: a bitmap of 16 and a check mark of 12
    // put the caption at 2 + 16 + 4 = 22.
    int iColumn = draw.iBitmapWidth > CheckWidth() ? draw.iBitmapWidth : CheckWidth();
    return BITMAP_LEFT + iColumn + CAPTION_GAP;
}

// Any font name other than the three tested means the normal font. The stock font steps in when
// there is no CNFont or it yields no handle, so the result can be selected without a test.
HFONT EntryFont(const MenuOwnerDraw &draw, const CNFont *pFont)
{
    HFONT hFont = NULL;
    if (pFont)
    {
        if (draw.csFont == "BOLD")
            hFont = pFont->Bold();
        else if (draw.csFont == "ITALIC")
            hFont = pFont->Italic();
        else if (draw.csFont == "UNDERLINE")
            hFont = pFont->Underlined();
        else
            hFont = pFont->Normal();
    }
    return hFont ? hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The caption before its first tab, and the shortcut text after it.
void SplitCaption(const MenuOwnerDraw &draw, std::string &caption, std::string &shortcut)
{
    // A std::string must not be built from a null pointer, hence the empty text.
    caption = draw.csCaption.Ptr() ? draw.csCaption.Ptr() : "";
    shortcut.clear();
    size_t nTab = caption.find('\t');
    if (nTab == std::string::npos)
        return;
    // The shortcut is copied before the caption is cut at the tab. Only the first tab splits, so a
    // second one stays in the shortcut.
    shortcut = caption.substr(nTab + 1);
    caption.erase(nTab);
}

SIZE TextSize(HDC hDC, const std::string &text)
{
    RECT rc = {0, 0, 0, 0};
    // DT_CALCRECT draws nothing and only sizes rc. As in OnDrawItem, ampersands are treated as
    // access key marks and add no width.
    DrawTextA(hDC, text.c_str(), static_cast<int>(text.size()), &rc, DT_SINGLELINE | DT_CALCRECT);
    SIZE size = {rc.right - rc.left, rc.bottom - rc.top};
    return size;
}

// The line's first word after blanks and tabs, when it is szWord.
bool bLineIs(const char *szLine, const char *szWord)
{
    while (IsBlank(*szLine))
        ++szLine;
    // Only the length of szWord is compared, so a longer word with the same beginning matches too.
    return strncmp(szLine, szWord, strlen(szWord)) == 0;
}

// Goes down through all levels; an entry with an empty list ends the descent.
void SetOwner(CNArray<CNMenuItem> &arItems, HWND hOwner)
{
    for (int i = 0; i < arItems.GetSize(); ++i)
    {
        arItems[i]->m_hOwner = hOwner;
        SetOwner(arItems[i]->m_arItems, hOwner);
    }
}

// The entry joins the list whatever iReadScript returns, so a BEGIN on the next line still finds
// it as the last entry.
CNMenuItem *ReadItem(char *szLine, CNArray<CNMenuItem> &arList)
{
    CNMenuItem *pItem = new CNMenuItem;
    while (IsBlank(*szLine))
        ++szLine;
    pItem->iReadScript(szLine);
    arList.Add(pItem);
    return pItem;
}
}

// Reads in two passes: the first finds the end line, the second builds the tree. With a menu bar,
// "MENU A, SUBMENU x, BEGIN, SUBMENU y, END_SUBMENU, END_MENU" puts A into m_arItems, x into A's
// list and y into x's list. Without a bar, x would go straight into m_arItems.
int CNBaseMenu::iReadBlock(char *szKeywordLine, char *&szNextLine, const char *szEndWord, bool bBar)
{
    char *szEndLine = NULL;
    // The end is sought before any entry is made, so a block without one leaves m_arItems and
    // szNextLine unchanged. szEndWord must not be the beginning of a word used inside the block,
    // or the block would end there.
    for (char *szLine = szNextLine; *szLine && !szEndLine; szLine = NextLine(szLine))
        if (bLineIs(szLine, szEndWord))
            szEndLine = szLine;
    if (!szEndLine)
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_END, szKeywordLine, szEndWord);
        return FUNCTION_ERROR;
    }
    CNMenuItem *pMenu = NULL;    // the open MENU group of a menu bar
    CNMenuItem *pParent = NULL;  // the entry whose BEGIN is open
    for (char *szLine = szNextLine; szLine < szEndLine; szLine = NextLine(szLine))
    {
        char *p = szLine;
        while (IsBlank(*p))
            ++p;
        // A line starting with a slash is a comment.
        if (*p == '/')
            continue;
        // The list the level's entries go to: NULL outside a MENU group.
        CNArray<CNMenuItem> *pLevel = bBar ? (pMenu ? &pMenu->m_arItems : NULL) : &m_arItems;
        if (bLineIs(p, "END_SUBMENU"))
            pParent = NULL;
        else if (bBar && bLineIs(p, "END_MENU"))
        {
            // An open BEGIN is reported and then closed together with its group, so that reading
            // goes on with a clean state.
            if (pParent)
                DialogInfo::ReportSyntaxError(SYNTAX_UNEXPECTED_END, p, NULL);
            pParent = NULL;
            pMenu = NULL;
        }
        else if (bBar && bLineIs(p, "MENU"))
        {
            // A group left open is reported, and the new MENU takes its place.
            if (pMenu)
                DialogInfo::ReportSyntaxError(SYNTAX_UNEXPECTED_END, p, NULL);
            pParent = NULL;
            pMenu = ReadItem(p, m_arItems);
        }
        else if (bLineIs(p, "SUBMENU"))
        {
            // An open BEGIN has precedence over the level's own list. A null list means an entry
            // of a menu bar outside any MENU group, which is reported and dropped.
            CNArray<CNMenuItem> *pList = pParent ? &pParent->m_arItems : pLevel;
            if (pList)
                ReadItem(p, *pList);
            else
                DialogInfo::ReportSyntaxError(SYNTAX_UNEXPECTED_END, p, NULL);
        }
        else if (bLineIs(p, "BEGIN") && !pParent && pLevel && pLevel->GetSize() > 0)
            pParent = (*pLevel)[pLevel->GetSize() - 1];
    }
    // A block left open is reported, but the entries read so far stay and the result is still
    // EVERYTHING_IS_OK.
    if (pMenu || pParent)
        DialogInfo::ReportSyntaxError(SYNTAX_UNEXPECTED_END, szEndLine, NULL);
    szNextLine = NextLine(szEndLine);
    return EVERYTHING_IS_OK;
}

// Calls itself for the children, which stand one tab deeper between BEGIN and END_SUBMENU; these
// two words keep the indent of their entry. An entry without children gets just its own line.
void CNBaseMenu::WriteItems(CNString &csScript, const CNArray<CNMenuItem> &arItems, const CNString &csIndent)
{
    CNString csDeeper(csIndent);
    csDeeper.Concat("\t");
    for (int i = 0; i < arItems.GetSize(); ++i)
    {
        CNMenuItem *pItem = arItems[i];
        CNString csLine;
        pItem->iWriteItem(csLine, "SUBMENU");
        csScript.Concat(csIndent.Ptr());
        csScript.Concat(csLine.Ptr());
        csScript.Concat("\n");
        if (pItem->m_arItems.GetSize() == 0)
            continue;
        csScript.Concat(csIndent.Ptr());
        csScript.Concat("BEGIN\n");
        WriteItems(csScript, pItem->m_arItems, csDeeper);
        csScript.Concat(csIndent.Ptr());
        csScript.Concat("END_SUBMENU\n");
    }
}

// Appends to what pCopy already holds, so only an empty target becomes an exact copy. pCopy must
// not be this menu, since the list would then grow with each step and the loop would not end.
void CNBaseMenu::CopyItemsTo(CNBaseMenu *pCopy) const
{
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        pCopy->m_arItems.Add(static_cast<CNMenuItem *>(m_arItems[i]->Clone()));
}

void CNBaseMenu::Adopt(HMENU hMenu, HWND hOwner)
{
    m_Menu.Reset(hMenu);
    SetOwner(m_arItems, hOwner);
}

// Without a menu handle nothing happens, so a second call has no effect. The entries stay in
// m_arItems and are only told through Forget that the menu is gone.
void CNBaseMenu::Destroy(HWND hWindow)
{
    if (!m_Menu.Get())
        return;
    // A menu bar that a window still shows must not be destroyed under it.
    if (hWindow && GetMenu(hWindow) == m_Menu.Get())
        SetMenu(hWindow, NULL);
    m_Menu.Reset(NULL);
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        m_arItems[i]->Forget();
}

CNMenuItem *CNBaseMenu::FindItem(const std::function<bool(const BaseControl *)> &bMatches)
{
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        if (CNMenuItem *pFound = m_arItems[i]->Find(bMatches))
            return pFound;
    return NULL;
}

// Finds the entry that a command id stands for: one that is in a menu, opens no popup and is no
// separator. An id of 0 counts as no id.
CNMenuItem *CNBaseMenu::FindItem(UINT uId)
{
    if (!uId)
        return NULL;
    return FindItem([uId](const BaseControl *p) {
        const CNMenuItem *pItem = static_cast<const CNMenuItem *>(p);
        return pItem->m_uId == uId && pItem->m_hMenu && !pItem->m_hPopup && !(pItem->m_uFlags & MF_SEPARATOR);
    });
}

CNMenuItem *CNBaseMenu::OwnOwnerDrawn(ULONG_PTR uItemData)
{
    // The item data is compared with the entries, never followed unchecked.
    CNMenuItem *pItem = FindItem([uItemData](const BaseControl *p) {
        return reinterpret_cast<ULONG_PTR>(p) == uItemData;
    });
    // An entry without owner-draw data counts as not found, which lets the callers use
    // m_pOwnerDraw without a test.
    return pItem && pItem->m_pOwnerDraw ? pItem : NULL;
}

int CNBaseMenu::iOnMeasureItem(HWND hWnd, MEASUREITEMSTRUCT *pMeasure, const CNFont *pFont)
{
    if (!hWnd)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNBaseMenu::iOnMeasureItem -> !hWnd-> return PRECONDITIONS_NOT_VALID");
    // Controls other than menus send this message too, so that case is not logged.
    if (!pMeasure || pMeasure->CtlType != ODT_MENU)
        return PRECONDITIONS_NOT_VALID;
    CNMenuItem *pItem = OwnOwnerDrawn(pMeasure->itemData);
    if (!pItem)
        return FUNCTION_ERROR;
    const MenuOwnerDraw &draw = *pItem->m_pOwnerDraw;
    std::string caption, shortcut;
    SplitCaption(draw, caption, shortcut);
    CNScreenDC screen;
    // The font must be selected before measuring, or the sizes would be those of another font.
    // Declared after the screen DC, the selection is destroyed before it.
    CNSelection font(screen.Get(), EntryFont(draw, pFont));
    SIZE sizeCaption = TextSize(screen.Get(), caption);
    // With a left edge of 22, a caption of 50 and a shortcut of 30, the width is 22 + 50 + 4 + 16
    // + 30 = 122.
    int iWidth = CaptionLeft(draw) + sizeCaption.cx + RIGHT_MARGIN;
    if (!shortcut.empty())
        iWidth += SHORTCUT_GAP + TextSize(screen.Get(), shortcut).cx;
    pMeasure->itemWidth = static_cast<UINT>(iWidth);
    // With a bitmap its height counts, so 16 gives 17; without one the caption's height does.
    pMeasure->itemHeight = static_cast<UINT>(draw.pBitmap ? draw.pBitmap->Height() + BITMAP_TOP : sizeCaption.cy);
    return EVERYTHING_IS_OK;
}

BOOL CNBaseMenu::OnDrawItem(HWND hWnd, const DRAWITEMSTRUCT *pDraw, const CNFont *pFont)
{
    if (!hWnd)
        return LogReturn<BOOL>(FALSE, "ERROR: CNBaseMenu::OnDrawItem -> !hWnd-> return FALSE");
    if (!pDraw || pDraw->CtlType != ODT_MENU)
        return FALSE;
    CNMenuItem *pItem = OwnOwnerDrawn(pDraw->itemData);
    if (!pItem)
        return FALSE;
    MenuOwnerDraw &draw = *pItem->m_pOwnerDraw;
    HDC hDC = pDraw->hDC;
    RECT rc = pDraw->rcItem;
    bool bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    bool bGrayed = (pDraw->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    int iBack = bSelected ? COLOR_HIGHLIGHT : COLOR_MENU;
    // Painted first, as it fills the whole entry and would cover anything drawn before it.
    FillRect(hDC, &rc, GetSysColorBrush(iBack));

    int x = rc.left + BITMAP_LEFT;
    if (draw.pBitmap)
    {
        if (bGrayed)
            draw.pBitmap->DrawDisabled(hDC, x, rc.top + BITMAP_TOP, draw.pBitmap->Width(), draw.pBitmap->Height());
        else
            draw.pBitmap->Draw(hDC, x, rc.top + BITMAP_TOP, true, TRANSPARENT_WHITE);
    }
    // The check mark uses the bitmap's column and is drawn after it, so it lies on top. It is
    // centred: between 20 and 40 a mark of height 10 starts at 25.
    if (pDraw->itemState & ODS_CHECKED)
    {
        CNBitmap check;
        if (check.LoadFromResource(NULL, bSelected ? "IDB_MENU_CHECKED_SEL" : "IDB_MENU_CHECKED"))
            check.Draw(hDC, x, (rc.top + rc.bottom - check.Height()) / 2, true, TRANSPARENT_WHITE);
    }

    // Selection goes before graying, so a grayed entry under the cursor gets the highlight text
    // colour that matches its background.
    COLORREF crText = bSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : bGrayed ? GetSysColor(COLOR_GRAYTEXT) : draw.crText;
    CNColours colours(hDC, crText, GetSysColor(iBack));
    CNSelection font(hDC, EntryFont(draw, pFont));
    std::string caption, shortcut;
    SplitCaption(draw, caption, shortcut);
    // The access keys are underlined unless the keyboard cues are hidden.
    UINT uFormat = DT_SINGLELINE | DT_VCENTER | ((pDraw->itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0);
    // Both texts use this rectangle, the caption from its left and the shortcut from its right
    // edge; the measured width keeps them apart.
    RECT rcText = {rc.left + CaptionLeft(draw), rc.top, rc.right - RIGHT_MARGIN, rc.bottom};
    DrawTextA(hDC, caption.c_str(), static_cast<int>(caption.size()), &rcText, uFormat | DT_LEFT);
    if (!shortcut.empty())
        DrawTextA(hDC, shortcut.c_str(), static_cast<int>(shortcut.size()), &rcText, uFormat | DT_RIGHT);
    return TRUE;
}

// Answers a key pressed in an open menu. On false lAnswer is not set and the caller has to answer
// otherwise.
bool CNBaseMenu::bOnMenuChar(char cChar, HMENU hMenu, LRESULT &lAnswer)
{
    if (!hMenu)
        return false;
    // toupper is undefined for negative values, which a plain char above 127 may have, hence the
    // cast.
    int iKey = toupper(static_cast<unsigned char>(cChar));
    CNMenuItem *pItem = FindItem([hMenu, iKey](const BaseControl *p) {
        const CNMenuItem *pEntry = static_cast<const CNMenuItem *>(p);
        if (pEntry->m_hMenu != hMenu || !pEntry->m_csCaption.Ptr())
            return false;
        // "&&" is a literal ampersand, not a mark.
        for (const char *sz = pEntry->m_csCaption.Ptr(); (sz = strchr(sz, '&')) != NULL; sz += 2)
        {
            // Continuing skips both ampersands: in "A&&B &Cut" the pair is passed over and C is
            // the key.
            if (sz[1] == '&')
                continue;
            // The first single mark decides. An ampersand at the very end marks nothing, and
            // returning here keeps the step of 2 from leaving the text.
            return sz[1] && toupper(static_cast<unsigned char>(sz[1])) == iKey;
        }
        return false;
    });
    if (!pItem)
        return false;
    // Windows expects the entry's position in the low word and the order to execute it in the high
    // word.
    lAnswer = MAKELRESULT(pItem->m_iPosition, MNC_EXECUTE);
    return true;
}
