// A table layout: the rows that a body's TABLE_START text describes, which
// share a rectangle among the controls they name. Reading, binding, laying
// out, finding a control's column, re-dividing by a splitter and writing
// need no window system: controls are seen through ITableControl.
#pragma once

#include "controls/CNTableRow.h"
#include "controls/ITableControl.h"
#include "controls/TableErrorReport.h"

#include <memory>
#include <vector>

class CNTableColumn;

class CNTable
{
public:
    CNTable();
    ~CNTable();

    // Reads the text from TABLE_START on (iLength bytes, no terminating zero
    // needed). A text without "{" or "}", "TABLE_ROW" or "TABLE_COLUMN"
    // reports its error, is logged and gives FUNCTION_ERROR with no rows.
    // Errors go to the report, or without one to their boxes.
    int iParse(const char *szText, long lLength, const TableErrorReport &report = TableErrorReport());
    // Fills every column's control list through the finder.
    void Bind(const TableControlFinder &findControl);
    // Shares the rectangle among the rows and places every control; pixel
    // sizes are multiplied by the scale.
    void Layout(const TableRect &rect, float fScale);
    // The column that holds the control, or NULL.
    CNTableColumn *FindColumn(const void *pControl);
    // Moves the boundary that a splitter's drag bar was dropped on: bar is
    // the bar's final rectangle in the coordinates of the last layout. A
    // horizontal splitter re-divides the rows around its row, any other the
    // columns around its column. FUNCTION_ERROR, logged, and nothing changed
    // when the splitter is in no column, has no percentage-sized neighbour
    // on a side, or a neighbour's percentage or the space is not positive.
    // The caller lays the table out again.
    int iResizeBySplitter(const void *pSplitter, bool bHorizontal, const TableRect &bar);
    // Appends the table as text.
    void Write(CNString &csText) const;

    bool bEmpty() const { return m_arRows.empty(); }
    const std::vector<std::unique_ptr<CNTableRow>> &Rows() const { return m_arRows; }

private:
    std::vector<std::unique_ptr<CNTableRow>> m_arRows;
};
