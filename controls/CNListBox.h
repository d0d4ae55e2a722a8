// LIST_FIELD: a list box bound to the variable of its name; also a named,
// often hidden list of strings that commands read by index. Its items may be
// owner-drawn with bitmaps and colours, and it may be a drag list whose items
// the user reorders with the mouse.
#pragma once

#include "base/CNArray.h"
#include "base/ScopeHolders.h"
#include "controls/BaseControl.h"
#include "controls/CNBitmap.h"
#include "controls/VarInfo.h"

#include <memory>

class IControlHost;

class CNListBox : public BaseControl
{
public:
    // The side of the item on which the first bitmap is drawn; the second
    // bitmap goes on the other side.
    enum { BITMAP_LEFT = 101, BITMAP_RIGHT = 102 };
    // The most selected items of a MULTIPLE_SEL list that a save writes.
    static constexpr int MAX_SAVED_SELECTION = 40;

    CNListBox();

    // Reads a LIST_FIELD line: name, item strings, tooltip, geometry, style
    // text, style translation, action. The variable record is bound by the
    // adder. SYNTAX_ERROR when the OWNER_DRAWN clause lacks a comma or the
    // action its closing parenthesis.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    // SYNTAX_ERROR, with the list not owner-drawn, when the OWNER_DRAWN
    // clause lacks one of its commas.
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the window: the next id, the normal font, the items with the
    // first one selected; DRAG makes it a drag list, whose notifications the
    // parent window receives.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);

    // The text of item iIndex: from the window while it exists, else from the
    // item list. A negative index and a missing string are refused; an index
    // beyond the items gives an empty text and FUNCTION_ERROR. Every refusal
    // is logged and changes nothing.
    int GetText(int iIndex, CNString *pString);
    // The number of items, of the window while it exists.
    int GetCount() const;

    // Writes the selection into the variable (a MULTIPLE_SEL list: each
    // selected item, at most MAX_SAVED_SELECTION, after the character with
    // code 1), then takes the window's items as the item list. Without a
    // live window nothing changes.
    void Save();

    // The owner-draw operations, for the dialog's measure-item and draw-item
    // messages of this list.
    void MeasureItem(MEASUREITEMSTRUCT *pItem) const;
    void DrawItem(const DRAWITEMSTRUCT *pItem) const;

    VarInfo *m_pVarInfo;               // the bound variable record, owned by the engine
    CNArray<CNString> m_arItems;       // in declaration order, then as the window last held them
    UINT m_uDragListMessage;           // the registered drag-list message of a DRAG list, else 0

    // The owner-draw settings of OWNER_DRAWN.
    int m_iIndent;
    int m_iItemHeight;
    int m_iBitmapSide;                 // BITMAP_LEFT or BITMAP_RIGHT
    std::unique_ptr<CNBitmap> m_pBitmap;        // drawn for items with non-zero item data
    std::unique_ptr<CNBitmap> m_pSecondBitmap;  // drawn for every item, on the other side
    // Text, background, selected text, selected background; the first
    // m_iColorCount of them were given, the others are the system's.
    COLORREF m_acrColors[4];
    int m_iColorCount;
    std::unique_ptr<CNGdiObject> m_pBackBrush;
    std::unique_ptr<CNGdiObject> m_pSelectedBackBrush;

private:
    // Reads the OWNER_DRAWN clause: "(" indent "," height "," bitmaps ","
    // side word and colours.
    int iReadOwnerDraw(char *&szSave);
    // The bitmap field: a picture, optionally followed by a second one in
    // angle brackets; "empty.bmp" is none.
    void ReadBitmaps(const std::string &field);
    // Makes the brushes of the background colours that were given.
    void MakeBrushes();
    // The text of window item iIndex, up to the longest saved text; false
    // when the window has no such item.
    bool bWindowItemText(int iIndex, CNString &csText) const;
};
