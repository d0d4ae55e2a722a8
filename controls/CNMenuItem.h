// One entry of a menu bar or a context menu (a MENU or SUBMENU line): its
// caption, its styles, the command its ACTION: clause names, and the entries
// it holds when it opens a submenu. Created into a system menu it knows the
// menu that holds it and its position there, so that it can be greyed and
// enabled, and when owner-drawn it carries what painting it needs.
#pragma once

#include "base/CNArray.h"
#include "controls/BaseControl.h"
#include "controls/CNBitmap.h"

#include <functional>
#include <memory>

// What an owner-drawn entry is painted with (OWNER_DRAWN(file.bmp RGB(r,g,b) B)).
struct MenuOwnerDraw
{
    CNString csFont;                   // "BOLD", "ITALIC", "UNDERLINE" or empty
    CNString csCaption;
    COLORREF crText = 0;
    std::unique_ptr<CNBitmap> pBitmap;  // none: "empty.bmp", no name, or a file that did not load
    int iBitmapWidth = 0;
    bool bOwnerDrawn = true;
};

class CNMenuItem : public BaseControl
{
public:
    CNMenuItem();

    // Reads an item description from the keyword on: the name in
    // apostrophes, the caption in double quotes, the style list, the
    // ACTION: clause; then the styles.
    int iReadScript(char *szLine);
    // SEPARATOR in the caption makes a separator whatever the other styles;
    // else DISABLE greys the entry. CHECKED adds the check mark;
    // OWNER_DRAWN(...) makes the entry owner-drawn.
    int iProcessStyle(char *&szSave) override;
    // The item's own line: "MENU" or "SUBMENU" (szKeyword) and the description.
    int iWriteItem(CNString &csScript, const char *szKeyword);
    BaseControl *Clone() override;

    // Greys or enables the entry in its menu (a popup entry by its
    // position), and redraws the menu bar of hOwner's window when it holds it.
    void Enable() override;
    void Disable() override;
    BOOL IsEnabled() override;
    // An entry has no window of its own to show or hide.
    void Show() override {}
    void ShowCmd(int) override {}
    void Hide() override {}
    BOOL IsVisible() override { return m_hMenu != NULL; }

    // Puts the entry into hMenu at iPosition: a command entry with the next
    // id of the counter, or, with sub-items, a submenu whose entries take
    // their ids in turn. Then the owner-drawn look and the greyed state.
    void Append(HMENU hMenu, int &iNewIDNum);
    // Forgets the menu it was created into (the menu has been destroyed).
    void Forget();
    // Makes the entry, created already and opening no submenu yet, a submenu
    // of its sub-items, each entered with its own id and caption. The entry
    // keeps its caption and, when owner-drawn, its look.
    void AttachSubItems();

    // This item or one of its sub-items, at any depth, that the test accepts.
    CNMenuItem *Find(const std::function<bool(const BaseControl *)> &bMatches);

    // The width of the last bitmap an owner-drawn item loaded, which items
    // without a bitmap of their own take; process-wide.
    static int s_iLastBitmapWidth;

    UINT m_uFlags;                       // MF_SEPARATOR, MF_GRAYED, MF_CHECKED
    HMENU m_hPopup;                      // the submenu it opens, while created
    HMENU m_hMenu;                       // the menu that holds it, while created
    int m_iPosition;                     // its position in that menu
    CNArray<CNMenuItem> m_arItems;       // its sub-items, owned
    std::unique_ptr<MenuOwnerDraw> m_pOwnerDraw;
    // The window whose menu bar holds the entry, redrawn when it changes.
    HWND m_hOwner;

private:
    // Reads what follows "OWNER_DRAWN(" up to its closing parenthesis.
    void ReadOwnerDraw(const char *szOpen);
    void SetGrayed(bool bGrayed);
};
