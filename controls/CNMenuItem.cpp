/*
 * Turns one script line into a menu entry and keeps that entry in step with the system menu it is
 * put into. Reading fills the caption and style, from which iProcessStyle derives the flags and
 * owner-draw data that Append and AttachSubItems later use. Append records the holding menu and
 * position, and the state methods depend on these until Forget clears them. Entries form a tree,
 * so copying, appending, forgetting and searching recurse through the sub-items.
 */
#include "controls/CNMenuItem.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/ScriptLine.h"
#include "controls/StyleWord.h"

#include <string.h>

// Stays 0 until a first bitmap loads, so the width an entry without a bitmap gets depends on which
// entries were read before it.
int CNMenuItem::s_iLastBitmapWidth = 0;

namespace
{
// The closing parenthesis that matches the one at szOpen, within the text,
// or the end of the text.
const char *MatchingParenthesis(const char *szOpen)
{
    // Depth counting steps over inner pairs: in "(a.bmp RGB(1,2,3) B)" the depth goes 1, 2, 1, 0,
    // and the last parenthesis is returned.
    int iDepth = 0;
    for (const char *p = szOpen; *p; ++p)
    {
        if (*p == '(')
            ++iDepth;
        else if (*p == ')' && --iDepth == 0)
            return p;
    }
    return szOpen + strlen(szOpen);
}

const char *FindBefore(const char *szFrom, const char *szEnd, const char *szWord)
{
    const char *szFound = strstr(szFrom, szWord);
    // strstr may run past szEnd into later text, so a match counts only when the whole word ends
    // by szEnd.
    return szFound && szFound + strlen(szWord) <= szEnd ? szFound : NULL;
}
}

CNMenuItem::CNMenuItem()
    : m_uFlags(0), m_hPopup(NULL), m_hMenu(NULL), m_iPosition(-1), m_hOwner(NULL)
{
}

int CNMenuItem::iReadScript(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNMenuItem::iReadScript -> !szLine -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szLine;
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);
    iAddStyle(szSave);
    iAddSingleLineAction(szSave);
    // Comes last because it works from the caption and the style text, which must have been read
    // by then.
    return iProcessStyle(szSave);
}

int CNMenuItem::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNMenuItem> s_aWords[] = {
        {"DISABLE", STYLE_KEPT, 0, [](CNMenuItem &item, char *&) { item.m_uFlags |= MF_GRAYED; }},
        {"CHECKED", STYLE_KEPT, 0, [](CNMenuItem &item, char *&) { item.m_uFlags |= MF_CHECKED; }},
        {"OWNER_DRAWN", STYLE_KEPT, 0,
         [](CNMenuItem &item, char *&) { item.ReadOwnerDraw(strstr(item.m_csStyle.Ptr(), "OWNER_DRAWN")); }},
    };
    // The style words only add bits, so flags from an earlier call must be cleared first.
    m_uFlags = 0;
    m_pOwnerDraw.reset();
    if (m_csCaption.Has("SEPARATOR"))
    {
        m_uFlags = MF_SEPARATOR;
        // Returning before the style words leaves a separator without grey, check mark or
        // owner-draw data.
        return EVERYTHING_IS_OK;
    }
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

// OWNER_DRAWN(file.bmp RGB(r,g,b) B): each part optional, all of them read
// inside the parentheses. "empty.bmp" names no bitmap.
void CNMenuItem::ReadOwnerDraw(const char *szWord)
{
    m_pOwnerDraw.reset(new MenuOwnerDraw);
    MenuOwnerDraw &draw = *m_pOwnerDraw;
    draw.csCaption = m_csCaption.Ptr() ? m_csCaption.Ptr() : "";
    const char *szOpen = szWord + strlen("OWNER_DRAWN");
    if (*szOpen != '(')
    {
        // Without a parenthesis the entry is still owner-drawn, with black text, no font word and
        // no bitmap.
        draw.iBitmapWidth = s_iLastBitmapWidth;
        return;
    }
    const char *szEnd = MatchingParenthesis(szOpen);
    const char *p = SkipBlanks(szOpen + 1, szEnd);
    const char *szBmp = FindBefore(p, szEnd, ".bmp");
    if (szBmp)
    {
        CNString csFile;
        // For "new.bmp RGB(255,0,0)" the name is 3 + 4 = 7 characters long; p then moves to the
        // blank after it and one further, to the "R".
        csFile.Copy(p, static_cast<long>(szBmp + strlen(".bmp") - p));
        p = szBmp + strlen(".bmp");
        if (p < szEnd)
            ++p;
        if (!(csFile == "empty.bmp"))
        {
            ResolvePicturePath(csFile);
            std::unique_ptr<CNBitmap> pBitmap(new CNBitmap);
            if (pBitmap->CreateNotSelected(csFile.Ptr()))
            {
                s_iLastBitmapWidth = pBitmap->Width();
                draw.pBitmap = std::move(pBitmap);
            }
        }
    }
    // Only a bitmap that loaded gives its own width; a failed load falls back to the shared one
    // like a missing name.
    draw.iBitmapWidth = draw.pBitmap ? draw.pBitmap->Width() : s_iLastBitmapWidth;
    p = SkipBlanks(p, szEnd);
    if (StartsWith(p, szEnd, "RGB"))
    {
        const char *szRgb = SkipBlanks(p + strlen("RGB"), szEnd);
        int aiColor[3] = {0, 0, 0};
        if (bReadRgbTriple(szRgb, szEnd, aiColor))
        {
            // Only the low byte of each part is kept, so 300 becomes 44.
            draw.crText = RGB(aiColor[0] & 0xFF, aiColor[1] & 0xFF, aiColor[2] & 0xFF);
            // When the triple cannot be read, p stays on the "R" of "RGB" and no font letter is
            // found below.
            p = MatchingParenthesis(szRgb);
            if (p < szEnd)
                ++p;
        }
    }
    while (p < szEnd && (IsBlank(*p) || *p == ','))
        ++p;
    static const struct { char cLetter; const char *szFont; } s_aFonts[] = {
        {'B', "BOLD"}, {'I', "ITALIC"}, {'U', "UNDERLINE"}};
    draw.csFont = "";
    // Only the single character at p is compared, so "BI" gives "BOLD" alone.
    for (const auto &font : s_aFonts)
        if (p < szEnd && *p == font.cLetter)
            draw.csFont = font.szFont;
}

int CNMenuItem::iWriteItem(CNString &csScript, const char *szKeyword)
{
    return iWriteLine(csScript, szKeyword, LINE_NAME | LINE_CAPTION | LINE_STYLE | LINE_ACTION);
}

BaseControl *CNMenuItem::Clone()
{
    CNMenuItem *pCopy = NewCopy<CNMenuItem>();
    pCopy->m_uFlags = m_uFlags;
    // The menu handles are copied as they are, so the copy refers to the same system menus as the
    // original.
    pCopy->m_hPopup = m_hPopup;
    pCopy->m_hMenu = m_hMenu;
    pCopy->m_iPosition = m_iPosition;
    pCopy->m_hOwner = m_hOwner;
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        pCopy->m_arItems.Add(static_cast<CNMenuItem *>(m_arItems[i]->Clone()));
    if (m_pOwnerDraw)
    {
        // MenuOwnerDraw holds a unique_ptr and cannot be copied whole, so a field added to it must
        // be added here as well.
        pCopy->m_pOwnerDraw.reset(new MenuOwnerDraw);
        MenuOwnerDraw &draw = *pCopy->m_pOwnerDraw;
        draw.csFont = m_pOwnerDraw->csFont;
        draw.csCaption = m_pOwnerDraw->csCaption;
        draw.crText = m_pOwnerDraw->crText;
        if (m_pOwnerDraw->pBitmap)
            draw.pBitmap.reset(new CNBitmap(*m_pOwnerDraw->pBitmap));
        draw.iBitmapWidth = m_pOwnerDraw->iBitmapWidth;
        draw.bOwnerDrawn = m_pOwnerDraw->bOwnerDrawn;
    }
    return pCopy;
}

void CNMenuItem::Append(HMENU hMenu, int &iNewIDNum)
{
    m_hMenu = hMenu;
    // The count before appending is the zero-based position the new entry will get.
    m_iPosition = GetMenuItemCount(hMenu);
    m_hPopup = NULL;
    const char *szCaption = m_csCaption.Ptr() ? m_csCaption.Ptr() : "";
    if (m_uFlags & MF_SEPARATOR)
    {
        // A separator uses up an id too.
        m_uId = static_cast<UINT>(iNewIDNum++);
        AppendMenuA(hMenu, MF_SEPARATOR, m_uId, NULL);
        return;
    }
    if (m_arItems.GetSize() > 0)
    {
        // A submenu takes no id and is addressed by position. With the counter at 100, a menu
        // holding two commands gives them 100 and 101 and leaves the counter at 102.
        m_uId = 0;
        m_hPopup = CreatePopupMenu();
        for (int i = 0; i < m_arItems.GetSize(); ++i)
            m_arItems[i]->Append(m_hPopup, iNewIDNum);
        AppendMenuA(hMenu, MF_POPUP | m_uFlags, reinterpret_cast<UINT_PTR>(m_hPopup), szCaption);
    }
    else
    {
        m_uId = static_cast<UINT>(iNewIDNum++);
        AppendMenuA(hMenu, MF_STRING | m_uFlags, m_uId, szCaption);
    }
    if (m_pOwnerDraw && m_pOwnerDraw->bOwnerDrawn)
    {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_DATA;
        info.fType = MFT_OWNERDRAW;
        // The system menu keeps a bare pointer to this object, so the entry must stay alive at the
        // same address as long as the menu uses it.
        info.dwItemData = reinterpret_cast<ULONG_PTR>(this);
        SetMenuItemInfoA(hMenu, static_cast<UINT>(m_iPosition), TRUE, &info);
    }
}

void CNMenuItem::Forget()
{
    m_hMenu = NULL;
    m_hPopup = NULL;
    m_hOwner = NULL;
    m_iPosition = -1;
    m_uId = 0;
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        m_arItems[i]->Forget();
}

void CNMenuItem::AttachSubItems()
{
    // Needs an entry that is in a menu, opens no submenu yet and has sub-items; otherwise nothing
    // changes.
    if (!m_hMenu || m_hPopup || m_arItems.GetSize() == 0)
        return;
    HMENU hPopup = CreatePopupMenu();
    if (!hPopup)
        return;
    for (int i = 0; i < m_arItems.GetSize(); ++i)
    {
        CNMenuItem *pItem = m_arItems[i];
        pItem->m_hMenu = hPopup;
        pItem->m_iPosition = i;
        pItem->m_hOwner = m_hOwner;
        const char *szCaption = pItem->m_csCaption.Ptr() ? pItem->m_csCaption.Ptr() : "";
        // Uses the id the sub-item already has, without a counter, and enters one level only:
        // deeper sub-items are not attached here.
        AppendMenuA(hPopup, MF_STRING | pItem->m_uFlags, pItem->m_uId, szCaption);
    }
    // Only the submenu changes: the entry's type, caption and item data stay.
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_SUBMENU;
    info.hSubMenu = hPopup;
    if (!SetMenuItemInfoA(m_hMenu, static_cast<UINT>(m_iPosition), TRUE, &info))
    {
        // A popup not attached to a menu is not destroyed along with one, so it must be released
        // here, and the sub-items must drop its handle.
        DestroyMenu(hPopup);
        for (int i = 0; i < m_arItems.GetSize(); ++i)
            m_arItems[i]->m_hMenu = NULL;
        return;
    }
    m_hPopup = hPopup;
    m_uId = 0;
    if (m_hOwner)
        DrawMenuBar(m_hOwner);
}

CNMenuItem *CNMenuItem::Find(const std::function<bool(const BaseControl *)> &bMatches)
{
    // The entry is tested before its sub-items, depth first, so the first match in menu order
    // wins.
    if (bMatches(this))
        return this;
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        if (CNMenuItem *pFound = m_arItems[i]->Find(bMatches))
            return pFound;
    return NULL;
}

void CNMenuItem::SetGrayed(bool bGrayed)
{
    // Does nothing before the entry is created. m_uFlags is left alone, so a later Append starts
    // again from the script's state.
    if (!m_hMenu)
        return;
    UINT uState = bGrayed ? MF_GRAYED : MF_ENABLED;
    if (m_hPopup)
        EnableMenuItem(m_hMenu, static_cast<UINT>(m_iPosition), MF_BYPOSITION | uState);
    else
        EnableMenuItem(m_hMenu, m_uId, MF_BYCOMMAND | uState);
    if (m_hOwner)
        DrawMenuBar(m_hOwner);
}

void CNMenuItem::Enable()
{
    SetGrayed(false);
}

void CNMenuItem::Disable()
{
    SetGrayed(true);
}

BOOL CNMenuItem::IsEnabled()
{
    if (!m_hMenu)
        return !(m_uFlags & MF_GRAYED);
    UINT uState = GetMenuState(m_hMenu, static_cast<UINT>(m_iPosition), MF_BYPOSITION);
    // GetMenuState gives -1 for a missing entry, which counts as disabled. For a submenu the high
    // byte holds its entry count, which the mask ignores: 0x0310, three entries, is enabled.
    return uState != static_cast<UINT>(-1) && !(uState & (MF_GRAYED | MF_DISABLED));
}
