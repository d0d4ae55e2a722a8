// The recording indicator: while a macro is recorded, a popup window five
// pixels larger than the wizard's frame on every side lies directly behind
// the frame, so that a coloured border shows round it. The border flashes
// blue and green, or stays green while it is steady (a paused recording).
#pragma once

#include <windows.h>

class FlashingWindow
{
public:
    static const int MARGIN = 5;
    static const UINT FLASH_PERIOD_MS = 500;
    // The id of the timer that drives the flashing.
    static const UINT_PTR FLASH_TIMER_ID = 1;
    static const COLORREF FLASH_COLOR = RGB(0, 0, 255);
    static const COLORREF STEADY_COLOR = RGB(0, 255, 0);

    FlashingWindow();
    // Destroys the window.
    ~FlashingWindow();

    // Creates the window round the frame, not yet shown. PRECONDITIONS_NOT_VALID
    // without a frame window, FUNCTION_ERROR when the window cannot be created.
    int iCreate(HWND hFrame);
    // Shows the window and lets it flash.
    void StartFlashing();
    // A steady indicator stays green; flashing resumes when it is no longer steady.
    void SetSteady(bool bSteady);
    // Puts the window round the frame again, directly behind it, and hides it
    // while the frame is hidden, minimised or gone. The timer calls it on every
    // tick, so the indicator follows the frame.
    void FollowFrame();
    // The colour the next paint fills the window with.
    COLORREF CurrentColor() const;

    HWND m_hFrame;     // the frame the indicator surrounds
    HWND m_hWnd;       // the indicator's own popup window
    int m_bFlashing;   // the colours alternate on every tick
    int m_bSteady;     // green, without alternating
    int m_bFlashPhase; // the current tick shows the flash colour

private:
    static bool bRegisterClass();
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void OnTimer();
    void OnPaint();

    FlashingWindow(const FlashingWindow &);
    FlashingWindow &operator=(const FlashingWindow &);
};
