// Table rows: reading, binding, laying out and writing.
#include "controls/CNTableRow.h"

#include "controls/CNTableColumn.h"
#include "controls/TableCursor.h"

CNTableRow::CNTableRow() = default;
CNTableRow::~CNTableRow() = default;

void CNTableRow::ParseRows(std::vector<std::unique_ptr<CNTableRow>> &arRows, TableCursor &cursor, int iDepth)
{
    for (;;)
    {
        const char *szRow = cursor.Find("TABLE_ROW");
        const char *szClose = cursor.FindChar('}');
        if (!szRow || (szClose && szClose < szRow))
            return;
        cursor.MoveTo(szRow);
        std::unique_ptr<CNTableRow> pRow(new CNTableRow());
        pRow->Parse(cursor, iDepth);
        arRows.push_back(std::move(pRow));
    }
}

void CNTableRow::Parse(TableCursor &cursor, int iDepth)
{
    // Past the keyword, which the caller found wholly inside the text.
    cursor.MoveTo(cursor.Pos() + 9);
    const char *szOpen = cursor.FindChar('{');
    ReadAttributes(cursor.Pos(), szOpen ? szOpen : cursor.End(), "height=");
    if (!szOpen)
    {
        cursor.MoveTo(cursor.End());
        return;
    }
    cursor.MoveTo(szOpen + 1);
    for (;;)
    {
        const char *szColumn = cursor.Find("TABLE_COLUMN");
        const char *szClose = cursor.FindChar('}');
        if (!szColumn || (szClose && szClose < szColumn))
            break;
        cursor.MoveTo(szColumn);
        std::unique_ptr<CNTableColumn> pColumn(new CNTableColumn());
        pColumn->Parse(cursor, iDepth);
        m_arColumns.push_back(std::move(pColumn));
    }
    const char *szClose = cursor.FindChar('}');
    cursor.MoveTo(szClose ? szClose + 1 : cursor.End());
}

void CNTableRow::Bind(const TableControlFinder &findControl)
{
    for (auto &pColumn : m_arColumns)
        pColumn->Bind(findControl);
}

std::vector<CNTableNode *> CNTableRow::Nodes(const std::vector<std::unique_ptr<CNTableRow>> &arRows)
{
    std::vector<CNTableNode *> arNodes;
    for (auto &pRow : arRows)
        arNodes.push_back(pRow.get());
    return arNodes;
}

std::vector<CNTableNode *> CNTableRow::Columns() const
{
    std::vector<CNTableNode *> arNodes;
    for (auto &pColumn : m_arColumns)
        arNodes.push_back(pColumn.get());
    return arNodes;
}

void CNTableRow::LayoutRows(const std::vector<std::unique_ptr<CNTableRow>> &arRows, const TableRect &rect,
                            float fScale)
{
    Distribute(Nodes(arRows), rect.iTop, rect.iHeight, fScale);
    for (auto &pRow : arRows)
        pRow->Layout(rect.iLeft, rect.iWidth, fScale);
}

void CNTableRow::Layout(int iLeft, int iWidth, float fScale)
{
    long long llPercentWidth = iWidth;
    for (auto &pColumn : m_arColumns)
        if (pColumn->m_bPixel)
            llPercentWidth -= pColumn->iPixels(fScale);
    m_iPercentWidth = iClamp(llPercentWidth);
    Distribute(Columns(), iLeft, iWidth, fScale);
    for (auto &pColumn : m_arColumns)
        pColumn->Layout({pColumn->m_iPosition, m_iPosition, pColumn->m_iLength, m_iLength}, fScale);
}

CNTableColumn *CNTableRow::FindColumn(const void *pControl)
{
    for (auto &pColumn : m_arColumns)
        if (CNTableColumn *pFound = pColumn->FindColumn(pControl))
            return pFound;
    return nullptr;
}

void CNTableRow::Write(CNString &csText, int iLevel) const
{
    Indent(csText, iLevel);
    csText.Concat("TABLE_ROW (height=");
    WriteSize(csText);
    Indent(csText, iLevel);
    csText.Concat("{\n");
    for (auto &pColumn : m_arColumns)
        pColumn->Write(csText, iLevel + 1);
    Indent(csText, iLevel);
    csText.Concat("}\n");
}
