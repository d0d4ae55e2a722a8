#include "controls/CNEdit.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNFont.h"
#include "controls/IControlHost.h"

namespace
{
// The longest text an edit field writes back into its variable.
const int MAX_SAVED_TEXT = 12288;
}

CNEdit::CNEdit() : m_pVarInfo(NULL), m_pEngine(NULL)
{
    m_iKind = KIND_EDIT;
}

int CNEdit::iReadScript(char *szClassLines)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNEdit -> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);
    iAddToolTip(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    int iResult = iReadAction(szSave);
    iProcessStyle(szSave);
    return iResult;
}

// Edit fields take no colours from the style text.
int CNEdit::iProcessStyle(char *&)
{
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | ES_WANTRETURN | ES_NOHIDESEL;
    m_dwExStyle = WS_EX_CLIENTEDGE;
    if (HasStyle("V_SCROLL"))
        m_dwStyle |= WS_VSCROLL | ES_AUTOVSCROLL | ES_MULTILINE;
    if (HasStyle("H_SCROLL"))
    {
        // Without want-return, Enter in a horizontally scrolled field goes to
        // the dialog instead of breaking the line.
        m_dwStyle |= WS_HSCROLL | ES_AUTOHSCROLL | ES_MULTILINE;
        m_dwStyle &= ~ES_WANTRETURN;
    }
    if (HasStyle("CENTER"))
        m_dwStyle |= ES_CENTER;
    if (HasStyle("AUTOVSCROLL"))
        m_dwStyle |= ES_AUTOVSCROLL | ES_MULTILINE;
    if (HasStyle("AUTOHSCROLL"))
        m_dwStyle |= ES_AUTOHSCROLL | ES_MULTILINE;
    if (HasStyle("MULTILINE"))
        m_dwStyle |= ES_MULTILINE;
    if (HasStyle("FLAT"))
        m_dwExStyle &= ~WS_EX_CLIENTEDGE;
    if (HasStyle("HIDE"))
        m_dwStyle &= ~WS_VISIBLE;
    if (HasStyle("READ_ONLY"))
        m_dwStyle |= ES_READONLY;
    if (HasStyle("DISABLE"))
        m_dwStyle |= WS_DISABLED;
    return EVERYTHING_IS_OK;
}

int CNEdit::iWriteScript(CNString &csScript)
{
    csScript = "EDIT_FIELD";
    iWriteControlVariable(csScript);
    iWriteControlCaption(csScript);
    iWriteToolTip(csScript);
    iWriteSize(csScript);
    iWriteStyle(csScript);
    iWriteAction(csScript);
    return EVERYTHING_IS_OK;
}

BaseControl *CNEdit::Clone()
{
    CNEdit *pCopy = new CNEdit();
    CopyTo(pCopy);
    pCopy->m_pVarInfo = m_pVarInfo;
    pCopy->m_pEngine = m_pEngine;
    return pCopy;
}

int CNEdit::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNEdit::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    if (pEngine)
        m_pEngine = pEngine;
    m_uId = static_cast<UINT>(iNewIDNum++);
    if (!CreateControlWindow("EDIT", m_csCaption.Ptr(), hParent, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNEdit::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    if (pFont)
        SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->Normal()), FALSE);
    if (m_pVarInfo && m_pVarInfo->csName.Length() > 0)
    {
        CNString csValue;
        if (m_pEngine)
            m_pEngine->iGetVariableText(m_pVarInfo->csName.Ptr(), csValue);
        else
            csValue = m_pVarInfo->csValue;
        if (csValue.Length() > 0)
            SetWindowTextA(m_hWnd, csValue.Ptr());
    }
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}

void CNEdit::Save()
{
    // A window that is gone would read as an empty text.
    if (!m_pVarInfo || !m_hWnd || !IsWindow(m_hWnd))
        return;
    char szText[MAX_SAVED_TEXT + 1];
    int iLength = GetWindowTextA(m_hWnd, szText, MAX_SAVED_TEXT + 1);
    m_pVarInfo->csValue.Copy(szText, iLength > 0 ? iLength : 0);
}
