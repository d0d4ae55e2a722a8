#include "tests/controls/ControlWindowFixture.h"

#include "controls/CNButton.h"
#include "controls/CNCheckBox.h"
#include "controls/CNGroupBox.h"
#include "controls/CNImage.h"
#include "controls/CNStatic.h"
#include "controls/DialogInfo.h"

#include <commctrl.h>

const char *const TEST_PARENT_CLASS = "ControlWindowTestParent";

namespace
{
LRESULT OnColour(HDC hDC, HWND hControl)
{
    BaseControl *pControl = BaseControl::FromWindow(hControl);
    HBRUSH hBrush = NULL;
    if (pControl && pControl->m_iKind == KIND_STATIC)
        hBrush = static_cast<CNStatic *>(pControl)->iSetColor(hDC, hControl);
    else if (pControl && pControl->m_iKind == KIND_CHECKBOX)
        hBrush = static_cast<CNCheckBox *>(pControl)->iSetColor(hDC, hControl);
    else if (pControl && pControl->m_iKind == KIND_GROUPBOX)
        hBrush = static_cast<CNGroupBox *>(pControl)->iSetColor(hDC, hControl);
    return reinterpret_cast<LRESULT>(hBrush);
}

LRESULT CALLBACK ParentProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg)
    {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    {
        LRESULT lBrush = OnColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        if (lBrush)
            return lBrush;
        break;
    }
    case WM_DRAWITEM:
    {
        const DRAWITEMSTRUCT *pItem = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        BaseControl *pControl = BaseControl::FromWindow(pItem->hwndItem);
        if (pControl && pControl->m_iKind == KIND_BUTTON)
        {
            static_cast<CNButton *>(pControl)->DrawItem(pItem);
            return TRUE;
        }
        break;
    }
    case WM_PAINT:
    {
        PAINTSTRUCT paint;
        HDC hDC = BeginPaint(hWnd, &paint);
        FillRect(hDC, &paint.rcPaint, reinterpret_cast<HBRUSH>(GetClassLongPtrA(hWnd, GCLP_HBRBACKGROUND)));
        for (CNImage *pImage : ControlWindowTest::PaintedImages())
            pImage->Paint(hDC);
        EndPaint(hWnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_COMMAND:
        ControlWindowTest::Commands().push_back(std::make_pair(wParam, lParam));
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void RegisterParentClass()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    WNDCLASSA windowClass;
    ZeroMemory(&windowClass, sizeof(windowClass));
    windowClass.lpfnWndProc = ParentProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.hCursor = LoadCursor(NULL, IDC_ARROW);
    // Kept for the life of the process, as a class's brush is.
    windowClass.hbrBackground = CreateSolidBrush(TEST_PARENT_COLOR);
    windowClass.lpszClassName = TEST_PARENT_CLASS;
    s_bRegistered = RegisterClassA(&windowClass) != 0;
}
}

ControlWindowTest::ControlWindowTest()
    : m_allow({}, {TEST_PARENT_CLASS, TOOLTIPS_CLASSA, "FrameWizardClass"}), m_hParent(NULL), m_hToolTip(NULL),
      m_iNewIDNum(FIRST_CONTROL_ID)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_ANIMATE_CLASS | ICC_PROGRESS_CLASS |
                                            ICC_DATE_CLASSES | ICC_INTERNET_CLASSES};
    InitCommonControlsEx(&icc);
    RegisterParentClass();
    Commands().clear();
    PaintedImages().clear();
    // Shown without activation: the X server has no window manager, and
    // Wine waits two seconds for one when an activated window goes away.
    m_hParent = CreateWindowExA(0, TEST_PARENT_CLASS, "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 400, 300, NULL, NULL,
                                GetModuleHandleA(NULL), NULL);
    ShowWindow(m_hParent, SW_SHOWNOACTIVATE);
    m_hToolTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, NULL, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                                 0, 0, m_hParent, NULL, GetModuleHandleA(NULL), NULL);
    m_font.iCreate("Arial", 16, 400, 0);
}

ControlWindowTest::~ControlWindowTest()
{
    DestroyWindow(m_hToolTip);
    DestroyWindow(m_hParent);
    Pump();
}

void ControlWindowTest::Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

COLORREF ControlWindowTest::PixelOf(HWND hWnd, int x, int y)
{
    RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HDC hDC = GetDC(hWnd);
    COLORREF cr = GetPixel(hDC, x, y);
    ReleaseDC(hWnd, hDC);
    return cr;
}

std::string ControlWindowTest::ClassOf(HWND hWnd)
{
    char szClass[128] = "";
    GetClassNameA(hWnd, szClass, sizeof(szClass));
    return szClass;
}

std::string ControlWindowTest::TextOf(HWND hWnd)
{
    char szText[256] = "";
    GetWindowTextA(hWnd, szText, sizeof(szText));
    return szText;
}

namespace
{
// The absolute coordinate of real input for a pixel: input counts in
// 65536ths of the screen, and the pixel is the whole part of the product.
LONG AbsoluteInput(LONG lPixel, int iScreenPixels)
{
    return (lPixel * 65536 + iScreenPixels - 1) / iScreenPixels;
}

// Where the last real move put the mouse.
POINT g_ptMouse = {-1, -1};

// A real move of the mouse onto a point of the screen. Returns once the
// cursor is there: the display's pointer may follow a moment later, and a
// hover timer that reads the cursor in between would see the old place.
void MouseToScreen(POINT pt)
{
    g_ptMouse = pt;
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = AbsoluteInput(pt.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = AbsoluteInput(pt.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    EXPECT_EQ(1u, SendInput(1, &input, sizeof(input)));
    POINT ptNow = {};
    for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < 2000; Sleep(5))
    {
        GetCursorPos(&ptNow);
        if (ptNow.x == pt.x && ptNow.y == pt.y)
            return;
    }
    ADD_FAILURE() << "the cursor stays at " << ptNow.x << "," << ptNow.y << ", not " << pt.x << "," << pt.y;
}
}

void ControlWindowTest::MoveMouseAway()
{
    MouseToScreen(POINT{900, 700});
}

void ControlWindowTest::MouseTo(HWND hWnd, int x, int y)
{
    POINT pt = {x, y};
    ClientToScreen(hWnd, &pt);
    MouseToScreen(pt);
}

void ControlWindowTest::MouseButton(DWORD dwFlags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = dwFlags;
    EXPECT_EQ(1u, SendInput(1, &input, sizeof(input)));
}

void ControlWindowTest::Key(WORD wVk, DWORD dwFlags)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = wVk;
    input.ki.dwFlags = dwFlags;
    EXPECT_EQ(1u, SendInput(1, &input, sizeof(input)));
}

bool ControlWindowTest::PumpUntilHandled(HWND hWnd, UINT uMsg)
{
    DWORD dwStart = GetTickCount();
    do
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            // In Wine's virtual desktop the display reports the pointer's
            // previous place once more after a move, and taking that report
            // puts the cursor back there: it is dropped, and the mouse moved
            // again.
            if (msg.message == WM_MOUSEMOVE && g_ptMouse.x >= 0 &&
                (msg.pt.x != g_ptMouse.x || msg.pt.y != g_ptMouse.y))
            {
                MouseToScreen(g_ptMouse);
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            if (msg.hwnd == hWnd && msg.message == uMsg)
                return true;
        }
        MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
    } while (GetTickCount() - dwStart < 2000);
    return false;
}

std::vector<std::pair<WPARAM, LPARAM>> &ControlWindowTest::Commands()
{
    static std::vector<std::pair<WPARAM, LPARAM>> s_commands;
    return s_commands;
}

std::vector<CNImage *> &ControlWindowTest::PaintedImages()
{
    static std::vector<CNImage *> s_images;
    return s_images;
}
