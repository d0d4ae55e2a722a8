// TREE_VIEW: a tree of items on levels 1 to 99 with pictures from an image
// list, item colours and a command per item.
#pragma once

#include "base/CNArray.h"
#include "base/ScopeHolders.h"
#include "controls/BaseControl.h"
#include "controls/CNRowDrag.h"
#include "controls/IRowDrag.h"

#include <commctrl.h>

class IControlHost;

// The deepest level of an item; level 1 is the root level.
const int MAX_TREE_LEVEL = 99;

struct TreeViewItem
{
    CNString csText;
    CNString csCommand;       // run when the user selects the item; may be empty
    int iLevel = 1;
    int iImage = -1;          // -1: image 0 with children, 2 without
    int iSelectedImage = -1;  // 0: the image; -1: as the image
    int iId = 0;              // the item's number, from 0 in declaration order
    COLORREF crText = 0;      // 0: the tree's own colours
    COLORREF crBack = 0;
    HTREEITEM hItem = NULL;   // NULL until inserted
};

class CNTreeView : public BaseControl, public IRowDrag
{
public:
    CNTreeView();

    // Reads the TREE_VIEW line (name, the image-list file, 'width,height'
    // of the images, tooltip, geometry, style text, style translation) and
    // the ITEM lines up to END_TREE_VIEW, and moves szNextLine past the
    // END_TREE_VIEW line. Without END_TREE_VIEW no item is read and the
    // cursor stays.
    int iReadScript(char *szClassLines, char *&szNextLine);
    // The TREE_VIEW line, its ITEM lines and END_TREE_VIEW.
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the tree with the next id and its image list, and inserts the
    // items, each as the last child of the latest item of the level above.
    // An item whose level is outside 1 to 99, or whose level above has no
    // item yet, is logged and not inserted. A global tree view whose earlier
    // copy has a window takes that window over with what it shows: the
    // items and images of the copy it was bound to.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);

    // NM_CUSTOMDRAW: item colours; the answer for the window.
    LRESULT lOnCustomDraw(NMTVCUSTOMDRAW *pDraw);
    // The item a window's item data names, or NULL (logged).
    const TreeViewItem *Item(LPARAM lItem) const;
    // Sets the image and the selected image of item iIndex.
    int SetTreeItemPicture(int iIndex, int iImage, int iSelectedImage);

    // --- dragging items (IRowDrag) -----------------------------------------
    // TVN_BEGINDRAG, TVN_BEGINRDRAG: the item under the mouse is dragged,
    // with its branch, when the style lets the button drag (the words of
    // list views: DRAG, R_DRAG, GLOBAL_DRAG, GLOBAL_R_DRAG); the item under
    // the mouse is marked as the drop target.
    bool bBeginDrag(NMHDR *pHeader, bool bRight, HWND hCapture) override;
    void DragMove(POINT ptScreen) override;
    bool bEndDrag() override;
    // The dragged item moves with its branch to the place of the item under
    // the point, on that item's level: after its branch when it lies below
    // the dragged item, before it when it lies above. Nothing happens on the
    // item itself, inside its own branch, or when the branch would go below
    // level 99 (logged).
    int iDropAt(POINT ptScreen) override;

    int m_iImageWidth;
    int m_iImageHeight;
    CNArray<TreeViewItem> m_arItems;

private:
    // Takes over what the window of a global copy shows from that copy.
    void TakeOverContent(CNTreeView &owner);
    // Reads 'width,height' of the images when the cursor is on it.
    void ReadImageSize(char *&szSave);
    // Reads one ITEM line into a new item.
    void ReadItem(char *szLine);
    void LoadImageList();
    void InsertItems();
    // The images an item shows: its own, or by whether it has children.
    void ApplyImages(const TreeViewItem &item);
    // The item under a point of the window's client area, or -1.
    int iItemAt(POINT ptClient) const;
    // The end of the branch of item iItem: the first later item on its
    // level or above.
    int iBranchEnd(int iItem) const;
    // Moves the branch of iFrom to the place of iTo, on iTo's level, and
    // builds the window's items again, keeping the open branches open.
    void MoveBranch(int iFrom, int iTo);

    int m_iDragItem = -1;           // the item being dragged, -1 while none
    CNRowDrag m_Drag;

    CNImageListHolder m_ImageList;
};
