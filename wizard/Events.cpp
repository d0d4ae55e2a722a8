// Control events: the command messages of the controls, menu entries and
// accelerators, the Enter key and the default button, the release of a
// trackbar, drag lists, and what the engine does with an event's outcome.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNBaseMenu.h"
#include "controls/CNButton.h"
#include "controls/CNKeyAccelerators.h"
#include "controls/CNListView.h"
#include "controls/CNToolbar.h"
#include "controls/DialogInfo.h"
#include "wizard/CNMacroControl.h"

#include <string.h>

#include <string>

namespace
{
// Takes the first match in array order, so of two DEFAULT buttons the earlier one wins. It looks
// only at the buttons held directly by pDialog, which must not be NULL.
CNButton *FirstDefaultButton(const DialogInfo *pDialog)
{
    for (int i = 0; i < pDialog->m_arButtons.GetSize(); ++i)
    {
        if (pDialog->m_arButtons[i]->HasStyle("DEFAULT"))
            return pDialog->m_arButtons[i];
    }
    return NULL;
}

// The dialog's first DEFAULT button, else the first one of its panels.
CNButton *FindDefaultButton(const DialogInfo *pDialog)
{
    CNButton *pButton = FirstDefaultButton(pDialog);
    // The test of pButton ends the loop at the first hit, so the dialog's own button beats those
    // of its panels, and an earlier panel beats a later one. Panels inside panels are not
    // searched.
    for (int i = 0; !pButton && i < pDialog->m_arFrames.GetSize(); ++i)
        pButton = FirstDefaultButton(pDialog->m_arFrames[i]);
    return pButton;
}

// The event command text of a control: its name, the suffix and, unless the
// text holds its parameter already, the action text.
CNString EventCommand(const BaseControl *pControl, const char *szSuffix)
{
    CNString csCommand(pControl->m_csName.Ptr() ? pControl->m_csName.Ptr() : "");
    csCommand.Concat(szSuffix);
    // With the name "ok", the suffix "_OnClick" and the action "(a;b)" the text becomes
    // "ok_OnClick(a;b)". A "(" already present keeps the action out, so that the command does not
    // get two parameter lists.
    if (!csCommand.Has('('))
        csCommand.Concat(pControl->m_csAction.Ptr());
    return csCommand;
}

// The button of the toolbar with that command id, its action text becoming
// the command; NULL, with no command, when the toolbar has no such button.
CNToolbarItem *ToolbarButton(CNToolbar *pToolbar, UINT uId, CNString &csCommand)
{
    CNToolbarItem *pItem = pToolbar->FindItem(uId);
    if (pItem)
        csCommand = pItem->m_csAction.Ptr() ? pItem->m_csAction.Ptr() : "";
    return pItem;
}

// The text between the first "(" of an action text and the last ")" after it.
CNString ActionParameter(const char *szAction)
{
    const char *szOpen = szAction ? strchr(szAction, '(') : NULL;
    if (!szOpen)
        return CNString("");
    // Searching from szOpen on ignores a ")" in front of it. "(a(b)c)" gives "a(b)c"; without a
    // closing ")" the rest of the text is taken, so "(abc" gives "abc".
    const char *szClose = strrchr(szOpen, ')');
    std::string text = szClose ? std::string(szOpen + 1, szClose) : std::string(szOpen + 1);
    return CNString(text.c_str());
}
}

// The log lines of the callers of iActOnOutcome: a reserved exit button, an
// event's ACTION_EXIT, and a failed event.
struct CQuelmWizard::OutcomeLines
{
    // Read only by iRunDefaultButton; callers that go straight to iActOnOutcome may leave it NULL.
    const char *szReservedExit;
    const char *szEventExit;
    const char *szEventFailed;
};

// Turns an event's outcome into a command message to the wizard's own window. SendMessageA returns
// only after that command is handled, so the current dialog may be another one by then. Only
// ACTION_FAILED gives FUNCTION_ERROR; an outcome without a case here does nothing and counts as
// success.
int CQuelmWizard::iActOnOutcome(int iAction, DialogInfo *pDialog, const OutcomeLines &lines)
{
    switch (iAction)
    {
    case ACTION_EXIT:
        iLogMessage("%s", lines.szEventExit);
        SendMessageA(m_hWnd, WM_COMMAND, ID_EXIT, 0);
        break;
    case ACTION_NEXT:
    case ACTION_CONTINUE:
        // The variables are saved before the command is sent, since handling it may replace the
        // dialog. ACTION_BACK and ACTION_EXIT save nothing here.
        iSaveVarFromCurrentDlg(pDialog);
        SendMessageA(m_hWnd, WM_COMMAND, ID_NEXT, 0);
        break;
    case ACTION_BACK:
        SendMessageA(m_hWnd, WM_COMMAND, ID_BACK, 0);
        break;
    case ACTION_FAILED:
        iLogMessage("%s", lines.szEventFailed);
        SendMessageA(m_hWnd, WM_COMMAND, ID_CANCEL, 0);
        return FUNCTION_ERROR;
    case ACTION_GOTO_DIALOG:
        iSaveVarFromCurrentDlg(pDialog);
        SendMessageA(m_hWnd, WM_COMMAND, ID_SHOW_DIALOG, 0);
        break;
    }
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iOnOK(HWND)
{
    static const OutcomeLines lines = {
        "EXIT: CQuelmWizard::iOnOK -> return ID_EXIT",
        "ERROR: CQuelmWizard::iOnOK -> return ID_EXIT",
        "ERROR: CQuelmWizard::iOnOK -> iDecideNextDialog -> ID_CANCEL -> return FUNCTION_ERROR"};
    if (!m_pCurrentDialog)
        return EVERYTHING_IS_OK;
    // An in-place editor of a list view takes the key: its text goes into
    // its cell.
    HWND hFocus = GetFocus();
    // The focus may be on the editor itself, so the search climbs from its parent until a list
    // view recognises it, and ends at the wizard's window. When one does, the default button is
    // not run for this key.
    for (HWND hWnd = hFocus ? GetParent(hFocus) : NULL; hWnd && hWnd != m_hWnd; hWnd = GetParent(hWnd))
    {
        CNListView *pListView = ListViewOf(hWnd);
        if (pListView && pListView->bIsEditor(hFocus))
            return pListView->iPutEditorAway();
    }
    return iRunDefaultButton(FindDefaultButton(m_pCurrentDialog), lines);
}

int CQuelmWizard::iOnDefaultButton(HWND hButton)
{
    static const OutcomeLines lines = {
        "EXIT: CQuelmWizard::iOnDefaultButton -> return ID_EXIT",
        "ERROR: CQuelmWizard::iOnDefaultButton -> return ID_EXIT",
        "ERROR: CQuelmWizard::iOnDefaultButton -> iDecideNextDialog -> ID_CANCEL -> return FUNCTION_ERROR"};
    if (!m_pCurrentDialog)
        return EVERYTHING_IS_OK;
    if (!hButton)
        return iRunDefaultButton(FindDefaultButton(m_pCurrentDialog), lines);
    BaseControl *pControl = GetBaseControl(hButton);
    // The cast below is valid only for a control of KIND_BUTTON, so the kind is tested first; a
    // handle of anything else is ignored.
    if (!pControl || pControl->m_iKind != KIND_BUTTON)
        return EVERYTHING_IS_OK;
    return iRunDefaultButton(static_cast<CNButton *>(pControl), lines);
}

// Buttons with a reserved id act at once and raise no event, even if they have an action text;
// ID_CANCEL and ID_EXIT are both sent on as ID_EXIT. Other buttons go through iDecideNextDialog as
// a FLOW_EVENT, and iActOnOutcome carries out the result.
int CQuelmWizard::iRunDefaultButton(CNButton *pButton, const OutcomeLines &lines)
{
    if (!pButton)
        return EVERYTHING_IS_OK;
    switch (pButton->m_uId)
    {
    case ID_NEXT:
        iSaveVarFromCurrentDlg(m_pCurrentDialog);
        SendMessageA(m_hWnd, WM_COMMAND, ID_NEXT, 0);
        return EVERYTHING_IS_OK;
    case ID_BACK:
        SendMessageA(m_hWnd, WM_COMMAND, ID_BACK, 0);
        return EVERYTHING_IS_OK;
    case ID_CANCEL:
    case ID_EXIT:
        iLogMessage("%s", lines.szReservedExit);
        SendMessageA(m_hWnd, WM_COMMAND, ID_EXIT, 0);
        return EVERYTHING_IS_OK;
    }
    // A button without an action raises no event.
    if (pButton->m_csAction.Length() == 0)
        return EVERYTHING_IS_OK;
    CNString csCommand = EventCommand(pButton, "_OnClick");
    // Preset to failure: if iDecideNextDialog leaves iAction untouched, iActOnOutcome sends
    // ID_CANCEL instead of going on. The call's return value is not looked at; only iAction
    // counts.
    int iAction = ACTION_FAILED;
    iDecideNextDialog(m_iTargetDialog, FLOW_EVENT, csCommand.Ptr(), pButton, iAction);
    return iActOnOutcome(iAction, m_pCurrentDialog, lines);
}

int CQuelmWizard::iProcessID(HWND hDlg, WPARAM wParam, HWND hControl, DialogInfo *pDialog)
{
    if (!hDlg)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CQuelmWizard::iProcessID -> !hDlg -> return PRECONDITIONS_NOT_VALID");
    UINT uId = LOWORD(wParam);
    if (!pDialog)
        pDialog = m_pCurrentDialog;
    if (!pDialog)
        return EVERYTHING_IS_OK;
    // The control's event: its name, the suffix of its kind and notification
    // code, and its action text. A control without one raises no event.
    BaseControl *pControl = hControl ? GetBaseControl(hControl, pDialog) : NULL;
    CNString csCommand;
    // A toolbar reports a click on one of its buttons: the button's action
    // text is the whole command, whether or not it has one.
    if (pControl && pControl->m_iKind == KIND_TOOLBAR)
    {
        pControl = ToolbarButton(static_cast<CNToolbar *>(pControl), uId, csCommand);
        if (!pControl)
            return EVERYTHING_IS_OK;
    }
    else if (pControl)
    {
        if (pControl->m_csAction.Length() == 0)
            return EVERYTHING_IS_OK;
        const char *szSuffix = GetEventSuffix(pControl->m_iKind, HIWORD(wParam));
        if (szSuffix)
            csCommand = EventCommand(pControl, szSuffix);
    }
    // Without a control, the command of an accelerator (code 1) or of a
    // menu entry (code 0).
    if (!pControl && HIWORD(wParam) == 1)
        csCommand = AcceleratorCommand(uId, pDialog);
    else if (!pControl && HIWORD(wParam) == 0)
        csCommand = MenuCommand(uId, pDialog);
    if (uId <= 499 || csCommand.Length() == 0)
        return EVERYTHING_IS_OK;
    int iAction = ACTION_FAILED;
    iDecideNextDialog(m_iTargetDialog, FLOW_EVENT, csCommand.Ptr(), pControl, iAction);
    return iProcessDecideNextDialogAction(hDlg, iAction, pDialog);
}

CNString CQuelmWizard::AcceleratorCommand(UINT uId, DialogInfo *pDialog)
{
    CNKeyAccelerators *pGlobal = m_pGlobalDialog->m_pGlobalAccelerators.get();
    const AcceleratorEntry *pGlobalEntry = pGlobal ? pGlobal->Find(uId) : NULL;
    // The ids of the global table come from the counter of the first dialog
    // shown: a later dialog may give its own entries the same ids.
    const AcceleratorEntry *pEntry = NULL;
    // With the flag set, the dialog's tables are skipped and the global entry is used. Otherwise
    // they come first: if id 600 is in both, the dialog's command runs, and the global one serves
    // only ids the dialog does not have.
    if (!m_bGlobalKeyTranslated)
    {
        CNRefArray<CNKeyAccelerators> arTables;
        pDialog->CollectAccelerators(arTables);
        for (int i = 0; i < arTables.GetSize() && !pEntry; ++i)
            pEntry = arTables[i]->Find(uId);
    }
    if (!pEntry)
        pEntry = pGlobalEntry;
    return CNString(pEntry && pEntry->csCommand.Ptr() ? pEntry->csCommand.Ptr() : "");
}

CNString CQuelmWizard::MenuCommand(UINT uId, DialogInfo *pDialog)
{
    CNMenuItem *pItem = NULL;
    // The lambda leaves the entry it found in pItem, so that one search yields both the menu and
    // its entry.
    auto bHolds = [uId, &pItem](CNBaseMenu *pMenu) { return (pItem = pMenu->FindItem(uId)) != NULL; };
    CNBaseMenu *pMenu = pDialog->FindMenu(bHolds);
    // Of the global dialog only menus of KIND_RIGHTMENU are considered, and only when the dialog's
    // own menus do not hold the id.
    if (!pMenu)
        pMenu = m_pGlobalDialog->FindMenu(
            [&bHolds](CNBaseMenu *p) { return p->m_iKind == KIND_RIGHTMENU && bHolds(p); });
    if (!pMenu)
        return CNString("");
    CNString csCommand(pItem->m_csAction.Ptr() ? pItem->m_csAction.Ptr() : "");
    CNMacroControl *pMacro = GetMacroControl();
    // Recording happens at the lookup, before the event runs, and includes entries with an empty
    // action text.
    if (pMacro && pMacro->bRecording())
        pMacro->iRecordMenu(pMenu->m_iKind == KIND_MENU ? "MENU" : "RIGHTMENU",
                            pItem->m_csName.Ptr() ? pItem->m_csName.Ptr() : "", csCommand.Ptr(), Wizards().Find(this));
    return csCommand;
}

int CQuelmWizard::iProcessDecideNextDialogAction(HWND, int iAction, DialogInfo *pDialog)
{
    static const OutcomeLines lines = {
        NULL,
        "EXIT: CQuelmWizard::iProcessDecideNextDialogAction -> return ID_EXIT",
        "ERROR: CQuelmWizard::iProcessDecideNextDialogAction -> iDecideNextDialog -> ID_CANCEL -> return FUNCTION_ERROR"};
    return iActOnOutcome(iAction, pDialog ? pDialog : m_pCurrentDialog, lines);
}

int CQuelmWizard::iHandleReleasedCapture(NMHDR *pHeader)
{
    static const OutcomeLines lines = {
        NULL,
        "ERROR: CQuelmWizard::iHandleReleasedCapture -> return ID_EXIT",
        "ERROR: CQuelmWizard::iHandleReleasedCapture -> iExecuteFunction -> return ID_CANCEL"};
    if (!pHeader || !bIsControlId(pHeader->idFrom))
        return 0;
    // By its window: the pages of two sheets give their controls the same ids.
    BaseControl *pControl = GetBaseControl(pHeader->hwndFrom);
    if (!pControl || pControl->m_iKind != KIND_TRACKBAR || pControl->m_csAction.Length() == 0)
        return 0;
    CNString csName(pControl->m_csName.Ptr() ? pControl->m_csName.Ptr() : "");
    csName.Concat("_OnChange");
    CNString csParam = ActionParameter(pControl->m_csAction.Ptr());
    int iAction = ACTION_FAILED;
    iExecuteFunction(csName.Ptr(), csParam.Ptr(), pControl, iAction, NULL);
    iActOnOutcome(iAction, m_pCurrentDialog, lines);
    return 0;
}

UINT CQuelmWizard::DragListMessage()
{
    // The system assigns this number at run time and gives the same one for the same string during
    // a session, so it is asked for once and kept.
    static const UINT uMessage = RegisterWindowMessageA(DRAGLISTMSGSTRING);
    return uMessage;
}

// One drag arrives as several calls: a begin, the moves, then a drop or a cancel. m_iDragItem and
// m_bDragMoved carry its state between them, and lAnswer is the reply to the list: TRUE lets the
// drag start, DL_MOVECURSOR chooses the cursor.
int CQuelmWizard::iHandleDragListbox(UINT, DRAGLISTINFO *pInfo, HWND hParent, LRESULT &lAnswer)
{
    lAnswer = 0;
    if (!pInfo || !pInfo->hWnd)
        return PRECONDITIONS_NOT_VALID;
    HWND hList = pInfo->hWnd;
    switch (pInfo->uNotification)
    {
    case DL_BEGINDRAG:
        m_iDragItem = LBItemFromPt(hList, pInfo->ptCursor, TRUE);
        m_bDragMoved = false;
        lAnswer = TRUE;
        break;
    case DL_DRAGGING:
        DrawInsert(hParent, hList, LBItemFromPt(hList, pInfo->ptCursor, TRUE));
        m_bDragMoved = true;
        lAnswer = DL_MOVECURSOR;
        break;
    case DL_DROPPED:
    {
        // FALSE keeps the list from scrolling now that the target is final; during the drag TRUE
        // lets it scroll.
        int iTarget = LBItemFromPt(hList, pInfo->ptCursor, FALSE);
        DrawInsert(hParent, hList, -1);
        // Without a DL_DRAGGING since the begin, this was a plain click and nothing moves. A
        // negative index means that the point was on no item.
        if (!m_bDragMoved || iTarget < 0 || m_iDragItem < 0)
            break;
        // The item moves whole, however long its text: its text and its data.
        LRESULT lLength = SendMessageA(hList, LB_GETTEXTLEN, m_iDragItem, 0);
        if (lLength == LB_ERR)
            break;
        // The extra byte holds the terminating zero that LB_GETTEXT writes.
        std::string text(static_cast<size_t>(lLength) + 1, '\0');
        SendMessageA(hList, LB_GETTEXT, m_iDragItem, reinterpret_cast<LPARAM>(&text[0]));
        // The item data must be read before LB_DELETESTRING, which removes it along with the item.
        LRESULT lData = SendMessageA(hList, LB_GETITEMDATA, m_iDragItem, 0);
        SendMessageA(hList, LB_DELETESTRING, m_iDragItem, 0);
        // Deleting moves the later items up by one. In A B C D E, dragging B (1) onto E (4) leaves
        // A C D E and a target of 3, which gives A C D B E. Dragging upwards needs no correction.
        if (iTarget > m_iDragItem)
            --iTarget;
        LRESULT lIndex = SendMessageA(hList, LB_INSERTSTRING, iTarget, reinterpret_cast<LPARAM>(text.c_str()));
        if (lIndex != LB_ERR && lIndex != LB_ERRSPACE)
        {
            SendMessageA(hList, LB_SETITEMDATA, lIndex, lData);
            SendMessageA(hList, LB_SETCURSEL, lIndex, 0);
        }
        m_iDragItem = -1;
        m_bDragMoved = false;
        break;
    }
    case DL_CANCELDRAG:
        // An index of -1 erases the insertion mark; the list itself has not been changed yet, so
        // there is nothing to restore.
        DrawInsert(hParent, hList, -1);
        m_iDragItem = -1;
        m_bDragMoved = false;
        break;
    }
    return EVERYTHING_IS_OK;
}
