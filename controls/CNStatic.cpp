#include "controls/CNStatic.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNFont.h"
#include "controls/IControlHost.h"
#include "controls/ReplacedProc.h"
#include "controls/StyleWord.h"

#include <string.h>

CNStatic::CNStatic() : m_bVisited(0), m_hRestoreFont(NULL), m_hHoverFont(NULL)
{
    m_iKind = KIND_STATIC;
}

int CNStatic::iReadScript(char *szClassLines)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNStatic::CNStatic -> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    iProcessStyle(szSave);
    return iReadAction(szSave);
}

int CNStatic::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNStatic> s_aWords[] = {
        {"LINK", STYLE_SET, SS_NOTIFY},
        {"FRAME", EX_STYLE_SET, WS_EX_TRANSPARENT},
        // A frame has no text, so it takes no alignment; the first alignment
        // word in the order ACENTER, ALEFT, ARIGHT decides.
        {"FRAME", STYLE_SET, SS_BLACKFRAME, nullptr, true},
        {"ACENTER", STYLE_SET, SS_CENTER, nullptr, true},
        {"ALEFT", STYLE_SET, SS_LEFT, nullptr, true},
        {"ARIGHT", STYLE_SET, SS_RIGHT, nullptr, true},
    };
    BaseControl::iProcessStyle(szSave);
    // A text field becomes visible when its window is created, unless HIDE.
    m_dwStyle = WS_CHILD | WS_CLIPSIBLINGS;
    m_dwExStyle = 0;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNStatic::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "TEXT_FIELD", LINE_NAME | LINE_CAPTION | LINE_SIZE | LINE_STYLE | LINE_ACTION);
}

BaseControl *CNStatic::Clone()
{
    CNStatic *pCopy = NewCopy<CNStatic>();
    pCopy->m_bVisited = m_bVisited;
    pCopy->m_hRestoreFont = m_hRestoreFont;
    pCopy->m_hHoverFont = m_hHoverFont;
    return pCopy;
}

namespace
{
// The colours of a link: followed, and not followed without a TEXT_COLOR.
const COLORREF VISITED_LINK_COLOR = RGB(136, 53, 129);
const COLORREF LINK_COLOR = RGB(0, 0, 255);

// The top-level window that a child window lies in.
HWND TopLevelWindow(HWND hWnd)
{
    HWND hTop = hWnd;
    while ((GetWindowLongA(hTop, GWL_STYLE) & WS_CHILD) && GetParent(hTop))
        hTop = GetParent(hTop);
    return hTop;
}
}

int CNStatic::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNStatic::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_uId = static_cast<UINT>(iNewIDNum++);

    // The window shows a copy with the variables' values; the caption keeps
    // its references for the next time the dialog is shown.
    CNString csShown(m_csCaption);
    if (pEngine && m_csCaption.Has("<%") && m_csCaption.Has("%>"))
    {
        char *szCopy = new char[m_csCaption.Length() + 1];
        memcpy(szCopy, m_csCaption.Ptr(), static_cast<size_t>(m_csCaption.Length()) + 1);
        pEngine->iReplaceVarWithText(szCopy);
        csShown = szCopy;
        delete[] szCopy;
    }
    if (!CreateControlWindow("STATIC", csShown.Ptr(), hParent, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNStatic::iCreate -> !m_hWnd -> return FUNCTION_ERROR");

    if (pFont)
    {
        // The four font words come before LINK: a link that names one keeps
        // that font and goes without the hover underline.
        m_hRestoreFont = GetStyleFont(pFont);
        SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_hRestoreFont), FALSE);
        if (HasStyle("LINK") && !bHasFontWord())
        {
            m_hHoverFont = pFont->Underlined();
            bReplaceWindowProc(m_hWnd, LinkProc);
        }
    }
    if (!HasStyle("HIDE"))
        ShowWindow(m_hWnd, SW_SHOW);
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}

LRESULT CALLBACK CNStatic::LinkProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CNStatic *pStatic = static_cast<CNStatic *>(FromWindow(hWnd));
    if (pStatic && pStatic->m_hWnd == hWnd)
    {
        switch (uMsg)
        {
        case WM_SETCURSOR:
        {
            // The system's hand cursor is shared: it is never destroyed.
            HCURSOR hHand = LoadCursor(NULL, IDC_HAND);
            if (hHand)
            {
                SetCursor(hHand);
                return TRUE;
            }
            break;
        }
        case WM_MOUSEMOVE:
            pStatic->OnLinkMouseMove();
            break;
        case WM_TIMER:
            if (wParam == HOVER_TIMER_ID)
            {
                pStatic->OnLinkTimer();
                return 0;
            }
            break;
        default:
            break;
        }
    }
    return CallReplacedProc(hWnd, uMsg, wParam, lParam);
}

void CNStatic::OnLinkMouseMove()
{
    if (!m_hHoverFont || reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0)) == m_hHoverFont)
        return;
    StartHoverTimer();
    SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_hHoverFont), TRUE);
}

void CNStatic::OnLinkTimer()
{
    if (!bHoverEnded())
        return;
    SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_hRestoreFont), FALSE);
    // The text stands on the parent's background: the underline goes only
    // when the top-level window paints that part again.
    HWND hTop = TopLevelWindow(m_hWnd);
    RECT rcControl;
    GetWindowRect(m_hWnd, &rcControl);
    MapWindowPoints(NULL, hTop, reinterpret_cast<POINT *>(&rcControl), 2);
    RedrawWindow(hTop, &rcControl, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

HBRUSH CNStatic::iSetColor(HDC hStaticDC, HWND hStatic)
{
    if (!hStatic)
        return LogReturn<HBRUSH>(NULL, "ERROR: CNStatic::iSetColor -> !hStatic -> return PRECONDITIONS_NOT_VALID");
    if (!hStaticDC)
        return LogReturn<HBRUSH>(NULL, "ERROR: CNStatic::iSetColor -> !hStaticDC -> return PRECONDITIONS_NOT_VALID");
    SetBkMode(hStaticDC, TRANSPARENT);
    if (HasStyle("LINK"))
    {
        if (m_bVisited)
            SetTextColor(hStaticDC, VISITED_LINK_COLOR);
        else
            SetTextColor(hStaticDC, m_crTextColor ? m_crTextColor : LINK_COLOR);
        return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    }
    if (m_crTextColor)
        SetTextColor(hStaticDC, m_crTextColor);
    if (m_hBackgroundBrush)
        return m_hBackgroundBrush;
    return m_crTextColor ? static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH)) : NULL;
}
