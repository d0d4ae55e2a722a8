#include "controls/CNRebar.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "controls/ReplacedProc.h"
#include "controls/ScriptLine.h"

#include <commctrl.h>

namespace
{
// A size message from outside, the parent's new size, docks the rebar along
// its parent's edge across its whole width; the rebar's own size messages go
// to its procedure.
LRESULT CALLBACK RebarProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CNRebar *pRebar = static_cast<CNRebar *>(BaseControl::FromWindow(hWnd));
    if (uMsg == WM_SIZE && pRebar && !pRebar->m_bDocking)
    {
        pRebar->DockToParent();
        return 0;
    }
    return CallReplacedProc(hWnd, uMsg, wParam, lParam);
}
}

CNRebar::CNRebar() : m_bDocking(false)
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
    bReplaceWindowProc(m_hWnd, RebarProc);
    for (int i = 0; i < m_arToolbars.GetSize(); ++i)
        m_arToolbars[i]->iCreate(iNewIDNum, m_hWnd, hParent, hToolTip, pFont, pEngine);
    DockToParent();
    return EVERYTHING_IS_OK;
}

void CNRebar::DockToParent()
{
    // As wide as the parent's client area; laid out again at that width,
    // the rebar takes its height and its place along the top or the bottom
    // edge itself.
    RECT rcParent;
    RECT rcSelf;
    if (!m_hWnd || m_bDocking || !GetClientRect(m_hParent, &rcParent) || !GetWindowRect(m_hWnd, &rcSelf))
        return;
    m_bDocking = true;
    SetWindowPos(m_hWnd, NULL, 0, 0, rcParent.right, rcSelf.bottom - rcSelf.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rcParent.right, rcParent.bottom));
    // Moved to the other edge, the bands and their toolbars paint anew.
    RedrawWindow(m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    m_bDocking = false;
}
