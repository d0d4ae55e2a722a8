// The splitter's line, styles and window.
#include "controls/CNSplitter.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/StyleWord.h"

CNSplitter::CNSplitter() : m_hCursor(NULL), m_pEngine(NULL), m_bDragging(false), m_ptStart{0, 0}, m_rcStart{0, 0, 0, 0}
{
    m_iKind = KIND_SPLITTER;
}

int CNSplitter::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNSplitter", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    iAddControlCaption(szSave);
    iAddToolTip(szSave);
    return iReadLineEnd(szSave);
}

int CNSplitter::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNSplitter> s_aWords[] = {
        {"BORDER", STYLE_SET, WS_BORDER},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
    };
    m_dwStyle = WS_CHILD | WS_VISIBLE;
    m_dwExStyle = 0;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNSplitter::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "SPLITTER",
                      LINE_NAME | LINE_CAPTION | LINE_TOOLTIP | LINE_SIZE | LINE_STYLE | LINE_ACTION);
}

BaseControl *CNSplitter::Clone()
{
    CNSplitter *pCopy = NewCopy<CNSplitter>();
    pCopy->m_hCursor = m_hCursor;
    pCopy->m_pEngine = m_pEngine;
    return pCopy;
}

int CNSplitter::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *, IControlHost *pEngine)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNSplitter::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    if (!bRegisterClasses())
        return LogReturn(FUNCTION_ERROR, "ERROR: CNSplitter::iCreate -> !RegisterClass -> return FUNCTION_ERROR");
    m_pEngine = pEngine;
    m_hParent = hParent;
    m_uId = static_cast<UINT>(iNewIDNum++);
    m_hCursor = LoadCursorA(NULL, bHorizontal() ? IDC_SIZENS : IDC_SIZEWE);
    if (!CreateControlWindow("CNSplitter", "", hParent, 0))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNSplitter::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}
