// A column of a table layout: its width, and either a nested table (rows)
// or the names of the controls it holds, with the views of those controls
// once the table is bound.
#pragma once

#include "base/CNStringArray.h"
#include "controls/CNTableNode.h"
#include "controls/ITableControl.h"

#include <memory>
#include <vector>

class CNTableRow;
class TableCursor;

class CNTableColumn : public CNTableNode
{
public:
    CNTableColumn();
    ~CNTableColumn() override;

    // Reads the column from its TABLE_COLUMN keyword at the cursor up to and
    // including its "}". iDepth is the number of tables it lies in; a nested
    // table deeper than MAX_PANEL_DEPTH is passed over and logged.
    void Parse(TableCursor &cursor, int iDepth);
    // Looks every name up again; nested rows likewise.
    void Bind(const TableControlFinder &findControl);
    // Lays the column out in the rectangle: its rows, or its controls.
    void Layout(const TableRect &cell, float fScale);
    // This column if it holds the control, else the column among its rows
    // that does, or NULL.
    CNTableColumn *FindColumn(const void *pControl);
    bool bHoldsControl(const void *pControl) const;
    // Appends the column at the indentation level.
    void Write(CNString &csText, int iLevel) const;

    std::vector<std::unique_ptr<CNTableRow>> m_arRows;
    CNStringArray m_saNames;
    std::vector<std::unique_ptr<ITableControl>> m_arControls;
    TableRect m_Cell;     // from the last layout

private:
    void ParseRows(TableCursor &cursor, int iDepth);
    void ParseControlLines(TableCursor &cursor);
    // Takes the name of a control line (szLine up to szLineEnd, its first
    // letter at szLetter); a container's block is passed over, so the cursor
    // may move on beyond the line.
    void ReadControlLine(TableCursor &cursor, const char *szLine, const char *szLetter, const char *szLineEnd);
    // Where the control goes in the cell, by its resize words, anchor and margins.
    static TableRect ControlRect(const ITableControl &control, const TableRect &cell);
};
