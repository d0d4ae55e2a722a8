/*
 * Creates an up-down control that changes the number in another control, its buddy, which the
 * caption names. iReadScript takes the limits and the position from a "(lower,upper,position)"
 * clause. iCreate then looks up the buddy, creates the window beside it and sends range and
 * position. The buddy's window must exist by then, since it is not looked up again later.
 */
#include "controls/CNUpDown.h"

#include "base/Log.h"
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "controls/CNMessageBox.h"
#include "controls/DialogInfo.h"
#include "controls/IControlHost.h"
#include "controls/ScriptLine.h"
#include "controls/StyleWord.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>

CNUpDown::CNUpDown() : m_iLower(0), m_iUpper(0), m_iPosition(0), m_hBuddy(NULL)
{
    m_iKind = KIND_UPDOWN;
}

int CNUpDown::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNUpDown", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    iAddControlCaption(szSave);
    iAddToolTip(szSave);
    // The numbers stand before the action clause, whose text may hold
    // parentheses of its own.
    char *szOpen = FindCharBeforeWord(szSave, '(', "ACTION");
    // Searched from the opening parenthesis on, so an earlier ")" in the line does not count.
    char *szClose = szOpen ? FindCharInLine(szOpen, ')') : NULL;
    if (!szClose)
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_PARENTHESIS, szOpen ? szOpen : szSave, NULL);
        return LogReturn(FUNCTION_ERROR, "EXIT: CNUpDown::iReadScript -> return FUNCTION_ERROR");
    }
    const char *szNumbers = szOpen + 1;
    int *apiValues[] = {&m_iLower, &m_iUpper, &m_iPosition};
    // Each round steps over one comma and reads one number: "(0,100,5)" gives 0, 100 and 5. When
    // the numbers run out, szNumbers rests on the closing parenthesis, which is still readable.
    for (int *piValue : apiValues)
    {
        szNumbers = SkipBlanks(szNumbers, szClose);
        if (*szNumbers == ',')
            ++szNumbers;
        bReadLineInt(szNumbers, szClose, *piValue);
    }
    szSave = szClose + 1;
    return iReadLineEnd(szSave);
}

// Of ALIGNRIGHT, ALIGNLEFT and HORIZONTAL the first one found decides.
int CNUpDown::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNUpDown> s_aWords[] = {
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
        {"ALIGNRIGHT", STYLE_SET, UDS_ALIGNRIGHT, nullptr, true},
        {"ALIGNLEFT", STYLE_SET, UDS_ALIGNLEFT, nullptr, true},
        {"HORIZONTAL", STYLE_SET, UDS_HORZ, nullptr, true},
    };
    // UDS_SETBUDDYINT makes the control write its position into the buddy. UDS_NOTHOUSANDS keeps
    // that text plain digits; iStartPosition would refuse "1,000" at the comma.
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
    m_dwExStyle = 0;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNUpDown::iWriteScript(CNString &csScript)
{
    // Stops after the tooltip because the numbers belong between it and the geometry.
    iWriteLine(csScript, "UP_DOWN", LINE_NAME | LINE_CAPTION | LINE_TOOLTIP);
    char szNumbers[48];
    snprintf(szNumbers, sizeof(szNumbers), " (%d,%d,%d)", m_iLower, m_iUpper, m_iPosition);
    csScript.Concat(szNumbers);
    WriteElements(csScript, LINE_SIZE | LINE_STYLE | LINE_ACTION);
    return EVERYTHING_IS_OK;
}

BaseControl *CNUpDown::Clone()
{
    CNUpDown *pCopy = NewCopy<CNUpDown>();
    pCopy->m_iLower = m_iLower;
    pCopy->m_iUpper = m_iUpper;
    pCopy->m_iPosition = m_iPosition;
    // Holds only until the copy's own iCreate, which looks the buddy up again.
    pCopy->m_hBuddy = m_hBuddy;
    return pCopy;
}

void CNUpDown::ShowCmd(int iCmdShow)
{
    BaseControl::ShowCmd(iCmdShow);
    // The buddy is a window of its own and may already be destroyed, so it is checked before it
    // follows.
    if (m_hBuddy && IsWindow(m_hBuddy))
        ShowWindow(m_hBuddy, iCmdShow);
}

// Prefers the value of the variable named by the caption, if it is a whole number within the
// limits. With limits 0 and 100, "12" gives 12, while "12a" and "150" fall back to m_iPosition.
int CNUpDown::iStartPosition(IControlHost *pEngine) const
{
    if (!pEngine || m_csCaption.Length() == 0)
        return m_iPosition;
    CNString csValue;
    pEngine->iGetVariableText(m_csCaption.Ptr(), csValue);
    if (csValue.Length() == 0)
        return m_iPosition;
    char *szEnd = NULL;
    long lValue = strtol(csValue.Ptr(), &szEnd, 10);
    // The limits may be given in reverse, as in (100,0,5), so they are sorted for the test only.
    int iLow = m_iLower < m_iUpper ? m_iLower : m_iUpper;
    int iHigh = m_iLower < m_iUpper ? m_iUpper : m_iLower;
    if (szEnd == csValue.Ptr() || *szEnd || lValue < iLow || lValue > iHigh)
        return m_iPosition;
    return static_cast<int>(lValue);
}

int CNUpDown::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *, IControlHost *pEngine)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNUpDown::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_uId = static_cast<UINT>(iNewIDNum++);
    BaseControl *pBuddy = pEngine ? pEngine->GetShownControl(m_csCaption.Ptr()) : NULL;
    m_hBuddy = pBuddy && pBuddy->m_hWnd && IsWindow(pBuddy->m_hWnd) ? pBuddy->m_hWnd : NULL;
    if (!m_hBuddy)
        CNMessageBox().Create(NULL, "CannotFind BuddyHandle", "", BOX_OK);
    // The geometry then counts in the same client area as the buddy's, even when that lies in a
    // child window.
    HWND hBuddyParent = m_hBuddy ? GetParent(m_hBuddy) : NULL;
    m_hParent = hBuddyParent ? hBuddyParent : hParent;
    if (!CreateControlWindow(UPDOWN_CLASSA, "", m_hParent, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNUpDown::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    // Read before the buddy is attached, since from then on the control may write to the buddy's
    // text.
    int iPosition = iStartPosition(pEngine);
    if (m_hBuddy)
        SendMessageA(m_hWnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_hBuddy), 0);
    // The range goes first because the control limits a position to the range it has at that
    // moment.
    SendMessageA(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(m_iLower), static_cast<LPARAM>(m_iUpper));
    SendMessageA(m_hWnd, UDM_SETPOS32, 0, static_cast<LPARAM>(iPosition));
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}
