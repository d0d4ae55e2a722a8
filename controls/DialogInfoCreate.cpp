// The window of a FRAME panel: its style by window kind, its parent, and the
// take-over of a global frame's window.
#include "controls/DialogInfo.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNFont.h"
#include "controls/IControlHost.h"

#include <stdio.h>

namespace
{
// The panel class the engine registers, unless it names another one.
const char *const FRAME_CLASS_NAME = "FrameWizardClass";

// The window style of each window kind of a FRAME line; a kind that is not
// listed is a DIALOG.
struct FrameKindStyle
{
    const char *szKind;
    DWORD dwStyle;
    DWORD dwExStyle;
};

const FrameKindStyle g_aFrameKindStyles[] = {
    {"WINDOW", WS_OVERLAPPEDWINDOW, 0},
    {"DIALOG", WS_CAPTION, 0},
    {"DIALOG_SYS", WS_CAPTION | WS_SYSMENU, 0},
    {"POPUP", WS_POPUP, 0},
    {"FLAT", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0},
    {"FLOATING", WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW},
};

const FrameKindStyle &FindFrameKindStyle(const CNString &csKind)
{
    for (const FrameKindStyle &row : g_aFrameKindStyles)
        if (csKind == row.szKind)
            return row;
    return g_aFrameKindStyles[1];
}
}

int DialogInfo::iCreate(const char *szClassName, HWND hParent, IControlHost *pEngine, CNFont *pFont)
{
    const char *szClass = szClassName && *szClassName ? szClassName : FRAME_CLASS_NAME;
    m_hParent = hParent;
    DialogInfo *pEntry = NULL;
    if (bIsGlobal(this, pEngine))
    {
        CNRefArray<DialogInfo> &arGlobal = pEngine->GetGlobalDialog()->m_arGlobalFrames;
        for (int i = 0; i < arGlobal.GetSize() && !pEntry; ++i)
            if (arGlobal[i]->m_csName == m_csName.Ptr())
                pEntry = arGlobal[i];
    }
    if (bTakeOverWindow(pEntry, hParent))
    {
        if (m_bVisible)
            ShowWindow(m_hWnd, SW_SHOW);
        return EVERYTHING_IS_OK;
    }
    CreateFrameWindow(szClass, hParent, pEngine, pFont);
    if (pEntry && m_hWnd)
        pEntry->m_hWnd = m_hWnd;
    return EVERYTHING_IS_OK;
}

void DialogInfo::CreateFrameWindow(const char *szClass, HWND hParent, IControlHost *pEngine, CNFont *pFont)
{
    const FrameKindStyle &kind = FindFrameKindStyle(m_csWindowKind);
    m_dwStyle = kind.dwStyle;
    m_dwExStyle = kind.dwExStyle;
    if (m_bChild && !(m_dwStyle & WS_POPUP))
        m_dwStyle |= WS_CHILD;
    if (m_bVisible)
        m_dwStyle |= WS_VISIBLE;

    m_hWnd = NULL;
    HWND hWnd = CreateWindowExA(m_dwExStyle, szClass, m_csCaption.Ptr() ? m_csCaption.Ptr() : "", m_dwStyle,
                                Geometry(ControlGeometry::X), Geometry(ControlGeometry::Y),
                                Geometry(ControlGeometry::WIDTH), Geometry(ControlGeometry::HEIGHT), hParent, NULL,
                                GetModuleHandleA(NULL), pEngine);
    if (!hWnd)
    {
        char szParent[32];
        snprintf(szParent, sizeof(szParent), "%p", static_cast<void *>(hParent));
        iLogMessage("ERROR: DialogInfo::iCreate -> !handle -> szClassName = %s , pParent = %s -> return EVERYTHING_IS_OK",
                    szClass, szParent);
        return;
    }
    BindWindow(hWnd);
    if (pFont)
        SendMessageA(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->Normal()), FALSE);
}
