/*
 * Keeps a list of strings that is read from and written to a script line but has no window.
 * Reading fills the items between the name and the tooltip, and commands then fetch them by index.
 */
#include "controls/CNSimulatedListBox.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/ItemStrings.h"

CNSimulatedListBox::CNSimulatedListBox() : m_pVarInfo(NULL)
{
    m_iKind = KIND_BASE;
}

int CNSimulatedListBox::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNListBox", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    // The items stand between the name and the tooltip, so they must be read at this point in the
    // sequence.
    ReadItemTexts(szClassLines, szSave, m_arItems);
    iAddToolTip(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    return iReadAction(szSave);
}

int CNSimulatedListBox::iWriteScript(CNString &csScript)
{
    // The line is written in two parts because the item strings belong between them.
    iWriteLine(csScript, "SIMULATED_LIST_FIELD", LINE_NAME);
    WriteItemStrings(csScript, m_arItems);
    WriteElements(csScript, LINE_TOOLTIP | LINE_SIZE | LINE_STYLE | LINE_ACTION);
    return EVERYTHING_IS_OK;
}

BaseControl *CNSimulatedListBox::Clone()
{
    CNSimulatedListBox *pCopy = NewCopy<CNSimulatedListBox>();
    pCopy->m_pVarInfo = m_pVarInfo;
    // The copy gets its own item list, while the variable record stays shared.
    CopyItems(m_arItems, pCopy->m_arItems);
    return pCopy;
}

int CNSimulatedListBox::GetText(int iIndex, CNString *pString)
{
    if (iIndex < 0)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNSimulatedListBox::GetText -> index<0 -> return PRECONDITIONS_NOT_VALID");
    if (!pString)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNSimulatedListBox::GetText -> !pString -> return PRECONDITIONS_NOT_VALID");
    // Valid indexes end one below the size: with 3 items, 2 gives the last text, and 3 empties the
    // caller's string and returns FUNCTION_ERROR.
    if (iIndex >= m_arItems.GetSize())
    {
        *pString = "";
        return LogReturn(FUNCTION_ERROR,
                         "EXIT: CNSimulatedListBox::GetText -> index>=m_arItems.GetSize() -> return FUNCTION_ERROR");
    }
    *pString = *m_arItems[iIndex];
    return EVERYTHING_IS_OK;
}
