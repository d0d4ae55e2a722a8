/*
 * Turns shortcut lines into entries, entries back into lines, and all entries together into one
 * Win32 accelerator table. iReadScript appends an entry per line with id 0; iCreate then numbers
 * the entries from the caller's counter and builds the table. Find leads from a command id back to
 * its entry, so it has results only after iCreate has succeeded.
 */
#include "controls/CNKeyAccelerators.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"

#include <string.h>

#include <vector>

namespace
{
const int FIRST_FUNCTION_KEY = 112;  // F1
const int FUNCTION_KEYS = 12;
}

CNKeyAccelerators::CNKeyAccelerators(bool bGlobal) : m_bGlobal(bGlobal)
{
    m_iKind = KIND_ACCELERATORS;
}

bool CNKeyAccelerators::bParseKey(const char *szKey, BYTE &bFlags, WORD &wKey)
{
    static const struct { const char *szWord; BYTE bFlag; } s_aModifiers[] = {
        {"Ctr", FCONTROL}, {"Alt", FALT}, {"Shift", FSHIFT}};
    bFlags = FVIRTKEY;
    wKey = 0;
    for (const auto &modifier : s_aModifiers)
        if (strstr(szKey, modifier.szWord))
            bFlags |= modifier.bFlag;
    const char *szName = strstr(szKey, "VK_");
    if (!szName)
        return false;
    szName += strlen("VK_");
    size_t nLength = strlen(szName);
    // The code is the character's own value, which is the virtual key for digits and capital
    // letters. Nothing after "VK_" leaves it 0 and still returns true.
    if (nLength == 1 || nLength > 3)
        wKey = static_cast<unsigned char>(szName[0]);
    else if (nLength > 1)
    {
        // "VK_F5" matches at i = 5 and gives 112 + 5 - 1 = 116; from i = 10 the name needs a third
        // character.
        for (int i = 1; i <= FUNCTION_KEYS; ++i)
        {
            char szFunction[4];
            szFunction[0] = 'F';
            szFunction[1] = static_cast<char>(i < 10 ? '0' + i : '1');
            szFunction[2] = i < 10 ? 0 : static_cast<char>('0' + i - 10);
            szFunction[3] = 0;
            if (strcmp(szName, szFunction) == 0)
                wKey = static_cast<WORD>(FIRST_FUNCTION_KEY + i - 1);
        }
    }
    return true;
}

int CNKeyAccelerators::iReadScript(char *szClassLines)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNKeyAccelerators -> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlCaption(szSave);
    CNString csKey(m_csCaption.Ptr() ? m_csCaption.Ptr() : "");
    // The same object reads many lines, so the previous line's command must not carry over.
    m_csAction = "";
    iAddSingleLineAction(szSave);
    iProcessStyle(szSave);
    AcceleratorEntry *pEntry = new AcceleratorEntry;
    pEntry->wId = 0;
    pEntry->csKey = csKey;
    // A missing marker is only reported: flags and key are already set by then, and the entry is
    // still added.
    if (!bParseKey(csKey.Ptr(), pEntry->bFlags, pEntry->wKey))
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_MARKER, szClassLines, "VK_");
    pEntry->csCommand = m_csAction.Ptr() ? m_csAction.Ptr() : "";
    m_arEntries.Add(pEntry);
    return EVERYTHING_IS_OK;
}

int CNKeyAccelerators::iWriteScript(CNString &csScript)
{
    csScript = "";
    for (int i = 0; i < m_arEntries.GetSize(); ++i)
    {
        const AcceleratorEntry *pEntry = m_arEntries[i];
        // A scratch control per entry lets iWriteLine do the formatting without touching this
        // object's own caption and action.
        CNKeyAccelerators line;
        line.m_csCaption = pEntry->csKey;
        line.m_csAction = pEntry->csCommand;
        CNString csLine;
        line.iWriteLine(csLine, m_bGlobal ? "GLOBAL_ACCELERATOR" : "ACCELERATOR", LINE_CAPTION | LINE_ACTION);
        if (i > 0)
            csScript.Concat("\n");
        csScript.Concat(csLine.Ptr());
    }
    return EVERYTHING_IS_OK;
}

BaseControl *CNKeyAccelerators::Clone()
{
    CNKeyAccelerators *pCopy = NewCopy<CNKeyAccelerators>();
    pCopy->m_bGlobal = m_bGlobal;
    // Entries are duplicated because iCreate writes ids into them; sharing would renumber both
    // tables.
    for (int i = 0; i < m_arEntries.GetSize(); ++i)
        pCopy->m_arEntries.Add(new AcceleratorEntry(*m_arEntries[i]));
    return pCopy;
}

int CNKeyAccelerators::iCreate(int &iNewIDNum)
{
    // Dropping the old table first means an empty list or a failure leaves no outdated one behind.
    m_Table.Reset(NULL);
    if (m_arEntries.GetSize() == 0)
        return EVERYTHING_IS_OK;
    std::vector<ACCEL> table;
    for (int i = 0; i < m_arEntries.GetSize(); ++i)
    {
        AcceleratorEntry *pEntry = m_arEntries[i];
        // The id is stored in the entry for Find. A counter at 1000 numbers three entries 1000 to
        // 1002 and is left at 1003.
        pEntry->wId = static_cast<WORD>(iNewIDNum++);
        ACCEL accel = {pEntry->bFlags, pEntry->wKey, pEntry->wId};
        table.push_back(accel);
    }
    HACCEL hTable = CreateAcceleratorTableA(table.data(), static_cast<int>(table.size()));
    if (!hTable)
        return LogReturn(FUNCTION_ERROR,
            "ERROR: CNKeyAccelerators::iCreate -> !CreateAcceleratorTable -> return FUNCTION_ERROR");
    m_Table.Reset(hTable);
    return EVERYTHING_IS_OK;
}

const AcceleratorEntry *CNKeyAccelerators::Find(UINT uId) const
{
    // Entries not yet numbered hold id 0, so 0 must not match.
    if (!uId || !m_Table.Get())
        return NULL;
    for (int i = 0; i < m_arEntries.GetSize(); ++i)
        if (m_arEntries[i]->wId == uId)
            return m_arEntries[i];
    return NULL;
}
