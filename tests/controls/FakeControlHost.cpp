/*
 * Keeps variables in one list that setting, reading and substituting all share, so a value set
 * through either setter is seen by later lookups and substitutions. FindVariable searches the list
 * by name, and both setters use it to keep names from being added twice. Splitter drops are only
 * recorded, for a test to read afterwards.
 */
#include "tests/controls/FakeControlHost.h"

#include "base/ResultCodes.h"

#include <string.h>

FakeControlHost::FakeControlHost() : m_pGlobalDialog(new DialogInfo)
{
}

VarInfo *FakeControlHost::FindVariable(const char *szVar)
{
    // A null name fails the loop condition at once, so it finds nothing.
    for (int i = 0; szVar && i < m_arVariables.GetSize(); ++i)
        if (m_arVariables[i]->csName == szVar)
            return m_arVariables[i];
    return NULL;
}

int FakeControlHost::iSetVariable(const char *szVar, const char *szValue)
{
    if (!szVar || !*szVar || !szValue)
        return PRECONDITIONS_NOT_VALID;
    VarInfo *pVar = FindVariable(szVar);
    if (!pVar)
    {
        pVar = new VarInfo;
        pVar->csName = szVar;
        m_arVariables.Add(pVar);
    }
    pVar->csValue = szValue;
    return EVERYTHING_IS_OK;
}

int FakeControlHost::iGetVariableText(const char *szVar, CNString &csValue)
{
    csValue = "";
    if (!szVar || !*szVar)
        return PRECONDITIONS_NOT_VALID;
    VarInfo *pVar = FindVariable(szVar);
    if (pVar && pVar->csValue.Ptr())
        csValue = pVar->csValue;
    // An unknown variable still succeeds, with the empty text set above.
    return EVERYTHING_IS_OK;
}

int FakeControlHost::iSetVariable(VarInfo *&pVarInfo, bool &bExisting)
{
    bExisting = false;
    if (!pVarInfo)
        return PRECONDITIONS_NOT_VALID;
    VarInfo *pExisting = FindVariable(pVarInfo->csName.Ptr());
    if (!pExisting)
    {
        m_arVariables.Add(pVarInfo);
        return EVERYTHING_IS_OK;
    }
    // The caller's object is given up when the name is taken: it is deleted and the pointer moved
    // to the stored one, whose value stays unchanged. Passing the stored object itself must not
    // delete it.
    if (pExisting != pVarInfo)
        delete pVarInfo;
    pVarInfo = pExisting;
    bExisting = true;
    return EVERYTHING_IS_OK;
}

int FakeControlHost::iReplaceVarWithText(char *&szText)
{
    if (!szText || !*szText)
        return PRECONDITIONS_NOT_VALID;
    CNString csWork(szText);
    for (int i = 0; i < m_arVariables.GetSize(); ++i)
    {
        const VarInfo *pVar = m_arVariables[i];
        // A variable without a value leaves its reference standing in the text.
        if (!pVar->csValue.Length())
            continue;
        CNString csToken("<%");
        csToken.Concat(pVar->csName.Ptr());
        csToken.Concat("%>");
        csWork.SubstituteAll("FakeControlHost::iReplaceVarWithText", "csWork", csToken.Ptr(), pVar->csValue.Ptr());
    }
    // The text must come from new[], as it is replaced by a buffer of the new length.
    delete[] szText;
    szText = new char[csWork.Length() + 1];
    memcpy(szText, csWork.Ptr(), static_cast<size_t>(csWork.Length()) + 1);
    return EVERYTHING_IS_OK;
}

int FakeControlHost::iOnDefaultButton(HWND)
{
    return EVERYTHING_IS_OK;
}

BaseControl *FakeControlHost::GetShownControl(const char *szControlName)
{
    if (!m_pShown || !szControlName || !*szControlName)
        return NULL;
    return m_pShown->GetBaseControl(szControlName);
}

int FakeControlHost::iResizeBySplitter(BaseControl *, bool, const RECT &rcBar)
{
    ++m_iSplitterDrops;
    m_rcLastBar = rcBar;
    return EVERYTHING_IS_OK;
}
