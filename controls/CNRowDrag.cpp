/*
 * Decides from a style text whether rows may be dragged, and runs the drag image and mouse capture
 * from Begin through Move to bEnd.
 */
#include "controls/CNRowDrag.h"

#include <string.h>

bool CNRowDrag::bStyleAllows(const char *szStyle, bool bRight, bool &bGlobal)
{
    // The first DRAG of the wanted button decides. In GLOBAL_R_DRAG it stands at offset 9, after
    // R_, so the left button skips it and the right one finds the 9 letters of GLOBAL_R_ before
    // it.
    for (const char *p = szStyle ? strstr(szStyle, "DRAG") : NULL; p; p = strstr(p + 1, "DRAG"))
    {
        size_t nBefore = static_cast<size_t>(p - szStyle);
        bool bRightWord = nBefore >= 2 && strncmp(p - 2, "R_", 2) == 0;
        if (bRightWord != bRight)
            continue;
        const char *szGlobal = bRight ? "GLOBAL_R_" : "GLOBAL_";
        size_t nGlobal = strlen(szGlobal);
        bGlobal = nBefore >= nGlobal && strncmp(p - nGlobal, szGlobal, nGlobal) == 0;
        return true;
    }
    return false;
}

void CNRowDrag::Begin(HIMAGELIST hImage, bool bGlobal, HWND hCapture)
{
    m_bGlobal = bGlobal;
    m_Image.Reset(hImage);
    if (m_Image.Get() && ImageList_BeginDrag(m_Image.Get(), 0, 0, 0))
    {
        POINT ptCursor;
        GetCursorPos(&ptCursor);
        // Entering on the desktop window makes drag positions screen coordinates, as Move passes
        // them.
        ImageList_DragEnter(GetDesktopWindow(), ptCursor.x, ptCursor.y);
    }
    SetCapture(hCapture);
}

void CNRowDrag::Move(POINT ptScreen)
{
    if (m_Image.Get())
        ImageList_DragMove(ptScreen.x, ptScreen.y);
}

void CNRowDrag::ShowImage(bool bShow)
{
    if (m_Image.Get())
        ImageList_DragShowNolock(bShow ? TRUE : FALSE);
}

bool CNRowDrag::bEnd()
{
    if (m_Image.Get())
    {
        ImageList_DragLeave(GetDesktopWindow());
        ImageList_EndDrag();
        m_Image.Reset(NULL);
    }
    ReleaseCapture();
    return m_bGlobal;
}
