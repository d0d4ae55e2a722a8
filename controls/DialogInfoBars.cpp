// The rebars and pagers of a panel: their add operations, their place in the
// lookups, and the values of the toolbars' combos.
#include "controls/DialogInfo.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNCombo.h"
#include "controls/CNPager.h"
#include "controls/CNRebar.h"
#include "controls/DialogInfoParse.h"

namespace
{
// Calls visit with each item of the rebars' toolbars.
template <class Visit>
void ForEachRebarItem(const CNArray<CNRebar> &arRebars, Visit visit)
{
    for (int i = 0; i < arRebars.GetSize(); ++i)
        for (int j = 0; j < arRebars[i]->m_arToolbars.GetSize(); ++j)
        {
            const CNArray<CNToolbarItem> &arItems = arRebars[i]->m_arToolbars[j]->m_arItems;
            for (int k = 0; k < arItems.GetSize(); ++k)
                visit(arItems[k]);
        }
}
}

// The new rebar is appended whatever iReadScript returns, and that code is passed on, so a rebar
// whose script failed still stands in both lists. Refused arguments return before anything is
// created. The reader gets *pszNextLine as well as szLine, so it must be set even when no text
// follows.
int DialogInfo::AddRebar(char *szLine, char **pszNextLine, IControlHost *pEngine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddRebar -> !text -> return PRECONDITIONS_NOT_VALID");
    if (!pszNextLine || !*pszNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddRebar -> !end -> return PRECONDITIONS_NOT_VALID");
    CNRebar *pRebar = new CNRebar();
    int iResult = pRebar->iReadScript(szLine, *pszNextLine);
    m_arRebars.Add(pRebar);
    m_arTestable.Add(pRebar);
    // The combos of this rebar, the only ones not bound yet.
    if (pEngine)
        ForEachRebarItem(m_arRebars, [pEngine](CNToolbarItem *pItem) {
            // The walk covers the panel's earlier rebars too; the NULL test keeps their bound
            // combos from being bound a second time.
            if (pItem->m_pCombo && pItem->m_pCombo->m_pVarInfo == NULL)
                pItem->m_pCombo->m_pVarInfo = BindVariable(pItem->m_pCombo.get(), pEngine);
        });
    return iResult;
}

// The pager is appended even when its script fails, and ReadPager, which compares the size of
// m_arPagers before and after, can then still number it. Refused arguments leave the list
// unchanged, so they use up no id.
int DialogInfo::AddPager(char *szLine, char **pszNextLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddPager -> !szLine -> return PRECONDITIONS_NOT_VALID");
    if (!pszNextLine || !*pszNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: DialogInfo::AddPager -> !end -> return PRECONDITIONS_NOT_VALID");
    CNPager *pPager = new CNPager();
    int iResult = pPager->iReadScript(szLine, *pszNextLine);
    m_arPagers.Add(pPager);
    return iResult;
}

// Searches depth first and returns the first match: a match in the last toolbar of rebar 0 wins
// over rebar 1 itself.
BaseControl *DialogInfo::FindInRebars(const std::function<bool(const BaseControl *)> &bMatches) const
{
    for (int i = 0; i < m_arRebars.GetSize(); ++i)
    {
        CNRebar *pRebar = m_arRebars[i];
        if (bMatches(pRebar))
            return pRebar;
        for (int j = 0; j < pRebar->m_arToolbars.GetSize(); ++j)
        {
            CNToolbar *pToolbar = pRebar->m_arToolbars[j];
            if (bMatches(pToolbar))
                return pToolbar;
            for (int k = 0; k < pToolbar->m_arItems.GetSize(); ++k)
            {
                CNToolbarItem *pItem = pToolbar->m_arItems[k];
                // An item that is not a button is never offered itself; its combo is, and then the
                // combo is returned, not the item around it.
                if (pItem->m_eType == CNToolbarItem::ITEM_BUTTON && bMatches(pItem))
                    return pItem;
                if (pItem->m_pCombo && bMatches(pItem->m_pCombo.get()))
                    return pItem->m_pCombo.get();
            }
        }
    }
    return NULL;
}

BaseControl *DialogInfo::FindInPagers(const std::function<bool(const BaseControl *)> &bMatches) const
{
    for (int i = 0; i < m_arPagers.GetSize(); ++i)
    {
        CNPager *pPager = m_arPagers[i];
        if (bMatches(pPager))
            return pPager;
        // The child is tested only after its own pager, and a pager without one is passed over.
        if (pPager->m_pChild && bMatches(pPager->m_pChild.get()))
            return pPager->m_pChild.get();
    }
    return NULL;
}

void DialogInfo::SaveRebarCombos()
{
    ForEachRebarItem(m_arRebars, [](CNToolbarItem *pItem) {
        // Combos are saved whether or not AddRebar bound them to a variable.
        if (pItem->m_pCombo)
            pItem->m_pCombo->Save();
    });
}
