// Table rows: reading, binding, laying out and writing.
#include "controls/CNTableRow.h"

#include "controls/CNTableColumn.h"
#include "controls/TableCursor.h"

CNTableRow::CNTableRow() = default;
CNTableRow::~CNTableRow() = default;

// Each pass consumes one whole row, since Parse leaves the cursor behind the row's closing brace.
// The next search therefore looks at the enclosing block again and ends the loop at that block's
// own brace.
void CNTableRow::ParseRows(std::vector<std::unique_ptr<CNTableRow>> &arRows, TableCursor &cursor, int iDepth)
{
    while (const char *szRow = cursor.FindInBlock("TABLE_ROW"))
    {
        cursor.MoveTo(szRow);
        std::unique_ptr<CNTableRow> pRow(new CNTableRow());
        pRow->Parse(cursor, iDepth);
        arRows.push_back(std::move(pRow));
    }
}

void CNTableRow::Parse(TableCursor &cursor, int iDepth)
{
    // 9 is the length of the word TABLE_ROW. A row whose block does not open keeps no columns, yet
    // ParseRows still adds it to the list.
    if (!bOpenBlock(cursor, 9, "height="))
        return;
    while (const char *szColumn = cursor.FindInBlock("TABLE_COLUMN"))
    {
        cursor.MoveTo(szColumn);
        std::unique_ptr<CNTableColumn> pColumn(new CNTableColumn());
        pColumn->Parse(cursor, iDepth);
        m_arColumns.push_back(std::move(pColumn));
    }
    cursor.LeaveBlock();
}

void CNTableRow::Bind(const TableControlFinder &findControl)
{
    for (auto &pColumn : m_arColumns)
        pColumn->Bind(findControl);
}

// The pointers are borrowed from the list, so they hold only while its rows live.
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
    // Heights come first: Layout hands the row's m_iPosition and m_iLength on to its columns.
    Distribute(Nodes(arRows), rect.iTop, rect.iHeight, fScale);
    for (auto &pRow : arRows)
        pRow->Layout(rect.iLeft, rect.iWidth, fScale);
}

void CNTableRow::Layout(int iLeft, int iWidth, float fScale)
{
    // Pixel columns take their scaled width first. A row 400 wide with pixel columns of 100 and 50
    // leaves 250 for percentages. The sum is kept in a long long so that many wide columns cannot
    // overflow it.
    long long llPercentWidth = iWidth;
    for (auto &pColumn : m_arColumns)
        if (pColumn->m_bPixel)
            llPercentWidth -= pColumn->iPixels(fScale);
    m_iPercentWidth = iClamp(llPercentWidth);
    Distribute(Columns(), iLeft, iWidth, fScale);
    // The rectangle is left, top, width, height: the horizontal pair comes from the column, the
    // vertical pair from this row.
    for (auto &pColumn : m_arColumns)
        pColumn->Layout({pColumn->m_iPosition, m_iPosition, pColumn->m_iLength, m_iLength}, fScale);
}

CNTableColumn *CNTableRow::FindColumn(const void *pControl)
{
    // Each column runs its own search, and the first hit in column order wins.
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
