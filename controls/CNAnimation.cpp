#include "controls/CNAnimation.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/StyleWord.h"

#include <commctrl.h>

CNAnimation::CNAnimation()
{
    m_iKind = KIND_ANIMATION;
}

int CNAnimation::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNAnimation", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    iAddControlCaption(szSave);
    // A clip file lies in the "pict" folder of the current folder.
    if (m_csCaption.Length() > 0 && !m_csCaption.Has("IDA_"))
        m_csCaption = PictFolderPath(m_csCaption.Ptr());
    iAddToolTip(szSave);
    return iReadLineEnd(szSave);
}

// Animations take no colours from the style text; PLAY and CONTINUOUS are
// read when the clip is opened.
int CNAnimation::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNAnimation> s_aWords[] = {
        {"TRANSPARENT", STYLE_SET, ACS_TRANSPARENT},
        {"BORDER", STYLE_SET, WS_BORDER},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
    };
    m_dwStyle = WS_CHILD | WS_VISIBLE;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNAnimation::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "ANIMATION",
                      LINE_NAME | LINE_FILE_NAME | LINE_TOOLTIP | LINE_SIZE | LINE_STYLE | LINE_ACTION);
}

BaseControl *CNAnimation::Clone()
{
    return NewCopy<CNAnimation>();
}

int CNAnimation::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *, IControlHost *)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNAnimation::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_uId = static_cast<UINT>(iNewIDNum++);
    // The control takes the size of the clip it opens, so it starts without one.
    HWND hWnd = CreateWindowExA(m_dwExStyle, ANIMATE_CLASSA, NULL, m_dwStyle, 0, 0, 0, 0, hParent, NULL,
                                GetModuleHandleA(NULL), NULL);
    if (!hWnd)
        return LogReturn(FUNCTION_ERROR, "ERROR: CNAnimation::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    BindWindow(hWnd);
    SetWindowPos(hWnd, NULL, Geometry(ControlGeometry::X), Geometry(ControlGeometry::Y), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A resource name holds "IDA_"; anything else is a file.
    SendMessageA(hWnd, ACM_OPENA, reinterpret_cast<WPARAM>(GetModuleHandleA(NULL)),
                 reinterpret_cast<LPARAM>(m_csCaption.Ptr()));
    RECT rcWindow;
    GetWindowRect(hWnd, &rcWindow);
    if (!m_Size)
        m_Size.emplace();
    m_Size->aiValue[ControlGeometry::WIDTH] = rcWindow.right - rcWindow.left;
    m_Size->aiValue[ControlGeometry::HEIGHT] = rcWindow.bottom - rcWindow.top;
    if (HasStyle("CONTINUOUS"))
        SendMessageA(hWnd, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
    else if (HasStyle("PLAY"))
        SendMessageA(hWnd, ACM_PLAY, 1, MAKELPARAM(0, 0xFFFF));
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}
