// A control whose rows (list-view rows, tree items) the user drags with the
// mouse. The engine starts the drag from the control's begin-drag
// notification and, while the frame holds the mouse, hands the control the
// moves and the place of the release.
#pragma once

#include <windows.h>

class IRowDrag
{
public:
    // The begin-drag notification of the control's window, for the left or
    // the right button: false when the control's style lets no row be
    // dragged with that button. Otherwise the drag starts, with the mouse
    // captured by hCapture.
    virtual bool bBeginDrag(NMHDR *pHeader, bool bRight, HWND hCapture) = 0;
    // The mouse moved to a point of the screen.
    virtual void DragMove(POINT ptScreen) = 0;
    // Ends the drag; true when it was a GLOBAL_ drag, whose drop the engine
    // decides.
    virtual bool bEndDrag() = 0;
    // Moves the dragged row to the row under the point of the screen;
    // nothing when no row lies there.
    virtual int iDropAt(POINT ptScreen) = 0;

protected:
    // A control is never destroyed through this view of it.
    ~IRowDrag() {}
};
