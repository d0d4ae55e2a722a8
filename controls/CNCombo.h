// COMBO_FIELD: a combo box bound to the variable of its name, plain or with
// item images (IMAGE_COMBO). Unless NO_REORDER_LIST, each save puts the
// chosen item first, so that the combo serves as a most-recently-used list.
#pragma once

#include "base/CNArray.h"
#include "base/ScopeHolders.h"
#include "controls/BaseControl.h"
#include "controls/VarInfo.h"

class IControlHost;

class CNCombo : public BaseControl
{
public:
    // The least height of the window: the height of the drop-down part.
    static constexpr int MIN_DROPPED_HEIGHT = 100;
    // The width of one picture of an IMAGE_COMBO's image strip.
    static constexpr int IMAGE_WIDTH = 20;

    // One item: its text, its image number (-1 for none) and its place.
    struct Item
    {
        CNString csText;
        int iImage;
        int iIndex;
    };

    CNCombo();

    // Reads a COMBO_FIELD line: name, items (each a quoted text, optionally
    // followed by its image number in apostrophes), tooltip, geometry, style
    // text, action, style translation. The variable record is bound by the
    // adder.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    // IMAGE_COMBO must be followed by its image file in double quotes; without
    // them it reports the missing quote and the combo has no images.
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the window, at least MIN_DROPPED_HEIGHT high: a "ComboBoxEx32"
    // with the image list of "pict\" and the file in the current folder for
    // an IMAGE_COMBO, else a "COMBOBOX"; the items with the first one
    // selected. The edit window of an EDIT combo passes its key and right
    // button releases on to the frame window's handlers.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);

    // Nothing with NO_VAR_SAVE. Otherwise writes the selected item's text
    // (an EDIT combo without a selected item: the typed text) into the
    // variable and, unless NO_REORDER_LIST, makes the selected item the first
    // one of the item list, the others following in the window's order.
    // Without a live window nothing changes.
    void Save();

    // Paints an item of an owner-drawn plain combo: its text in the
    // selection's or the window's colours.
    void DrawItem(const DRAWITEMSTRUCT *pItem) const;

    // The number of items and the text of item iIndex in the window (empty,
    // and false, when it has none).
    int GetWindowCount() const;
    bool bWindowItem(int iIndex, CNString &csText, int &iImage) const;

    VarInfo *m_pVarInfo;        // the bound variable record, owned by the engine
    CNArray<Item> m_arItems;    // in declaration order, then in the order of the last save
    CNString m_csImageFile;     // the image strip of an IMAGE_COMBO, else empty
    CNImageListHolder m_ImageList;

private:
    bool bImageCombo() const { return m_csImageFile.Length() > 0; }
    void AddItem(const char *szText, int iImage);
    void CreateImageCombo();
    void CreatePlainCombo(CNFont *pFont);
    // The edit window of an EDIT combo, or NULL.
    HWND EditWindow() const;
};
