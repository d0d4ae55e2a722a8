#include "controls/CNDateTime.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNFont.h"
#include "controls/StyleWord.h"

#include <commctrl.h>

CNDateTime::CNDateTime()
{
    m_iKind = KIND_DATETIME;
}

int CNDateTime::iReadScript(char *szClassLines)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNDateTime -> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    iAddToolTip(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    int iResult = iReadAction(szSave);
    iProcessStyle(szSave);
    return iResult;
}

int CNDateTime::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNDateTime> s_aWords[] = {
        {"TIME", STYLE_SET, DTS_TIMEFORMAT},
    };
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
    m_dwExStyle = 0;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNDateTime::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "DATE_PICKER", LINE_NAME | LINE_TOOLTIP | LINE_SIZE | LINE_STYLE | LINE_ACTION);
}

BaseControl *CNDateTime::Clone()
{
    return NewCopy<CNDateTime>();
}

int CNDateTime::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNDateTime::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_uId = static_cast<UINT>(iNewIDNum++);
    if (!CreateControlWindow(DATETIMEPICK_CLASSA, "", hParent, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNDateTime::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    if (pFont)
        SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->Normal()), FALSE);
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}
