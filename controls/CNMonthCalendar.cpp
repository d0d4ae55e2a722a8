/*
 * Turns a script line into a month calendar window and back. Reading fills the fields and then the
 * style bits, which creation uses for the window. Once the window exists it is resized to what the
 * calendar needs, so the width and height in the script do not last.
 */
#include "controls/CNMonthCalendar.h"

#include "base/ResultCodes.h"
#include "controls/StyleWord.h"

#include <commctrl.h>

CNMonthCalendar::CNMonthCalendar()
{
    m_iKind = KIND_MONTHCALENDAR;
}

int CNMonthCalendar::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNMonthCalendar", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    iAddToolTip(szSave);
    return iReadLineEnd(szSave);
}

int CNMonthCalendar::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNMonthCalendar> s_aWords[] = {
        {"MULTISELECT", STYLE_SET, MCS_MULTISELECT},
        {"WEEKNUMBERS", STYLE_SET, MCS_WEEKNUMBERS},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
    };
    // The style is rebuilt from this base on each call, so the words must be applied after it;
    // HIDE, for one, takes WS_VISIBLE out again.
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
    int iResult = iCreateWindow("CNMonthCalendar", MONTHCAL_CLASSA, "", iNewIDNum, hParent, hToolTip, pFont);
    if (iResult != EVERYTHING_IS_OK)
        return iResult;
    RECT rcMinimum = {0, 0, 0, 0};
    // When the message fails, the window keeps the size it was created with. SWP_NOMOVE keeps the
    // scripted position, so the two zeros are ignored.
    if (SendMessageA(m_hWnd, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&rcMinimum)))
        SetWindowPos(m_hWnd, NULL, 0, 0, rcMinimum.right - rcMinimum.left, rcMinimum.bottom - rcMinimum.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return EVERYTHING_IS_OK;
}
