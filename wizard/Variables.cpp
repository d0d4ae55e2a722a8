// The wizard's variable store: groups of named text variables, looked up by
// exact name, first match first; and the substitution of <%name%> references.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"

#include <string.h>

#include <string>
#include <unordered_set>
#include <vector>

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

// A text being expanded: the value of pVar (NULL for the caller's text), and
// how much of it has been looked at.
struct SubstitutionFrame
{
    std::string text;
    size_t nPos = 0;
    const VarInfo *pVar = NULL;
};
}

bool CQuelmWizard::bHasVariable(const char *szVar)
{
    return szVar && FindVariable(szVar) != NULL;
}

VarInfo *CQuelmWizard::FindVariable(const char *szVar)
{
    if (!szVar)
        return NULL;
    std::unordered_map<std::string, VarInfo *>::const_iterator it = m_VariableIndex.find(szVar);
    return it == m_VariableIndex.end() ? NULL : it->second;
}

void CQuelmWizard::AddVariable(VarInfo *pVar)
{
    if (m_arVariableGroups.GetSize() == 0)
        NewVariableGroup();
    m_arVariableGroups[m_arVariableGroups.GetSize() - 1]->Add(pVar);
    m_VariableIndex[pVar->csName.Ptr() ? pVar->csName.Ptr() : ""] = pVar;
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
    AddVariable(pVar);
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
    AddVariable(pVarInfo);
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

    // Depth first: a reference is replaced by its value, whose own references
    // are expanded before the text after the reference is looked at. The
    // stack holds the texts being expanded, each with the variable it is the
    // value of, so that a name that comes back inside its own expansion is
    // seen as a cycle.
    std::vector<SubstitutionFrame> frames(1);
    frames[0].text = szText;
    std::unordered_set<const VarInfo *> expanding;
    std::string result;
    CNString csName;
    int iResult = EVERYTHING_IS_OK;
    while (!frames.empty())
    {
        SubstitutionFrame &frame = frames.back();
        const char *szFrom = frame.text.c_str() + frame.nPos;
        const char *szReference = FindReference(szFrom, csName);
        size_t nLiteral = szReference ? static_cast<size_t>(szReference - szFrom) : strlen(szFrom);
        // The growth bound applies to inserted values; the caller's own text
        // is always kept.
        if (frame.pVar && result.size() + nLiteral > static_cast<size_t>(MAX_SUBSTITUTED_LENGTH))
        {
            iResult = LogReturn(FUNCTION_ERROR,
                "ERROR: CQuelmWizard::iReplaceVarWithText -> lLength>MAX_SUBSTITUTED_LENGTH -> <%%%s%%> -> return FUNCTION_ERROR",
                frame.pVar->csName.Ptr());
            frames.resize(1);
            break;
        }
        result.append(szFrom, nLiteral);
        frame.nPos += nLiteral;
        if (!szReference)
        {
            expanding.erase(frame.pVar);
            frames.pop_back();
            continue;
        }
        const VarInfo *pVar = FindVariable(csName.Ptr());
        if (pVar && expanding.count(pVar))
        {
            iResult = LogReturn(FUNCTION_ERROR,
                "ERROR: CQuelmWizard::iReplaceVarWithText -> bCycle -> <%%%s%%> -> return FUNCTION_ERROR", csName.Ptr());
            break;
        }
        frame.nPos += strlen(REFERENCE_OPEN) + static_cast<size_t>(csName.Length()) + strlen(REFERENCE_CLOSE);
        if (!pVar || pVar->csValue.Length() == 0)
        {
            iLogMessage("ERROR: CQuelmWizard::iReplaceVarWithText -> !%s", csName.Ptr());
            frames.push_back(SubstitutionFrame());
            frames.back().text = " ";
            continue;
        }
        long lLength = pVar->csValue.Length();
        if (lLength > VARIABLE_BUFFER_SIZE - 1)
            lLength = VARIABLE_BUFFER_SIZE - 1;
        expanding.insert(pVar);
        frames.push_back(SubstitutionFrame());
        frames.back().text.assign(pVar->csValue.Ptr(), static_cast<size_t>(lLength));
        frames.back().pVar = pVar;
    }
    // After a cycle the texts not yet expanded follow as written, innermost
    // first; after the growth bound only the rest of the caller's text does.
    for (size_t i = frames.size(); i-- > 0;)
        result.append(frames[i].text, frames[i].nPos, std::string::npos);

    delete[] szText;
    szText = new char[result.size() + 1];
    memcpy(szText, result.c_str(), result.size() + 1);
    return iResult;
}

int CQuelmWizard::iSaveVarFromCurrentDlg(DialogInfo *pWizDialogInfo, bool bNext)
{
    if (!pWizDialogInfo)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iSaveVarFromCurrentDlg -> !pWizDialogInfo -> return PRECONDITIONS_NOT_VALID");
    pWizDialogInfo->SaveValues(bNext);
    // Leaving with Next: the pages of tab controls and property sheets whose
    // controls were created, after the frames.
    if (bNext)
        pWizDialogInfo->SaveCreatedPages();
    return EVERYTHING_IS_OK;
}
