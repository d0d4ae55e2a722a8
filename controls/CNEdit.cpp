#include "controls/CNEdit.h"

#include "base/Log.h"
#include "base/ResultCodes.h"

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

void CNEdit::Save()
{
    if (!m_pVarInfo)
        return;
    char szText[MAX_SAVED_TEXT + 1];
    int iLength = GetWindowTextA(m_hWnd, szText, MAX_SAVED_TEXT + 1);
    m_pVarInfo->csValue.Copy(szText, iLength > 0 ? iLength : 0);
}
