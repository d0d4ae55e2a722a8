// A drag with the real mouse from one point of the screen to another, played
// by a worker thread so that the wizard's message loop, and the controls' own
// loops that watch the mouse, run meanwhile.
#pragma once

#include "tests/wizard/WizardDriver.h"

#include <atomic>
#include <thread>

#include <windows.h>

class MouseDrag
{
public:
    ~MouseDrag()
    {
        if (m_worker.joinable())
            m_worker.join();
    }

    // Presses the button at ptFrom, moves to ptTo in eight steps and
    // releases it there.
    void Start(POINT ptFrom, POINT ptTo, bool bRight = false)
    {
        if (m_worker.joinable())
            m_worker.join();
        m_bDone = false;
        m_worker = std::thread([this, ptFrom, ptTo, bRight] {
            Mouse(0, ptFrom);
            Mouse(bRight ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN, ptFrom);
            for (int i = 1; i <= 8; ++i)
                Mouse(0, POINT{ptFrom.x + (ptTo.x - ptFrom.x) * i / 8, ptFrom.y + (ptTo.y - ptFrom.y) * i / 8});
            Mouse(bRight ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP, ptTo);
            m_bDone = true;
        });
    }

    // A step that waits for the drag to end.
    WizardDriver::Step Done()
    {
        return WizardDriver::Until([this] { return m_bDone.load(); });
    }

private:
    static void Mouse(DWORD dwFlags, POINT pt)
    {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = (pt.x * 65536 + GetSystemMetrics(SM_CXSCREEN) - 1) / GetSystemMetrics(SM_CXSCREEN);
        input.mi.dy = (pt.y * 65536 + GetSystemMetrics(SM_CYSCREEN) - 1) / GetSystemMetrics(SM_CYSCREEN);
        input.mi.dwFlags = dwFlags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof(input));
        Sleep(60);
    }

    std::thread m_worker;
    std::atomic<bool> m_bDone{false};
};
