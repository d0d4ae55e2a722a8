#include "controls/CNStatic.h"

#include "base/Log.h"
#include "base/ResultCodes.h"

CNStatic::CNStatic() : m_bVisited(0), m_hRestoreFont(NULL), m_hHoverFont(NULL)
{
    m_iKind = KIND_STATIC;
}

int CNStatic::iReadScript(char *szClassLines)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNStatic::CNStatic -> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    iProcessStyle(szSave);
    return iReadAction(szSave);
}

int CNStatic::iProcessStyle(char *&szSave)
{
    BaseControl::iProcessStyle(szSave);
    // A text field becomes visible when its window is created, unless HIDE.
    m_dwStyle = WS_CHILD | WS_CLIPSIBLINGS;
    m_dwExStyle = 0;
    if (HasStyle("LINK"))
        m_dwStyle |= SS_NOTIFY;
    // A frame has no text, so it takes no alignment; the first alignment
    // word in the order ACENTER, ALEFT, ARIGHT decides.
    if (HasStyle("FRAME"))
    {
        m_dwStyle |= SS_BLACKFRAME;
        m_dwExStyle |= WS_EX_TRANSPARENT;
    }
    else if (HasStyle("ACENTER"))
        m_dwStyle |= SS_CENTER;
    else if (HasStyle("ALEFT"))
        m_dwStyle |= SS_LEFT;
    else if (HasStyle("ARIGHT"))
        m_dwStyle |= SS_RIGHT;
    return EVERYTHING_IS_OK;
}

int CNStatic::iWriteScript(CNString &csScript)
{
    csScript = "TEXT_FIELD";
    iWriteControlVariable(csScript);
    iWriteControlCaption(csScript);
    iWriteSize(csScript);
    iWriteStyle(csScript);
    iWriteAction(csScript);
    return EVERYTHING_IS_OK;
}

BaseControl *CNStatic::Clone()
{
    CNStatic *pCopy = new CNStatic();
    CopyTo(pCopy);
    pCopy->m_bVisited = m_bVisited;
    pCopy->m_hRestoreFont = m_hRestoreFont;
    pCopy->m_hHoverFont = m_hHoverFont;
    return pCopy;
}
