// The steps that the create operations of all control classes share: the
// window of the control's class and geometry bound to the control, its
// tooltip, the take-over of a global control's window, and the hover watch.
#include "controls/BaseControl.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNFont.h"

#include <commctrl.h>

// Works only for windows bound by BindWindow. Messages sent while CreateWindowExA still runs come
// before the binding and get NULL here.
BaseControl *BaseControl::FromWindow(HWND hWnd)
{
    if (!hWnd)
        return NULL;
    return reinterpret_cast<BaseControl *>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
}

// For a child window the menu argument carries the control's id. On failure m_hWnd keeps its
// former value.
HWND BaseControl::CreateControlWindow(const char *szClassName, const char *szCaption, HWND hParent, UINT uId)
{
    HWND hWnd = CreateWindowExA(m_dwExStyle, szClassName, szCaption ? szCaption : "", m_dwStyle,
                                Geometry(ControlGeometry::X), Geometry(ControlGeometry::Y),
                                Geometry(ControlGeometry::WIDTH), Geometry(ControlGeometry::HEIGHT), hParent,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(uId)), GetModuleHandleA(NULL), NULL);
    if (hWnd)
        BindWindow(hWnd);
    return hWnd;
}

int BaseControl::iCreateWindow(const char *szClassName, const char *szWindowClass, const char *szCaption,
                               int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: %s::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID",
                         szClassName);
    m_hParent = hParent;
    // The id is used up even when the window is not created: a counter of 100 gives this control
    // 100 and leaves 101 for the next.
    m_uId = static_cast<UINT>(iNewIDNum++);
    // A success has also set m_hWnd through BindWindow, which the font and the tooltip below rely
    // on.
    if (!CreateControlWindow(szWindowClass, szCaption, hParent, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: %s::iCreate -> !m_hWnd -> return FUNCTION_ERROR", szClassName);
    if (pFont)
        SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->Normal()), FALSE);
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}

void BaseControl::BindWindow(HWND hWnd)
{
    m_hWnd = hWnd;
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void BaseControl::AddToolTip(HWND hToolTip, HWND hTool)
{
    // Without a tool window of its own, the tooltip belongs to the control's window.
    if (!hTool)
        hTool = m_hWnd;
    if (!hToolTip || !hTool || m_csToolTip.Length() == 0)
        return;
    TOOLINFOA info;
    ZeroMemory(&info, sizeof(info));
    // The first version of the record is understood by every tooltip class.
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    // TTF_IDISHWND makes uId a window handle, and TTF_SUBCLASS lets the tooltip watch that
    // window's mouse messages itself, so nobody has to relay them.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = GetParent(hTool);
    info.uId = reinterpret_cast<UINT_PTR>(hTool);
    info.lpszText = m_csToolTip.Ptr();
    SendMessageA(hToolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

bool BaseControl::bTakeOverWindow(BaseControl *pEntry, HWND hParent)
{
    if (!pEntry || !pEntry->m_hWnd || !IsWindow(pEntry->m_hWnd))
        return false;
    HWND hWnd = pEntry->m_hWnd;
    SetParent(hWnd, hParent);
    // From here FromWindow returns this control for the window, although pEntry still holds the
    // same handle.
    BindWindow(hWnd);
    MoveWindow(hWnd, Geometry(ControlGeometry::X), Geometry(ControlGeometry::Y), Geometry(ControlGeometry::WIDTH),
               Geometry(ControlGeometry::HEIGHT), TRUE);
    return true;
}

namespace
{
// How often the hover timer looks for the mouse leaving the window.
const UINT HOVER_TIMER_MS = 50;
}

void BaseControl::StartHoverTimer()
{
    // Setting the same timer id again replaces the running timer, so repeated calls leave one.
    // Without a callback the window receives WM_TIMER.
    SetTimer(m_hWnd, HOVER_TIMER_ID, HOVER_TIMER_MS, NULL);
}

// Meant to be asked on each timer tick: it stops the timer when it returns true. If the position
// cannot be found out it returns false, and the timer goes on to try again.
bool BaseControl::bHoverEnded()
{
    POINT ptCursor;
    RECT rcClient;
    if (!GetCursorPos(&ptCursor) || !ScreenToClient(m_hWnd, &ptCursor) || !GetClientRect(m_hWnd, &rcClient))
        return false;
    if (PtInRect(&rcClient, ptCursor))
        return false;
    KillTimer(m_hWnd, HOVER_TIMER_ID);
    return true;
}
