/*
 * Builds a tree view from script lines and keeps one record per item as the source for the window,
 * for drawing and for writing the script. iReadScript fills the records, iCreate makes the window
 * or takes over that of an earlier global copy, and InsertItems turns records into window items.
 * Each window item stores the index of its record as item data, and Item leads from there back to
 * the record. Any change in the order of m_arItems therefore needs the window items built again.
 */
#include "controls/CNTreeView.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "controls/IControlHost.h"
#include "controls/ScriptLine.h"
#include "controls/StyleWord.h"

#include <stdio.h>
#include <string.h>

namespace
{
const char END_WORD[] = "END_TREE_VIEW";
const char ITEM_WORD[] = "ITEM";
const int DEFAULT_IMAGE_SIZE = 16;
// The images of an item without its own: with children, and without.
const int IMAGE_WITH_CHILDREN = 0;
const int IMAGE_WITHOUT_CHILDREN = 2;

// Zero means "no colour" and writes nothing, so red text without a background becomes
// <RGB(255,0,0),>.
void AppendColor(CNString &csScript, COLORREF cr)
{
    if (!cr)
        return;
    char szColor[40];
    snprintf(szColor, sizeof(szColor), "RGB(%u,%u,%u)", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    csScript.Concat(szColor);
}
}

CNTreeView::CNTreeView() : m_iImageWidth(DEFAULT_IMAGE_SIZE), m_iImageHeight(DEFAULT_IMAGE_SIZE)
{
    m_iKind = KIND_TREEVIEW;
}

// Both pointers must be set. The clauses of the first line are read in their fixed order, each
// call moving szSave on, and the item lines follow from szNextLine.
int CNTreeView::iReadScript(char *szClassLines, char *&szNextLine)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNTreeView::iReadScript -> !szClassLines-> return PRECONDITIONS_NOT_VALID");
    if (!szNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNTreeView::iReadScript -> !szNextLine -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);
    if (m_csCaption.Length() > 0)
        ResolvePicturePath(m_csCaption);
    ReadImageSize(szSave);
    iAddToolTip(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    iProcessStyle(szSave);

    // The end line is looked up first because it bounds the loop below. Failing here leaves the
    // item records and szNextLine untouched.
    char *szEndLine = FindLineStartingWith(szNextLine, END_WORD);
    if (!szEndLine)
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_END, szClassLines, END_WORD);
        return LogReturn(FUNCTION_ERROR, "EXIT: CNTreeView::iReadScript -> !END_TREE_VIEW -> return FUNCTION_ERROR");
    }
    // ReadItem ignores a line that does not begin with ITEM, so other lines in the block add
    // nothing.
    for (char *szLine = szNextLine; szLine < szEndLine; szLine = NextLine(szLine))
        ReadItem(szLine);
    szNextLine = NextLine(szEndLine);
    return EVERYTHING_IS_OK;
}

// The clause is optional: without an opening apostrophe the cursor stays for the next reader and
// the size remains 16 by 16.
void CNTreeView::ReadImageSize(char *&szSave)
{
    const char *szEnd = LineEnd(szSave);
    const char *p = SkipBlanks(szSave, szEnd);
    if (p >= szEnd || *p != '\'')
        return;
    const char *szClose = FindCharInLine(p + 1, '\'');
    if (!szClose)
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_APOSTROPHE, p + 1, NULL);
        return;
    }
    const char *szValue = p + 1;
    // Read into locals so that the size changes as a pair: '32,24' sets both, while '32' changes
    // neither.
    int iWidth = 0, iHeight = 0;
    if (bReadLineInt(szValue, szClose, iWidth) && szValue < szClose && *szValue == ',' &&
        bReadLineInt(++szValue, szClose, iHeight))
    {
        m_iImageWidth = iWidth;
        m_iImageHeight = iHeight;
    }
    // szClose is a const pointer, so the writable cursor is moved by the distance. It passes the
    // clause even when the numbers were not usable.
    szSave += szClose + 1 - szSave;
}

// ITEM ['level,image,selected image'] "text" [<RGB(..),RGB(..)>] [:command].
// An item without the level clause is a root item with the default images.
void CNTreeView::ReadItem(char *szLine)
{
    const char *szEnd = LineEnd(szLine);
    const char *p = SkipBlanks(szLine, szEnd);
    if (!StartsWith(p, szEnd, ITEM_WORD))
        return;
    p = SkipBlanks(p + strlen(ITEM_WORD), szEnd);
    // Holds the clause values until the whole line has proved readable; the early returns below
    // then have nothing to free.
    TreeViewItem item;
    if (p < szEnd && *p == '\'')
    {
        const char *szClose = FindCharInLine(p + 1, '\'');
        if (!szClose)
        {
            DialogInfo::ReportSyntaxError(SYNTAX_MISSING_APOSTROPHE, p + 1, NULL);
            return;
        }
        const char *szValue = p + 1;
        // The loop fills these in order and stops at the first missing number, leaving the rest at
        // their defaults: '2,4' gives level 2, image 4 and selected image -1.
        int *apiValues[] = {&item.iLevel, &item.iImage, &item.iSelectedImage};
        for (int i = 0; i < 3; ++i)
        {
            if (i > 0 && (szValue >= szClose || *szValue++ != ','))
                break;
            if (!bReadLineInt(szValue, szClose, *apiValues[i]))
                break;
        }
        p = szClose + 1;
    }
    const char *szText;
    long lLength;
    // The quoted text is the one required part; without it the line adds no item.
    if (!bReadQuoted(p, szEnd, szText, lLength))
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_QUOTE, p, NULL);
        return;
    }
    TreeViewItem *pItem = new TreeViewItem(item);
    pItem->csText.Copy(szText, lLength);
    pItem->csCommand = "";
    unsigned long ulText = 0, ulBack = 0;
    // Without a colour pair both colours stay 0, which lOnCustomDraw takes as the tree's own.
    if (bReadRgbPair(p, szEnd, ulText, ulBack))
    {
        pItem->crText = ulText;
        pItem->crBack = ulBack;
    }
    p = SkipBlanks(p, szEnd);
    if (p < szEnd && *p == ':')
    {
        // The command is the whole rest of the line, so it may hold further colons or quotes:
        // ":Open:1" gives "Open:1".
        const char *szCommand = SkipBlanks(p + 1, szEnd);
        pItem->csCommand.Copy(szCommand, static_cast<long>(szEnd - szCommand));
    }
    // Equals the array index at this moment. MoveBranch reorders the array without renumbering
    // iId, so later code must not use iId as an index.
    pItem->iId = m_arItems.GetSize();
    m_arItems.Add(pItem);
}

// The drag words are not in this table because they set no window style; bBeginDrag looks for them
// in the style text itself.
int CNTreeView::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNTreeView> s_aWords[] = {
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
        {"EDITABLE", STYLE_SET, TVS_EDITLABELS},
        {"ROOTL", STYLE_SET, TVS_LINESATROOT},
        {"INFOTIP", STYLE_SET, TVS_INFOTIP},
    };
    BaseControl::iProcessStyle(szSave);
    // Assigned after the base call, so these values replace whatever it left in the two style
    // fields, and before the table, whose HIDE clears WS_VISIBLE.
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | TVS_HASBUTTONS | TVS_HASLINES;
    m_dwExStyle = WS_EX_CLIENTEDGE;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

// Writes the clauses in the order iReadScript expects. Items go out in array order with their
// levels, and these two alone give the shape of the tree.
int CNTreeView::iWriteScript(CNString &csScript)
{
    iWriteLine(csScript, "TREE_VIEW", LINE_NAME | LINE_FILE_NAME);
    // Large enough for the ITEM prefix below: three numbers of at most 11 characters, 12 fixed
    // characters and the terminator.
    char szNumbers[64];
    snprintf(szNumbers, sizeof(szNumbers), " '%d,%d'", m_iImageWidth, m_iImageHeight);
    csScript.Concat(szNumbers);
    WriteElements(csScript, LINE_TOOLTIP | LINE_SIZE | LINE_STYLE);
    for (int i = 0; i < m_arItems.GetSize(); ++i)
    {
        const TreeViewItem *pItem = m_arItems[i];
        snprintf(szNumbers, sizeof(szNumbers), "\nITEM '%d,%d,%d' \"", pItem->iLevel, pItem->iImage,
                 pItem->iSelectedImage);
        csScript.Concat(szNumbers);
        csScript.Concat(pItem->csText.Ptr());
        csScript.Concat("\"");
        // One colour is enough to write the clause; the comma then keeps text and background
        // apart.
        if (pItem->crText || pItem->crBack)
        {
            csScript.Concat(" <");
            AppendColor(csScript, pItem->crText);
            csScript.Concat(",");
            AppendColor(csScript, pItem->crBack);
            csScript.Concat(">");
        }
        if (pItem->csCommand.Length() > 0)
        {
            csScript.Concat(" :");
            csScript.Concat(pItem->csCommand.Ptr());
        }
    }
    csScript.Concat("\n");
    csScript.Concat(END_WORD);
    return EVERYTHING_IS_OK;
}

// Copies each record, since the array owns its elements and two arrays must not share them. The
// image list is left out: the copy loads or takes over one in iCreate.
BaseControl *CNTreeView::Clone()
{
    CNTreeView *pCopy = NewCopy<CNTreeView>();
    pCopy->m_iImageWidth = m_iImageWidth;
    pCopy->m_iImageHeight = m_iImageHeight;
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        pCopy->m_arItems.Add(new TreeViewItem(*m_arItems[i]));
    return pCopy;
}

// Takes one of two routes: an existing window of a global tree is bound to this object with its
// content, or a new window is created and filled from the records.
int CNTreeView::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *, IControlHost *pEngine)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNTreeView::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_uId = static_cast<UINT>(iNewIDNum++);
    // Forgets a drag begun in an earlier window, whose index may not fit the present items.
    m_iDragItem = -1;
    CNTreeView *pEntry = NULL;
    if (DialogInfo::bIsGlobal(this, pEngine))
        pEntry = DialogInfo::FirstOfName(pEngine->GetGlobalDialog()->m_arGlobalTreeViews, m_csName);
    // The copy the window shows the items of, before it is bound to this one.
    BaseControl *pOwner = pEntry ? FromWindow(pEntry->m_hWnd) : NULL;
    if (bTakeOverWindow(pEntry, hParent))
    {
        // The window still has the id of its earlier creation; this gives it the one just drawn.
        SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(m_uId));
        // When the owner is this object there is nothing to copy, and TakeOverContent would empty
        // the very array it reads from.
        if (pOwner && pOwner != this && pOwner->m_iKind == KIND_TREEVIEW)
            TakeOverContent(*static_cast<CNTreeView *>(pOwner));
        // An existing window does not get its visibility from m_dwStyle, so HIDE is applied here.
        ShowWindow(m_hWnd, HasStyle("HIDE") ? SW_HIDE : SW_SHOW);
    }
    else
    {
        if (!CreateControlWindow(WC_TREEVIEWA, NULL, hParent, m_uId))
            return LogReturn(FUNCTION_ERROR, "ERROR: CNTreeView::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
        // Keeps the global entry pointing at the live window, for the next copy that looks it up.
        if (pEntry)
            pEntry->m_hWnd = m_hWnd;
        // Only a new window is filled. One taken over already shows its items, and inserting again
        // would double them.
        LoadImageList();
        InsertItems();
    }
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}

// The window's items carry the numbers of the owner's item records, and its
// image list is the owner's: this copy takes over both.
void CNTreeView::TakeOverContent(CNTreeView &owner)
{
    m_arItems.RemoveAll();
    // The copied records include hItem, which stays valid because the window and its items live
    // on; ApplyImages needs it.
    for (int i = 0; i < owner.m_arItems.GetSize(); ++i)
        m_arItems.Add(new TreeViewItem(*owner.m_arItems[i]));
    m_iImageWidth = owner.m_iImageWidth;
    m_iImageHeight = owner.m_iImageHeight;
    // The list moves instead of being shared: the window goes on using it, so it must not be freed
    // with the owner.
    m_ImageList.Reset(owner.m_ImageList.Release());
}

// A name holding "IDB_" is a bitmap of the program; any other is a file.
void CNTreeView::LoadImageList()
{
    if (m_csCaption.Length() == 0)
        return;
    bool bResource = m_csCaption.Has("IDB_");
    // The width of one image divides the bitmap into images: 64 pixels at width 16 give four. The
    // height comes from the bitmap, not from m_iImageHeight.
    m_ImageList.Reset(ImageList_LoadImageA(bResource ? GetModuleHandleA(NULL) : NULL, m_csCaption.Ptr(),
                                           m_iImageWidth, 0, CLR_NONE, IMAGE_BITMAP,
                                           bResource ? LR_CREATEDIBSECTION : LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    // A failed load is only logged; the tree is still filled and works without pictures.
    if (!m_ImageList.Get())
    {
        iLogMessage("ERROR: CNTreeView::iCreate -> ImageList_LoadImage %s -> no images", m_csCaption.Ptr());
        return;
    }
    SendMessageA(m_hWnd, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(m_ImageList.Get()));
}

// Goes through the records once, hanging each item under the latest one a level above. For levels
// 1, 2, 3, 2, 4 the last item is refused, because the second level 2 item has cleared level 3.
void CNTreeView::InsertItems()
{
    // The latest item of each level; the root stands above level 1.
    HTREEITEM ahLatest[MAX_TREE_LEVEL + 1] = {};
    ahLatest[0] = TVI_ROOT;
    for (int i = 0; i < m_arItems.GetSize(); ++i)
    {
        TreeViewItem *pItem = m_arItems[i];
        // Drops a handle from an earlier build or a copied record. A refused item keeps NULL, and
        // the later loops skip it by that.
        pItem->hItem = NULL;
        int iLevel = pItem->iLevel;
        // Also guards the array indexes iLevel - 1 and iLevel used below.
        if (iLevel < 1 || iLevel > MAX_TREE_LEVEL)
        {
            iLogMessage("ERROR: CNTreeView::iCreate -> item %d: level %d out of range -> not inserted", i, iLevel);
            continue;
        }
        if (!ahLatest[iLevel - 1])
        {
            iLogMessage("ERROR: CNTreeView::iCreate -> item %d: no item of level %d above it -> not inserted", i,
                        iLevel - 1);
            continue;
        }
        TVINSERTSTRUCTA insert;
        ZeroMemory(&insert, sizeof(insert));
        insert.hParent = ahLatest[iLevel - 1];
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = pItem->csText.Ptr();
        // The current index, not iId, since the two differ after a branch has moved.
        insert.item.lParam = i;
        // A failed insertion gives NULL, which becomes the latest item of this level, so its
        // children are refused too.
        pItem->hItem = reinterpret_cast<HTREEITEM>(
            SendMessageA(m_hWnd, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
        // A deeper item that follows belongs to this one, not to an older branch.
        ahLatest[iLevel] = pItem->hItem;
        for (int j = iLevel + 1; j <= MAX_TREE_LEVEL; ++j)
            ahLatest[j] = NULL;
    }
    // Whether an item has children is known once all are inserted.
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        if (m_arItems[i]->hItem)
            ApplyImages(*m_arItems[i]);
}

// The item must already be in the window, as the default image depends on whether it has a child
// there.
void CNTreeView::ApplyImages(const TreeViewItem &item)
{
    int iDefault = SendMessageA(m_hWnd, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item.hItem))
                       ? IMAGE_WITH_CHILDREN
                       : IMAGE_WITHOUT_CHILDREN;
    TVITEMA tvItem;
    ZeroMemory(&tvItem, sizeof(tvItem));
    tvItem.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tvItem.hItem = item.hItem;
    tvItem.iImage = item.iImage >= 0 ? item.iImage : iDefault;
    // For a childless item with image 5, a selected image of 7 shows 7, 0 shows 5, and -1 shows
    // the default 2.
    tvItem.iSelectedImage = item.iSelectedImage > 0 ? item.iSelectedImage
                            : item.iSelectedImage == 0 ? tvItem.iImage
                                                       : iDefault;
    SendMessageA(m_hWnd, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tvItem));
}

// Takes the item data of a window item, which is an index into m_arItems, and checks it before
// use.
const TreeViewItem *CNTreeView::Item(LPARAM lItem) const
{
    const TreeViewItem *pItem = lItem >= 0 && lItem < m_arItems.GetSize() ? m_arItems[static_cast<int>(lItem)] : NULL;
    if (!pItem)
        return LogReturn<const TreeViewItem *>(NULL, "ERROR: CNTreeView::Item -> item %ld out of range -> return NULL",
                                               static_cast<long>(lItem));
    return pItem;
}

LRESULT CNTreeView::lOnCustomDraw(NMTVCUSTOMDRAW *pDraw)
{
    if (!pDraw)
        return CDRF_DODEFAULT;
    // Asks the control to report each item as well; without this answer the item stage below would
    // not be reached.
    if (pDraw->nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (pDraw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    const TreeViewItem *pItem = Item(pDraw->nmcd.lItemlParam);
    if (!pItem || (!pItem->crText && !pItem->crBack))
        return CDRF_DODEFAULT;
    // The colours are set separately, so an item with just one keeps the tree's own for the other.
    if (pItem->crText)
        pDraw->clrText = pItem->crText;
    if (pItem->crBack)
        pDraw->clrTextBk = pItem->crBack;
    return CDRF_NEWFONT;
}

int CNTreeView::SetTreeItemPicture(int iIndex, int iImage, int iSelectedImage)
{
    TreeViewItem *pItem = m_arItems[iIndex];
    if (!pItem)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNTreeView::SetTreeItemPicture -> item %d out of range -> return PRECONDITIONS_NOT_VALID", iIndex);
    // The record is changed even when there is no window, so a later iCreate shows the new images
    // and iWriteScript writes them.
    pItem->iImage = iImage;
    pItem->iSelectedImage = iSelectedImage;
    if (pItem->hItem && m_hWnd)
        ApplyImages(*pItem);
    return EVERYTHING_IS_OK;
}
