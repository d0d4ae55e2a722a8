/*
 * Reads a DATE_PICKER line and opens a date-time picker window from it, leaving the shared steps
 * of parsing, writing and window creation to the base class. No variable record is bound or saved
 * here.
 */
#include "controls/CNDateTime.h"

#include "base/ResultCodes.h"
#include "controls/StyleWord.h"

#include <commctrl.h>

CNDateTime::CNDateTime()
{
    m_iKind = KIND_DATETIME;
}

int CNDateTime::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNDateTime", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    iAddToolTip(szSave);
    return iReadLineEnd(szSave);
}

int CNDateTime::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNDateTime> s_aWords[] = {
        {"TIME", STYLE_SET, DTS_TIMEFORMAT},
    };
    // Both style words are assigned, not ORed, so a second translation starts afresh. Without TIME
    // no format bit is set, and the control shows a short date.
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
    return iCreateWindow("CNDateTime", DATETIMEPICK_CLASSA, "", iNewIDNum, hParent, hToolTip, pFont);
}
