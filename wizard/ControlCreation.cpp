// Creating the windows of a dialog's controls: the dialog's tooltip window
// and fonts, the FRAME panels with their controls, then the dialog's own
// controls kind by kind.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNAnimation.h"
#include "controls/CNButton.h"
#include "controls/CNCheckBox.h"
#include "controls/CNCombo.h"
#include "controls/CNCursor.h"
#include "controls/CNDateTime.h"
#include "controls/CNEdit.h"
#include "controls/CNGroupBox.h"
#include "controls/CNHeader.h"
#include "controls/CNHotKey.h"
#include "controls/CNIPAddress.h"
#include "controls/CNImage.h"
#include "controls/CNKeyAccelerators.h"
#include "controls/CNListBox.h"
#include "controls/CNListView.h"
#include "controls/CNMenu.h"
#include "controls/CNMonthCalendar.h"
#include "controls/CNPager.h"
#include "controls/CNProgressBar.h"
#include "controls/CNRebar.h"
#include "controls/CNRightMenu.h"
#include "controls/CNRtf.h"
#include "controls/CNSplitter.h"
#include "controls/CNStatusBar.h"
#include "controls/CNStatic.h"
#include "controls/CNTrackBar.h"
#include "controls/CNTreeView.h"
#include "controls/CNUpDown.h"
#include "controls/CNWave.h"
#include "controls/DialogInfo.h"

template <class T>
static int iCreateList(CNArray<T> &arControls, int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont,
                       CQuelmWizard *pEngine, DialogInfo *pShown)
{
    for (int i = 0; i < arControls.GetSize(); ++i)
    {
        T *pControl = arControls[i];
        if (pControl->iCreate(iNewIDNum, hParent, hToolTip, pFont, pEngine) != EVERYTHING_IS_OK)
            return FUNCTION_ERROR;
        if (pControl->m_hWnd)
            pShown->iAddWindow(pControl->m_hWnd);
    }
    return EVERYTHING_IS_OK;
}

// Creates the five fonts of a panel's font line. Above 96 logical pixels per
// inch both heights, the line's and the big bold one, grow with the scale the
// geometry grows with, unless csHeader, the flag or style text of the
// panel's own header line (the DIALOG header, the FRAME line), holds
// NO_LOGPIXELS.
static int iCreatePanelFont(CNFont &font, const DialogInfo *pPanel, const CNString &csHeader)
{
    int iHeight = pPanel->m_iFontSize;
    int iBigBoldHeight = CNFont::BIG_BOLD_HEIGHT;
    if (!csHeader.Has("NO_LOGPIXELS"))
    {
        iHeight = BaseControl::iScaleLength(iHeight);
        iBigBoldHeight = BaseControl::iScaleLength(iBigBoldHeight);
    }
    return font.iCreate(pPanel->m_csFontName.Ptr(), iHeight, pPanel->m_iFontWeight, pPanel->m_iCharSet,
                        iBigBoldHeight);
}

int CQuelmWizard::iCreateControls(DialogInfo *pDialog, int &iNewIDNum)
{
    m_hToolTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, NULL, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, NULL,
                                 m_hInstance, NULL);
    if (m_hToolTip)
    {
        pDialog->iAddWindow(m_hToolTip);
        if (pDialog->m_iToolTipTime >= 0)
            SendMessageA(m_hToolTip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(pDialog->m_iToolTipTime, 0));
    }
    iCreatePanelFont(m_DialogFont, pDialog, pDialog->m_csFlags);
    iCreateFrames(pDialog, m_hWnd, iNewIDNum);
    return iCreatePanelControls(pDialog, m_hWnd, iNewIDNum, m_hToolTip, &m_DialogFont);
}

int CQuelmWizard::iCreateFrames(DialogInfo *pPanel, HWND hParent, int &iNewIDNum)
{
    if (!pPanel || pPanel->m_arFrames.GetSize() == 0)
        return EVERYTHING_IS_OK;
    if (iInitFrameWizardClass() != EVERYTHING_IS_OK)
        return FUNCTION_ERROR;
    int iResult = EVERYTHING_IS_OK;
    for (int i = 0; i < pPanel->m_arFrames.GetSize(); ++i)
    {
        DialogInfo *pFrame = pPanel->m_arFrames[i];
        pFrame->iCreate(iNewIDNum, FRAME_WIZARD_CLASS, hParent, this, &m_DialogFont);
        // A panel that fails is logged; the dialog goes on with the next.
        if (iInitFrameDialog(pFrame, iNewIDNum) != EVERYTHING_IS_OK)
            iResult = FUNCTION_ERROR;
    }
    return iResult;
}

int CQuelmWizard::iInitFrameDialog(DialogInfo *pFrame, int &iNewIDNum)
{
    if (!pFrame->m_hWnd)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iInitFrameDialog -> !hDlg window = %s -> return PRECONDITIONS_NOT_VALID",
                         pFrame->m_csName.Ptr() ? pFrame->m_csName.Ptr() : "");
    if (m_pCurrentDialog)
        m_pCurrentDialog->iAddWindow(pFrame->m_hWnd);
    SetWindowTextA(pFrame->m_hWnd, pFrame->m_csCaption.Ptr() ? pFrame->m_csCaption.Ptr() : "");

    // A panel with a font line has fonts of its own; the others use the
    // dialog's.
    CNFont *pFont = &m_DialogFont;
    if (pFrame->m_csFontName.Length() > 0)
    {
        pFont = new CNFont;
        iCreatePanelFont(*pFont, pFrame, pFrame->m_csStyle);
        m_arPanelFonts.Add(pFont);
    }
    iCreateFrames(pFrame, pFrame->m_hWnd, iNewIDNum);
    if (iCreatePanelControls(pFrame, pFrame->m_hWnd, iNewIDNum, m_hToolTip, pFont) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iInitFrameDialog -> iCreateControls -> return FUNCTION_ERROR");
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iCreatePanelControls(DialogInfo *pPanel, HWND hParent, int &iNewIDNum, HWND hToolTip,
                                       CNFont *pFont)
{
    if (!pPanel || !m_pCurrentDialog)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CQuelmWizard::iCreatePanelControls -> !pPanel || !m_pCurrentDialog -> return PRECONDITIONS_NOT_VALID");
    DialogInfo *pShown = m_pCurrentDialog;
    if (iCreateContainers(pPanel, hParent, iNewIDNum, hToolTip, pFont) != EVERYTHING_IS_OK)
        return FUNCTION_ERROR;
    // The order of creation of the kinds, which is also the tab order.
    // Waves and cursors make no windows: they start playing and are loaded
    // between the two groups.
    if (iCreateList(pPanel->m_arEdits, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arRtfs, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arUpDowns, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arCombos, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arListBoxes, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arMonthCalendars, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arHeaders, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arIPAddresses, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arHotKeys, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arDateTimes, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arWaves, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arCursors, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK)
        return FUNCTION_ERROR;
    // The accelerator tables; the global one is built once, by the first
    // dialog shown, and kept.
    if (pPanel->m_pAccelerators)
        pPanel->m_pAccelerators->iCreate(iNewIDNum);
    CNKeyAccelerators *pGlobal = m_pGlobalDialog->m_pGlobalAccelerators.get();
    if (pPanel == pShown && pGlobal && !pGlobal->Handle())
        pGlobal->iCreate(iNewIDNum);
    if (iCreateList(pPanel->m_arAnimations, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arStatusBars, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK)
        return FUNCTION_ERROR;
    // A panel's menu bar is the frame's too: panels show none of their own.
    for (int i = 0; i < pPanel->m_arMenus.GetSize(); ++i)
        pPanel->m_arMenus[i]->iCreate(iNewIDNum, m_hWnd);
    for (int i = 0; i < pPanel->m_arRightMenus.GetSize(); ++i)
        pPanel->m_arRightMenus[i]->iCreate(iNewIDNum);
    if (iCreateList(pPanel->m_arPagers, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arRebars, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK)
        return FUNCTION_ERROR;
    if (iCreateList(pPanel->m_arTreeViews, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arListViews, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arProgressBars, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arTrackBars, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arButtons, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arCheckBoxes, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arStatics, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateGroupBoxes(pPanel, hParent, iNewIDNum, hToolTip, pFont) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arImages, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK ||
        iCreateList(pPanel->m_arSplitters, iNewIDNum, hParent, hToolTip, pFont, this, pShown) != EVERYTHING_IS_OK)
        return FUNCTION_ERROR;
    // The controls exist: the panel's table can find them.
    return pPanel->iBindTable();
}

int CQuelmWizard::iCreateGroupBoxes(DialogInfo *pPanel, HWND hParent, int &iNewIDNum, HWND hToolTip, CNFont *pFont)
{
    for (int i = 0; i < pPanel->m_arGroupBoxes.GetSize(); ++i)
    {
        CNGroupBox *pBox = pPanel->m_arGroupBoxes[i];
        if (pBox->iCreate(iNewIDNum, hParent, hToolTip, pFont, this) != EVERYTHING_IS_OK)
            return FUNCTION_ERROR;
        m_pCurrentDialog->iAddWindow(pBox->m_hWnd);
        // The inner controls are children of the group box, placed relative
        // to it; the frames of the inner panel follow them.
        DialogInfo *pInner = pBox->m_pInnerPanel;
        if (!pInner)
            continue;
        if (iCreatePanelControls(pInner, pBox->m_hWnd, iNewIDNum, hToolTip, pFont) != EVERYTHING_IS_OK)
            return FUNCTION_ERROR;
        iCreateFrames(pInner, pBox->m_hWnd, iNewIDNum);
        RECT rc;
        GetClientRect(pBox->m_hWnd, &rc);
        SendMessageA(pBox->m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
    return EVERYTHING_IS_OK;
}
