// A plain parent window for creating control windows in tests, with the
// dialog's tooltip window, its fonts and a stand-in for the engine. The parent does what
// the wizard's frame does for its controls: it answers colour requests with
// the controls' iSetColor, paints owner-drawn buttons and CUSTOM images, and
// records the command notifications it receives.
#pragma once

#include "controls/CNFont.h"
#include "tests/controls/FakeControlHost.h"
#include "tests/support/Watchdog.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CNImage;

// The class of the test parent, and its background colour.
extern const char *const TEST_PARENT_CLASS;
const COLORREF TEST_PARENT_COLOR = RGB(0, 128, 128);

class ControlWindowTest : public ::testing::Test
{
public:
    // The command notifications the parent received: (wParam, lParam).
    static std::vector<std::pair<WPARAM, LPARAM>> &Commands();
    // CUSTOM images the parent paints.
    static std::vector<CNImage *> &PaintedImages();

protected:
    ControlWindowTest();
    ~ControlWindowTest() override;

    // Runs the reader of the control class on a writable copy of the line.
    template <class T>
    static std::unique_ptr<T> Read(const std::string &line)
    {
        std::vector<char> text(line.begin(), line.end());
        text.push_back('\0');
        std::unique_ptr<T> pControl(new T());
        pControl->iReadScript(text.data());
        return pControl;
    }

    // Creates the control's window in the parent with the fixture's counter.
    template <class T>
    int Create(T &control)
    {
        return control.iCreate(m_iNewIDNum, m_hParent, m_hToolTip, &m_font, &m_engine);
    }

    // Handles the messages waiting for this thread's windows.
    static void Pump();
    // Paints the window and its children now and reads a pixel of its
    // client area from the screen.
    static COLORREF PixelOf(HWND hWnd, int x, int y);
    // The window's class name and text.
    static std::string ClassOf(HWND hWnd);
    static std::string TextOf(HWND hWnd);
    // Moves the mouse with real input onto a point of the screen, away from
    // every test window.
    static void MoveMouseAway();
    // Moves the mouse with real input onto a point of the window's client
    // area.
    static void MouseTo(HWND hWnd, int x, int y);
    // Presses or releases the left button (MOUSEEVENTF_LEFTDOWN or
    // MOUSEEVENTF_LEFTUP) with real input where the mouse is.
    static void MouseButton(DWORD dwFlags);
    // Presses (0) or releases (KEYEVENTF_KEYUP) a key with real input.
    static void Key(WORD wVk, DWORD dwFlags);
    // Handles this thread's messages until the window has handled one
    // uMsg, for at most two seconds; false if none came.
    static bool PumpUntilHandled(HWND hWnd, UINT uMsg);

    watchdog::AllowWindows m_allow;
    HWND m_hParent;
    HWND m_hToolTip;
    CNFont m_font;
    FakeControlHost m_engine;
    int m_iNewIDNum;
};
