// The wizard's variable store: groups of named text variables, looked up by
// exact name, first match first; and the substitution of <%name%> references.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"

#include <string.h>

namespace
{
const char *const REFERENCE_OPEN = "<%";
const char *const REFERENCE_CLOSE = "%>";

// The name of the reference that starts at szOpen ("<%"): the characters up
// to the next '%', stopping also before a character that is directly followed
// by '>'. False when the text from szOpen is not "<%" name "%>", or when the
// name is longer than MAX_REFERENCE_NAME.
bool bReadReferenceName(const char *szOpen, CNString &csName)
{
    const char *szName = szOpen + 2;
    const char *p = szName;
    while (*p && *p != '%' && p[1] != '>')
        ++p;
    if (p[0] != '%' || p[1] != '>')
        return false;
    long lLength = static_cast<long>(p - szName);
    if (lLength > MAX_REFERENCE_NAME)
        return false;
    csName.Copy(szName, lLength);
    return true;
}

// The first "<%" at or after szFrom that starts a complete reference, or NULL.
const char *FindReference(const char *szFrom, CNString &csName)
{
    for (const char *p = strstr(szFrom, REFERENCE_OPEN); p; p = strstr(p + 1, REFERENCE_OPEN))
        if (bReadReferenceName(p, csName))
            return p;
    return NULL;
}

char *NewTextCopy(const CNString &csText)
{
    long lLength = csText.Length();
    char *szCopy = new char[lLength + 1];
    memcpy(szCopy, csText.Ptr() ? csText.Ptr() : "", static_cast<size_t>(lLength));
    szCopy[lLength] = 0;
    return szCopy;
}
}

VarInfo *CQuelmWizard::FindVariable(const char *szVar)
{
    if (!szVar)
        return NULL;
    for (int iGroup = 0; iGroup < m_arVariableGroups.GetSize(); ++iGroup)
    {
        CNArray<VarInfo> *pGroup = m_arVariableGroups[iGroup];
        for (int i = 0; i < pGroup->GetSize(); ++i)
            if ((*pGroup)[i]->csName == szVar)
                return (*pGroup)[i];
    }
    return NULL;
}

void CQuelmWizard::NewVariableGroup()
{
    m_arVariableGroups.Add(new CNArray<VarInfo>);
}

int CQuelmWizard::iGetVariable(const char *szVar, int, char *szValue)
{
    if (!szVar)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iGetVariable -> !szVar -> return PRECONDITIONS_NOT_VALID");
    if (!*szVar)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iGetVariable -> !*szVar  -> return PRECONDITIONS_NOT_VALID");
    if (!szValue)
        return LogReturn(POSTCONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iGetVariable -> !szValue  -> return POSTCONDITIONS_NOT_VALID");
    szValue[0] = 0;
    VarInfo *pVar = FindVariable(szVar);
    if (!pVar || !pVar->csValue.Ptr())
        return EVERYTHING_IS_OK;
    long lLength = pVar->csValue.Length();
    if (lLength > VARIABLE_BUFFER_SIZE - 1)
        lLength = VARIABLE_BUFFER_SIZE - 1;
    memcpy(szValue, pVar->csValue.Ptr(), static_cast<size_t>(lLength));
    szValue[lLength] = 0;
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iGetVariableText(const char *szVar, CNString &csValue)
{
    csValue = "";
    if (!szVar || !*szVar)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iGetVariableText -> !szVar || !*szVar -> return PRECONDITIONS_NOT_VALID");
    VarInfo *pVar = FindVariable(szVar);
    if (pVar && pVar->csValue.Ptr())
        csValue = pVar->csValue;
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iSetVariable(const char *szVar, const char *szValue)
{
    if (!szVar)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iSetVariable -> !szVar -> return PRECONDITIONS_NOT_VALID");
    if (!*szVar)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iSetVariable -> !*szVar  -> return PRECONDITIONS_NOT_VALID");
    if (!szValue)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iSetVariable -> !szValue  -> return PRECONDITIONS_NOT_VALID");
    VarInfo *pVar = FindVariable(szVar);
    if (pVar)
    {
        pVar->csValue = szValue;
        return EVERYTHING_IS_OK;
    }
    pVar = new VarInfo;
    pVar->csName = szVar;
    pVar->csValue = szValue;
    if (m_arVariableGroups.GetSize() == 0)
        NewVariableGroup();
    m_arVariableGroups[m_arVariableGroups.GetSize() - 1]->Add(pVar);
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iSetVariable(VarInfo *&pVarInfo, bool &bExisting)
{
    bExisting = false;
    if (!pVarInfo)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iSetVariable -> !pVarInfo -> return PRECONDITIONS_NOT_VALID");
    VarInfo *pExisting = FindVariable(pVarInfo->csName.Ptr());
    if (pExisting)
    {
        if (pExisting != pVarInfo)
            delete pVarInfo;
        pVarInfo = pExisting;
        bExisting = true;
        return EVERYTHING_IS_OK;
    }
    if (m_arVariableGroups.GetSize() == 0)
        NewVariableGroup();
    m_arVariableGroups[m_arVariableGroups.GetSize() - 1]->Add(pVarInfo);
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iReplaceVarWithText(char *&szText)
{
    if (!szText)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iReplaceVarWithText -> !szText -> return PRECONDITIONS_NOT_VALID");
    if (!*szText)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iReplaceVarWithText -> !*szText -> return PRECONDITIONS_NOT_VALID");

    int iResult = EVERYTHING_IS_OK;
    CNString csWork(szText);
    CNString csName;
    CNString csToken;
    CNString csValue;
    csValue.SetLength(VARIABLE_BUFFER_SIZE);
    // Each round replaces one variable everywhere and then looks at the whole
    // text again, so that references inside inserted values are expanded too.
    for (int iRound = 0; FindReference(csWork.Ptr(), csName); ++iRound)
    {
        if (iRound >= MAX_SUBSTITUTION_ROUNDS)
        {
            iResult = LogReturn(FUNCTION_ERROR,
                "ERROR: CQuelmWizard::iReplaceVarWithText -> iRound>=MAX_SUBSTITUTION_ROUNDS -> <%%%s%%> -> return FUNCTION_ERROR",
                csName.Ptr());
            break;
        }
        iGetVariable(csName.Ptr(), 0, csValue.Ptr());
        const char *szValue = csValue.Ptr();
        if (!*szValue)
        {
            iLogMessage("ERROR: CQuelmWizard::iReplaceVarWithText -> !%s", csName.Ptr());
            szValue = " ";
        }
        csToken = REFERENCE_OPEN;
        csToken.Concat(csName.Ptr());
        csToken.Concat(REFERENCE_CLOSE);
        // Bound the growth before replacing: a value holding its own
        // reference twice doubles the text every round.
        long lOccurrences = 0;
        for (const char *p = strstr(csWork.Ptr(), csToken.Ptr()); p; p = strstr(p + csToken.Length(), csToken.Ptr()))
            ++lOccurrences;
        long lGrowth = static_cast<long>(strlen(szValue)) - csToken.Length();
        if (csWork.Length() + lOccurrences * lGrowth > MAX_SUBSTITUTED_LENGTH)
        {
            iResult = LogReturn(FUNCTION_ERROR,
                "ERROR: CQuelmWizard::iReplaceVarWithText -> lLength>MAX_SUBSTITUTED_LENGTH -> <%%%s%%> -> return FUNCTION_ERROR",
                csName.Ptr());
            break;
        }
        csWork.SubstituteAll("CQuelmWizard::iReplaceVarWithText", "csWork", csToken.Ptr(), szValue);
    }
    delete[] szText;
    szText = NewTextCopy(csWork);
    return iResult;
}

int CQuelmWizard::iSaveVarFromCurrentDlg(DialogInfo *pWizDialogInfo, bool bNext)
{
    if (!pWizDialogInfo)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iSaveVarFromCurrentDlg -> !pWizDialogInfo -> return PRECONDITIONS_NOT_VALID");
    pWizDialogInfo->SaveValues(bNext);
    return EVERYTHING_IS_OK;
}
