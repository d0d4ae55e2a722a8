// LISTVIEW at run time: the cell texts the window asks for, row colours and
// progress cells, the in-place editors, sorting by a column and dragging
// rows. Every row and column that a window message names is checked against
// the row records before use.
#include "controls/CNListView.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "base/ScopeHolders.h"
#include "controls/ReplacedProc.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

namespace
{
// The longest text an editor writes back into its cell.
const int MAX_CELL_TEXT = 12288;
// The height of the in-place combo's drop-down part.
const int COMBO_DROP_HEIGHT = 100;
const COLORREF PROGRESS_BACKGROUND = RGB(224, 224, 224);

// A progress cell's value: the whole text is a decimal integer.
bool bProgressValue(const CNString &csText, int &iValue)
{
    // Reads "50" as 50, but "50%" leaves a character over and is drawn as plain text. The empty
    // text is refused first, because strtol would turn it into 0 with nothing left over.
    const char *sz = csText.Ptr();
    if (!sz || !*sz)
        return false;
    char *szEnd = NULL;
    long lValue = strtol(sz, &szEnd, 10);
    if (*szEnd)
        return false;
    // Keeps the number small enough for int and for the bar arithmetic: "2500" becomes 1000.
    iValue = static_cast<int>(std::max(-1000L, std::min(lValue, 1000L)));
    return true;
}
}

// The range check lies in the arrays, whose index operator is relied on to answer NULL outside
// their elements. The row is tested before its cells are touched. szCaller only names the calling
// method in the log.
ListViewCell *CNListView::Cell(int iRow, int iColumn, const char *szCaller) const
{
    ListViewRow *pRow = m_arRows[iRow];
    ListViewCell *pCell = pRow ? pRow->arCells[iColumn] : NULL;
    if (!pCell)
        return LogReturn<ListViewCell *>(NULL, "ERROR: CNListView::%s -> row %d, column %d out of range -> return NULL",
                                         szCaller, iRow, iColumn);
    return pCell;
}

int CNListView::iOnGetDispInfo(NMLVDISPINFOA *pInfo)
{
    if (!pInfo)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNListView::iOnGetDispInfo -> !pInfo -> return PRECONDITIONS_NOT_VALID");
    // The window may ask for an image or a state alone; then there is no text to fill in.
    if (!(pInfo->item.mask & LVIF_TEXT) || !pInfo->item.pszText || pInfo->item.cchTextMax <= 0)
        return EVERYTHING_IS_OK;
    const ListViewCell *pCell = Cell(pInfo->item.iItem, pInfo->item.iSubItem, "iOnGetDispInfo");
    if (!pCell)
        return PRECONDITIONS_NOT_VALID;
    // Copies at most cchTextMax - 1 characters and ends the text with a zero: a buffer of 260
    // receives the first 259 characters of a longer cell.
    lstrcpynA(pInfo->item.pszText, pCell->csText.Ptr() ? pCell->csText.Ptr() : "", pInfo->item.cchTextMax);
    return EVERYTHING_IS_OK;
}

// Works in two stages. The answer to the first, for the whole control, asks for a notification per
// item; without it the item stage that sets the colours would not come.
LRESULT CNListView::lOnCustomDraw(NMLVCUSTOMDRAW *pDraw)
{
    if (!pDraw)
        return CDRF_DODEFAULT;
    if (pDraw->nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (pDraw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    // An item's index is its row's index, since sorting and dragging reorder the records and leave
    // the items in place.
    const ListViewRow *pRow = m_arRows[static_cast<int>(pDraw->nmcd.dwItemSpec)];
    if (!pRow)
        return LogReturn<LRESULT>(CDRF_DODEFAULT, "ERROR: CNListView::lOnCustomDraw -> row %lu out of range",
                                  static_cast<unsigned long>(pDraw->nmcd.dwItemSpec));
    if (!pRow->crText && !pRow->crBack)
        return CDRF_DODEFAULT;
    // The colours are set separately, so a row with only a background keeps the window's text
    // colour.
    if (pRow->crText)
        pDraw->clrText = pRow->crText;
    if (pRow->crBack)
        pDraw->clrTextBk = pRow->crBack;
    // Tells the list view to use the colours just changed.
    return CDRF_NEWFONT;
}

int CNListView::iOnDrawItem(const DRAWITEMSTRUCT *pItem)
{
    if (!pItem)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNListView::iOnDrawItem -> !pItem -> return PRECONDITIONS_NOT_VALID");
    const ListViewRow *pRow = m_arRows[static_cast<int>(pItem->itemID)];
    if (!pRow)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNListView::iOnDrawItem -> row %u out of range",
                         pItem->itemID);
    bool bSelected = (pItem->itemState & ODS_SELECTED) != 0;
    for (int i = 0; i < m_arColumns.GetSize(); ++i)
    {
        // The message takes its question in the rectangle it fills: the column in top, the wanted
        // part in left. For column 0 LVIR_BOUNDS would be the whole row, so its label is asked for
        // instead.
        RECT rcCell = {};
        rcCell.top = i;
        rcCell.left = i == 0 ? LVIR_LABEL : LVIR_BOUNDS;
        if (!SendMessageA(m_hWnd, LVM_GETSUBITEMRECT, pItem->itemID, reinterpret_cast<LPARAM>(&rcCell)))
            continue;
        DrawCell(pItem->hDC, rcCell, *pRow, i, bSelected);
    }
    return EVERYTHING_IS_OK;
}

// A progress cell: light grey inside a border of the shadow colour, a bar of
// (width - 5) * v / 100 pixels in the highlight colour, and "v %" centred,
// in the highlight text colour over the bar and the window text colour
// beside it.
void CNListView::DrawCell(HDC hDC, const RECT &rcCell, const ListViewRow &row, int iColumn, bool bSelected) const
{
    const ListViewCell *pCell = row.arCells[iColumn];
    CNString csText(pCell && pCell->csText.Ptr() ? pCell->csText.Ptr() : "");
    int iValue = 0;
    // Background mode, text colour and clipping are undone together by RestoreDC, which both ways
    // out of this method have to call.
    int iSaved = SaveDC(hDC);
    SetBkMode(hDC, TRANSPARENT);
    if (HasStyle("PROGRESS") && bProgressValue(csText, iValue))
    {
        CNGdiObject back(CreateSolidBrush(PROGRESS_BACKGROUND));
        FillRect(hDC, &rcCell, static_cast<HBRUSH>(back.Get()));
        FrameRect(hDC, &rcCell, GetSysColorBrush(COLOR_BTNSHADOW));
        int iWidth = rcCell.right - rcCell.left;
        RECT rcBar = {rcCell.left + 2, rcCell.top + 2, rcCell.left + 2, rcCell.bottom - 2};
        // In a cell 105 pixels wide the value 40 gives a bar of 100 * 40 / 100 = 40 pixels. The
        // limit applies to the bar alone: 150 fills it and still reads "150 %", and -5 leaves it
        // empty.
        rcBar.right += (iWidth - 5) * std::max(0, std::min(iValue, 100)) / 100;
        FillRect(hDC, &rcBar, GetSysColorBrush(COLOR_HIGHLIGHT));
        char szValue[24];
        snprintf(szValue, sizeof(szValue), "%d %%", iValue);
        RECT rcText = rcCell;
        SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
        DrawTextA(hDC, szValue, -1, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The text is drawn a second time at the same place, clipped to the bar, so that a digit
        // crossing the bar's end changes colour there. The clipping has to come after the first
        // drawing, which covers the whole cell.
        IntersectClipRect(hDC, rcBar.left, rcBar.top, rcBar.right, rcBar.bottom);
        SetTextColor(hDC, GetSysColor(COLOR_HIGHLIGHTTEXT));
        DrawTextA(hDC, szValue, -1, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        RestoreDC(hDC, iSaved);
        return;
    }
    // The selection goes before the row's colours, and a row colour of 0 gives way to the
    // system's.
    COLORREF crBack = bSelected ? GetSysColor(COLOR_HIGHLIGHT) : row.crBack ? row.crBack : GetSysColor(COLOR_WINDOW);
    COLORREF crText = bSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                : row.crText ? row.crText : GetSysColor(COLOR_WINDOWTEXT);
    CNGdiObject back(CreateSolidBrush(crBack));
    FillRect(hDC, &rcCell, static_cast<HBRUSH>(back.Get()));
    SetTextColor(hDC, crText);
    RECT rcText = rcCell;
    rcText.left += 2;
    // A text too wide for the cell ends in dots, and an ampersand is drawn as it stands.
    DrawTextA(hDC, csText.Ptr(), -1, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    RestoreDC(hDC, iSaved);
}

// Sorts pointers to the row records and puts them back in the new order. The texts are compared as
// text, so "10" comes before "9".
int CNListView::iOnColumnSort(NMLISTVIEW *lParam)
{
    if (!lParam)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNListView::iOnColumnSort -> !lParam ->return PRECONDITIONS_NOT_VALID");
    int iColumn = lParam->iSubItem;
    if (iColumn < 0 || iColumn >= m_arColumns.GetSize())
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNListView::iOnColumnSort -> column %d out of range -> return PRECONDITIONS_NOT_VALID", iColumn);
    // The typed text must be in its cell before the comparison, and the editor's row number would
    // name another row after it.
    iPutEditorAway();
    // The first sort is ascending; each later one turns the direction round, also for another
    // column: column 0 ascending, then column 2 descending, then column 0 ascending.
    m_bSortDescending = m_iSortColumn >= 0 && !m_bSortDescending;
    m_iSortColumn = iColumn;
    std::vector<ListViewRow *> rows;
    for (int i = 0; i < m_arRows.GetSize(); ++i)
        rows.push_back(m_arRows[i]);
    bool bDescending = m_bSortDescending;
    // Equal texts keep their present order in both directions. Descending tests for greater and
    // does not negate the ascending test, which would call equal rows out of order and break the
    // rule std::stable_sort needs. The cells are used unchecked because ReadRow gives every row
    // one per column.
    std::stable_sort(rows.begin(), rows.end(), [iColumn, bDescending](ListViewRow *pA, ListViewRow *pB) {
        const char *szA = pA->arCells[iColumn]->csText.Ptr();
        const char *szB = pB->arCells[iColumn]->csText.Ptr();
        int iOrder = _stricmp(szA ? szA : "", szB ? szB : "");
        return bDescending ? iOrder > 0 : iOrder < 0;
    });
    // The row records change places; the items ask for their texts again.
    m_arRows.SetOwnsElements(false);
    // Empties the array without deleting the rows, which the vector still points to. Ownership is
    // switched on again once they are back, so that the array deletes them in the end.
    m_arRows.RemoveAll();
    for (ListViewRow *pRow : rows)
        m_arRows.Add(pRow);
    m_arRows.SetOwnsElements(true);
    if (m_hWnd)
        InvalidateRect(m_hWnd, NULL, TRUE);
    return EVERYTHING_IS_OK;
}

// iRow and iColumn are written only when the answer is true; callers must not read them otherwise.
bool CNListView::bCellAt(POINT ptClient, int &iRow, int &iColumn) const
{
    LVHITTESTINFO hit;
    ZeroMemory(&hit, sizeof(hit));
    hit.pt = ptClient;
    if (SendMessageA(m_hWnd, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0 || hit.iItem < 0)
        return false;
    iRow = hit.iItem;
    iColumn = hit.iSubItem;
    return true;
}

// Of several editors only the first in this order is used, so a list with both rich edit and combo
// edits in the rich edit. NULL means the list has none.
HWND CNListView::Editor() const
{
    return m_hRichEdit ? m_hRichEdit : m_hCombo ? m_hCombo : m_hEdit;
}

bool CNListView::bIsEditor(HWND hWnd) const
{
    HWND hEditor = Editor();
    // The part of a combo that the user types in is a child window of the combo, so the handle in
    // question may be that child's.
    return hEditor && hWnd && (hWnd == hEditor || IsChild(hEditor, hWnd));
}

// The editor already open is put away first, so a click beside the cells also ends the editing.
int CNListView::iOnClick(NMITEMACTIVATE *pActivate)
{
    if (!pActivate)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNListView::iOnClick -> !pActivate -> return PRECONDITIONS_NOT_VALID");
    iPutEditorAway();
    int iRow, iColumn;
    // The order matters: row and column have values only after bCellAt has answered true.
    if (!Editor() || !bCellAt(pActivate->ptAction, iRow, iColumn))
        return EVERYTHING_IS_OK;
    const ListViewCell *pCell = Cell(iRow, iColumn, "iOnClick");
    if (!pCell)
        return PRECONDITIONS_NOT_VALID;
    if (pCell->bEditable)
        Edit(iRow, iColumn);
    return EVERYTHING_IS_OK;
}

// The combo offers the texts of the cell's column.
void CNListView::Edit(int iRow, int iColumn)
{
    // The caller has checked the cell and the editor. When the window cannot tell the cell's
    // place, the method leaves before anything has changed.
    RECT rcCell = {};
    rcCell.top = iColumn;
    rcCell.left = iColumn == 0 ? LVIR_LABEL : LVIR_BOUNDS;
    if (!SendMessageA(m_hWnd, LVM_GETSUBITEMRECT, iRow, reinterpret_cast<LPARAM>(&rcCell)))
        return;
    HWND hEditor = Editor();
    const char *szText = m_arRows[iRow]->arCells[iColumn]->csText.Ptr();
    int iHeight = rcCell.bottom - rcCell.top;
    if (hEditor == m_hCombo)
    {
        SendMessageA(m_hCombo, CB_RESETCONTENT, 0, 0);
        for (int i = 0; i < m_arRows.GetSize(); ++i)
        {
            const char *szItem = m_arRows[i]->arCells[iColumn]->csText.Ptr();
            // The search covers the whole list and ignores case, so each text is offered once in
            // the spelling found first: "Red" in an upper row keeps out "red" in a lower one.
            if (szItem && SendMessageA(m_hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(szItem)) == CB_ERR)
                SendMessageA(m_hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szItem));
        }
        // The height given to a combo includes its drop-down part: a cell 17 pixels high gives
        // 117.
        iHeight += COMBO_DROP_HEIGHT;
    }
    // Set before the editor is shown and focused, because iPutEditorAway goes by m_iEditRow and a
    // loss of focus may call it from then on.
    m_iEditRow = iRow;
    m_iEditColumn = iColumn;
    SetWindowTextA(hEditor, szText ? szText : "");
    MoveWindow(hEditor, rcCell.left, rcCell.top, rcCell.right - rcCell.left, iHeight, TRUE);
    ShowWindow(hEditor, SW_SHOW);
    SetFocus(hEditor);
    // Selects the whole text, so that typing replaces it. The message is one for edit controls and
    // is not sent to a combo.
    if (hEditor != m_hCombo)
        SendMessageA(hEditor, EM_SETSEL, 0, -1);
}

// Clicks, sorting, dragging, scrolling and the loss of focus all come here, so a call with no cell
// being edited has to be harmless.
int CNListView::iPutEditorAway()
{
    if (m_iEditRow < 0)
        return EVERYTHING_IS_OK;
    int iRow = m_iEditRow;
    int iColumn = m_iEditColumn;
    // Hiding the editor takes its focus, which puts it away again.
    m_iEditRow = m_iEditColumn = -1;
    HWND hEditor = Editor();
    std::vector<char> text(MAX_CELL_TEXT + 1, '\0');
    // The size counts the closing zero; text beyond MAX_CELL_TEXT characters is cut off.
    int iLength = GetWindowTextA(hEditor, text.data(), MAX_CELL_TEXT + 1);
    // Asked before the editor is hidden, as hiding it can move the focus. Only a focus the editor
    // still had goes to the list view; one the user has moved to another control stays there.
    bool bFocused = bIsEditor(GetFocus());
    ShowWindow(hEditor, SW_HIDE);
    if (bFocused)
        SetFocus(m_hWnd);
    ListViewCell *pCell = Cell(iRow, iColumn, "iPutEditorAway");
    if (!pCell)
        return PRECONDITIONS_NOT_VALID;
    // An emptied editor gives length 0 and so empties the cell.
    pCell->csText.Copy(text.data(), iLength > 0 ? iLength : 0);
    SendMessageA(m_hWnd, LVM_REDRAWITEMS, iRow, iRow);
    return EVERYTHING_IS_OK;
}

LRESULT CALLBACK CNListView::ListViewProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The object is looked up for each message, so after a take-over the messages reach the copy
    // now bound to the window. If none is bound, or its handle differs, the message goes straight
    // to the replaced procedure.
    CNListView *pView = static_cast<CNListView *>(FromWindow(hWnd));
    if (pView && pView->m_hWnd == hWnd)
    {
        switch (uMsg)
        {
        case WM_COMMAND:
        {
            // The label editor of the window itself goes on to its own procedure.
            HWND hFrom = reinterpret_cast<HWND>(lParam);
            if (!pView->bIsEditor(hFrom))
                break;
            UINT uCode = HIWORD(wParam);
            // Notification codes have a meaning only within their control class, so the combo's
            // code counts only when the combo sent it.
            if (uCode == EN_KILLFOCUS || (uCode == CBN_KILLFOCUS && hFrom == pView->m_hCombo))
                pView->iPutEditorAway();
            return 0;
        }
        case WM_VSCROLL:
        case WM_HSCROLL:
        case WM_MOUSEWHEEL:
            // Scrolling moves the cells but not the editor above them. The message still goes on
            // below, so the list scrolls.
            pView->iPutEditorAway();
            break;
        default:
            break;
        }
    }
    return CallReplacedProc(hWnd, uMsg, wParam, lParam);
}

bool CNListView::bBeginDrag(NMHDR *pHeader, bool bRight, HWND hCapture)
{
    NMLISTVIEW *pView = reinterpret_cast<NMLISTVIEW *>(pHeader);
    if (!pView)
        return LogReturn(false, "ERROR: CNListView::bBeginDrag -> !pView -> return false");
    bool bGlobal = false;
    if (!CNRowDrag::bStyleAllows(m_csStyle.Ptr(), bRight, bGlobal))
        return false;
    if (!m_arRows[pView->iItem])
        return LogReturn(false, "ERROR: CNListView::bBeginDrag -> row %d out of range -> return false", pView->iItem);
    // Ends the editing while the row numbers still hold, since the drop may move the edited row.
    iPutEditorAway();
    m_iDragRow = pView->iItem;
    POINT ptOrigin = {0, 0};
    // The image list made by this message belongs to whoever asked for it; it is handed to m_Drag
    // together with the capture window.
    m_Drag.Begin(reinterpret_cast<HIMAGELIST>(
                     SendMessageA(m_hWnd, LVM_CREATEDRAGIMAGE, m_iDragRow, reinterpret_cast<LPARAM>(&ptOrigin))),
                 bGlobal, hCapture);
    return true;
}

void CNListView::DragMove(POINT ptScreen)
{
    m_Drag.Move(ptScreen);
}

bool CNListView::bEndDrag()
{
    // m_iDragRow is left set, because iDropAt still needs it to know which row to move.
    return m_Drag.bEnd();
}

int CNListView::iDropAt(POINT ptScreen)
{
    int iFrom = m_iDragRow;
    // Cleared before any test, so that each way out ends the drag and a second drop moves nothing.
    m_iDragRow = -1;
    if (iFrom < 0 || !m_hWnd)
        return EVERYTHING_IS_OK;
    POINT ptClient = ptScreen;
    ScreenToClient(m_hWnd, &ptClient);
    LVHITTESTINFO hit;
    ZeroMemory(&hit, sizeof(hit));
    hit.pt = ptClient;
    int iTo = static_cast<int>(SendMessageA(m_hWnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // A drop outside the items or on the dragged row itself leaves the order as it is.
    if (iTo < 0 || iTo == iFrom)
        return EVERYTHING_IS_OK;
    // Both rows are checked again because the records may have changed since the drag began.
    if (!m_arRows[iFrom] || !m_arRows[iTo])
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNListView::iDropAt -> row %d or %d out of range -> return PRECONDITIONS_NOT_VALID", iFrom, iTo);
    MoveRow(iFrom, iTo);
    return EVERYTHING_IS_OK;
}

void CNListView::MoveRow(int iFrom, int iTo)
{
    ListViewRow *pRow = m_arRows[iFrom];
    // Without this, removing the row would delete the record that is inserted again two lines
    // below.
    m_arRows.SetOwnsElements(false);
    m_arRows.Remove(pRow);
    // The place counts in the list without the row. From A B C D, moving 0 to 2 gives B C A D and
    // moving 3 to 1 gives A D B C: the row always ends at the index of the row it was dropped on.
    m_arRows.Insert(pRow, iTo);
    m_arRows.SetOwnsElements(true);
    LVITEMA item;
    ZeroMemory(&item, sizeof(item));
    // With state still 0, this mask clears selection and focus on all items, which the index -1
    // stands for. The second message then sets both on the moved row alone.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(m_hWnd, LVM_SETITEMSTATE, iTo, reinterpret_cast<LPARAM>(&item));
    // The items themselves have not moved; painting them again fetches the texts from the
    // reordered records.
    InvalidateRect(m_hWnd, NULL, TRUE);
}
