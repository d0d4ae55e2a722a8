/*
 * Turns a TRACKBAR script line into a Windows trackbar and back. The range travels as caption
 * text: iReadScript parses two numbers from it, Clone carries them along, and iCreate sends them
 * to the new window. The caption itself stays unchanged, so iWriteScript can write it again.
 */
#include "controls/CNTrackBar.h"

#include "base/ResultCodes.h"
#include "controls/ScriptLine.h"
#include "controls/StyleWord.h"

#include <commctrl.h>
#include <string.h>

CNTrackBar::CNTrackBar() : m_iMinimum(0), m_iMaximum(0)
{
    m_iKind = KIND_TRACKBAR;
}

int CNTrackBar::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNTrackBar", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    iAddControlCaption(szSave);
    if (m_csCaption.Ptr())
    {
        const char *szRange = m_csCaption.Ptr();
        const char *szEnd = szRange + m_csCaption.Length();
        // The first call leaves szRange behind the number it read and the second goes on from
        // there: "10 200" gives 10 and 200.
        bReadLineInt(szRange, szEnd, m_iMinimum);
        bReadLineInt(szRange, szEnd, m_iMaximum);
    }
    iAddToolTip(szSave);
    return iReadLineEnd(szSave);
}

// NO_TICK is tested before TICK, which it holds.
int CNTrackBar::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNTrackBar> s_aWords[] = {
        {"VERTICAL", STYLE_SET, TBS_VERT},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
        {"NO_TICK", STYLE_SET, TBS_NOTICKS, nullptr, true},
        {"TICK", STYLE_SET, TBS_AUTOTICKS, nullptr, true},
    };
    // Must be set before the words are applied, because HIDE works by clearing WS_VISIBLE.
    m_dwStyle = WS_CHILD | WS_VISIBLE | TBS_ENABLESELRANGE;
    m_dwExStyle = 0;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNTrackBar::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "TRACKBAR",
                      LINE_NAME | LINE_CAPTION | LINE_TOOLTIP | LINE_SIZE | LINE_STYLE | LINE_ACTION);
}

BaseControl *CNTrackBar::Clone()
{
    CNTrackBar *pCopy = NewCopy<CNTrackBar>();
    // iCreate uses these two fields and does not parse the caption again.
    pCopy->m_iMinimum = m_iMinimum;
    pCopy->m_iMaximum = m_iMaximum;
    return pCopy;
}

// The range goes by the messages that carry 32-bit bounds.
int CNTrackBar::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *, IControlHost *)
{
    // The window text is empty because the caption holds the range.
    int iResult = iCreateWindow("CNTrackBar", TRACKBAR_CLASSA, "", iNewIDNum, hParent, hToolTip, NULL);
    if (iResult != EVERYTHING_IS_OK)
        return iResult;
    SendMessageA(m_hWnd, TBM_SETRANGEMIN, FALSE, m_iMinimum);
    SendMessageA(m_hWnd, TBM_SETRANGEMAX, TRUE, m_iMaximum);
    return EVERYTHING_IS_OK;
}
