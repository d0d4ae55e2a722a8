/*
 * Turns a CHECK_BOX line into a BUTTON window and carries its state between that window and a
 * variable record. iReadScript fills the object and translates the style text, iCreate opens the
 * window from it and checks it by the record's value, and Save writes the state back, which works
 * while the window still exists. A clone points to the same record as its original, so both save
 * into one variable.
 */
#include "controls/CNCheckBox.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "base/WinVersion.h"
#include "controls/StyleWord.h"

#include <stdlib.h>

CNCheckBox::CNCheckBox() : m_pVarInfo(NULL)
{
    m_iKind = KIND_CHECKBOX;
}

int CNCheckBox::iReadScript(char *szClassLines)
{
    if (!szClassLines)
        return PRECONDITIONS_NOT_VALID;
    char *szSave = szClassLines;
    // The calls follow the order of the elements on the line and hand one cursor along, and
    // iProcessStyle needs the style text that iAddStyle has read. Of all the results, the action's
    // is the one returned.
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);
    iAddToolTip(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    iProcessStyle(szSave);
    return iReadAction(szSave);
}

int CNCheckBox::iProcessStyle(char *&szSave)
{
    // A button type is a number in the low bits, not a flag: BS_AUTOCHECKBOX (3) ORed with
    // BS_AUTORADIOBUTTON (9) would give 11, which is BS_OWNERDRAW. RADIO_BUTTON therefore has an
    // action of its own instead of STYLE_SET.
    static const StyleWord<CNCheckBox> s_aWords[] = {
        {"MULTILINE", STYLE_SET, BS_MULTILINE},
        {"RADIO_BUTTON", BUTTON_TYPE, BS_AUTORADIOBUTTON},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
        {"DISABLE", STYLE_SET, WS_DISABLED},
    };
    BaseControl::iProcessStyle(szSave);
    m_dwStyle |= BS_AUTOCHECKBOX;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNCheckBox::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "CHECK_BOX",
                      LINE_NAME | LINE_CAPTION | LINE_TOOLTIP | LINE_SIZE | LINE_STYLE | LINE_ACTION);
}

BaseControl *CNCheckBox::Clone()
{
    CNCheckBox *pCopy = NewCopy<CNCheckBox>();
    pCopy->m_pVarInfo = m_pVarInfo;
    pCopy->m_aSiblings.Add(&m_aSiblings);
    return pCopy;
}

int CNCheckBox::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNCheckBox::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_uId = static_cast<UINT>(iNewIDNum++);
    if (!CreateControlWindow("BUTTON", m_csCaption.Ptr(), hParent, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNCheckBox::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    SetControlFont(pFont);
    // atoi reads "2" as checked and an empty value or a word as 0.
    if (m_pVarInfo && m_pVarInfo->csValue.Ptr() && atoi(m_pVarInfo->csValue.Ptr()) != 0)
        SendMessageA(m_hWnd, BM_SETCHECK, BST_CHECKED, 0);
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}

HBRUSH CNCheckBox::iSetColor(HDC hControlDC, HWND hControl)
{
    if (!hControl)
        return LogReturn<HBRUSH>(NULL, "ERROR: CNCheckBox::iSetColor -> !hControl-> return PRECONDITIONS_NOT_VALID");
    if (!hControlDC)
        return LogReturn<HBRUSH>(NULL,
            "ERROR: CNCheckBox::iSetColor -> !hControlDC -> return PRECONDITIONS_NOT_VALID");
    // 0 stands for no colour in the style text; the device context then keeps the text colour it
    // came with.
    if (m_crTextColor)
        SetTextColor(hControlDC, m_crTextColor);
    SetBkMode(hControlDC, TRANSPARENT);
    if (m_hBackgroundBrush)
        return m_hBackgroundBrush;
    // Windows XP draws themed boxes on their own background; a hollow brush
    // would leave them unpainted.
    static const int s_iWinVer = iGetWinVer();
    if (s_iWinVer == WINXP)
        return NULL;
    return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

void CNCheckBox::Save()
{
    // A window that is gone would read as unchecked.
    if (!m_pVarInfo || !m_hWnd || !IsWindow(m_hWnd))
        return;
    m_pVarInfo->csValue = SendMessage(m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0";
}
