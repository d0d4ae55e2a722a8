// Tab controls and property sheets: their windows, the controls of their
// pages, the change of the shown tab page, and the page procedure and the
// notifications of property sheets.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNGroupBox.h"
#include "controls/CNProperty.h"
#include "controls/CNTab.h"
#include "controls/DialogInfo.h"

#include <prsht.h>

#include <vector>

namespace
{
// Posted to a sheet page that becomes the active one.
const UINT WM_SHEET_PAGE_ACTIVE = WM_USER + 200;

// Whether the sheet is one of the panel's, or of a panel inside it.
bool bHoldsSheet(DialogInfo *pPanel, const CNProperty *pSheet)
{
    if (!pPanel)
        return false;
    for (int i = 0; i < pPanel->m_arProperties.GetSize(); ++i)
        if (pPanel->m_arProperties[i] == pSheet)
            return true;
    for (int i = 0; i < pPanel->m_arFrames.GetSize(); ++i)
        if (bHoldsSheet(pPanel->m_arFrames[i], pSheet))
            return true;
    for (int i = 0; i < pPanel->m_arGroupBoxes.GetSize(); ++i)
        if (bHoldsSheet(pPanel->m_arGroupBoxes[i]->m_pInnerPanel, pSheet))
            return true;
    for (int i = 0; i < pPanel->m_arTabs.GetSize(); ++i)
        for (int j = 0; j < pPanel->m_arTabs[i]->m_arPages.GetSize(); ++j)
            if (bHoldsSheet(pPanel->m_arTabs[i]->m_arPages[j], pSheet))
                return true;
    return false;
}

// Sets a page's answer to a notification.
INT_PTR AnswerPage(HWND hPage, LONG_PTR lAnswer)
{
    SetWindowLongPtrA(hPage, DWLP_MSGRESULT, lAnswer);
    return TRUE;
}
}

int CQuelmWizard::iCreateContainers(DialogInfo *pPanel, HWND hParent, int &iNewIDNum, HWND hToolTip, CNFont *pFont)
{
    DialogInfo *pShown = m_pCurrentDialog;
    for (int i = 0; i < pPanel->m_arTabs.GetSize(); ++i)
    {
        CNTab *pTab = pPanel->m_arTabs[i];
        if (pTab->iCreate(iNewIDNum, hParent, hToolTip, pFont, this) != EVERYTHING_IS_OK)
            return FUNCTION_ERROR;
        pShown->iAddWindow(pTab->m_hWnd);
        // Every page's controls are made now, as children of the tab
        // control; the windows each page added to the window table are
        // the page's.
        for (int j = 0; j < pTab->m_arPages.GetSize(); ++j)
        {
            DialogInfo *pPage = pTab->m_arPages[j];
            pPage->m_hParent = pTab->m_hWnd;
            int iFirst = pShown->GetWindowCount();
            iCreateFrames(pPage, pTab->m_hWnd, iNewIDNum);
            if (iCreatePanelControls(pPage, pTab->m_hWnd, iNewIDNum, hToolTip, pFont) != EVERYTHING_IS_OK)
                return FUNCTION_ERROR;
            std::vector<HWND> ahWindows;
            for (int k = iFirst; k < pShown->GetWindowCount(); ++k)
                ahWindows.push_back(pShown->GetWindow(k));
            pTab->SetPageWindows(j, ahWindows);
            if (j > 0)
                pTab->HidePage(j);
        }
        if (pTab->m_arPages.GetSize() > 0)
            pTab->iResize(0);
    }
    for (int i = 0; i < pPanel->m_arProperties.GetSize(); ++i)
    {
        CNProperty *pSheet = pPanel->m_arProperties[i];
        // The sheet is a window of its own, owned by the frame.
        if (pSheet->iCreate(iNewIDNum, m_hWnd, PropertyPageProc) != EVERYTHING_IS_OK)
            return FUNCTION_ERROR;
        if (pSheet->m_hWnd)
            pShown->iAddWindow(pSheet->m_hWnd);
    }
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iOnTabSelChanging(NMHDR *pHeader)
{
    BaseControl *pControl = GetBaseControl(pHeader->hwndFrom);
    if (pControl && pControl->m_iKind == KIND_TAB)
        static_cast<CNTab *>(pControl)->m_iPreviousTab =
            static_cast<int>(SendMessageA(pHeader->hwndFrom, TCM_GETCURSEL, 0, 0));
    return FALSE;
}

int CQuelmWizard::iOnTabSelChange(NMHDR *pHeader)
{
    BaseControl *pControl = GetBaseControl(pHeader->hwndFrom);
    if (!pControl || pControl->m_iKind != KIND_TAB)
        return 0;
    CNTab *pTab = static_cast<CNTab *>(pControl);
    HWND hTab = pHeader->hwndFrom;
    int iSelected = static_cast<int>(SendMessageA(hTab, TCM_GETCURSEL, 0, 0));
    DialogInfo *pPage = pTab->Page(iSelected);
    if (!pPage)
        return 0;
    if (!pPage->m_bEnabled)
    {
        SendMessageA(hTab, TCM_SETCURSEL, static_cast<WPARAM>(pTab->m_iPreviousTab), 0);
        return 0;
    }
    if (iSelected != pTab->m_iPreviousTab)
    {
        pTab->HidePage(pTab->m_iPreviousTab);
        pTab->ShowPage(iSelected);
    }
    pTab->iResize(iSelected);
    iOnTabPageChanged(hTab, iSelected);
    return 0;
}

bool CQuelmWizard::bShownSheetPage(HWND hPage, DialogInfo *&pPage, CNProperty *&pSheet)
{
    CNProperty::SheetPage *pInfo = CNProperty::PageOfWindow(hPage);
    if (!pInfo || !bHoldsSheet(m_pCurrentDialog, pInfo->pSheet))
        return false;
    pSheet = pInfo->pSheet;
    pPage = pSheet->Page(pInfo->iIndex);
    return pPage != NULL;
}

int CQuelmWizard::iCreatePropertySheetPage(HWND hProperty)
{
    if (!hProperty)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CQuelmWizard::iCreatePropertySheetPage -> !hProperty -> return PRECONDITIONS_NOT_VALID");
    DialogInfo *pPage = NULL;
    CNProperty *pSheet = NULL;
    if (!bShownSheetPage(hProperty, pPage, pSheet))
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CQuelmWizard::iCreatePropertySheetPage -> no page of a sheet of the dialog -> return PRECONDITIONS_NOT_VALID");
    CNProperty::SheetPage *pInfo = CNProperty::PageOfWindow(hProperty);
    pPage->m_hWnd = hProperty;
    pPage->m_hParent = GetParent(hProperty);
    if (pInfo->hCreatedFor == hProperty)
        return EVERYTHING_IS_OK;
    pInfo->hCreatedFor = hProperty;
    int iNewIDNum = FIRST_SHEET_PAGE_ID + SHEET_PAGE_ID_STEP * pInfo->iIndex;
    iCreateFrames(pPage, hProperty, iNewIDNum);
    if (iCreatePanelControls(pPage, hProperty, iNewIDNum, m_hToolTip, &m_DialogFont) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
            "ERROR: CQuelmWizard::iCreatePropertySheetPage -> iCreateControls -> return FUNCTION_ERROR");
    RECT rcPage;
    if (GetClientRect(hProperty, &rcPage))
        pPage->iLayoutTable(0, 0, rcPage.right, rcPage.bottom);
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iProcessNotifyPropertyProc(HWND hPage, NMHDR *pHeader)
{
    if (!hPage || !pHeader)
        return FALSE;
    switch (pHeader->code)
    {
    case PSN_QUERYCANCEL:
        return static_cast<int>(AnswerPage(hPage, FALSE));
    case PSN_RESET:
    {
        DialogInfo *pPage = NULL;
        CNProperty *pSheet = NULL;
        if (!bShownSheetPage(hPage, pPage, pSheet))
            return LogReturn(FALSE,
                "ERROR: CQuelmWizard::iProcessNotifyPropertyProc -> no page of a sheet of the dialog -> return FALSE");
        pSheet->HideSheet();
        return static_cast<int>(AnswerPage(hPage, 0));
    }
    case PSN_APPLY:
        return static_cast<int>(AnswerPage(hPage, PSNRET_INVALID_NOCHANGEPAGE));
    case PSN_SETACTIVE:
        PostMessageA(hPage, WM_SHEET_PAGE_ACTIVE, 0, 0);
        return static_cast<int>(AnswerPage(hPage, 0));
    }
    return FALSE;
}

INT_PTR CALLBACK CQuelmWizard::PropertyPageProc(HWND hPage, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_INITDIALOG)
        CNProperty::BindPage(hPage, lParam);
    CQuelmWizard *pWizard = FindWizardOfWindow(hPage);
    if (!pWizard || !pWizard->m_hWnd)
        return FALSE;
    switch (uMsg)
    {
    case WM_INITDIALOG:
        pWizard->iCreatePropertySheetPage(hPage);
        return TRUE;
    case WM_SIZE:
    {
        // The sheet sizes its pages to its display area after making them.
        DialogInfo *pPage = NULL;
        CNProperty *pSheet = NULL;
        if (pWizard->bShownSheetPage(hPage, pPage, pSheet))
            pPage->iLayoutTable(0, 0, LOWORD(lParam), HIWORD(lParam));
        return FALSE;
    }
    case WM_COMMAND:
    {
        DialogInfo *pPage = NULL;
        CNProperty *pSheet = NULL;
        if (pWizard->bShownSheetPage(hPage, pPage, pSheet))
            pWizard->iProcessID(hPage, wParam, reinterpret_cast<HWND>(lParam), pPage);
        return TRUE;
    }
    case WM_NOTIFY:
    {
        NMHDR *pHeader = reinterpret_cast<NMHDR *>(lParam);
        if (pHeader && pHeader->hwndFrom == GetParent(hPage))
            return pWizard->iProcessNotifyPropertyProc(hPage, pHeader);
        // The page's own controls: the frame answers for them.
        return AnswerPage(hPage, SendMessageA(pWizard->m_hWnd, uMsg, wParam, lParam));
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        return AnswerPage(hPage, SendMessageA(pWizard->m_hWnd, uMsg, wParam, lParam));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return static_cast<INT_PTR>(SendMessageA(pWizard->m_hWnd, uMsg, wParam, lParam));
    }
    return FALSE;
}
