// Showing a dialog inside the frame: the previous dialog's windows go, the
// frame takes the new dialog's window kind, caption and place, the controls
// are created, and the two action blocks run before and after the drawing.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNBaseMenu.h"
#include "controls/CNButton.h"
#include "controls/CNCombo.h"
#include "controls/CNEdit.h"
#include "controls/CNGroupBox.h"
#include "controls/CNListView.h"
#include "controls/CNRtf.h"
#include "controls/CNTreeView.h"
#include "controls/DialogInfo.h"
#include "controls/WindowKind.h"

#include <string.h>

namespace
{
// change_position values; the desktop's bottom edge keeps this much free.
const int CHANGE_POSITION_BOTTOM_MARGIN = 30;
const int CHANGE_POSITION_RIGHT_UP_Y = 55;

template <class T>
void FocusMarked(const CNArray<T> &arControls)
{
    for (int i = 0; i < arControls.GetSize(); ++i)
        if (arControls[i]->HasStyle("FOCUS") && arControls[i]->m_hWnd)
            SetFocus(arControls[i]->m_hWnd);
}

RECT DesktopRect()
{
    RECT rc;
    GetWindowRect(GetDesktopWindow(), &rc);
    return rc;
}
}

int CQuelmWizard::iShowFrame()
{
    iDestroyWizardControlWnds();
    return iInitDialog();
}

int CQuelmWizard::iDestroyWizardControlWnds()
{
    DialogInfo *pDialog = m_pCurrentDialog;
    if (!pDialog)
        return EVERYTHING_IS_OK;
    // A row drag that lasts while the dialog goes ends without a drop.
    if (m_pDragSource)
        m_pDragSource->bEndDrag();
    m_pDragSource = NULL;
    m_hDragSource = NULL;
    // The windows of global controls stay, hidden, for the next dialog that
    // shows a control of that name.
    CNRefArray<HWND__> arGlobal;
    for (int i = 0; i < pDialog->m_arRtfs.GetSize(); ++i)
    {
        CNRtf *pRtf = pDialog->m_arRtfs[i];
        if (pRtf->m_hWnd && DialogInfo::bIsGlobal(pRtf, this))
            arGlobal.Add(pRtf->m_hWnd);
    }
    for (int i = 0; i < pDialog->m_arGroupBoxes.GetSize(); ++i)
    {
        CNGroupBox *pBox = pDialog->m_arGroupBoxes[i];
        if (pBox->m_hWnd && DialogInfo::bIsGlobal(pBox, this))
            arGlobal.Add(pBox->m_hWnd);
    }
    for (int i = 0; i < pDialog->m_arFrames.GetSize(); ++i)
    {
        DialogInfo *pFrame = pDialog->m_arFrames[i];
        if (pFrame->m_hWnd && DialogInfo::bIsGlobal(pFrame, this))
            arGlobal.Add(pFrame->m_hWnd);
    }
    // The menus go with their dialog; a menu bar is taken off the frame first.
    pDialog->FindMenu([this](CNBaseMenu *pMenu) {
        pMenu->Destroy(m_hWnd);
        return false;
    });
    for (int i = 0; i < pDialog->m_arListViews.GetSize(); ++i)
    {
        CNListView *pListView = pDialog->m_arListViews[i];
        if (pListView->m_hWnd && DialogInfo::bIsGlobal(pListView, this))
            arGlobal.Add(pListView->m_hWnd);
    }
    for (int i = 0; i < pDialog->m_arTreeViews.GetSize(); ++i)
    {
        CNTreeView *pTreeView = pDialog->m_arTreeViews[i];
        if (pTreeView->m_hWnd && DialogInfo::bIsGlobal(pTreeView, this))
            arGlobal.Add(pTreeView->m_hWnd);
    }
    // A window of the table may be gone with its parent already.
    for (int i = 0; i < pDialog->GetWindowCount(); ++i)
    {
        HWND hWnd = pDialog->GetWindow(i);
        if (!hWnd || hWnd == m_hWnd || !IsWindow(hWnd))
            continue;
        if (arGlobal.Find(hWnd) != -1)
            ShowWindow(hWnd, SW_HIDE);
        else
            DestroyWindow(hWnd);
    }
    pDialog->ClearWindows();
    m_hToolTip = NULL;
    m_DialogFont.Release();
    m_arPanelFonts.RemoveAll();
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iInitDialog()
{
    InitControlClasses(ICC_UPDOWN_CLASS | ICC_HOTKEY_CLASS);
    int iNewIDNum = FIRST_CONTROL_ID;
    m_bLeftByContinue = false;

    m_iCurrentDialog = m_iTargetDialog;
    m_pCurrentDialog = m_arDialogs[m_iCurrentDialog - 1];
    DialogInfo *pDialog = m_pCurrentDialog;
    if (!pDialog)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iInitDialog -> !m_pCurrentDialog -> return PRECONDITIONS_NOT_VALID");
    pDialog->ClearWindows();
    pDialog->m_hWnd = m_hWnd;
    if (pDialog->m_csFlags.Has("HIDE"))
        ShowWindow(m_hWnd, SW_HIDE);

    int iAction = ACTION_NONE;
    iDecideNextDialog(m_iCurrentDialog, FLOW_BEFORE_DRAWING, NULL, NULL, iAction);
    if (bLeaveByActionBlock(iAction))
        return EVERYTHING_IS_OK;
    m_iLastShownDialog = m_iCurrentDialog;

    ApplyWindowKind(pDialog);
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowTextA(m_hWnd, pDialog->m_csCaption.Ptr() ? pDialog->m_csCaption.Ptr() : "");

    if (iCreateControls(pDialog, iNewIDNum) != EVERYTHING_IS_OK)
    {
        // The dialog stays as far as it was built.
        ShowBuiltFrame(pDialog);
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CQuelmWizard::iInitDialog -> iCreateControls -> ID_CANCEL -> return FUNCTION_ERROR");
    }
    PlaceFrame(pDialog);
    iResizeWizardControls();
    ShowBuiltFrame(pDialog);

    iDecideNextDialog(m_iCurrentDialog, FLOW_AFTER_DRAWING, NULL, NULL, iAction);
    if (iAction != ACTION_FAILED && bLeaveByActionBlock(iAction))
        return EVERYTHING_IS_OK;
    // The dialog stays for the user: the next move is theirs.
    m_iUnpromptedMoves = 0;
    if (iAction != ACTION_FAILED)
        SetInitialFocus(pDialog);
    return EVERYTHING_IS_OK;
}

bool CQuelmWizard::bTakeUnpromptedMove()
{
    if (m_iUnpromptedMoves < MAX_UNPROMPTED_MOVES)
    {
        ++m_iUnpromptedMoves;
        return true;
    }
    if (m_iUnpromptedMoves == MAX_UNPROMPTED_MOVES)
    {
        iLogMessage("ERROR: CQuelmWizard::iInitDialog -> m_iUnpromptedMoves>=1000 -> the dialogs move in a cycle -> "
                    "the dialog stays");
        ++m_iUnpromptedMoves;
    }
    return false;
}

bool CQuelmWizard::bLeaveByActionBlock(int iAction)
{
    // The dialog is left once it has been built, through the message queue:
    // a chain of dialogs that skip themselves never nests, a cycle of them
    // cannot exhaust the stack, and a close request posted meanwhile comes
    // before the next move. A cycle that runs without end stops on the
    // dialog it has reached.
    if ((iAction == ACTION_BACK || iAction == ACTION_CONTINUE || iAction == ACTION_GOTO_DIALOG) &&
        !bTakeUnpromptedMove())
        return false;
    switch (iAction)
    {
    case ACTION_EXIT:
        iLogMessage("ERROR: CQuelmWizard::iInitDialog -> iDecideNextDialog(Startup)-> EXIT -> return ID_EXIT");
        PostMessageA(m_hWnd, WM_COMMAND, ID_EXIT, 0);
        return true;
    case ACTION_BACK:
        PostMessageA(m_hWnd, WM_COMMAND, ID_BACK, 0);
        return true;
    case ACTION_CONTINUE:
        iSaveVarFromCurrentDlg(m_pCurrentDialog);
        m_bLeftByContinue = true;
        PostMessageA(m_hWnd, WM_COMMAND, ID_NEXT, 0);
        return true;
    case ACTION_GOTO_DIALOG:
        iSaveVarFromCurrentDlg(m_pCurrentDialog);
        PostMessageA(m_hWnd, WM_COMMAND, ID_SHOW_DIALOG, 0);
        return true;
    }
    return false;
}

void CQuelmWizard::ApplyWindowKind(DialogInfo *pDialog)
{
    if (m_csAppliedWindowKind.Ptr() && m_csAppliedWindowKind == pDialog->m_csWindowKind.Ptr())
        return;
    ShowWindow(m_hWnd, SW_HIDE);
    m_csAppliedWindowKind = pDialog->m_csWindowKind;
    // The loader gives every dialog a kind of the table; anything else is
    // shown as a DIALOG.
    const WindowKind &style = FindWindowKind(g_DialogWindowKinds, pDialog->m_csWindowKind);
    SetWindowLongA(m_hWnd, GWL_STYLE, 0);
    SetWindowLongA(m_hWnd, GWL_EXSTYLE, 0);
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(style.dwStyle));
    SetWindowLongA(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(style.dwExStyle));
    SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQuelmWizard::PlaceFrame(DialogInfo *pDialog)
{
    const CNString &csFlags = pDialog->m_csFlags;
    FramePosition &pos = m_Position;
    int x = pDialog->Geometry(ControlGeometry::X);
    int y = pDialog->Geometry(ControlGeometry::Y);
    int iWidth = pDialog->Geometry(ControlGeometry::WIDTH);
    int iHeight = pDialog->Geometry(ControlGeometry::HEIGHT);
    bool bInheritSize = csFlags.Has("INHERIT_SIZE");
    bool bShowMaximized = bInheritSize && pos.bMaximized;

    // A frame maximised for an earlier dialog is brought back to normal for
    // a dialog that is not shown maximised; it is hidden meanwhile, so that
    // the new dialog is not seen maximised first.
    if (IsZoomed(m_hWnd) && !bShowMaximized && !csFlags.Has("MAXIMIZE"))
    {
        ShowWindow(m_hWnd, SW_HIDE);
        ShowWindow(m_hWnd, SW_RESTORE);
        pos.bMaximized = false;
    }

    bool bMove = true;
    if (bInheritSize && pos.bSizeRemembered && !pos.bMaximized)
    {
        x = pos.x;
        y = pos.y;
        iWidth = pos.iWidth;
        iHeight = pos.iHeight;
        pDialog->m_Size->aiValue[ControlGeometry::X] = x;
        pDialog->m_Size->aiValue[ControlGeometry::Y] = y;
        pDialog->m_Size->aiValue[ControlGeometry::WIDTH] = iWidth;
        pDialog->m_Size->aiValue[ControlGeometry::HEIGHT] = iHeight;
        ClearChangePosition();
    }
    else if (csFlags.Has("INHERIT_POSITION") && pos.bPositionRemembered && !pos.bMaximized)
    {
        x = pos.x;
        y = pos.y;
        ClearChangePosition();
    }
    else if (bShowMaximized)
    {
        ShowWindow(m_hWnd, SW_SHOWMAXIMIZED);
        bMove = false;
    }
    else if (bApplyChangePosition(pDialog))
        bMove = false;
    else if (csFlags.Has("CENTER"))
    {
        RECT rc = DesktopRect();
        if (m_hParent && GetClientRect(m_hParent, &rc))
            MapWindowPoints(m_hParent, NULL, reinterpret_cast<POINT *>(&rc), 2);
        x = rc.left + (rc.right - rc.left - iWidth) / 2;
        y = rc.top + (rc.bottom - rc.top - iHeight) / 2;
        ClearChangePosition();
    }
    if (bMove)
        SetWindowPos(m_hWnd, NULL, x, y, iWidth, iHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    if (csFlags.Has("MAXIMIZE"))
        SendMessageA(m_hWnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
}

bool CQuelmWizard::bApplyChangePosition(DialogInfo *pDialog)
{
    CNString csValue;
    iGetVariableText("change_position", csValue);
    if (!csValue.Ptr() || !*csValue.Ptr())
        return false;
    ClearChangePosition();
    int iWidth = pDialog->Geometry(ControlGeometry::WIDTH);
    int iHeight = pDialog->Geometry(ControlGeometry::HEIGHT);
    RECT rc = DesktopRect();
    int x = (rc.right - iWidth) / 2;
    int y = (rc.bottom - iHeight) / 2;
    if (csValue == "right_down")
    {
        x = rc.right - iWidth;
        y = rc.bottom - iHeight - CHANGE_POSITION_BOTTOM_MARGIN;
    }
    else if (csValue == "right_up")
    {
        x = rc.right - iWidth;
        y = CHANGE_POSITION_RIGHT_UP_Y;
    }
    else if (csValue == "left_down")
    {
        x = 0;
        y = rc.bottom - iHeight - CHANGE_POSITION_BOTTOM_MARGIN;
    }
    else if (csValue == "left_up")
    {
        x = 0;
        y = 0;
    }
    SetWindowPos(m_hWnd, NULL, x, y, iWidth, iHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void CQuelmWizard::ClearChangePosition()
{
    CNString csValue;
    iGetVariableText("change_position", csValue);
    if (csValue.Ptr() && *csValue.Ptr())
        iSetVariable("change_position", "");
}

void CQuelmWizard::ShowBuiltFrame(DialogInfo *pDialog)
{
    if (pDialog->m_csFlags.Has("HIDE"))
        return;
    ShowWindow(m_hWnd, IsZoomed(m_hWnd) ? SW_SHOWMAXIMIZED : SW_SHOW);
    UpdateWindow(m_hWnd);
}

void CQuelmWizard::SetInitialFocus(DialogInfo *pDialog)
{
    // Each FOCUS control takes the focus in turn; the last one keeps it.
    FocusMarked(pDialog->m_arButtons);
    FocusMarked(pDialog->m_arEdits);
    FocusMarked(pDialog->m_arCombos);
    FocusMarked(pDialog->m_arRtfs);
    for (int i = 0; i < pDialog->m_arFrames.GetSize(); ++i)
    {
        DialogInfo *pFrame = pDialog->m_arFrames[i];
        FocusMarked(pFrame->m_arButtons);
        FocusMarked(pFrame->m_arEdits);
        FocusMarked(pFrame->m_arRtfs);
        FocusMarked(pFrame->m_arCombos);
        if (pFrame->m_hWnd)
        {
            RECT rc;
            GetClientRect(pFrame->m_hWnd, &rc);
            SendMessageA(pFrame->m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
        }
    }
}
