// The controls of the shown dialog for the command sets: found by name, id
// or window in the dialog, its panels and the global controls, and reached
// through their windows.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNListBox.h"
#include "controls/CNSimulatedListBox.h"
#include "controls/DialogInfo.h"

// Looks in pDlgInfo, or in the shown dialog when it is NULL, and falls back on the global
// controls; a dialog's control therefore hides a global one of the same name. A name found in
// neither place gives NULL without a log line here.
BaseControl *CQuelmWizard::GetBaseControl(const char *szControlName, DialogInfo *pDlgInfo)
{
    if (!szControlName || !*szControlName)
        return LogReturn<BaseControl *>(NULL,
            "ERROR: CQuelmWizard::GetBaseControl -> !szControlName || !*szControlName  -> return PRECONDITIONS_NOT_VALID");
    if (!pDlgInfo)
        pDlgInfo = m_pCurrentDialog;
    // With no dialog passed and none shown, the search ends here, before the global controls are
    // tried.
    if (!pDlgInfo)
        return LogReturn<BaseControl *>(NULL, "ERROR: CQuelmWizard::GetBaseControl -> !pDlgInfo  -> return PRECONDITIONS_NOT_VALID");
    // The dialog's own lookup searches its panels too.
    BaseControl *pControl = pDlgInfo->GetBaseControl(szControlName);
    return pControl ? pControl : m_pGlobalDialog->GetBaseControl(szControlName);
}

BaseControl *CQuelmWizard::GetBaseControl(UINT uId, DialogInfo *pDlgInfo)
{
    if (!pDlgInfo)
        pDlgInfo = m_pCurrentDialog;
    // Id 0 is refused before the search, and unlike the lookup by name this one fails without
    // logging.
    if (!pDlgInfo || !uId)
        return NULL;
    BaseControl *pControl = pDlgInfo->GetBaseControl(uId);
    return pControl ? pControl : m_pGlobalDialog->GetBaseControl(uId);
}

BaseControl *CQuelmWizard::GetBaseControl(HWND hControl, DialogInfo *pDlgInfo)
{
    if (!pDlgInfo)
        pDlgInfo = m_pCurrentDialog;
    if (!pDlgInfo || !hControl)
        return NULL;
    BaseControl *pControl = pDlgInfo->GetBaseControl(hControl);
    return pControl ? pControl : m_pGlobalDialog->GetBaseControl(hControl);
}

// Differs from GetBaseControl only for a NULL or empty name, which gives NULL without an error in
// the log. Global controls are found here too.
BaseControl *CQuelmWizard::GetShownControl(const char *szControlName)
{
    if (!szControlName || !*szControlName)
        return NULL;
    return GetBaseControl(szControlName);
}

BOOL CQuelmWizard::CWSetWindowText(const char *szControlName, const char *szText)
{
    if (!szControlName || !*szControlName)
        return LogReturn<BOOL>(FALSE, "ERROR: CQuelmWizard::CWSetWindowText -> !szControlName || !*szControlName -> return FALSE");
    BaseControl *pControl = GetBaseControl(szControlName);
    if (!pControl)
        return FALSE;
    // A NULL text clears the window's text.
    return SetWindowTextA(pControl->m_hWnd, szText ? szText : "");
}

// Returns -1 for a missing name, but 0 for an unknown control, an unusable buffer or an empty
// text, so 0 alone doesn't tell these apart. Otherwise it is the number of characters copied: with
// iSize 10, at most 9 and the terminator.
int CQuelmWizard::CWGetWindowText(const char *szControlName, char *szText, int iSize)
{
    if (!szControlName || !*szControlName)
        return LogReturn(-1, "ERROR: CQuelmWizard::CWGetWindowText -> !szControlName || !*szControlName -> return -1");
    // Emptied before the lookup, so that the buffer holds a valid string even when the control
    // isn't found.
    if (szText && iSize > 0)
        *szText = '\0';
    BaseControl *pControl = GetBaseControl(szControlName);
    if (!pControl || !szText || iSize <= 0)
        return 0;
    return GetWindowTextA(pControl->m_hWnd, szText, iSize);
}

// The results for a missing name (-1) and an unknown control (0) can also be a control's genuine
// answers, so callers can't rely on them to detect a failure.
LRESULT CQuelmWizard::CWSendMessage(const char *szControlName, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (!szControlName || !*szControlName)
        return LogReturn<LRESULT>(-1, "ERROR: CQuelmWizard::CWSendMessage -> !szControlName || !*szControlName -> return -1");
    BaseControl *pControl = GetBaseControl(szControlName);
    if (!pControl)
        return 0;
    return SendMessageA(pControl->m_hWnd, uMsg, wParam, lParam);
}

int CQuelmWizard::iGetListItem(const char *szListName, int iIndex, CNString &csItem, DialogInfo *pDlgInfo)
{
    // Cleared ahead of the checks, so a failed call doesn't leave the caller with an earlier item.
    csItem = "";
    if (!szListName || !*szListName)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CQuelmWizard::iGetListItem -> !szListName || !*szListName -> return PRECONDITIONS_NOT_VALID");
    BaseControl *pControl = GetBaseControl(szListName, pDlgInfo);
    // The cast yields NULL for a NULL pControl too, so an unknown name and a control that isn't a
    // list both reach the log line at the end. For a list, the result is whatever its GetText
    // returns.
    if (CNListBox *pList = dynamic_cast<CNListBox *>(pControl))
        return pList->GetText(iIndex, &csItem);
    if (CNSimulatedListBox *pList = dynamic_cast<CNSimulatedListBox *>(pControl))
        return pList->GetText(iIndex, &csItem);
    return LogReturn(PRECONDITIONS_NOT_VALID,
        "ERROR: CQuelmWizard::iGetListItem -> no list named %s -> return PRECONDITIONS_NOT_VALID", szListName);
}
