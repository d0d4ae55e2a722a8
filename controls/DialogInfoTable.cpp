// The panel's table layout: read once the panel's lines are read, bound to
// the controls once they exist, laid out on every change of size.
#include "controls/DialogInfo.h"

#include "base/Log.h"
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "controls/BaseControlTableView.h"
#include "controls/CNTable.h"

int DialogInfo::iParseTable()
{
    if (m_csTableText.Length() == 0)
        return EVERYTHING_IS_OK;
    std::unique_ptr<CNTable> pTable(new CNTable());
    // An error's place in the copy is moved to the same place in the text
    // it was copied from, whose lines the script's error report counts.
    const char *szCopy = m_csTableText.Ptr();
    const char *szSource = m_szTableSource;
    auto report = [szCopy, szSource](const char *szPosition, const char *szEnglish, const char *szBoxText) {
        bReportScriptError(szSource ? szSource + (szPosition - szCopy) : NULL, szEnglish, szBoxText, NULL, BOX_OK);
    };
    int iResult = pTable->iParse(szCopy, m_csTableText.Length(), report);
    m_csTableText = static_cast<const char *>(NULL);
    m_szTableSource = NULL;
    m_pTable.reset(iResult == EVERYTHING_IS_OK ? pTable.release() : NULL);
    return iResult;
}

int DialogInfo::iBindTable()
{
    if (!m_pTable)
        return EVERYTHING_IS_OK;
    m_pTable->Bind([this](const char *szName) -> std::unique_ptr<ITableControl> {
        BaseControl *pControl = *szName ? GetBaseControl(szName) : NULL;
        if (!pControl)
            return nullptr;
        pControl->m_bPlacedByTable = 1;
        pControl->iReadLayoutStyle();
        return std::unique_ptr<ITableControl>(new BaseControlTableView(*pControl));
    });
    return EVERYTHING_IS_OK;
}

bool DialogInfo::bHasTable() const
{
    return m_pTable != nullptr;
}

int DialogInfo::iLayoutTable(int x, int y, int cx, int cy)
{
    if (m_pTable)
        m_pTable->Layout({x, y, cx, cy}, GetScale());
    return EVERYTHING_IS_OK;
}

int DialogInfo::iResizeTableBySplitter(BaseControl *pSplitter, bool bHorizontal, const RECT &rcBar)
{
    if (!m_pTable)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: DialogInfo::iResizeTableBySplitter -> !m_pTable -> return FUNCTION_ERROR");
    TableRect bar = {rcBar.left, rcBar.top, rcBar.right - rcBar.left, rcBar.bottom - rcBar.top};
    return m_pTable->iResizeBySplitter(pSplitter, bHorizontal, bar);
}
