// What menu bars and context menus share: their entries, read from the lines
// of their block and written back, the system menu built from them with the
// ids of the dialog's counter, the lookups of an entry by id, name or
// pointer, and the measuring and painting of owner-drawn entries.
#pragma once

#include "base/CNArray.h"
#include "base/ScopeHolders.h"
#include "controls/BaseControl.h"
#include "controls/CNMenuItem.h"

#include <functional>

class CNFont;

class CNBaseMenu : public BaseControl
{
public:
    // An owner-drawn entry of this menu: its width is its caption's in the
    // entry's font of the dialog's font set (pFont), and its height the
    // bitmap's plus 1, else the caption's. FUNCTION_ERROR for an entry that
    // is not one of this menu's owner-drawn entries.
    int iOnMeasureItem(HWND hWnd, MEASUREITEMSTRUCT *pMeasure, const CNFont *pFont);
    // Paints an owner-drawn entry of this menu; FALSE for another's.
    BOOL OnDrawItem(HWND hWnd, const DRAWITEMSTRUCT *pDraw, const CNFont *pFont);
    // The access key cChar typed in hMenu, one of this menu's: the entry whose
    // caption marks it with "&" is chosen (lAnswer). False when none does.
    bool bOnMenuChar(char cChar, HMENU hMenu, LRESULT &lAnswer);

    // The entry, at any level, that the test accepts.
    CNMenuItem *FindItem(const std::function<bool(const BaseControl *)> &bMatches);
    // The command entry with that id, or NULL (id 0 names none).
    CNMenuItem *FindItem(UINT uId);

    // Destroys the system menu, detached first from hWindow when it is that
    // window's menu bar; the entries forget it.
    void Destroy(HWND hWindow);
    HMENU Handle() const { return m_Menu.Get(); }

    CNArray<CNMenuItem> m_arItems;   // the top level, owned

protected:
    // Reads the block from szNextLine up to the line that begins with
    // szEndWord, and moves szNextLine past that line. Lines that begin with
    // "/" are passed over. bBar: the top level are MENU ... END_MENU
    // groups; else SUBMENU lines. A SUBMENU line may be followed by BEGIN,
    // its sub-items and END_SUBMENU. Without the end line: syntax error kind
    // 6 at szKeywordLine and FUNCTION_ERROR; a group still open when the end
    // line comes: kind 8.
    int iReadBlock(char *szKeywordLine, char *&szNextLine, const char *szEndWord, bool bBar);
    // Appends the lines of the entries, each BEGIN ... END_SUBMENU block of
    // sub-items one tab deeper.
    static void WriteItems(CNString &csScript, const CNArray<CNMenuItem> &arItems, const CNString &csIndent);
    // Copies the entries into pCopy.
    void CopyItemsTo(CNBaseMenu *pCopy) const;
    // Takes hMenu as this menu's system menu and tells the entries that
    // hOwner's menu bar shows them (NULL: a context menu).
    void Adopt(HMENU hMenu, HWND hOwner);

private:
    // The owner-drawn entry of this menu that the item data names, or NULL.
    CNMenuItem *OwnOwnerDrawn(ULONG_PTR uItemData);

    CNOwnedMenu m_Menu;
};
