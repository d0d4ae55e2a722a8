/*
 * Keeps a solid-coloured popup behind a frame window and repaints it on a timer. iCreate passes
 * the object to WindowProc, which stores it in the window's user data and routes timer and paint
 * messages back to it. Each tick flips the phase unless steady, realigns the popup and invalidates
 * it, and the paint then asks CurrentColor. iCreate has to succeed before StartFlashing, which
 * sets no timer without a window, and the ticks need a message loop on the creating thread.
 */
#include "wizard/FlashingWindow.h"

#include "base/Log.h"
#include "base/ResultCodes.h"

namespace
{
const char *const FLASHING_CLASS_NAME = "FlashingWindow";
}

FlashingWindow::FlashingWindow()
    : m_hFrame(NULL), m_hWnd(NULL), m_bFlashing(0), m_bSteady(0), m_bFlashPhase(0)
{
}

FlashingWindow::~FlashingWindow()
{
    if (m_hWnd)
    {
        KillTimer(m_hWnd, FLASH_TIMER_ID);
        // Detaches the object first, so that the messages DestroyWindow sends go to the default
        // procedure and not to an object being destroyed.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
    }
}

// The class is registered once per process: no class style, an arrow cursor,
// no icon; the window paints its whole surface itself.
bool FlashingWindow::bRegisterClass()
{
    // The static keeps the first outcome, so a failed registration is not tried again and later
    // iCreate calls fail too.
    static const bool bRegistered = [] {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
        wc.lpszClassName = FLASHING_CLASS_NAME;
        return RegisterClassExA(&wc) != 0;
    }();
    return bRegistered;
}

int FlashingWindow::iCreate(HWND hFrame)
{
    if (!hFrame)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: FlashingWindow::iCreate -> !hFrame -> return PRECONDITIONS_NOT_VALID");
    if (!bRegisterClass())
        return LogReturn(FUNCTION_ERROR, "ERROR: FlashingWindow::iCreate -> RegisterClassEx -> return FUNCTION_ERROR");
    m_hFrame = hFrame;
    // A tool window that never takes the activation, so that clicking the
    // border leaves the frame active.
    m_hWnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, FLASHING_CLASS_NAME, "", WS_POPUP, 0, 0, 0, 0,
                             NULL, NULL, GetModuleHandleA(NULL), this);
    if (!m_hWnd)
        return LogReturn(FUNCTION_ERROR, "ERROR: FlashingWindow::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    return EVERYTHING_IS_OK;
}

void FlashingWindow::StartFlashing()
{
    m_bFlashing = 1;
    m_bSteady = 0;
    FollowFrame();
    // Starting again replaces the timer of the same id instead of adding a second one.
    if (m_hWnd)
        SetTimer(m_hWnd, FLASH_TIMER_ID, FLASH_PERIOD_MS, NULL);
}

void FlashingWindow::SetSteady(bool bSteady)
{
    // The timer keeps running while steady, so the popup still follows the frame; only the phase
    // stands still, and flashing resumes from it.
    m_bSteady = bSteady ? 1 : 0;
    if (m_hWnd)
        InvalidateRect(m_hWnd, NULL, FALSE);
}

void FlashingWindow::FollowFrame()
{
    if (!m_hWnd)
        return;
    if (!IsWindow(m_hFrame) || !IsWindowVisible(m_hFrame) || IsIconic(m_hFrame))
    {
        ShowWindow(m_hWnd, SW_HIDE);
        return;
    }
    RECT rcFrame;
    GetWindowRect(m_hFrame, &rcFrame);
    // A frame from (100, 100) to (500, 400) gives a popup from (95, 95) to (505, 405), 410 by 310
    // pixels.
    InflateRect(&rcFrame, MARGIN, MARGIN);
    // Inserted after the frame in the window order: directly behind it.
    SetWindowPos(m_hWnd, m_hFrame, rcFrame.left, rcFrame.top, rcFrame.right - rcFrame.left,
                 rcFrame.bottom - rcFrame.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

COLORREF FlashingWindow::CurrentColor() const
{
    // The phase starts at 0, so the flash colour first appears after a tick.
    return m_bFlashing && !m_bSteady && m_bFlashPhase ? FLASH_COLOR : STEADY_COLOR;
}

void FlashingWindow::OnTimer()
{
    if (m_bFlashing && !m_bSteady)
        m_bFlashPhase = !m_bFlashPhase;
    FollowFrame();
    InvalidateRect(m_hWnd, NULL, FALSE);
}

void FlashingWindow::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(m_hWnd, &ps);
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    HBRUSH hBrush = CreateSolidBrush(CurrentColor());
    FillRect(hDC, &rc, hBrush);
    DeleteObject(hBrush);
    EndPaint(m_hWnd, &ps);
}

LRESULT CALLBACK FlashingWindow::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object yet and
    // get the default handling.
    if (uMsg == WM_NCCREATE)
    {
        const CREATESTRUCTA *pCreate = reinterpret_cast<const CREATESTRUCTA *>(lParam);
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pCreate->lpCreateParams));
    }
    FlashingWindow *pIndicator = reinterpret_cast<FlashingWindow *>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (pIndicator)
    {
        switch (uMsg)
        {
        case WM_TIMER:
            if (wParam == FLASH_TIMER_ID)
            {
                pIndicator->OnTimer();
                return 0;
            }
            break;
        case WM_ERASEBKGND:
            // Reports the background as erased, since OnPaint fills the whole client area; a
            // separate erase could flicker between colours.
            return 1;
        case WM_PAINT:
            pIndicator->OnPaint();
            return 0;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        }
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
