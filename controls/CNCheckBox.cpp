#include "controls/CNCheckBox.h"

#include "base/ResultCodes.h"

CNCheckBox::CNCheckBox() : m_pVarInfo(NULL)
{
    m_iKind = KIND_CHECKBOX;
    m_aSiblings.SetOwnsElements(false);
}

int CNCheckBox::iReadScript(char *szClassLines)
{
    if (!szClassLines)
        return PRECONDITIONS_NOT_VALID;
    char *szSave = szClassLines;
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
    BaseControl::iProcessStyle(szSave);
    DWORD dwType = BS_AUTOCHECKBOX;
    if (HasStyle("MULTILINE"))
        m_dwStyle |= BS_MULTILINE;
    if (HasStyle("RADIO_BUTTON"))
        dwType = BS_AUTORADIOBUTTON;
    if (HasStyle("HIDE"))
        m_dwStyle &= ~WS_VISIBLE;
    if (HasStyle("DISABLE"))
        m_dwStyle |= WS_DISABLED;
    m_dwStyle |= dwType;
    return EVERYTHING_IS_OK;
}

int CNCheckBox::iWriteScript(CNString &csScript)
{
    csScript = "CHECK_BOX";
    iWriteControlVariable(csScript);
    iWriteControlCaption(csScript);
    iWriteToolTip(csScript);
    iWriteSize(csScript);
    iWriteStyle(csScript);
    iWriteAction(csScript);
    return EVERYTHING_IS_OK;
}

BaseControl *CNCheckBox::Clone()
{
    CNCheckBox *pCopy = new CNCheckBox();
    CopyTo(pCopy);
    pCopy->m_pVarInfo = m_pVarInfo;
    pCopy->m_aSiblings.Add(&m_aSiblings);
    return pCopy;
}

void CNCheckBox::Save()
{
    if (!m_pVarInfo)
        return;
    m_pVarInfo->csValue = SendMessage(m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0";
}
