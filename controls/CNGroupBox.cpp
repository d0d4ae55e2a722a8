#include "controls/CNGroupBox.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "controls/IControlHost.h"
#include "controls/ReplacedProc.h"

CNGroupBox::CNGroupBox() : m_pInnerPanel(NULL)
{
    m_iKind = KIND_GROUPBOX;
}

CNGroupBox::~CNGroupBox()
{
    delete m_pInnerPanel;
}

int CNGroupBox::iReadScript(char *szLines)
{
    if (!szLines)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNGroupBox -> !szLines-> return PRECONDITIONS_NOT_VALID");
    char *szSave = szLines;
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    return iProcessStyle(szSave);
}

// HIDE hides the group box after its inner controls have been created, so
// the window style keeps the visible bit.
int CNGroupBox::iProcessStyle(char *&szSave)
{
    BaseControl::iProcessStyle(szSave);
    m_dwStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
    return EVERYTHING_IS_OK;
}

// The GROUP_BOX line; the inner lines belong to the inner panel.
int CNGroupBox::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "GROUP_BOX", LINE_NAME | LINE_CAPTION | LINE_SIZE | LINE_STYLE);
}

// The copy has no inner panel: a panel is filled from the body lines that
// follow the GROUP_BOX line, which only the dialog's adder reads.
BaseControl *CNGroupBox::Clone()
{
    return NewCopy<CNGroupBox>();
}

int CNGroupBox::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNGroupBox::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_uId = static_cast<UINT>(iNewIDNum++);
    CNGroupBox *pEntry = NULL;
    if (DialogInfo::bIsGlobal(this, pEngine))
    {
        CNRefArray<CNGroupBox> &arGlobal = pEngine->GetGlobalDialog()->m_arGlobalGroupBoxes;
        for (int i = 0; i < arGlobal.GetSize() && !pEntry; ++i)
            if (arGlobal[i]->m_csName == m_csName.Ptr())
                pEntry = arGlobal[i];
    }
    if (bTakeOverWindow(pEntry, hParent))
        SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(m_uId));
    else
    {
        if (!CreateControlWindow("BUTTON", m_csCaption.Ptr(), hParent, m_uId))
            return LogReturn(FUNCTION_ERROR, "ERROR: CNGroupBox::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
        if (pEntry)
            pEntry->m_hWnd = m_hWnd;
    }
    if (m_pInnerPanel)
    {
        // A taken-over window may have its relay already.
        bReplaceWindowProc(m_hWnd, GroupBoxProc);
        m_pInnerPanel->m_hParent = hParent;
        m_pInnerPanel->m_hWnd = m_hWnd;
    }
    AddToolTip(hToolTip);
    SetControlFont(pFont);
    ShowWindow(m_hWnd, SW_SHOW);
    if (HasStyle("HIDE"))
        ShowWindow(m_hWnd, SW_HIDE);
    return EVERYTHING_IS_OK;
}

// The inner controls are children of the group box: what they tell their
// parent goes on to the dialog, which handles their events and colours.
LRESULT CALLBACK CNGroupBox::GroupBoxProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg)
    {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_MENUCHAR:
    {
        HWND hParent = GetParent(hWnd);
        if (hParent)
            return SendMessageA(hParent, uMsg, wParam, lParam);
        break;
    }
    case WM_SIZE:
    {
        // The inner panel's table follows the group box.
        CNGroupBox *pBox = static_cast<CNGroupBox *>(FromWindow(hWnd));
        if (pBox && pBox->m_pInnerPanel)
            pBox->m_pInnerPanel->iLayoutTable(0, 0, LOWORD(lParam), HIWORD(lParam));
        break;
    }
    default:
        break;
    }
    return CallReplacedProc(hWnd, uMsg, wParam, lParam);
}

HBRUSH CNGroupBox::iSetColor(HDC hControlDC, HWND hControl)
{
    if (!hControl)
        return LogReturn<HBRUSH>(NULL, "ERROR: CNGroupBox::iSetColor -> !hControl-> return PRECONDITIONS_NOT_VALID");
    if (!hControlDC)
        return LogReturn<HBRUSH>(NULL,
            "ERROR: CNGroupBox::iSetColor -> !hControlDC -> return PRECONDITIONS_NOT_VALID");
    if (m_crTextColor)
        SetTextColor(hControlDC, m_crTextColor);
    SetBkMode(hControlDC, TRANSPARENT);
    return m_hBackgroundBrush;
}

BaseControl *CNGroupBox::GetBaseControl(const char *szControlName)
{
    if (!szControlName || !*szControlName)
        return LogReturn<BaseControl *>(NULL,
            "ERROR: CNGroupBox::GetBaseControl-> !szControlName || !*szControlName-> return PRECONDITIONS_NOT_VALID");
    return m_pInnerPanel ? m_pInnerPanel->GetBaseControl(szControlName) : NULL;
}

BaseControl *CNGroupBox::GetBaseControl(HWND hControl)
{
    if (!hControl)
        return LogReturn<BaseControl *>(NULL,
            "ERROR: CNGroupBox::GetBaseControl-> hControl -> return PRECONDITIONS_NOT_VALID");
    return m_pInnerPanel ? m_pInnerPanel->GetBaseControl(hControl) : NULL;
}

BaseControl *CNGroupBox::GetBaseControl(UINT uControlId)
{
    if (!uControlId)
        return LogReturn<BaseControl *>(NULL,
            "ERROR: CNGroupBox::GetBaseControl-> iControlId-> return PRECONDITIONS_NOT_VALID");
    return m_pInnerPanel ? m_pInnerPanel->GetBaseControl(uControlId) : NULL;
}
