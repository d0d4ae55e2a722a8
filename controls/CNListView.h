// LISTVIEW: a list view of columns and rows whose texts come from the row
// records, with row colours, in-place editors (edit, rich edit or combo) over
// editable cells, progress cells, sorting by a clicked column and dragging
// of rows.
#pragma once

#include "base/CNArray.h"
#include "base/ScopeHolders.h"
#include "controls/BaseControl.h"
#include "controls/CNRowDrag.h"
#include "controls/IRowDrag.h"

#include <commctrl.h>

class IControlHost;

struct ListViewColumn
{
    CNString csHeader;
    int iWidth;
};

struct ListViewCell
{
    CNString csText;
    int bEditable;
};

// One row: its colours (0: the list's own) and one cell per column.
struct ListViewRow
{
    COLORREF crText = 0;
    COLORREF crBack = 0;
    CNArray<ListViewCell> arCells;
};

class CNListView : public BaseControl, public IRowDrag
{
public:
    CNListView();

    // Reads the LISTVIEW line (name, columns, tooltip, geometry, style text,
    // style translation) and the ROW lines up to END_LISTVIEW, and moves
    // szNextLine past the END_LISTVIEW line. Without END_LISTVIEW no row is
    // read and the cursor stays.
    int iReadScript(char *szClassLines, char *&szNextLine);
    // The LISTVIEW line, its ROW lines and END_LISTVIEW.
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the list view with the next id, its hidden in-place editor,
    // its columns and its rows, whose texts the window asks for. A global
    // list view whose earlier copy has a window takes that window over with
    // what it shows: the columns, rows, editors and sort state of the copy
    // it was bound to.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);

    // --- what the engine hands on from the window's notifications ---------
    // LVN_GETDISPINFO: the text of a cell from its row record.
    int iOnGetDispInfo(NMLVDISPINFOA *pInfo);
    // NM_CUSTOMDRAW: row colours; the answer for the window.
    LRESULT lOnCustomDraw(NMLVCUSTOMDRAW *pDraw);
    // WM_DRAWITEM of an owner-drawn list view (COMBO, PROGRESS): every cell
    // of the row, a progress cell as a bar.
    int iOnDrawItem(const DRAWITEMSTRUCT *pItem);
    // LVN_COLUMNCLICK: puts the editor away and sorts the rows by the
    // clicked column, ascending and descending in turn, ignoring case.
    int iOnColumnSort(NMLISTVIEW *lParam);
    // NM_CLICK: an editable cell under the click gets the in-place editor.
    int iOnClick(NMITEMACTIVATE *pActivate);
    // Writes the editor's text into its cell and hides the editor; nothing
    // while no cell is being edited.
    int iPutEditorAway();
    // Whether the window is this list view's in-place editor (or inside it).
    bool bIsEditor(HWND hWnd) const;

    // --- dragging rows (IRowDrag) ------------------------------------------
    // LVN_BEGINDRAG, LVN_BEGINRDRAG: the row under the mouse is dragged
    // with its drag image when the style lets the button drag rows.
    bool bBeginDrag(NMHDR *pHeader, bool bRight, HWND hCapture) override;
    void DragMove(POINT ptScreen) override;
    bool bEndDrag() override;
    int iDropAt(POINT ptScreen) override;

    // The row and column under a point of the window's client area; false
    // when no cell lies there.
    bool bCellAt(POINT ptClient, int &iRow, int &iColumn) const;
    // The cell of a row and column, or NULL (logged) outside the rows or
    // columns.
    ListViewCell *Cell(int iRow, int iColumn, const char *szCaller) const;

    DWORD m_dwListExStyle;          // FULL_ROW_SEL, GRID_LINES, FLAT_SB, CHECKBOX
    CNArray<ListViewColumn> m_arColumns;
    CNArray<ListViewRow> m_arRows;
    HWND m_hEdit;                   // the in-place editors, children of the list view
    HWND m_hRichEdit;
    HWND m_hCombo;
    int m_iSortColumn;              // the column sorted last, -1 before the first sort
    bool m_bSortDescending;         // the direction of the last sort

private:
    // Reads the quoted headers and their widths in apostrophes.
    void ReadColumns(char *&szSave);
    // Reads one ROW line into a new row.
    void ReadRow(char *szLine);
    void CreateEditors(int &iNewIDNum, CNFont *pFont);
    void InsertColumnsAndRows();
    // The editor of the style: the rich edit, the combo or the edit control.
    HWND Editor() const;
    // Shows the editor over the cell with its text.
    void Edit(int iRow, int iColumn);
    // Takes over what the window of a global copy shows from that copy.
    void TakeOverContent(CNListView &owner);
    // The columns, rows and sort state of another list view.
    void CopyContent(const CNListView &other);
    // Moves a row to another place of the list.
    void MoveRow(int iFrom, int iTo);
    // Paints one cell of an owner-drawn row.
    void DrawCell(HDC hDC, const RECT &rcCell, const ListViewRow &row, int iColumn, bool bSelected) const;
    // The editors' messages go to the list view, which puts the editor away
    // when it loses the focus.
    static LRESULT CALLBACK ListViewProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    int m_iEditRow;                 // the cell under the editor, -1 while none
    int m_iEditColumn;
    int m_iDragRow;                 // the row being dragged, -1 while none
    CNRowDrag m_Drag;
};
