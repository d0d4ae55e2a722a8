// The question a close request of the install wizard asks before the last
// dialog. The program's start-up implements it with its "Exit Setup" wizard
// and hands it to the install wizard.
#pragma once

#include <windows.h>

class IExitConfirmation
{
public:
    // Asks over the frame window, modally; true when the user confirmed
    // leaving the installation.
    virtual bool bConfirmExit(HWND hFrame) = 0;

protected:
    ~IExitConfirmation() = default;
};
