// The engine's versions of the hooks that derived wizards replace: most do
// nothing, and the ones for controls and features that come later do what
// the engine does while those do not exist.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNCursor.h"
#include "controls/CNRightMenu.h"
#include "controls/DialogInfo.h"

int CQuelmWizard::iOnHelp()
{
    return 0;
}

// --- drags of controls (list and tree views) -------------------------------------
int CQuelmWizard::iOnLeftDrag(HWND, int, int)
{
    return 0;
}

int CQuelmWizard::iOnRightDrag(HWND, int, int)
{
    return 0;
}

// The other numbered hooks in these files return 0; this one returns 1.
int CQuelmWizard::iHook15()
{
    return 1;
}

// The request is good for one WM_MOUSEHOVER only. After it, or once the mouse leaves hWnd,
// hovering must be asked for again.
int CQuelmWizard::iStartHoverTimer(HWND hWnd)
{
    TRACKMOUSEEVENT track = {sizeof(track), TME_HOVER, hWnd, HOVER_DEFAULT};
    return TrackMouseEvent(&track) ? EVERYTHING_IS_OK : FUNCTION_ERROR;
}

// Frame messages that no case has finished end here. A replacement has to call DefWindowProcA for
// whatever it does not handle, or moving, sizing and painting the frame stop working.
LRESULT CQuelmWizard::DefaultWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The same last stop for panels, reached only while the wizard has its frame window; before that
// PanelWindowProc calls DefWindowProcA directly.
LRESULT CQuelmWizard::DefaultPanelProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// With 0 the deactivation goes on to the default handling; a replacement returns nonzero to end
// it.
int CQuelmWizard::iOnDeactivate(HWND)
{
    return 0;
}

CQuelmWizard *CQuelmWizard::GetWizard()
{
    return this;
}

int CQuelmWizard::iHook27()
{
    return 0;
}

int CQuelmWizard::iHook28()
{
    return 0;
}

int CQuelmWizard::iHook29()
{
    return 0;
}

// --- context menus ---------------------------------------------------------------
int CQuelmWizard::iShowPopupMenu(CNRightMenu *pMenu, HWND hOwner, int x, int y)
{
    // iOnContextMenu passes this result on, and FrameWindowProc takes 1 as handled. After 0 the
    // message gets its default handling.
    if (!pMenu || pMenu->iTrack(hOwner, x, y) != EVERYTHING_IS_OK)
        return 0;
    return 1;
}

int CQuelmWizard::iHook31()
{
    return 0;
}

int CQuelmWizard::iHook32()
{
    return 0;
}

int CQuelmWizard::iHook33()
{
    return 0;
}

// --- mouse and timer hooks -------------------------------------------------------
// The dialog's first loaded CURSOR shows over the bare client area of the
// frame; everywhere else the windows choose their own.
int CQuelmWizard::iOnSetCursor(HWND hWnd, UINT uHitTest, UINT)
{
    // A child's WM_SETCURSOR also climbs to the frame, with the child's handle in hWnd. Comparing
    // the handles keeps the dialog's cursor off the controls.
    if (!m_pCurrentDialog || hWnd != m_hWnd || uHitTest != HTCLIENT)
        return 0;
    CNArray<CNCursor> &arCursors = m_pCurrentDialog->m_arCursors;
    for (int i = 0; i < arCursors.GetSize(); ++i)
        if (arCursors[i]->GetCursor())
        {
            // The 1 that follows stops the default handling, which would put the cursor of the
            // window class back.
            SetCursor(arCursors[i]->GetCursor());
            return 1;
        }
    return 0;
}

int CQuelmWizard::iOnMouseWheel(WPARAM, int, int)
{
    return 0;
}

int CQuelmWizard::iOnMouseHover(WPARAM, int, int)
{
    return 0;
}

int CQuelmWizard::iOnHoverTimer()
{
    return 0;
}

int CQuelmWizard::iOnTimer(UINT_PTR)
{
    return 0;
}

// A control finds its menu by name: one called list gets the right menu called rm_list. Controls
// without a name, and windows that are not controls of the current dialog, leave the message to
// the default handling.
int CQuelmWizard::iOnContextMenu(HWND hWnd, int x, int y)
{
    BaseControl *pControl = hWnd && m_pCurrentDialog ? GetBaseControl(hWnd) : NULL;
    if (!pControl || pControl->m_csName.Length() == 0)
        return 0;
    CNString csMenu("rm_");
    csMenu.Concat(pControl->m_csName.Ptr());
    // static_cast checks nothing, so the search itself must compare the kind before the result may
    // be used as a CNRightMenu.
    CNRightMenu *pMenu = static_cast<CNRightMenu *>(FindShownMenu([&csMenu](CNBaseMenu *p) {
        return p->m_iKind == KIND_RIGHTMENU && p->m_csName == csMenu.Ptr();
    }));
    if (!pMenu)
        return 0;
    // From the keyboard (Shift+F10, the menu key) the position is -1, -1.
    if (x == -1 && y == -1)
    {
        POINT pt;
        GetCursorPos(&pt);
        x = pt.x;
        y = pt.y;
    }
    // GetParent returns the owner for a window that is not a child, hence the style test. A panel
    // can serve as the menu's owner because PanelWindowProc forwards WM_COMMAND to the frame.
    HWND hParent = (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) ? GetParent(hWnd) : NULL;
    return iShowPopupMenu(pMenu, hParent ? hParent : m_hWnd, x, y);
}

int CQuelmWizard::iOnVolumeArrival(DWORD)
{
    return 0;
}

int CQuelmWizard::iOnVolumeRemoval(DWORD)
{
    return 0;
}

// --- property sheets and tab controls --------------------------------------------
int CQuelmWizard::iHook48()
{
    return 0;
}

int CQuelmWizard::iOnTabPageChanged(HWND, int)
{
    return 0;
}

int CQuelmWizard::iHook56()
{
    return 0;
}

int CQuelmWizard::iHook57()
{
    return 0;
}

int CQuelmWizard::iHook58()
{
    return 0;
}

int CQuelmWizard::iOnRestore()
{
    return 0;
}

// --- activation, notifications, clipboard ----------------------------------------
int CQuelmWizard::iOnActivateApp(BOOL, DWORD)
{
    return 0;
}

int CQuelmWizard::iOnActivate(HWND)
{
    return 0;
}

int CQuelmWizard::iOnNotify(NMHDR *)
{
    return 0;
}

int CQuelmWizard::iOnPanelNotify(HWND, NMHDR *)
{
    return 0;
}

int CQuelmWizard::iOnCommandCode256(WPARAM, LPARAM)
{
    return 0;
}

int CQuelmWizard::iOnClipboardChange()
{
    return 0;
}

// --- focus and private messages --------------------------------------------------
int CQuelmWizard::iOnSetFocus(HWND)
{
    return 0;
}

int CQuelmWizard::iOnDestroyChildWindow(HWND hChild)
{
    // Windows lets only the thread that created a window destroy it, so the request comes as a
    // message to the frame. IsChild also accepts deeper descendants, such as controls on a panel,
    // but not the frame itself.
    if (hChild && m_hWnd && IsChild(m_hWnd, hChild))
        DestroyWindow(hChild);
    return 0;
}

int CQuelmWizard::iOnApplicationMessage(WPARAM, LPARAM)
{
    return 0;
}

int CQuelmWizard::iHook87()
{
    return 0;
}

// --- recent files ------------------------------------------------------------------
int CQuelmWizard::OpenRecentFile(const char *)
{
    return 0;
}
