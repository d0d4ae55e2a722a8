// What the drags of list-view rows and tree items share: the style words
// that allow them, the drag image that follows the mouse and the mouse
// capture while the drag lasts.
#pragma once

#include "base/ScopeHolders.h"

#include <windows.h>
#include <commctrl.h>

class CNRowDrag
{
public:
    // Whether a style text lets the button drag rows: DRAG and GLOBAL_DRAG
    // the left one, R_DRAG and GLOBAL_R_DRAG the right one; bGlobal tells a
    // GLOBAL_ word.
    static bool bStyleAllows(const char *szStyle, bool bRight, bool &bGlobal);

    // Starts a drag: the image (none when NULL) follows the cursor and
    // hCapture receives the mouse.
    void Begin(HIMAGELIST hImage, bool bGlobal, HWND hCapture);
    // The image follows the mouse to a point of the screen.
    void Move(POINT ptScreen);
    // Hides the image while the window under it repaints, and shows it again.
    void ShowImage(bool bShow);
    // Ends the drag: the image goes and the capture is released. True when
    // the drag was a GLOBAL_ one.
    bool bEnd();

private:
    CNImageListHolder m_Image;
    bool m_bGlobal = false;
};
