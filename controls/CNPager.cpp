#include "controls/CNPager.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "controls/ScriptLine.h"
#include "controls/StyleWord.h"

#include <commctrl.h>
#include <string.h>

#include <algorithm>

CNPager::CNPager()
{
    m_iKind = KIND_PAGER;
}

CNPager::~CNPager() = default;

int CNPager::iReadScript(char *szLine, char *&szNextLine)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNPager", szLine, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    iAddSize(szSave);
    iAddStyle(szSave);
    iProcessStyle(szSave);
    if (!szNextLine || !*szNextLine)
        return EVERYTHING_IS_OK;
    // The child line, cut at its end and without its leading blanks, is
    // read as a body line of a panel that lives only for this. It is read
    // without the engine, so that no control of it binds a variable or
    // joins the global controls: the panel and all it read are discarded.
    char *szChild = szNextLine;
    char *szBreak = LineEnd(szChild);
    char *szAfter = NextLine(szChild);
    *szBreak = 0;
    while (*szChild == ' ')
        ++szChild;
    DialogInfo panel;
    int iIdNum = FIRST_CONTROL_ID;
    int bGroupCheck = 0;
    char *szPanelNext = szAfter;
    DialogInfo::iAddControls(&szPanelNext, szChild, &iIdNum, &bGroupCheck, &panel, NULL);
    szNextLine = szPanelNext > szAfter ? szPanelNext : szAfter;
    if (panel.m_arHeaders.GetSize() > 0 && strncmp(szChild, "HEADER", 6) == 0)
        m_pChild.reset(static_cast<CNHeader *>(panel.m_arHeaders[0]->Clone()));
    return EVERYTHING_IS_OK;
}

int CNPager::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNPager> s_aWords[] = {
        {"VERTICAL", STYLE_CLEAR, PGS_HORZ},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
    };
    m_dwStyle = WS_CHILD | WS_VISIBLE | PGS_HORZ;
    m_dwExStyle = WS_EX_CONTROLPARENT;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNPager::iWriteScript(CNString &csScript)
{
    iWriteLine(csScript, "PAGER", LINE_NAME | LINE_SIZE | LINE_STYLE);
    if (!m_pChild)
        return EVERYTHING_IS_OK;
    CNString csChild;
    m_pChild->iWriteScript(csChild);
    csScript.Concat("\n");
    csScript.Concat(csChild.Ptr());
    return EVERYTHING_IS_OK;
}

BaseControl *CNPager::Clone()
{
    CNPager *pCopy = NewCopy<CNPager>();
    if (m_pChild)
        pCopy->m_pChild.reset(static_cast<CNHeader *>(m_pChild->Clone()));
    return pCopy;
}

SIZE CNPager::ChildSize() const
{
    SIZE size = {0, 0};
    if (!m_pChild)
        return size;
    int iItems = 0;
    for (int i = 0; i < m_pChild->m_arItems.GetSize(); ++i)
        iItems += m_pChild->m_arItems[i]->iWidth;
    size.cx = std::max(m_pChild->Geometry(ControlGeometry::WIDTH), iItems);
    size.cy = m_pChild->Geometry(ControlGeometry::HEIGHT);
    return size;
}

int CNPager::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine)
{
    int iResult = iCreateWindow("CNPager", WC_PAGESCROLLERA, "", iNewIDNum, hParent, hToolTip, NULL);
    if (iResult != EVERYTHING_IS_OK || !m_pChild)
        return iResult;
    if (m_pChild->iCreate(iNewIDNum, m_hWnd, hToolTip, pFont, pEngine) != EVERYTHING_IS_OK)
        return EVERYTHING_IS_OK;
    SendMessageA(m_hWnd, PGM_SETCHILD, 0, reinterpret_cast<LPARAM>(m_pChild->m_hWnd));
    return EVERYTHING_IS_OK;
}
