// What the frame and its panels draw for their controls: the CUSTOM images,
// the colours of texts, check boxes and group boxes, owner-drawn buttons and
// menu entries.
#include "wizard/CQuelmWizard.h"

#include "base/ResultCodes.h"
#include "controls/CNBaseMenu.h"
#include "controls/CNButton.h"
#include "controls/CNCheckBox.h"
#include "controls/CNCombo.h"
#include "controls/CNGroupBox.h"
#include "controls/CNImage.h"
#include "controls/CNListBox.h"
#include "controls/CNTab.h"
#include "controls/CNStatic.h"
#include "controls/DialogInfo.h"

// Answers the paint, colour, owner-draw and measure requests of the frame and its panels by
// finding the object behind each request and handing the work to it. Controls are found through
// GetBaseControl, and m_iKind is compared before each static_cast, because the cast itself checks
// nothing. Menu requests go through FindShownMenu instead, which offers them to one menu after
// another until one accepts. A false or NULL answer means that no object took the request.
void CQuelmWizard::PaintImages(DialogInfo *pPanel, HDC hDC)
{
    for (int i = 0; i < pPanel->m_arImages.GetSize(); ++i)
        pPanel->m_arImages[i]->Paint(hDC);
}

int CQuelmWizard::iPaintFrame()
{
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(m_hWnd, &ps);
    // Without a dialog the BeginPaint and EndPaint pair still runs: it validates the update
    // region, and otherwise Windows would keep sending WM_PAINT.
    if (hDC && m_pCurrentDialog)
        PaintImages(m_pCurrentDialog, hDC);
    EndPaint(m_hWnd, &ps);
    return 0;
}

int CQuelmWizard::iPaintPanel(HWND hPanel)
{
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hPanel, &ps);
    // A failed BeginPaint also leaves pPanel NULL, so one test below covers both cases.
    BaseControl *pPanel = hDC ? GetBaseControl(hPanel) : NULL;
    if (pPanel && pPanel->m_iKind == KIND_FRAME)
        PaintImages(static_cast<DialogInfo *>(pPanel), hDC);
    EndPaint(hPanel, &ps);
    return 0;
}

HBRUSH CQuelmWizard::OnCtlColor(HDC hDC, HWND hControl)
{
    BaseControl *pControl = GetBaseControl(hControl);
    if (!pControl)
        return NULL;
    switch (pControl->m_iKind)
    {
    case KIND_STATIC:
        return static_cast<CNStatic *>(pControl)->iSetColor(hDC, hControl);
    case KIND_CHECKBOX:
        return static_cast<CNCheckBox *>(pControl)->iSetColor(hDC, hControl);
    case KIND_GROUPBOX:
        return static_cast<CNGroupBox *>(pControl)->iSetColor(hDC, hControl);
    }
    return NULL;
}

// The callback does the work as well as the test: its true ends the search. The global dialog's
// menus are asked only when no menu of the current dialog accepted.
CNBaseMenu *CQuelmWizard::FindShownMenu(const std::function<bool(CNBaseMenu *)> &bVisit)
{
    CNBaseMenu *pMenu = m_pCurrentDialog ? m_pCurrentDialog->FindMenu(bVisit) : NULL;
    return pMenu ? pMenu : m_pGlobalDialog->FindMenu(bVisit);
}

bool CQuelmWizard::bOnMenuChar(char cChar, HMENU hMenu, LRESULT &lAnswer)
{
    return FindShownMenu([cChar, hMenu, &lAnswer](CNBaseMenu *pMenu) {
        return pMenu->bOnMenuChar(cChar, hMenu, lAnswer);
    }) != NULL;
}

bool CQuelmWizard::bOnDrawItem(const DRAWITEMSTRUCT *pItem)
{
    if (pItem && pItem->CtlType == ODT_MENU)
        return FindShownMenu([this, pItem](CNBaseMenu *pMenu) {
            return pMenu->OnDrawItem(m_hWnd, pItem, &m_DialogFont) != FALSE;
        }) != NULL;
    if (pItem && pItem->CtlType == ODT_LISTVIEW)
        return bOnListViewDrawItem(pItem);
    if (!pItem)
        return false;
    BaseControl *pControl = GetBaseControl(pItem->hwndItem);
    if (!pControl)
        return false;
    if (pItem->CtlType == ODT_BUTTON && pControl->m_iKind == KIND_BUTTON)
        static_cast<CNButton *>(pControl)->DrawItem(pItem);
    else if (pItem->CtlType == ODT_LISTBOX && pControl->m_iKind == KIND_LISTBOX)
        static_cast<CNListBox *>(pControl)->DrawItem(pItem);
    else if (pItem->CtlType == ODT_COMBOBOX && pControl->m_iKind == KIND_COMBO)
        static_cast<CNCombo *>(pControl)->DrawItem(pItem);
    else if (pItem->CtlType == ODT_TAB && pControl->m_iKind == KIND_TAB)
        static_cast<CNTab *>(pControl)->DrawTab(pItem);
    else
        return false;
    return true;
}

// Owner-drawn menu entries are measured in the dialog's fonts. A list field
// asks for its item height while its window is being created, before the
// window is bound to it: it is found by its id.
bool CQuelmWizard::bOnMeasureItem(MEASUREITEMSTRUCT *pItem)
{
    if (pItem && pItem->CtlType == ODT_MENU)
        return FindShownMenu([this, pItem](CNBaseMenu *pMenu) {
            // The result code becomes the bool the search needs, so a menu returning any other
            // code passes the entry on to the next.
            return pMenu->iOnMeasureItem(m_hWnd, pItem, &m_DialogFont) == EVERYTHING_IS_OK;
        }) != NULL;
    if (!pItem || pItem->CtlType != ODT_LISTBOX)
        return false;
    BaseControl *pControl = GetBaseControl(static_cast<UINT>(pItem->CtlID));
    if (!pControl || pControl->m_iKind != KIND_LISTBOX)
        return false;
    static_cast<CNListBox *>(pControl)->MeasureItem(pItem);
    return true;
}
