// The table root: checking and reading the text, binding, laying out, writing.
#include "controls/CNTable.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNTableColumn.h"
#include "controls/TableCursor.h"

CNTable::CNTable() = default;
CNTable::~CNTable() = default;

int CNTable::iParse(const char *szText, long lLength, const TableErrorReport &report)
{
    m_arRows.clear();
    TableCursor cursor(szText, szText ? szText + (lLength > 0 ? lLength : 0) : szText, report);
    // The words a table cannot do without, in the order they are checked.
    static const struct { const char *szWord; const char *szWord2; const char *szEnglish; const char *szBox; }
        aRequired[] = {
            {"{", "}", "TABLE_START without its braces; the table is not read",
             "Error: After TABLE_START Missing \"{\", Tables will not load"},
            {"TABLE_ROW", nullptr, "TABLE_START without TABLE_ROW; the table is not read",
             "Error: After TABLE_START Missing \"TABLE_ROW\", Tables will not load"},
            {"TABLE_COLUMN", nullptr, "TABLE_START without TABLE_COLUMN; the table is not read",
             "Error: After TABLE_START Missing \"TABLE_COLUMN\", Tables will not load"},
        };
    for (const auto &required : aRequired)
    {
        if (cursor.Find(required.szWord) || (required.szWord2 && cursor.Find(required.szWord2)))
            continue;
        cursor.ReportError(szText, required.szEnglish, required.szBox);
        return LogReturn(FUNCTION_ERROR, "EXIT: DialogInfo::iSaveTableBuffer-> return FUNCTION_ERROR");
    }
    const char *szOpen = cursor.FindChar('{');
    cursor.MoveTo(szOpen ? szOpen + 1 : cursor.End());
    CNTableRow::ParseRows(m_arRows, cursor, 1);
    return EVERYTHING_IS_OK;
}

void CNTable::Bind(const TableControlFinder &findControl)
{
    for (auto &pRow : m_arRows)
        pRow->Bind(findControl);
}

void CNTable::Layout(const TableRect &rect, float fScale)
{
    CNTableRow::LayoutRows(m_arRows, rect, fScale);
}

CNTableColumn *CNTable::FindColumn(const void *pControl)
{
    for (auto &pRow : m_arRows)
        if (CNTableColumn *pFound = pRow->FindColumn(pControl))
            return pFound;
    return nullptr;
}

void CNTable::Write(CNString &csText) const
{
    csText.Concat("TABLE_START\n{\n");
    for (auto &pRow : m_arRows)
        pRow->Write(csText, 1);
    csText.Concat("}\n");
}
