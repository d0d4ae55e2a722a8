// The window procedures of the frame and of its panels: each message goes to
// the engine's slot or handler for it, so that derived wizards hook in.
#include "wizard/CQuelmWizard.h"

#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"

#include <dbt.h>
#include <windowsx.h>

namespace
{
// A drag list's notification, answered by the engine for the window that
// holds the list.
LRESULT AnswerDragList(CQuelmWizard *pWizard, HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    // The handler's own return value is dropped. Only lAnswer goes back to the list, and it stays
    // 0 unless the handler sets it.
    LRESULT lAnswer = 0;
    pWizard->iHandleDragListbox(static_cast<UINT>(wParam), reinterpret_cast<DRAGLISTINFO *>(lParam), hWnd, lAnswer);
    return lAnswer;
}
}

// A static callback has no object, so the wizard's pointer travels in the window's user data.
// Cases that return end the message here; cases that break still get DefaultWindowProc after the
// wizard has seen them.
LRESULT CALLBACK CQuelmWizard::FrameWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The pointer is stored before the switch, so WM_CREATE, which follows WM_NCCREATE, already
    // finds its wizard. Whoever creates the frame must pass the CQuelmWizard pointer itself as the
    // creation parameter, because it is cast back from an untyped pointer.
    if (uMsg == WM_NCCREATE)
    {
        const CREATESTRUCTA *pCreate = reinterpret_cast<const CREATESTRUCTA *>(lParam);
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pCreate->lpCreateParams));
    }
    CQuelmWizard *pWizard = reinterpret_cast<CQuelmWizard *>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE, when there is no wizard
    // to ask yet.
    if (!pWizard)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);

    // The drag-list message gets its number at run time and so cannot be a case label. The test
    // for nonzero keeps WM_NULL, which is 0, from matching should DragListMessage() yield 0.
    if (uMsg && uMsg == DragListMessage())
        return AnswerDragList(pWizard, hWnd, wParam, lParam);
    switch (uMsg)
    {
    case WM_CREATE:
        return pWizard->OnCreate(hWnd);
    case WM_DESTROY:
        pWizard->iOnDestroy();
        return 0;
    // This is the last message a window receives, so handlers that still need the frame belong to
    // WM_DESTROY.
    case WM_NCDESTROY:
        pWizard->OnFrameGone();
        break;
    case WM_MOVE:
    case WM_SIZE:
        pWizard->OnMoveOrSize();
        pWizard->SaveFramePlacement();
        if (uMsg == WM_SIZE)
            pWizard->iResizeWizardControls();
        return 0;
    // Windows sends these two only while the user drags the frame or its border, whereas WM_MOVE
    // and WM_SIZE also follow changes made by code. That is what makes the flag mean a move by the
    // user.
    case WM_SIZING:
    case WM_MOVING:
        pWizard->m_Position.bUserMoved = true;
        break;
    // Activation goes on to the default handling, which gives the frame the keyboard focus. On
    // deactivation the hook can stop that handling by returning nonzero.
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            pWizard->iOnActivate(reinterpret_cast<HWND>(lParam));
        else if (pWizard->iOnDeactivate(reinterpret_cast<HWND>(lParam)))
            return 0;
        break;
    case WM_ACTIVATEAPP:
        pWizard->iOnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam));
        break;
    case WM_SETFOCUS:
        pWizard->iOnSetFocus(reinterpret_cast<HWND>(wParam));
        break;
    // The default handling would destroy the window, so OnClose answers alone and decides whether
    // the frame goes.
    case WM_CLOSE:
        return pWizard->OnClose();
    case WM_GETMINMAXINFO:
        pWizard->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO *>(lParam));
        return 0;
    case WM_PAINT:
        return pWizard->iPaintFrame();
    case WM_DRAWITEM:
        if (pWizard->bOnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT *>(lParam)))
            return TRUE;
        break;
    case WM_MEASUREITEM:
        if (pWizard->bOnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT *>(lParam)))
            return TRUE;
        break;
    case WM_MENUCHAR:
    {
        LRESULT lAnswer = 0;
        if (pWizard->bOnMenuChar(static_cast<char>(LOWORD(wParam)), reinterpret_cast<HMENU>(lParam), lAnswer))
            return lAnswer;
        break;
    }
    // A brush is itself the answer to the control; NULL leaves the colours to the default
    // handling.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    {
        HBRUSH hBrush = pWizard->OnCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        if (hBrush)
            return reinterpret_cast<LRESULT>(hBrush);
        break;
    }
    case WM_NOTIFY:
        return pWizard->OnNotify(hWnd, reinterpret_cast<NMHDR *>(lParam));
    case WM_COMMAND:
        return pWizard->OnCommand(hWnd, wParam, lParam);
    case WM_SYSCOMMAND:
        return pWizard->OnSysCommand(hWnd, wParam, lParam);
    // The signed macros matter here: left of the primary monitor x is negative, and LOWORD would
    // turn -1 into 65535, which iOnContextMenu would not recognise as the keyboard's position.
    case WM_CONTEXTMENU:
        if (pWizard->iOnContextMenu(reinterpret_cast<HWND>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
            return 0;
        break;
    case WM_SETCURSOR:
        if (pWizard->iOnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam)))
            return TRUE;
        break;
    case WM_TIMER:
        pWizard->iOnTimer(wParam);
        return 0;
    case WM_MOUSEMOVE:
        pWizard->iOnMouseMove(wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    // Wheel positions are in screen coordinates, while those of the move, hover and button
    // messages around it are in the frame's client area.
    case WM_MOUSEWHEEL:
        pWizard->iOnMouseWheel(wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSEHOVER:
        pWizard->iOnMouseHover(wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        pWizard->iOnLButtonUp(wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_RBUTTONUP:
        pWizard->iOnRButtonUp(wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_DEVICECHANGE:
        pWizard->OnDeviceChange(wParam, lParam);
        break;
    case WM_WIZARD_DESTROY_WINDOW:
        return pWizard->iOnDestroyChildWindow(reinterpret_cast<HWND>(wParam));
    case WM_WIZARD_APPLICATION:
        return pWizard->iOnApplicationMessage(wParam, lParam);
    }
    return pWizard->DefaultWindowProc(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK CQuelmWizard::PanelWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CQuelmWizard *pWizard = FindWizardOfWindow(hWnd);
    if (!pWizard || !pWizard->m_hWnd)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    // The panel's drag lists draw their insertion mark in the panel.
    if (uMsg && uMsg == DragListMessage())
        return AnswerDragList(pWizard, hWnd, wParam, lParam);
    switch (uMsg)
    {
    case WM_PAINT:
        return pWizard->iPaintPanel(hWnd);
    case WM_SIZE:
        if (DialogInfo *pFrame = pWizard->m_pCurrentDialog ? pWizard->FindFrameOfWindow(pWizard->m_pCurrentDialog, hWnd) : NULL)
            pWizard->iResizeFrame(pFrame);
        break;
    case WM_NOTIFY:
        pWizard->iOnPanelNotify(hWnd, reinterpret_cast<NMHDR *>(lParam));
        // The frame answers for the panel's controls.
        return SendMessageA(pWizard->m_hWnd, uMsg, wParam, lParam);
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_MENUCHAR:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return SendMessageA(pWizard->m_hWnd, uMsg, wParam, lParam);
    }
    return pWizard->DefaultPanelProc(hWnd, uMsg, wParam, lParam);
}

LRESULT CQuelmWizard::OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    UINT uId = LOWORD(wParam);
    // A frame command is a click, a menu choice or an accelerator (codes 0
    // and 1): the double-click notification of an owner-drawn Next button
    // must not count as a second Next.
    bool bCommand = HIWORD(wParam) <= 1;
    if (HIWORD(wParam) == 256)
        iOnCommandCode256(wParam, lParam);
    switch (bCommand ? uId : 0)
    {
    case IDOK:
        iOnOK(hWnd);
        return 0;
    case IDCANCEL:
        // Escape closes dialogs, not windows.
        if (m_pCurrentDialog && m_pCurrentDialog->m_csWindowKind.Has("DIALOG"))
            SendMessageA(hWnd, WM_CLOSE, 0, 0);
        return 0;
    case ID_NEXT:
        iNextDialog(hWnd);
        return 0;
    case ID_BACK:
        iPreviousDialog(hWnd);
        return 0;
    case ID_CANCEL:
        iOnCancel();
        return 0;
    case ID_EXIT:
        iOnExit();
        return 0;
    case ID_SHOW_DIALOG:
        iShowFrame();
        return 0;
    }
    // The controls of sheet pages tell their own page.
    if (bIsDialogControlId(uId))
        iProcessID(hWnd, wParam, reinterpret_cast<HWND>(lParam), NULL);
    return 0;
}

LRESULT CQuelmWizard::OnNotify(HWND hWnd, NMHDR *pHeader)
{
    if (!pHeader || !bIsControlId(pHeader->idFrom))
        return DefaultWindowProc(hWnd, WM_NOTIFY, pHeader ? pHeader->idFrom : 0, reinterpret_cast<LPARAM>(pHeader));
    UINT uCode = pHeader->code;
    if (uCode == static_cast<UINT>(NM_CUSTOMDRAW))
        return iOnCustomDraw(pHeader);
    if (uCode == static_cast<UINT>(NM_CLICK))
        return iOnNotifyClick(pHeader);
    if (uCode == static_cast<UINT>(NM_DBLCLK))
        return iOnNotifyDoubleClick(pHeader);
    if (uCode == static_cast<UINT>(NM_RELEASEDCAPTURE))
        return iHandleReleasedCapture(pHeader);
    // The notification code ranges run downwards from their first code.
    if (uCode <= static_cast<UINT>(LVN_FIRST) && uCode >= static_cast<UINT>(LVN_LAST))
        return iOnListViewNotify(pHeader);
    if (uCode <= static_cast<UINT>(TVN_FIRST) && uCode >= static_cast<UINT>(TVN_LAST))
        return iOnTreeViewNotify(pHeader);
    if (uCode == static_cast<UINT>(TCN_SELCHANGING))
        return iOnTabSelChanging(pHeader);
    if (uCode == static_cast<UINT>(TCN_SELCHANGE))
        return iOnTabSelChange(pHeader);
    if (uCode == static_cast<UINT>(TTN_GETDISPINFOA) || uCode == static_cast<UINT>(TTN_GETDISPINFOW))
        return iOnToolbarTip(pHeader);
    if (uCode == static_cast<UINT>(PGN_CALCSIZE))
        return iOnPagerCalcSize(pHeader);
    if (uCode == static_cast<UINT>(RBN_HEIGHTCHANGE))
    {
        iResizeWizardControls();
        return 0;
    }
    return iOnNotify(pHeader);
}

LRESULT CQuelmWizard::OnSysCommand(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    // Windows uses the low four bits itself. A double-click on the caption can send 0xF032, which
    // the mask turns into SC_MAXIMIZE, 0xF030. The unmasked wParam goes on to the default
    // handling.
    UINT uCommand = static_cast<UINT>(wParam & 0xFFF0);
    if (uCommand == SC_MAXIMIZE)
        m_Position.bMaximizeRequested = true;
    else if ((uCommand == SC_MINIMIZE || uCommand == SC_RESTORE) && iOnMinimizeRestore(uCommand))
        return 0;
    return DefaultWindowProc(hWnd, WM_SYSCOMMAND, wParam, lParam);
}

void CQuelmWizard::OnDeviceChange(WPARAM wEvent, LPARAM lParam)
{
    // Other events may come with lParam 0 or with other data, so they are dropped before lParam is
    // read.
    if (wEvent != DBT_DEVICEARRIVAL && wEvent != DBT_DEVICEREMOVECOMPLETE)
        return;
    const DEV_BROADCAST_HDR *pHeader = reinterpret_cast<const DEV_BROADCAST_HDR *>(lParam);
    if (!pHeader || pHeader->dbch_devicetype != DBT_DEVTYP_VOLUME)
        return;
    // Only the device type in the common header tells that lParam points to a volume structure, so
    // this cast must follow that check.
    const DEV_BROADCAST_VOLUME *pVolume = reinterpret_cast<const DEV_BROADCAST_VOLUME *>(lParam);
    // DBTF_MEDIA marks a change of the medium in a drive, such as a disc put in, rather than of
    // the drive itself.
    if (!(pVolume->dbcv_flags & DBTF_MEDIA))
        return;
    // The mask has one bit per drive letter, from bit 0 for A: a change in D: arrives as 8.
    if (wEvent == DBT_DEVICEARRIVAL)
        iOnVolumeArrival(pVolume->dbcv_unitmask);
    else
        iOnVolumeRemoval(pVolume->dbcv_unitmask);
}
