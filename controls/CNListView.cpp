// LISTVIEW: reading the line and its rows, the style words, writing the
// block back and creating the window with its editors, columns and rows.
#include "controls/CNListView.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "base/SystemLibrary.h"
#include "controls/CNFont.h"
#include "controls/DialogInfo.h"
#include "controls/IControlHost.h"
#include "controls/ReplacedProc.h"
#include "controls/ScriptLine.h"
#include "controls/StyleWord.h"

#include <richedit.h>
#include <stdio.h>

namespace
{
const char END_WORD[] = "END_LISTVIEW";

// Appends one colour of a row's pair. The colour 0 stands for the list's own colour and appends
// nothing, which leaves its place in the pair empty.
void AppendColor(CNString &csScript, COLORREF cr)
{
    if (!cr)
        return;
    char szColor[40];
    snprintf(szColor, sizeof(szColor), "RGB(%u,%u,%u)", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    csScript.Concat(szColor);
}
}

CNListView::CNListView()
    : m_dwListExStyle(0), m_hEdit(NULL), m_hRichEdit(NULL), m_hCombo(NULL), m_iSortColumn(-1),
      m_bSortDescending(false), m_iEditRow(-1), m_iEditColumn(-1), m_iDragRow(-1)
{
    // iCreate tests this kind before it casts the control bound to a window to CNListView.
    m_iKind = KIND_LISTVIEW;
}

// Each reader called here moves szSave past its own part, so the order of the calls is the order
// of the elements in the line. The style has to be read before the rows, because ReadRow asks
// HasStyle whether the cells are editable.
int CNListView::iReadScript(char *szClassLines, char *&szNextLine)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNListView::iReadScript -> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    if (!szNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNListView::iReadScript -> !szNextLine -> return PRECONDITIONS_NOT_VALID");
    // A second cursor, so that szClassLines still points at the start of the line when a syntax
    // error is reported.
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    ReadColumns(szSave);
    iAddToolTip(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    iProcessStyle(szSave);

    // The rows end at the line that begins with END_LISTVIEW.
    char *szEndLine = FindLineStartingWith(szNextLine, END_WORD);
    // On this way out the name, columns and style already read stay in the object; only the rows
    // are missing.
    if (!szEndLine)
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_END, szClassLines, END_WORD);
        return LogReturn(FUNCTION_ERROR, "EXIT: CNListView::iReadScript -> !END_LISTVIEW -> return FUNCTION_ERROR");
    }
    // Without columns a row has no cell to fill: the rows are passed over.
    for (char *szLine = szNextLine; m_arColumns.GetSize() > 0 && szLine < szEndLine; szLine = NextLine(szLine))
        ReadRow(szLine);
    szNextLine = NextLine(szEndLine);
    return EVERYTHING_IS_OK;
}

// Takes quoted headers until bReadQuoted finds no more. With "Name" '120' "Size" the first column
// gets width 120 and the second 0.
void CNListView::ReadColumns(char *&szSave)
{
    const char *szEnd = LineEnd(szSave);
    const char *p = szSave;
    const char *szText;
    long lLength;
    while (bReadQuoted(p, szEnd, szText, lLength))
    {
        ListViewColumn *pColumn = new ListViewColumn;
        pColumn->csHeader.Copy(szText, lLength);
        // The struct gives the width no starting value; a header without an apostrophe after it
        // keeps this 0.
        pColumn->iWidth = 0;
        const char *szOpen = SkipBlanks(p, szEnd);
        if (szOpen < szEnd && *szOpen == '\'')
        {
            const char *szWidth = szOpen + 1;
            bReadLineInt(szWidth, szEnd, pColumn->iWidth);
            const char *szClose = FindCharInLine(szOpen + 1, '\'');
            if (szClose)
                p = szClose + 1;
            else
            {
                // The column is kept, and reading goes on just behind the opening apostrophe.
                DialogInfo::ReportSyntaxError(SYNTAX_MISSING_APOSTROPHE, szOpen + 1, NULL);
                p = szOpen + 1;
            }
        }
        m_arColumns.Add(pColumn);
    }
    // p points to const text, so the writable cursor is moved by the distance between the two
    // instead of being assigned.
    szSave += p - szSave;
}

// The word ROW is not checked: the quoted cells are taken in order, one per
// column; a row with fewer cells gets empty ones, so that every row has a
// cell in every column.
void CNListView::ReadRow(char *szLine)
{
    // A blank line between the rows gives no row.
    const char *szEnd = LineEnd(szLine);
    if (SkipBlanks(szLine, szEnd) >= szEnd)
        return;
    ListViewRow *pRow = new ListViewRow;
    // Jumps to the first quote. A line that has text but no quote starts at its end instead and
    // becomes a row of empty cells.
    const char *p = FindCharInLine(szLine, '"');
    if (!p)
        p = szEnd;
    // RE_EDIT contains the word EDIT, so it makes the cells editable too. COMBO does not: without
    // EDIT beside it the cells are read as not editable, and iOnClick opens an editor only over
    // editable ones.
    int bEditable = HasStyle("EDIT") ? 1 : 0;
    const char *szText;
    long lLength;
    for (int i = 0; i < m_arColumns.GetSize(); ++i)
    {
        ListViewCell *pCell = new ListViewCell;
        pCell->csText = "";
        if (bReadQuoted(p, szEnd, szText, lLength))
            pCell->csText.Copy(szText, lLength);
        pCell->bEditable = bEditable;
        pRow->arCells.Add(pCell);
    }
    // Cells beyond the columns are passed over; the colours follow them.
    while (bReadQuoted(p, szEnd, szText, lLength))
        ;
    // Both stay 0, the list's own colours, when no colour pair follows the cells.
    unsigned long ulText = 0, ulBack = 0;
    if (bReadRgbPair(p, szEnd, ulText, ulBack))
    {
        pRow->crText = ulText;
        pRow->crBack = ulBack;
    }
    m_arRows.Add(pRow);
}

// STYLE_SET and STYLE_CLEAR words work on the window style. The STYLE_KEPT words leave it alone
// and collect list view extended styles, which CreateWindowEx cannot take and which iCreate
// therefore sends by message.
int CNListView::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNListView> s_aWords[] = {
        {"REPORT", STYLE_SET, LVS_REPORT},
        {"LIST", STYLE_SET, LVS_LIST},
        {"SINGLE_SEL", STYLE_SET, LVS_SINGLESEL},
        {"SHOW_ALWAYS", STYLE_SET, LVS_SHOWSELALWAYS},
        {"NOCOLUMNHEADER", STYLE_SET, LVS_NOCOLUMNHEADER},
        // Combo and progress cells are painted by the list view itself.
        {"COMBO", STYLE_SET, LVS_OWNERDRAWFIXED},
        {"PROGRESS", STYLE_SET, LVS_OWNERDRAWFIXED},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
        {"FULL_ROW_SEL", STYLE_KEPT, 0, [](CNListView &v, char *&) { v.m_dwListExStyle |= LVS_EX_FULLROWSELECT; }},
        {"GRID_LINES", STYLE_KEPT, 0, [](CNListView &v, char *&) { v.m_dwListExStyle |= LVS_EX_GRIDLINES; }},
        {"FLAT_SB", STYLE_KEPT, 0, [](CNListView &v, char *&) { v.m_dwListExStyle |= LVS_EX_FLATSB; }},
        {"CHECKBOX", STYLE_KEPT, 0, [](CNListView &v, char *&) { v.m_dwListExStyle |= LVS_EX_CHECKBOXES; }},
    };
    BaseControl::iProcessStyle(szSave);
    // Replaces what the base class left in the styles. WS_VISIBLE has to be in this starting set,
    // as HIDE works by clearing it.
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;
    m_dwExStyle = WS_EX_CLIENTEDGE;
    // Starts from 0 so that words of an earlier style text do not remain when the style is
    // processed again.
    m_dwListExStyle = 0;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

// The columns stand between the name and the tooltip, so the line is written in two parts with the
// columns put in between. The block ends right after END_LISTVIEW, without a line break.
int CNListView::iWriteScript(CNString &csScript)
{
    iWriteLine(csScript, "LISTVIEW", LINE_NAME);
    for (int i = 0; i < m_arColumns.GetSize(); ++i)
    {
        char szWidth[24];
        // Begins with the quote that closes the header: for "Name" and width 120 the three pieces
        // join to "Name" '120'.
        snprintf(szWidth, sizeof(szWidth), "\" '%d'", m_arColumns[i]->iWidth);
        csScript.Concat(" \"");
        csScript.Concat(m_arColumns[i]->csHeader.Ptr());
        csScript.Concat(szWidth);
    }
    WriteElements(csScript, LINE_TOOLTIP | LINE_SIZE | LINE_STYLE);
    for (int i = 0; i < m_arRows.GetSize(); ++i)
    {
        const ListViewRow *pRow = m_arRows[i];
        csScript.Concat("\nROW");
        for (int j = 0; j < pRow->arCells.GetSize(); ++j)
        {
            csScript.Concat(" \"");
            csScript.Concat(pRow->arCells[j]->csText.Ptr());
            csScript.Concat("\"");
        }
        // One colour is enough for the pair to be written, and the comma keeps the places apart: a
        // row with only a red background gets <,RGB(255,0,0)>.
        if (pRow->crText || pRow->crBack)
        {
            csScript.Concat(" <");
            AppendColor(csScript, pRow->crText);
            csScript.Concat(",");
            AppendColor(csScript, pRow->crBack);
            csScript.Concat(">");
        }
    }
    csScript.Concat("\n");
    csScript.Concat(END_WORD);
    return EVERYTHING_IS_OK;
}

BaseControl *CNListView::Clone()
{
    CNListView *pCopy = NewCopy<CNListView>();
    pCopy->m_dwListExStyle = m_dwListExStyle;
    pCopy->CopyContent(*this);
    return pCopy;
}

// Replaces the content with copies of its own, since each list deletes its records. The other list
// must not be this one: the first two calls would empty it before anything was copied.
void CNListView::CopyContent(const CNListView &other)
{
    m_arColumns.RemoveAll();
    m_arRows.RemoveAll();
    for (int i = 0; i < other.m_arColumns.GetSize(); ++i)
        m_arColumns.Add(new ListViewColumn(*other.m_arColumns[i]));
    for (int i = 0; i < other.m_arRows.GetSize(); ++i)
    {
        ListViewRow *pRow = new ListViewRow;
        pRow->crText = other.m_arRows[i]->crText;
        pRow->crBack = other.m_arRows[i]->crBack;
        for (int j = 0; j < other.m_arRows[i]->arCells.GetSize(); ++j)
            pRow->arCells.Add(new ListViewCell(*other.m_arRows[i]->arCells[j]));
        m_arRows.Add(pRow);
    }
    // The sort state belongs to the row order just copied; iOnColumnSort derives its next
    // direction from it.
    m_iSortColumn = other.m_iSortColumn;
    m_bSortDescending = other.m_bSortDescending;
}

// Either takes over the window of an earlier global copy or creates a new one with its editors,
// columns and rows. Tooltip, font, enabling and visibility are then set for both cases. A
// take-over uses up one id, because the editors already exist.
int CNListView::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNListView::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_uId = static_cast<UINT>(iNewIDNum++);
    // Row numbers of an edit or a drag in an earlier window mean nothing in this one.
    m_iEditRow = m_iEditColumn = m_iDragRow = -1;
    CNListView *pEntry = NULL;
    if (DialogInfo::bIsGlobal(this, pEngine))
        pEntry = DialogInfo::FirstOfName(pEngine->GetGlobalDialog()->m_arGlobalListViews, m_csName);
    // The copy the window shows the rows of, before it is bound to this one.
    BaseControl *pOwner = pEntry ? FromWindow(pEntry->m_hWnd) : NULL;
    if (bTakeOverWindow(pEntry, hParent))
    {
        // The window still carries the id of the earlier copy; its notifications must name the new
        // one.
        SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(m_uId));
        // The kind is tested because the cast is unchecked, and a window already bound to this
        // object needs no copying.
        if (pOwner && pOwner != this && pOwner->m_iKind == KIND_LISTVIEW)
            TakeOverContent(*static_cast<CNListView *>(pOwner));
        // The editors are windows of their own, so each one is sent the font.
        for (HWND hEditor : {m_hEdit, m_hRichEdit, m_hCombo})
            if (hEditor && pFont)
                SendMessageA(hEditor, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->Normal()), FALSE);
        InvalidateRect(m_hWnd, NULL, TRUE);
    }
    else
    {
        if (!CreateControlWindow(WC_LISTVIEWA, NULL, hParent, m_uId))
            return LogReturn(FUNCTION_ERROR, "ERROR: CNListView::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
        // Records the window under the global name, so that the next copy of that name can find it
        // and take it over.
        if (pEntry)
            pEntry->m_hWnd = m_hWnd;
        // The procedure is replaced before the editors are created, because they send their
        // notifications to the list view and ListViewProc has to receive them.
        bReplaceWindowProc(m_hWnd, ListViewProc);
        // A mask of 0 in wParam makes the message set the whole extended style, not just some of
        // its bits.
        SendMessageA(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, m_dwListExStyle);
        CreateEditors(iNewIDNum, pFont);
        InsertColumnsAndRows();
    }
    AddToolTip(hToolTip);
    SetControlFont(pFont);
    // Set after a take-over as well, since that window still has the state the earlier copy gave
    // it.
    EnableWindow(m_hWnd, HasStyle("DISABLE") ? FALSE : TRUE);
    ShowWindow(m_hWnd, HasStyle("HIDE") ? SW_HIDE : SW_SHOW);
    return EVERYTHING_IS_OK;
}

// The window's columns and items are the owner's: this copy takes over its
// records, so that the texts the window asks for are the same, and the
// editors that are children of the window.
void CNListView::TakeOverContent(CNListView &owner)
{
    // Text still being typed goes into the owner's cell before the rows are copied; afterwards it
    // would miss this copy.
    owner.iPutEditorAway();
    CopyContent(owner);
    m_hEdit = owner.m_hEdit;
    m_hRichEdit = owner.m_hRichEdit;
    m_hCombo = owner.m_hCombo;
}

// Makes the editors whose words are in the style. With iNewIDNum at 1000 on entry to iCreate and
// the style RE_EDIT COMBO, the list view gets 1000, the rich edit 1001 and the combo 1002.
void CNListView::CreateEditors(int &iNewIDNum, CNFont *pFont)
{
    m_hEdit = m_hRichEdit = m_hCombo = NULL;
    struct Editor
    {
        const char *szWord;
        const char *szClass;
        DWORD dwStyle;
        HWND *phWnd;
    };
    // WS_VISIBLE is left out and the size is 0: an editor stays hidden until Edit places and shows
    // it.
    const DWORD dwEdit = WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | WS_TABSTOP | ES_WANTRETURN | ES_NOHIDESEL |
                         ES_AUTOHSCROLL;
    // RE_EDIT holds EDIT: the rich edit comes instead of the edit control.
    const Editor aEditors[] = {
        {"RE_EDIT", RICHEDIT_CLASSA, dwEdit, &m_hRichEdit},
        {"COMBO", WC_COMBOBOXA, WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL, &m_hCombo},
        {"EDIT", WC_EDITA, dwEdit, &m_hEdit},
    };
    for (const Editor &editor : aEditors)
    {
        // This test needs RE_EDIT to stand before EDIT in the table. If the rich edit could not be
        // made, its handle is NULL and the EDIT entry supplies a plain edit control instead.
        if (!HasStyle(editor.szWord) || (editor.phWnd == &m_hEdit && m_hRichEdit))
            continue;
        // The library registers the rich edit window class, so it has to be loaded before the
        // window is created.
        if (editor.phWnd == &m_hRichEdit && !bLoadSystemLibrary(SYSTEM_LIBRARY_RICHED20))
        {
            iLogMessage("ERROR: CNListView::iCreate -> riched20.dll not loaded -> no rich edit");
            continue;
        }
        UINT uId = static_cast<UINT>(iNewIDNum++);
        *editor.phWnd = CreateWindowExA(0, editor.szClass, "", editor.dwStyle, 0, 0, 0, 0, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(uId)), GetModuleHandleA(NULL),
                                        NULL);
        if (*editor.phWnd && pFont)
            SendMessageA(*editor.phWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->Normal()), FALSE);
    }
}

// The texts are not copied into the window: it asks for them
// (LVN_GETDISPINFO) from the row records, whose order is the items' order.
void CNListView::InsertColumnsAndRows()
{
    bool bScaled = !HasStyle("NO_LOGPIXELS");
    for (int i = 0; i < m_arColumns.GetSize(); ++i)
    {
        LVCOLUMNA column;
        ZeroMemory(&column, sizeof(column));
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        column.fmt = LVCFMT_LEFT;
        // Only the window gets the scaled width. The record keeps the width as read, and
        // iWriteScript writes that one back.
        column.cx = bScaled ? iScaleLength(m_arColumns[i]->iWidth) : m_arColumns[i]->iWidth;
        column.pszText = m_arColumns[i]->csHeader.Ptr();
        SendMessageA(m_hWnd, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    for (int i = 0; i < m_arRows.GetSize(); ++i)
    {
        LVITEMA item;
        ZeroMemory(&item, sizeof(item));
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = LPSTR_TEXTCALLBACKA;
        // The answer is negative when the insertion fails; the loop below then sets nothing.
        int iItem = static_cast<int>(SendMessageA(m_hWnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        // Starts at 1 because the insertion has already set the text of column 0. The other
        // columns need the callback marker set one by one, or they would stay empty.
        for (int j = 1; iItem >= 0 && j < m_arColumns.GetSize(); ++j)
        {
            item.iSubItem = j;
            SendMessageA(m_hWnd, LVM_SETITEMTEXTA, iItem, reinterpret_cast<LPARAM>(&item));
        }
    }
}
