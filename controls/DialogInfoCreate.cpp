// The window of a FRAME panel: its style by window kind, its parent, and the
// take-over of a global frame's window.
#include "controls/DialogInfo.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNFont.h"
#include "controls/IControlHost.h"
#include "controls/WindowKind.h"

#include <stdio.h>

namespace
{
// The panel class the engine registers, unless it names another one.
const char *const FRAME_CLASS_NAME = "FrameWizardClass";
}

// Gives the panel a window, either an existing one taken over or a new one. The result is
// EVERYTHING_IS_OK even if no window could be created, so callers have to look at m_hWnd.
int DialogInfo::iCreate(int &iNewIDNum, const char *szClassName, HWND hParent, IControlHost *pEngine,
                        CNFont *pFont)
{
    const char *szClass = szClassName && *szClassName ? szClassName : FRAME_CLASS_NAME;
    m_hParent = hParent;
    // The id is used up on both paths: from 1200 the panel gets 1200 and the counter goes to 1201.
    m_uId = static_cast<UINT>(iNewIDNum++);
    DialogInfo *pEntry = NULL;
    if (bIsGlobal(this, pEngine))
    {
        CNRefArray<DialogInfo> &arGlobal = pEngine->GetGlobalDialog()->m_arGlobalFrames;
        // The first entry of the same name wins and ends the loop.
        for (int i = 0; i < arGlobal.GetSize() && !pEntry; ++i)
            if (arGlobal[i]->m_csName == m_csName.Ptr())
                pEntry = arGlobal[i];
    }
    if (bTakeOverWindow(pEntry, hParent))
    {
        // A window taken over still has its earlier id, and only a child window has one to
        // replace.
        if (GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD)
            SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(m_uId));
        if (m_bVisible)
            ShowWindow(m_hWnd, SW_SHOW);
        return EVERYTHING_IS_OK;
    }
    CreateFrameWindow(szClass, hParent, pEngine, pFont);
    // Records the new window in the global entry, so that a later panel of that name can find it.
    if (pEntry && m_hWnd)
        pEntry->m_hWnd = m_hWnd;
    return EVERYTHING_IS_OK;
}

void DialogInfo::CreateFrameWindow(const char *szClass, HWND hParent, IControlHost *pEngine, CNFont *pFont)
{
    const WindowKind &kind = FindWindowKind(g_FrameWindowKinds, m_csWindowKind);
    m_dwStyle = kind.dwStyle;
    m_dwExStyle = kind.dwExStyle;
    // Win32 doesn't allow WS_CHILD together with WS_POPUP, so a popup kind stays a popup.
    if (m_bChild && !(m_dwStyle & WS_POPUP))
        m_dwStyle |= WS_CHILD;
    if (m_bVisible)
        m_dwStyle |= WS_VISIBLE;

    // Cleared first, so a failed creation leaves NULL, which iCreate tests.
    m_hWnd = NULL;
    // Only a child window carries a control id; for any other window the
    // same argument would name its menu.
    HMENU hId = (m_dwStyle & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m_uId)) : NULL;
    // The engine travels as the creation parameter, which the window procedure finds in
    // lpCreateParams of the CREATESTRUCT.
    HWND hWnd = CreateWindowExA(m_dwExStyle, szClass, m_csCaption.Ptr() ? m_csCaption.Ptr() : "", m_dwStyle,
                                Geometry(ControlGeometry::X), Geometry(ControlGeometry::Y),
                                Geometry(ControlGeometry::WIDTH), Geometry(ControlGeometry::HEIGHT), hParent, hId,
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
