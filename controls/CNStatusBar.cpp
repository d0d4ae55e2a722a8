#include "controls/CNStatusBar.h"

#include "base/ResultCodes.h"
#include "controls/StyleWord.h"

#include <commctrl.h>

CNStatusBar::CNStatusBar()
{
    m_iKind = KIND_STATUSBAR;
}

int CNStatusBar::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNStatusBar", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    iAddStyle(szSave);
    return iProcessStyle(szSave);
}

int CNStatusBar::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNStatusBar> s_aWords[] = {
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
    };
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBARS_SIZEGRIP;
    m_dwExStyle = WS_EX_CLIENTEDGE;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNStatusBar::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "STATUS_BAR", LINE_NAME | LINE_STYLE);
}

BaseControl *CNStatusBar::Clone()
{
    return NewCopy<CNStatusBar>();
}

int CNStatusBar::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *, IControlHost *)
{
    return iCreateWindow("CNStatusBar", STATUSCLASSNAMEA, "", iNewIDNum, hParent, hToolTip, NULL);
}
