// The window of a windowed IMAGE: the "BitmapClass" class and its procedure,
// which paints the bitmap and tells the parent when the mouse comes, goes,
// presses and releases.
#include "controls/CNImage.h"

#include "controls/CNBitmap.h"

const char *const BITMAP_CLASS_NAME = "BitmapClass";

bool CNImage::bRegisterBitmapClass()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return true;
    WNDCLASSA windowClass;
    ZeroMemory(&windowClass, sizeof(windowClass));
    windowClass.lpfnWndProc = ImageProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.hCursor = LoadCursor(NULL, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = BITMAP_CLASS_NAME;
    s_bRegistered = RegisterClassA(&windowClass) != 0;
    return s_bRegistered;
}

LRESULT CALLBACK CNImage::ImageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Messages sent while the window is being created reach it before it is
    // bound to its control.
    CNImage *pImage = static_cast<CNImage *>(FromWindow(hWnd));
    if (!pImage || pImage->m_hWnd != hWnd)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg)
    {
    case WM_PAINT:
        pImage->OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // Painting covers the window; erasing first would only flicker.
        return 1;
    case WM_MOUSEMOVE:
        pImage->OnMouseMove();
        return 0;
    case WM_TIMER:
        if (wParam != HOVER_TIMER_ID)
            break;
        pImage->OnTimer();
        return 0;
    case WM_LBUTTONDOWN:
        SetCapture(hWnd);
        pImage->Notify(IMAGE_MOUSE_DOWN);
        return 0;
    case WM_LBUTTONUP:
        ReleaseCapture();
        pImage->Notify(IMAGE_MOUSE_UP);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void CNImage::OnPaint()
{
    PAINTSTRUCT paint;
    HDC hDC = BeginPaint(m_hWnd, &paint);
    if (!hDC)
        return;
    RECT rcClient;
    GetClientRect(m_hWnd, &rcClient);
    if (m_pBitmap && m_pBitmap->Handle())
    {
        if (HasStyle("STRETCH"))
            m_pBitmap->DrawStretched(hDC, 0, 0, rcClient.right, rcClient.bottom);
        else
        {
            bool bTransparent = HasStyle("TRANSPARENT");
            // What the picture leaves out shows the parent's background.
            if (bTransparent && m_hBackgroundBrush)
                FillRect(hDC, &rcClient, m_hBackgroundBrush);
            m_pBitmap->Draw(hDC, 0, 0, bTransparent, m_crTransparent);
        }
    }
    EndPaint(m_hWnd, &paint);
}

void CNImage::OnMouseMove()
{
    if (m_bMouseInside)
        return;
    m_bMouseInside = 1;
    StartHoverTimer();
    Notify(IMAGE_MOUSE_IN);
}

void CNImage::OnTimer()
{
    if (!bHoverEnded())
        return;
    m_bMouseInside = 0;
    Notify(IMAGE_MOUSE_OUT);
}

void CNImage::Notify(WORD wCode)
{
    PostMessageA(GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(m_uId, wCode), reinterpret_cast<LPARAM>(m_hWnd));
}
