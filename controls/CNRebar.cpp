#include "controls/CNRebar.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "controls/ScriptLine.h"

#include <commctrl.h>

CNRebar::CNRebar()
{
    m_iKind = KIND_REBAR;
}

int CNRebar::iReadScript(char *szClassLines, char *&szNextLine)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNRebar", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    iAddControlCaption(szSave);
    iProcessStyle(szSave);
    char *szEndLine = szNextLine ? FindLineStartingWith(szNextLine, "END_REBAR") : NULL;
    if (!szEndLine)
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_END, szClassLines, "END_REBAR");
        return FUNCTION_ERROR;
    }
    char *szLine = szNextLine;
    while (szLine < szEndLine)
    {
        char *szEnd = LineEnd(szLine);
        char *p = SkipBlanks(szLine, szEnd);
        if (!StartsWith(p, szEnd, "TOOLBAR"))
        {
            szLine = NextLine(szLine);
            continue;
        }
        char *szItems = NextLine(szLine);
        CNToolbar *pToolbar = new CNToolbar();
        pToolbar->iReadScript(p, szItems);
        m_arToolbars.Add(pToolbar);
        // A toolbar whose items ran into END_REBAR ends there.
        szLine = szItems > szLine ? szItems : NextLine(szLine);
    }
    szNextLine = NextLine(szEndLine);
    return EVERYTHING_IS_OK;
}

int CNRebar::iProcessStyle(char *&)
{
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | RBS_VARHEIGHT;
    if (bAtBottom())
        m_dwStyle |= CCS_BOTTOM;
    m_dwExStyle = WS_EX_TOOLWINDOW;
    return EVERYTHING_IS_OK;
}

int CNRebar::iWriteScript(CNString &csScript)
{
    iWriteLine(csScript, "REBAR", LINE_NAME | LINE_CAPTION);
    for (int i = 0; i < m_arToolbars.GetSize(); ++i)
    {
        CNString csToolbar;
        m_arToolbars[i]->iWriteScript(csToolbar);
        csScript.Concat("\n");
        csScript.Concat(csToolbar.Ptr());
    }
    csScript.Concat("\nEND_REBAR");
    return EVERYTHING_IS_OK;
}

BaseControl *CNRebar::Clone()
{
    CNRebar *pCopy = NewCopy<CNRebar>();
    for (int i = 0; i < m_arToolbars.GetSize(); ++i)
        pCopy->m_arToolbars.Add(static_cast<CNToolbar *>(m_arToolbars[i]->Clone()));
    return pCopy;
}

CNToolbarItem *CNRebar::FindItem(UINT uId) const
{
    for (int i = 0; i < m_arToolbars.GetSize(); ++i)
        if (CNToolbarItem *pItem = m_arToolbars[i]->FindItem(uId))
            return pItem;
    return NULL;
}

int CNRebar::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine)
{
    int iResult = iCreateWindow("CNRebar", REBARCLASSNAMEA, "", iNewIDNum, hParent, hToolTip, NULL);
    if (iResult != EVERYTHING_IS_OK)
        return iResult;
    SetControlFont(pFont);
    for (int i = 0; i < m_arToolbars.GetSize(); ++i)
        m_arToolbars[i]->iCreate(iNewIDNum, m_hWnd, hParent, hToolTip, pFont, pEngine);
    // The rebar takes its place along its parent's edge.
    RECT rc;
    GetClientRect(hParent, &rc);
    SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    return EVERYTHING_IS_OK;
}
