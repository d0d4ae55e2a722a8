// A row of a table layout: its height and its columns.
#pragma once

#include "controls/CNTableNode.h"
#include "controls/ITableControl.h"

#include <memory>
#include <vector>

class CNTableColumn;
class TableCursor;

class CNTableRow : public CNTableNode
{
public:
    CNTableRow();
    ~CNTableRow() override;

    // Reads the row from its TABLE_ROW keyword at the cursor up to and
    // including its "}"; iDepth as for a column.
    void Parse(TableCursor &cursor, int iDepth);
    void Bind(const TableControlFinder &findControl);
    // Lays the columns out across the row, whose top and height the last
    // layout set, from iLeft over iWidth.
    void Layout(int iLeft, int iWidth, float fScale);
    CNTableColumn *FindColumn(const void *pControl);
    void Write(CNString &csText, int iLevel) const;
    // The columns as nodes, in their order.
    std::vector<CNTableNode *> Columns() const;

    // Lays a list of rows out in the rectangle.
    static void LayoutRows(const std::vector<std::unique_ptr<CNTableRow>> &arRows, const TableRect &rect,
                           float fScale);
    // Reads rows for as long as a TABLE_ROW comes before the next "}".
    static void ParseRows(std::vector<std::unique_ptr<CNTableRow>> &arRows, TableCursor &cursor, int iDepth);
    static std::vector<CNTableNode *> Nodes(const std::vector<std::unique_ptr<CNTableRow>> &arRows);

    std::vector<std::unique_ptr<CNTableColumn>> m_arColumns;
    int m_iPercentWidth = 0;   // from the last layout: the width left to percentage columns
};
