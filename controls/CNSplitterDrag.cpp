// The splitter's window classes, the process's drag bar and the drag.
#include "controls/CNSplitter.h"

#include "controls/IControlHost.h"

namespace
{
const char *const SPLITTER_CLASS = "CNSplitter";
const char *const SIZER_CLASS = "SizerClass";

bool g_bClassesRegistered = false;
HWND g_hDragBar = NULL;

bool bRegisterClass(const char *szClass, WNDPROC pfnProc, HBRUSH hBackground)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = pfnProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = hBackground;
    wc.lpszClassName = szClass;
    return RegisterClassExA(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

POINT ScreenPoint(HWND hWnd, LPARAM lParam)
{
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(hWnd, &pt);
    return pt;
}
}

bool CNSplitter::bRegisterClasses()
{
    if (g_bClassesRegistered)
        return g_hDragBar != NULL;
    if (!bRegisterClass(SPLITTER_CLASS, SplitterProc, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1))) ||
        !bRegisterClass(SIZER_CLASS, DefWindowProcA, CreateSolidBrush(RGB(111, 111, 111))))
        return false;
    g_bClassesRegistered = true;
    // One ownerless popup, above every window while it is shown.
    g_hDragBar = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, SIZER_CLASS, "", WS_POPUP, 0, 0, 0, 0, NULL, NULL,
                                 GetModuleHandleA(NULL), NULL);
    return g_hDragBar != NULL;
}

HWND CNSplitter::DragBar()
{
    return g_hDragBar;
}

void CNSplitter::BeginDrag(POINT ptScreen)
{
    if (!g_hDragBar || !m_hWnd)
        return;
    GetWindowRect(m_hWnd, &m_rcStart);
    m_ptStart = ptScreen;
    m_bDragging = true;
    SetWindowPos(g_hDragBar, HWND_TOPMOST, m_rcStart.left, m_rcStart.top, m_rcStart.right - m_rcStart.left,
                 m_rcStart.bottom - m_rcStart.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetCapture(m_hWnd);
}

void CNSplitter::MoveDrag(POINT ptScreen)
{
    if (!m_bDragging)
        return;
    // Only along the axis: a horizontal bar moves up and down.
    int x = m_rcStart.left;
    int y = m_rcStart.top;
    if (bHorizontal())
        y += ptScreen.y - m_ptStart.y;
    else
        x += ptScreen.x - m_ptStart.x;
    SetWindowPos(g_hDragBar, NULL, x, y, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOZORDER);
}

void CNSplitter::StopDrag()
{
    m_bDragging = false;
    ShowWindow(g_hDragBar, SW_HIDE);
}

void CNSplitter::EndDrag()
{
    if (!m_bDragging)
        return;
    RECT rcBar;
    GetWindowRect(g_hDragBar, &rcBar);
    // The flag goes first, so that the capture's release is no lost capture.
    StopDrag();
    ReleaseCapture();
    if (m_pEngine)
        m_pEngine->iResizeBySplitter(this, bHorizontal(), rcBar);
}

void CNSplitter::CancelDrag()
{
    if (m_bDragging)
        StopDrag();
}

LRESULT CALLBACK CNSplitter::SplitterProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CNSplitter *pSplitter = static_cast<CNSplitter *>(FromWindow(hWnd));
    if (!pSplitter)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg)
    {
    case WM_SETCURSOR:
        SetCursor(pSplitter->m_hCursor);
        return TRUE;
    case WM_LBUTTONDOWN:
        pSplitter->BeginDrag(ScreenPoint(hWnd, lParam));
        return 0;
    case WM_MOUSEMOVE:
        pSplitter->MoveDrag(ScreenPoint(hWnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        pSplitter->EndDrag();
        return 0;
    case WM_CAPTURECHANGED:
        pSplitter->CancelDrag();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
