#include "controls/CNMonthCalendar.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNFont.h"
#include "controls/StyleWord.h"

#include <commctrl.h>

CNMonthCalendar::CNMonthCalendar()
{
    m_iKind = KIND_MONTHCALENDAR;
}

int CNMonthCalendar::iReadScript(char *szClassLines)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNMonthCalendar -> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    iAddToolTip(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    int iResult = iReadAction(szSave);
    iProcessStyle(szSave);
    return iResult;
}

int CNMonthCalendar::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNMonthCalendar> s_aWords[] = {
        {"MULTISELECT", STYLE_SET, MCS_MULTISELECT},
        {"WEEKNUMBERS", STYLE_SET, MCS_WEEKNUMBERS},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
    };
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | MCS_DAYSTATE;
    m_dwExStyle = 0;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNMonthCalendar::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "MONTHCALENDAR", LINE_NAME | LINE_TOOLTIP | LINE_SIZE | LINE_STYLE | LINE_ACTION);
}

BaseControl *CNMonthCalendar::Clone()
{
    return NewCopy<CNMonthCalendar>();
}

int CNMonthCalendar::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNMonthCalendar::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_uId = static_cast<UINT>(iNewIDNum++);
    if (!CreateControlWindow(MONTHCAL_CLASSA, "", hParent, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNMonthCalendar::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    if (pFont)
        SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->Normal()), FALSE);
    RECT rcMinimum = {0, 0, 0, 0};
    if (SendMessageA(m_hWnd, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&rcMinimum)))
        SetWindowPos(m_hWnd, NULL, 0, 0, rcMinimum.right - rcMinimum.left, rcMinimum.bottom - rcMinimum.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}
