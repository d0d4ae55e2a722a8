// Table columns: reading the control lines, binding the names, placing the
// controls in the cell, writing.
#include "controls/CNTableColumn.h"

#include "base/Log.h"
#include "controls/Anchor.h"
#include "controls/CNTableRow.h"
#include "controls/PanelDepth.h"
#include "controls/TableCursor.h"

#include <string.h>

namespace
{
// The control keywords of a table's control lines, each compared as a prefix
// of the line over its count of characters.
struct ControlKeyword
{
    const char *szKeyword;
    int iCompared;
    const char *szBlockEnd;   // a container whose block is passed over, or NULL
};

const ControlKeyword g_aControlKeywords[] = {
    {"BUTTON", 6, nullptr},
    {"TEXT_FIELD", 10, nullptr},
    {"PROGRESS_BAR", 6, nullptr},
    {"CHECK_BOX", 9, nullptr},
    {"EDIT_FIELD", 10, nullptr},
    {"RICH_EDIT", 9, nullptr},
    {"LIST_FIELD", 10, nullptr},
    {"SIMULATED_LIST_FIELD", 20, nullptr},
    {"COMBO_FIELD", 11, nullptr},
    {"MESSAGE_BOX", 11, nullptr},
    {"MENU_BAR", 8, nullptr},
    {"RIGHT_CLICK_MENU", 16, nullptr},
    {"GROUP_BOX", 9, "END_GROUP_BOX"},
    {"TRACKBAR", 8, nullptr},
    {"LISTVIEW", 8, nullptr},
    {"REBAR", 5, nullptr},
    {"UP_DOWN", 7, nullptr},
    {"ACCELERATOR", 3, nullptr},
    {"CURSOR", 3, nullptr},
    {"WAVE", 3, nullptr},
    {"TREE_VIEW", 9, nullptr},
    {"IMAGE", 5, nullptr},
    {"IPADDRESS", 9, nullptr},
    {"MONTHCALENDAR", 13, nullptr},
    {"ANIMATION", 9, nullptr},
    {"DATE_PICKER", 11, nullptr},
    {"HOTKEY", 6, nullptr},
    {"HEADER", 6, nullptr},
    {"PAGER", 5, nullptr},
    {"STATUS_BAR", 10, nullptr},
    {"PROPERTY_SHEET", 14, nullptr},
    {"TAB_CONTROL", 11, "END_TAB_CONTROL"},
    {"FRAME", 5, "END_FRAME"},
    {"SPLITTER", 8, nullptr},
};

const ControlKeyword *FindControlKeyword(const char *szLine, const char *szLineEnd)
{
    for (const ControlKeyword &keyword : g_aControlKeywords)
        if (szLineEnd - szLine >= keyword.iCompared &&
            strncmp(szLine, keyword.szKeyword, static_cast<size_t>(keyword.iCompared)) == 0)
            return &keyword;
    return nullptr;
}

bool bIsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The error of a control line whose name lacks its closing apostrophe: the
// line goes into the box text as text, never as a format.
void ReportMissingApostrophe(const TableCursor &cursor, const char *szLine, const char *szLineEnd)
{
    while (szLineEnd > szLine && szLineEnd[-1] == '\r')
        --szLineEnd;
    CNString csText("Missing single quotation marks (') in line: \n\n\"");
    csText.Concat(szLine, static_cast<long>(szLineEnd - szLine));
    csText.Concat("\"\n");
    cursor.ReportError(szLine, "a control line of the table without the closing apostrophe of its name",
                       csText.Ptr());
}
}

CNTableColumn::CNTableColumn() : m_Cell{0, 0, 0, 0}
{
}

CNTableColumn::~CNTableColumn() = default;

void CNTableColumn::Parse(TableCursor &cursor, int iDepth)
{
    if (!bOpenBlock(cursor, 12, "width="))
        return;
    cursor.SkipSpace();
    if (cursor.bStartsWith("TABLE_ROW", 9))
        ParseRows(cursor, iDepth);
    else
        ParseControlLines(cursor);
}

void CNTableColumn::ParseRows(TableCursor &cursor, int iDepth)
{
    if (iDepth >= MAX_PANEL_DEPTH)
    {
        // The nested table is passed over up to the column's own "}".
        iLogMessage("ERROR: CNTableColumn::Parse -> tables nested deeper than MAX_PANEL_DEPTH -> return");
        int iOpen = 1;
        while (!cursor.bAtEnd() && iOpen > 0)
        {
            char c = *cursor.Pos();
            iOpen += c == '{' ? 1 : c == '}' ? -1 : 0;
            cursor.MoveTo(cursor.Pos() + 1);
        }
        return;
    }
    CNTableRow::ParseRows(m_arRows, cursor, iDepth + 1);
    cursor.LeaveBlock();
}

void CNTableColumn::ParseControlLines(TableCursor &cursor)
{
    for (;;)
    {
        cursor.SkipSpace();
        if (cursor.bAtEnd())
            return;
        if (*cursor.Pos() == '}')
        {
            cursor.MoveTo(cursor.Pos() + 1);
            return;
        }
        const char *szLineEnd = cursor.LineEnd();
        const char *szLetter = cursor.Pos();
        while (szLetter < szLineEnd && !bIsLetter(*szLetter))
            ++szLetter;
        const char *szLine = cursor.Pos();
        cursor.MoveTo(szLineEnd);
        if (szLetter < szLineEnd)
            ReadControlLine(cursor, szLine, szLetter, szLineEnd);
    }
}

void CNTableColumn::ReadControlLine(TableCursor &cursor, const char *szLine, const char *szLetter,
                                    const char *szLineEnd)
{
    const ControlKeyword *pKeyword = FindControlKeyword(szLetter, szLineEnd);
    if (!pKeyword)
        return;
    const char *szFirst = TableCursor::FindIn(szLetter, szLineEnd, '\'');
    if (szFirst)
    {
        const char *szSecond = TableCursor::FindIn(szFirst + 1, szLineEnd, '\'');
        if (szSecond)
        {
            CNString csName;
            csName.Copy(szFirst + 1, static_cast<long>(szSecond - szFirst - 1));
            m_saNames.Add(csName.Ptr() ? csName.Ptr() : "");
        }
        else
            ReportMissingApostrophe(cursor, szLine, szLineEnd);
    }
    if (!pKeyword->szBlockEnd)
        return;
    // Only the container takes the cell: its lines, up to the line that
    // holds its closing word, are passed over; blocks of the same keyword
    // inside it nest.
    int iOpen = 1;
    while (!cursor.bAtEnd() && iOpen > 0)
    {
        cursor.MoveTo(cursor.Pos() + 1);
        cursor.SkipSpace();
        const char *szEnd = cursor.LineEnd();
        if (TableCursor::FindIn(cursor.Pos(), szEnd, pKeyword->szBlockEnd))
            --iOpen;
        else if (cursor.bStartsWith(pKeyword->szKeyword, pKeyword->iCompared))
            ++iOpen;
        cursor.MoveTo(szEnd);
    }
}

void CNTableColumn::Bind(const TableControlFinder &findControl)
{
    m_arControls.clear();
    for (int i = 0; i < m_saNames.GetSize(); ++i)
    {
        std::unique_ptr<ITableControl> pControl = findControl(m_saNames[i]->Ptr());
        if (pControl)
            m_arControls.push_back(std::move(pControl));
        else
            iLogMessage("ERROR: CNArray::Add -> !el -> return");
    }
    for (auto &pRow : m_arRows)
        pRow->Bind(findControl);
}

TableRect CNTableColumn::ControlRect(const ITableControl &control, const TableRect &cell)
{
    TableRect rect = cell;
    if (control.bHasStyleText())
    {
        TableRect own = control.ScriptRect();
        bool bRight = control.bHasStyle("RIGHTRESIZABLE");
        bool bBottom = control.bHasStyle("BOTTOMRESIZABLE");
        if (control.bHasStyle("FIXED"))
            rect = {cell.iLeft + own.iLeft, cell.iTop + own.iTop, own.iWidth, own.iHeight};
        else if (bRight)
            rect = {cell.iLeft + own.iLeft, cell.iTop + own.iTop, cell.iWidth - own.iLeft,
                    bBottom ? cell.iHeight - own.iTop : own.iHeight};
        else if (bBottom)
            rect = {cell.iLeft + own.iLeft, cell.iTop + own.iTop, own.iWidth, cell.iHeight - own.iTop};
    }
    switch (control.Anchor())
    {
    case ANCHOR_TOP:
        rect.iTop = cell.iTop;
        break;
    case ANCHOR_LEFT:
        rect.iLeft = cell.iLeft;
        break;
    case ANCHOR_RIGHT:
        rect.iLeft = cell.iLeft + cell.iWidth - rect.iWidth;
        break;
    case ANCHOR_BOTTOM:
        rect.iTop = cell.iTop + cell.iHeight - rect.iHeight;
        break;
    default:
        break;
    }
    rect.iLeft += control.LeftMargin();
    rect.iTop += control.TopMargin();
    rect.iWidth -= control.HorizontalMargins();
    rect.iHeight -= control.VerticalMargins();
    if (cell.iWidth <= 0 || cell.iHeight <= 0)
        rect.iWidth = rect.iHeight = 0;
    return rect;
}

void CNTableColumn::Layout(const TableRect &cell, float fScale)
{
    m_Cell = cell;
    if (!m_arRows.empty())
    {
        CNTableRow::LayoutRows(m_arRows, cell, fScale);
        return;
    }
    for (auto &pControl : m_arControls)
        if (pControl->bHasWindow())
            pControl->Place(ControlRect(*pControl, cell));
}

bool CNTableColumn::bHoldsControl(const void *pControl) const
{
    for (auto &pView : m_arControls)
        if (pView->Control() == pControl)
            return true;
    return false;
}

CNTableColumn *CNTableColumn::FindColumn(const void *pControl)
{
    if (bHoldsControl(pControl))
        return this;
    for (auto &pRow : m_arRows)
        if (CNTableColumn *pFound = pRow->FindColumn(pControl))
            return pFound;
    return nullptr;
}

void CNTableColumn::Write(CNString &csText, int iLevel) const
{
    Indent(csText, iLevel);
    csText.Concat("TABLE_COLUMN (width=");
    WriteSize(csText);
    Indent(csText, iLevel);
    csText.Concat("{\n");
    for (auto &pControl : m_arControls)
    {
        CNString csLine;
        pControl->WriteLine(csLine);
        Indent(csText, iLevel + 1);
        csText.Concat(csLine.Ptr() ? csLine.Ptr() : "");
        csText.Concat("\n");
    }
    for (auto &pRow : m_arRows)
        pRow->Write(csText, iLevel + 1);
    Indent(csText, iLevel);
    csText.Concat("}\n");
}
