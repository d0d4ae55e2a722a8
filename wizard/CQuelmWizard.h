// The wizard engine. One object runs one wizard: it loads a script into its
// variable store and its list of dialogs, and shows the dialogs one after
// another. Every wizard of the program derives from it and adds its own
// command set.
#pragma once

#include "base/CNArray.h"
#include "base/CNRefArray.h"
#include "base/CNString.h"
#include "base/ScopeHolders.h"
#include "controls/CNFont.h"
#include "controls/IControlHost.h"
#include "controls/VarInfo.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <unordered_map>

class CNBaseMenu;
class CNButton;
class CNListView;
class CNProperty;
class CNRightMenu;
class CNStringArray;
class CNTreeView;
class DialogInfo;
class IRowDrag;

// The frame's reserved command ids; buttons carry the first four.
enum
{
    ID_NEXT = 101,         // save the values, run the flow block, show the dialog it names
    ID_BACK = 102,         // back to the previous dialog of the history
    ID_CANCEL = 103,       // close request
    ID_EXIT = 104,         // leave the wizard
    ID_SHOW_DIALOG = 105   // show the target dialog
};

// Size of the buffers that receive a variable's value (iGetVariable): values
// are fetched and substituted with at most VARIABLE_BUFFER_SIZE - 1 characters.
const int VARIABLE_BUFFER_SIZE = 12288;
// The longest variable name inside a <%name%> reference.
const int MAX_REFERENCE_NAME = 255;
// The bound of the text that one substitution inserts: values that repeat
// other values' references could otherwise grow it without end.
const long MAX_SUBSTITUTED_LENGTH = 1048576;

// A dialog's name and its 1-based number in the dialog list.
struct DialogName
{
    CNString csName;
    int iNumber;
};

// A font description; when the face name is not empty it replaces the font
// line of every dialog.
struct WizardFont
{
    CNString csFaceName;
    int iHeight;
    int iWeight;
    int iCharSet;
};

// --- flow interpreter and commands (wizard/Flow.cpp, Expressions.cpp,
// Commands.cpp) -------------------------------------------------------------
class BaseControl;

// The statement lists that iDecideNextDialog runs.
enum FlowMode
{
    FLOW_LEAVE = 0,           // the dialog's flow block, when Next leaves it
    FLOW_BEFORE_DRAWING = 1,  // the dialog's before-drawing action block
    FLOW_AFTER_DRAWING = 2,   // the dialog's after-drawing action block
    FLOW_EVENT = 3            // a command text given by the caller
};

// The visited dialogs Back returns along.
const int DIALOG_HISTORY_SIZE = 500;
// Moves of action blocks in a row, without a dialog that stays for the user,
// after which the dialog reached stays: the dialogs move in a cycle.
const int MAX_UNPROMPTED_MOVES = 1000;
// The buffer an assignment's value is computed into, and the buffer a command
// writes its text result into: longer texts are cut to the size less one.
const int ASSIGNMENT_VALUE_SIZE = 1024;
const int FUNCTION_RESULT_SIZE = 4096;
// --- end of flow interpreter and commands ------------------------------------

// The placement the frame remembers from the user's moves: the rectangle,
// and what is remembered of it.
struct FramePosition
{
    int x = 0;
    int y = 0;
    int iWidth = 0;
    int iHeight = 0;
    bool bSizeRemembered = false;      // x, y, width and height (INHERIT_SIZE)
    bool bPositionRemembered = false;  // x and y (INHERIT_POSITION)
    bool bMaximized = false;
    bool bUserMoved = false;           // the user is moving or sizing the frame
    bool bMaximizeRequested = false;
    bool bRestorePending = false;
};

// One entry of a setup-information script's registry item section; all
// texts are owned.
struct RegistryItem
{
    CNString csModuleId;
    CNString csParent;     // the root's name as the script gives it
    HKEY hRoot = NULL;     // the root of that name, NULL for any other name
    CNString csSubkey;
    CNString csValueName;  // empty without a Name line: the default value
    CNString csValue;
    CNString csStyles;     // empty without a Styles line
};

// Private messages of the frame window.
enum
{
    WM_WIZARD_DESTROY_WINDOW = WM_APP + 1,  // destroy the child window in wParam
    WM_WIZARD_APPLICATION = WM_APP + 2      // a message for the wizard class
};

// The window class of FRAME panels, registered once per process.
extern const char *const FRAME_WIZARD_CLASS;

// The engine is the host of its dialogs' controls (IControlHost).
class CQuelmWizard : public IControlHost
{
public:
    // --- the virtual slots, in slot order --------------------------------------
    // 0: the command hook; every wizard class answers its own command set.
    virtual int iExecuteFunction(const char *szFunction, const char *szParam, BaseControl *pControl,
                                 int &iAction, char *szResult);
    // 1: registers the panel class "FrameWizardClass" (once per process).
    virtual int iInitFrameWizardClass();
    // 2
    virtual ~CQuelmWizard();
    // 3: the help key pressed while a macro is recorded; the engine does nothing.
    virtual int iOnHelp();
    // 4: ID_CANCEL: a close request to the frame.
    virtual int iOnCancel();
    // 5: ID_EXIT: a close request to the frame.
    virtual int iOnExit();
    // 6: the frame is being destroyed: ends the message loop.
    virtual int iOnDestroy();
    // 7: a close request: destroys the dialog's windows and the frame.
    virtual int OnClose();
    // 8: destroys the control windows (the global ones too) and the frame.
    virtual int iDestroyWizardWindows();
    // 9: the same, and with bPostQuit ends the message loop.
    virtual int iCloseWizard(bool bPostQuit);
    // 10: paints the frame: the dialog's CUSTOM images.
    virtual int iPaintFrame();
    // 11: posts the quit message that ends the message loop.
    virtual int iPostQuit();
    // 12: paints a panel window: the panel's CUSTOM images.
    virtual int iPaintPanel(HWND hPanel);
    // The engine's drag hooks for a control dragged across the frame do
    // nothing; rows of list views and items of tree views are dragged
    // through the mouse hooks (34 to 46).
    // 13, 14: a left or right drag of a control to x, y of the frame.
    virtual int iOnLeftDrag(HWND hControl, int x, int y);
    virtual int iOnRightDrag(HWND hControl, int x, int y);
    // 15: a hook that answers 1.
    virtual int iHook15();
    // 16: has the window report the mouse resting over it (WM_MOUSEHOVER).
    virtual int iStartHoverTimer(HWND hWnd);
    // 17: default processing of a frame message.
    virtual LRESULT DefaultWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // 18: default processing of a panel message.
    virtual LRESULT DefaultPanelProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // 19: loads the script and creates the frame, which shows the first dialog.
    virtual int iExecuteWizard(const char *szScript, int iIconId, HWND hParent);
    // 20: runs the thread's messages until the frame is gone.
    virtual int MessageLoop();
    // 21: replaces the shown dialog by the target dialog.
    virtual int iShowFrame();
    // 22: the frame was deactivated; 0: not handled.
    virtual int iOnDeactivate(HWND hActivated);
    // 23: loads a script given as its text (anything holding a line break)
    // or as the name of a script file.
    virtual int iLoadMainList(const char *szFileName);
    // 24: parses one dialog, from its "DIALOG" to the end of its
    // "END_DIALOG", into the dialog being loaded.
    virtual int iLoadMainListBuffer(char *szDialog);
    // 25: builds the target dialog inside the frame.
    virtual int iInitDialog();
    // 26: the wizard object itself.
    virtual CQuelmWizard *GetWizard();
    // 27 to 29: hooks for derived wizards; the engine does nothing.
    virtual int iHook27();
    virtual int iHook28();
    virtual int iHook29();
    // 30: shows a context menu at the screen point x, y, owned by hOwner;
    // 1 when it was shown.
    virtual int iShowPopupMenu(CNRightMenu *pMenu, HWND hOwner, int x, int y);
    // 31 to 33: hooks for derived wizards; the engine does nothing.
    virtual int iHook31();
    virtual int iHook32();
    virtual int iHook33();
    // 34 to 46: mouse and timer hooks; 0: not handled. The mouse moves and
    // button releases carry the drag of list-view rows. A context menu
    // request for a control shows the context menu named "rm_" and the
    // control's name, when the dialog has one (x, y -1 for the keyboard:
    // at the cursor).
    virtual int iOnSetCursor(HWND hWnd, UINT uHitTest, UINT uMouseMsg);      // 34
    virtual int iOnMouseMove(WPARAM wKeys, int x, int y);                     // 35
    virtual int iOnMouseWheel(WPARAM wKeysAndDelta, int x, int y);            // 36
    virtual int iOnMouseHover(WPARAM wKeys, int x, int y);                    // 37
    virtual int iOnLButtonUp(WPARAM wKeys, int x, int y);                     // 38: end of a left drag
    virtual int iOnRButtonUp(WPARAM wKeys, int x, int y);                     // 39: end of a right drag
    virtual int iOnHoverTimer();                                              // 40
    // 41, 42: GLOBAL_DRAG and GLOBAL_R_DRAG rows of the list view or tree
    // view hSource dropped at x, y of the frame; the engine drops them into
    // the control itself, as a plain drag. A wizard that drops them onto
    // another control replaces these.
    virtual int iOnGlobalDrop(HWND hSource, int x, int y);                    // 41
    virtual int iOnGlobalRightDrop(HWND hSource, int x, int y);               // 42
    virtual int iOnTimer(UINT_PTR uTimerId);                                  // 43
    virtual int iOnContextMenu(HWND hWnd, int x, int y);                      // 44: right-click menus
    virtual int iOnVolumeArrival(DWORD dwUnitMask);                           // 45
    virtual int iOnVolumeRemoval(DWORD dwUnitMask);                           // 46
    // 47: a notification of a property sheet page (its sheet's): Cancel is
    // allowed and hides the sheet (SHOW in its style text becomes HIDE), OK
    // answers that the page is invalid so the sheet stays, a page becoming
    // active is posted WM_USER + 200. TRUE when handled; the answer is in
    // the page's DWLP_MSGRESULT.
    virtual int iProcessNotifyPropertyProc(HWND hPage, NMHDR *pHeader);
    // 48: a hook for derived wizards; 49: a tab page has been changed. The
    // engine does nothing.
    virtual int iHook48();
    virtual int iOnTabPageChanged(HWND hTab, int iPage);
    // 50, 51: list-view and tree-view notifications, each handed to its slot
    // below; the cell texts a list view asks for come from its rows.
    // Notifications of windows that are no control of the dialog are
    // ignored.
    virtual int iOnListViewNotify(NMHDR *pHeader);                            // 50
    virtual int iOnTreeViewNotify(NMHDR *pHeader);                            // 51
    virtual LRESULT iOnCustomDraw(NMHDR *pHeader);                            // 52: row and item colours
    virtual int iOnNotifyClick(NMHDR *pHeader);                               // 53: a list-view cell's editor
    // 54: runs a button as the default button: the given button window, or
    // without one the dialog's first DEFAULT button. Windows that are not
    // buttons are ignored.
    int iOnDefaultButton(HWND hButton) override;
    // 55: the Enter key; runs the dialog's default button.
    virtual int iOnOK(HWND hWnd);
    // 56 to 58: hooks for derived wizards; the engine does nothing.
    virtual int iHook56();
    virtual int iHook57();
    virtual int iHook58();
    // 59: a double click in a list or tree view (see 50).
    virtual int iOnNotifyDoubleClick(NMHDR *pHeader);
    // 60: lays the dialog's controls out again after a size change: its
    // first rebar and status bar resize themselves, the table takes the
    // client area between them; then each frame (slot 61).
    virtual int iResizeWizardControls();
    // 61: lays a panel's controls out inside its window in the same way.
    virtual int iResizeFrame(DialogInfo *pFrame);
    // 62: the frame has been restored.
    virtual int iOnRestore();
    // 63: a minimise or restore command (SC_MINIMIZE, SC_RESTORE); 0 lets it
    // go on. The base remembers that a maximised frame is being restored.
    virtual int iOnMinimizeRestore(UINT uCommand);
    // 64 to 69: hooks for derived wizards; the engine does nothing.
    virtual int iOnActivateApp(BOOL bActive, DWORD dwThreadId);               // 64
    virtual int iOnActivate(HWND hDeactivated);                               // 65
    virtual int iOnNotify(NMHDR *pHeader);                                    // 66: other frame notifications
    virtual int iOnPanelNotify(HWND hPanel, NMHDR *pHeader);                  // 67: notifications of panels
    virtual int iOnCommandCode256(WPARAM wParam, LPARAM lParam);              // 68: command code 256
    virtual int iOnClipboardChange();                                         // 69
    // 70 to 80: list-view and tree-view notifications, for the control
    // concerned (see 50): rows dragged (70, 71), sorted by a column (72);
    // the command of a tree item the user selects runs as an event (77);
    // tree items dragged with the left or the right button (78).
    // The others do nothing.
    virtual int iOnListViewBeginDrag(NMHDR *pHeader);                         // 70
    virtual int iOnListViewBeginRightDrag(NMHDR *pHeader);                    // 71
    virtual int iOnListViewColumnClick(NMHDR *pHeader);                       // 72
    virtual int iOnListViewItemChanged(NMHDR *pHeader);                       // 73
    virtual int iOnListViewBeginLabelEdit(NMHDR *pHeader);                    // 74
    virtual int iOnListViewEndLabelEdit(NMHDR *pHeader);                      // 75
    virtual int iOnListViewKeyDown(NMHDR *pHeader);                           // 76
    virtual int iOnTreeViewSelChanged(NMHDR *pHeader);                        // 77
    virtual int iOnTreeViewBeginDrag(NMHDR *pHeader);                         // 78
    virtual int iOnTreeViewBeginLabelEdit(NMHDR *pHeader);                    // 79
    virtual int iOnTreeViewEndLabelEdit(NMHDR *pHeader);                      // 80
    // 81: the frame received the focus; the engine does nothing.
    virtual int iOnSetFocus(HWND hLost);
    // 82: WM_WIZARD_DESTROY_WINDOW: destroys a child window of the frame.
    virtual int iOnDestroyChildWindow(HWND hChild);
    // 83: WM_WIZARD_APPLICATION; the engine does nothing.
    virtual int iOnApplicationMessage(WPARAM wParam, LPARAM lParam);
    // 84 to 86: the control of a name, id or window: in the dialog (the shown
    // one when none is given) and its panels, then among the global controls.
    virtual BaseControl *GetBaseControl(const char *szControlName, DialogInfo *pDlgInfo = NULL);
    virtual BaseControl *GetBaseControl(UINT uId, DialogInfo *pDlgInfo = NULL);
    virtual BaseControl *GetBaseControl(HWND hControl, DialogInfo *pDlgInfo = NULL);
    // 87: a hook for derived wizards; the engine does nothing.
    virtual int iHook87();
    // 88: opens a file of the recent-files list; the engine does nothing.
    virtual int OpenRecentFile(const char *szFileName);
    // --- end of the virtual slots ----------------------------------------------

    // --- what a script check asks of the command set (after the slots) ---------
    // Whether the command set answers the command name.
    virtual bool bKnowsCommand(const char *szName) const;
    // Whether a command of the set gives the variable a value, or replaces
    // its <%name%> in a text, so that a script may name it without setting it.
    virtual bool bCommandSetsVariable(const char *szName) const;
    // The declared message boxes the command shows by name, ending in NULL;
    // NULL when it shows none.
    virtual const char *const *CommandBoxes(const char *szName) const;

    CQuelmWizard();

    // --- script loading (iLoadMainList and iLoadMainListBuffer are slots 23, 24)
    // The number of the first dialog of that name, or -1.
    int iGetDialogNumberByName(const char *szName);

    // --- variables ---------------------------------------------------------
    int iGetVariable(const char *szVar, int iFlag, char *szValue);
    int iGetVariableText(const char *szVar, CNString &csValue) override;
    int iSetVariable(const char *szVar, const char *szValue);
    // Find-or-add: adopts the record, or destroys it and points pVarInfo at
    // the existing record of that name (bExisting set).
    int iSetVariable(VarInfo *&pVarInfo, bool &bExisting) override;
    // Replaces every <%name%> reference of an owned text by the variable's
    // value, expanding the references inside values too; hands back a new
    // text and releases the old one (both allocated with new[]). A "<%" that
    // starts no complete reference stays as written. FUNCTION_ERROR, and the
    // rest stays as written, when a name comes back inside its own value's
    // expansion or the inserted text grows past MAX_SUBSTITUTED_LENGTH.
    int iReplaceVarWithText(char *&szText) override;
    // Writes the values of the dialog's value controls into their variables:
    // the dialog, its frames, and when the dialog is left with Next the inner
    // panels of its group boxes too.
    int iSaveVarFromCurrentDlg(DialogInfo *pWizDialogInfo, bool bNext = false);
    // Opens a new, empty group; later variables are appended to it.
    void NewVariableGroup();
    // Whether the store holds a variable of that name (with a value or not).
    bool bHasVariable(const char *szVar);

    // --- registry (wizard/Registry.cpp) ----------------------------------------
    // The size of the buffer iReadRegistryKey reads a value into.
    static const int REGISTRY_VALUE_SIZE = 512;
    // Reads the value szValueName (NULL or "": the key's default value) of
    // the key into szValue, a buffer of REGISTRY_VALUE_SIZE bytes: texts as
    // they are, a number as lowercase hexadecimal, bytes as two-digit
    // hexadecimal numbers separated by blanks. REG_KEY_ERROR when the key or
    // the value cannot be read (a missing key is not logged), and when the
    // value's text would not fit the buffer: a text of more than
    // REGISTRY_VALUE_SIZE - 1 characters, more than 170 bytes.
    int iReadRegistryKey(HKEY hKeyName, const char *szSubkey, const char *szValueName, char *szValue);
    // The most bytes a binary value written from text holds.
    static const int REGISTRY_BINARY_SIZE = 4096;
    // Creates or opens the key and writes the value szValueName (NULL: the
    // key's default value). A marker that contains "HEX_VALUE" writes the
    // decimal number of szValue as a 32-bit number, one that contains
    // "BIN_VALUE" the bytes of two-digit hexadecimal numbers, one every three
    // characters ("0a 1b 2c", at most REGISTRY_BINARY_SIZE of them); no
    // marker or any other writes the text. A number or byte text that is not
    // of that form, and a key path with an empty name in it (a leading,
    // trailing or doubled backslash, which would write to the key above the
    // one meant), are refused with PRECONDITIONS_NOT_VALID; the system's
    // refusal gives REG_KEY_ERROR.
    int iWriteRegistryKey(HKEY hKeyName, const char *szSubkey, const char *szValueName, const char *szValue,
                          const char *szType = NULL);
    // Deletes the key with every key below it, deepest first: the system
    // deletes only keys without subkeys. A key that cannot be opened is not
    // there to delete (EVERYTHING_IS_OK); a key below it that cannot be
    // deleted stops the deletion with REG_KEY_ERROR. A key path with an empty
    // name in it is refused, as for writing.
    int iDeleteRegistryKey(HKEY hKeyName, const char *szSubkey);
    // Deletes the value szValueName (not the default value) of the key.
    int iDeleteRegistryValue(HKEY hKeyName, const char *szSubkey, const char *szValueName);
    // The longest value name iEnumRegistryKey lists.
    static const int REGISTRY_VALUE_NAME_SIZE = 256;
    // Appends the names of the key's values (not of its subkeys) to arNames,
    // in the system's order; the default value, when it is set, has the empty
    // name. A name longer than REGISTRY_VALUE_NAME_SIZE ends the listing with
    // REG_KEY_ERROR; the names before it stay appended.
    int iEnumRegistryKey(HKEY hKeyName, const char *szSubkey, CNStringArray &arNames);

    // --- setup-information scripts (wizard/SetupInformation.cpp) ---------------
    // The longest line of a setup-information script, without its line end.
    static const int SCRIPT_LINE_SIZE = 8192;
    // Opens the script for reading as text (an open one is closed first).
    int iOpenScript(const char *szScriptName);
    // Reads the open script up to the line with "END_SETUP_INFORMATION" or
    // its end: each line with "Installation " fills the product name,
    // version and default destination path, each line with "RegistryItem "
    // appends a registry item. A section that cannot be read is logged with
    // its number (1-based over both kinds) and ends the reading with
    // FUNCTION_ERROR; the sections before it stay stored. So does a line
    // longer than SCRIPT_LINE_SIZE, which is never split into two.
    int iCompileScript();
    int iCloseScript();
    // Overwrites a field line "key = value;" with its value: from the first
    // letter after the "=" (a byte above 127 counts as one), or a double
    // quote, "%" or "<" in front of it; without a letter from the first digit
    // in the same way; without either after the first double quote, or else
    // after the blanks. An opening double quote is skipped; the value ends at
    // the next ";", without a double quote directly before it.
    static int iCompileSingelLine(char *szLine);
    // The default destination path of a script: "%PRODUCTNAME" and
    // "%PRODUCTVERSION" replaced by the product's name and version,
    // "<winprogpath>" by the drive of the Windows folder and ":\Program Files"
    // ("C:\Program Files" when the folder has no drive letter). The texts put
    // in are not searched again.
    static void ExpandDefaultPath(const char *szPath, const char *szProductName, const char *szProductVersion,
                                  const char *szWindowsFolder, CNString &csPath);
    // The registry root of one of the five names, compared exactly; NULL for
    // any other name.
    static HKEY RootFromName(const char *szName);

    CNString m_csProductName;                  // from the installation section
    CNString m_csProductVersion;
    CNString m_csDefaultDestPath;              // expanded
    CNArray<RegistryItem> m_arRegistryItems;   // in script order

private:
    // What ReadScriptLine found.
    enum ScriptLine
    {
        SCRIPT_LINE,          // a line, without its line end
        SCRIPT_END,           // the end of the file
        SCRIPT_LINE_TOO_LONG  // a line longer than SCRIPT_LINE_SIZE (logged)
    };
    // The next line of the script into szLine (SCRIPT_LINE_SIZE + 1 bytes),
    // without its line end. A longer line is logged and not read further.
    ScriptLine ReadScriptLine(char *szLine);
    // The next line of a section into szLine (SCRIPT_LINE_SIZE + 1 bytes).
    // FUNCTION_ERROR, logged, when the file ends (szEofLog) or the line is
    // too long, and, with szEndLog, when the line contains "End" where a
    // field is still due (szEndLog is the line logged).
    int iReadSectionLine(char *szLine, const char *szEofLog, const char *szEndLog);
    int iCompileInstallationInfo();
    int iCompileRegistryItem();
    // The script between iOpenScript and iCloseScript.
    CNScopedFile m_fScriptFile{NULL};

public:
    // --- the loaded model ---------------------------------------------------
    CNArray<DialogInfo> m_arDialogs;           // position + 1 is the number
    CNArray<DialogName> m_arDialogNames;       // in load order
    int m_iDialogCounter;
    DialogInfo *m_pLoadingDialog;              // the dialog being loaded
    int m_bModeless;
    WizardFont m_WizardFont;
    CNString m_csGlobalMarker;                 // "global_"
    DialogInfo *m_pGlobalDialog;               // global controls and accelerators
    DialogInfo *GetGlobalDialog() const override { return m_pGlobalDialog; }
    const char *GetGlobalMarker() const override { return m_csGlobalMarker.Ptr(); }
    // The lookup by name of the command sets, for an empty name too (none).
    BaseControl *GetShownControl(const char *szControlName) override;
    // The drag bar's rectangle goes into the frame's client coordinates, the
    // shown dialog's table moves its boundary, and the dialog is laid out
    // again (slot 60).
    int iResizeBySplitter(BaseControl *pSplitter, bool bHorizontal, const RECT &rcBar) override;

private:
    VarInfo *FindVariable(const char *szVar);
    // Stores the entries of an INIT block; szBlock is the line after "INIT",
    // szEnd the "END_INIT" that closes the block.
    int iReadInitBlock(char *szBlock, char *szEnd);
    // The readers of a dialog's header line and font line; each returns the
    // start of the line that follows its own.
    char *ReadDialogHeader(DialogInfo *pDialog, char *szHeader);
    char *ReadDialogFont(DialogInfo *pDialog, char *szFontLine);

    CNArray<CNArray<VarInfo> > m_arVariableGroups;
    // Beside the groups: each variable by its name. Names are unique in the
    // store, so the index finds the record the search in order would.
    std::unordered_map<std::string, VarInfo *> m_VariableIndex;
    // Beside the name table: the number of the first dialog of each name.
    std::unordered_map<std::string, int> m_DialogNumbers;
    // Appends a record to the name table and, for a new name, to the index.
    void AddDialogName(const CNString &csName, int iNumber);
    // Appends a new variable to the last group and to the index.
    void AddVariable(VarInfo *pVar);

    CQuelmWizard(const CQuelmWizard &);
    CQuelmWizard &operator=(const CQuelmWizard &);

    // --- flow interpreter and commands ----------------------------------------
    // (iExecuteFunction, slot 0, is declared first in the class.)
public:
    // Runs a statement list and reports in iAction what the caller does next.
    // The list is the flow block (FLOW_LEAVE), the before- or after-drawing
    // block of dialog iDialogNum, or szCommand (FLOW_EVENT, with the control
    // that raised the event). A leave run starts from the dialog being left
    // and pushes it on the history. SYNTAX_ERROR (outcome too) for an IF
    // without THEN or a brace block without its closing brace.
    int iDecideNextDialog(int iDialogNum, FlowMode eMode, const char *szCommand, BaseControl *pControl,
                          int &iAction);
    // Evaluates the condition on the first line of szText; iExpLength is the
    // offset of the THEN that follows it.
    int iEvaluateExpression(const char *szText, int &iExpLength, int &iValue);
    // Executes one statement: BREAK, EXIT, DIALOG "name", an assignment, a
    // MESSAGE_BOX, or a call of the command hook.
    int iExecuteCommand(const char *szCommand, BaseControl *pControl, int &iAction);
    // Computes the right-hand side of an assignment into szValue, a buffer of
    // ASSIGNMENT_VALUE_SIZE bytes.
    int iCalculateValue(const char *szText, char *szValue, int &iAction);

    // The history holds the newest DIALOG_HISTORY_SIZE entries: a push onto
    // a full history drops the oldest one. Pop gives 0 when it is empty.
    void PushDialogHistory(int iDialogNum);
    int PopDialogHistory();

    // For command hooks: writes a text result into a result buffer of
    // FUNCTION_RESULT_SIZE bytes (nothing without a buffer), cut to fit.
    static void CopyFunctionResult(char *szResult, const char *szText);

    int m_iTargetDialog = 1;                           // the dialog to show next
    int m_iCurrentDialog = 1;                          // the dialog being shown
    int m_aiDialogHistory[DIALOG_HISTORY_SIZE] = {};   // oldest first
    int m_iNumLastDialog = 0;                          // entries in the history

private:
    struct FlowRun;
    // The statement loop of iDecideNextDialog, from p to the run's limit.
    int iRunStatements(FlowRun &run, const char *p);
    // Each returns true when it ended the run (result and outcome in run).
    bool bKeywordEndsRun(FlowRun &run, const char *p, const char *szEnd);
    bool bRunIf(FlowRun &run, const char *&p);
    bool bEnterSwitch(FlowRun &run, const char *&p);
    bool bRunBranch(FlowRun &run, const char *szStatement, const char *szEnd);
    bool bOutcomeEndsRun(FlowRun &run, int iStatementAction, bool bBranch);
    // The group-by-group evaluation of a condition of lLength characters.
    int iEvaluateCondition(const char *szText, long lLength, int &iValue);
    // One group: two operands and an operator, or (szOperator NULL) a call
    // of the function csOperand1 with the parameter csOperand2.
    int iEvaluateAtom(const CNString &csOperand1, const char *szOperator, const CNString &csOperand2,
                      int &iValue);
    // An operand's text: a literal without its quotes, _TRUE and _FALSE as
    // written, a variable's value; false for a variable without a value.
    bool bOperandValue(const CNString &csOperand, CNString &csValue);
    // The statement forms of iExecuteCommand.
    int iAssign(const CNString &csName, const char *szValueText, int &iAction);
    int iGoToDialogStatement(const char *szText, int &iAction);
    int iGoToDialogParameter(const char *szParam, int &iAction);
    int iShowMessageBoxStatement(const char *szParam, int &iAction);

    // --- events (wizard/Events.cpp) ---------------------------------------------
public:
    // A command message of a control (wParam: id and notification code) in
    // the dialog (the shown one when none is given): raises the control's
    // event and acts on its outcome.
    int iProcessID(HWND hDlg, WPARAM wParam, HWND hControl, DialogInfo *pDialog);
    // Acts on an event's outcome: exit, next, back, a named dialog, or
    // cancel for a failed command; FUNCTION_ERROR for the last.
    int iProcessDecideNextDialogAction(HWND hDlg, int iAction, DialogInfo *pDialog);
    // The release of a trackbar's thumb (NM_RELEASEDCAPTURE): a trackbar
    // with an action text raises name_OnChange with the text between the
    // action's parentheses. Answers 0.
    int iHandleReleasedCapture(NMHDR *pHeader);
    // The notifications of rebars, toolbars and pagers
    // (wizard/BarNotifications.cpp): a toolbar button's tooltip text (ANSI
    // and Unicode requests), the size of a pager's child, and a rebar's new
    // height, which lays the dialog out again. Each answers 0.
    LRESULT iOnToolbarTip(NMHDR *pHeader);
    LRESULT iOnPagerCalcSize(NMHDR *pHeader);
    // The drag-list message of a drag list with the id, sent to its parent
    // hParent: begin, dragging, dropped (the dragged item moves to the item
    // under the cursor) and cancelled. lAnswer is the message's answer.
    int iHandleDragListbox(UINT uId, DRAGLISTINFO *pInfo, HWND hParent, LRESULT &lAnswer);

    // Services of the command sets (wizard/ControlLookup.cpp; the lookups are
    // slots 84 to 86): the window text of a control of the shown dialog, and
    // a message sent to its window.
    BOOL CWSetWindowText(const char *szControlName, const char *szText);
    int CWGetWindowText(const char *szControlName, char *szText, int iSize);
    LRESULT CWSendMessage(const char *szControlName, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Item iIndex of the list field or simulated list of that name (in the
    // dialog, the shown one when none is given): the list's own checks of
    // the index and their log lines; PRECONDITIONS_NOT_VALID, logged, when
    // there is no such list. csItem is empty unless the item is found.
    int iGetListItem(const char *szListName, int iIndex, CNString &csItem, DialogInfo *pDlgInfo = NULL);

    // The registered message of drag lists.
    static UINT DragListMessage();

private:
    // The item a drag list's drag started from, and whether it has moved.
    int m_iDragItem = -1;
    bool m_bDragMoved = false;

    struct OutcomeLines;
    // Acts on an event's outcome as iProcessDecideNextDialogAction does, with
    // the caller's log lines; FUNCTION_ERROR for a failed event.
    int iActOnOutcome(int iAction, DialogInfo *pDialog, const OutcomeLines &lines);
    // Runs a button as the default button: a reserved id acts as its frame
    // command, any other button raises its click event.
    int iRunDefaultButton(CNButton *pButton, const OutcomeLines &lines);
    // --- end of flow interpreter and commands ------------------------------------

    // --- the window and the dialog life cycle (wizard/Window.cpp, FrameProc.cpp,
    // FramePosition.cpp, DialogShow.cpp, ControlCreation.cpp, Drawing.cpp,
    // Navigation.cpp, Hooks.cpp) -----------------------------------------------------
public:
    // Registers a window class of this wizard (CS_VREDRAW, CS_HREDRAW,
    // CS_DBLCLKS, arrow cursor, 3D-face background, menu "WizardMenu", the
    // icon resource when iIconId is not 0); unregistered at destruction.
    int iInitWindowClass(const char *szClassName, WNDPROC pfnProc, int iIconId);
    // Posts ID_EXIT to the frame; may be called from any thread.
    void QuitWizard();
    // ID_NEXT: saves the values, runs the flow block and shows the dialog it
    // names; the dialog stays when the flow fails or names no dialog.
    int iNextDialog(HWND hDlg);
    // ID_BACK: shows the last dialog of the history.
    int iPreviousDialog(HWND hDlg);

    // The control windows of a panel (a dialog, a FRAME, the inside of a
    // GROUP_BOX), kind by kind in the order of creation, with the shared id
    // counter; each window is recorded in the shown dialog's window table.
    int iCreatePanelControls(DialogInfo *pPanel, HWND hParent, int &iNewIDNum, HWND hToolTip, CNFont *pFont);
    // The windows of a panel's FRAME panels, each with its controls.
    int iCreateFrames(DialogInfo *pPanel, HWND hParent, int &iNewIDNum);

    // The frame procedure and the panel procedure ("FrameWizardClass").
    static LRESULT CALLBACK FrameWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PanelWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    HINSTANCE m_hInstance;                     // the module of the process
    HWND m_hWnd = NULL;                        // the frame window, or none
    HWND m_hParent = NULL;                     // the owner given to iExecuteWizard
    DialogInfo *m_pCurrentDialog = NULL;       // the dialog being shown
    int m_iLastShownDialog = 0;                // the last dialog whose before-drawing block let it show
    CNString m_csAppliedWindowKind;            // the window kind whose styles the frame has
    FramePosition m_Position;
    int m_iInstanceNumber;
    DWORD m_dwThreadId;                        // the creating thread
    HANDLE m_hProcess;

private:
    // A window class this wizard registered, with the icons it was given.
    struct RegisteredClass
    {
        CNString csName;
        HICON hIcon;
        HICON hSmallIcon;
    };

    // Initialises the common control classes of the dialogs, and dwMoreClasses.
    static void InitControlClasses(DWORD dwMoreClasses);
    // The wizard whose frame holds the window (as a child, or as its owner).
    static CQuelmWizard *FindWizardOfWindow(HWND hWnd);
    // Every wizard object, in the order of construction, and every frame that
    // iExecuteWizard created.
    static CNRefArray<CQuelmWizard> &Wizards();
    static CNRefArray<HWND__> &Frames();
    static int s_iClassCounter;                // numbers the frame classes
    static int s_iInstanceCounter;
    static bool s_bFrameWizardClassRegistered;

    // The keys the message loop acts on before all else: Pause stops the
    // random tester (true: the key goes no further), F11 pauses a playback,
    // F9 starts a recording.
    static bool bHandleControlKeys(const MSG &msg);
    // Offers a key to the global accelerator table, then to the shown
    // dialog's tables; true when one of them translated it.
    bool bTranslateAccelerators(MSG &msg);
    // The command of the accelerator entry with that id: the global entry
    // for a key the global table translated; else the dialog's (its panels'
    // too) when it has the id, else the global one.
    CNString AcceleratorCommand(UINT uId, DialogInfo *pDialog);
    // The command of the menu entry with that id: the dialog's menu bars,
    // its context menus (its panels' count as its own), then the wizard's;
    // a recording is told of the choice.
    CNString MenuCommand(UINT uId, DialogInfo *pDialog);
    // The global table is translating a key: its command is the global entry's.
    bool m_bGlobalKeyTranslated = false;

    // The message handlers of the frame procedure that are no slot.
    int OnCreate(HWND hWnd);
    void OnFrameGone();
    LRESULT OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(HWND hWnd, NMHDR *pHeader);
    LRESULT OnSysCommand(HWND hWnd, WPARAM wParam, LPARAM lParam);
    void OnDeviceChange(WPARAM wEvent, LPARAM lParam);
    void OnMoveOrSize();
    void OnGetMinMaxInfo(MINMAXINFO *pInfo);
    // Static and button colour requests: the brush of the control, or NULL.
    HBRUSH OnCtlColor(HDC hDC, HWND hControl);
    bool bOnDrawItem(const DRAWITEMSTRUCT *pItem);
    // Owner-drawn menu entries of the shown dialog's menus, measured and
    // drawn in the dialog's fonts, and their access keys; owner-drawn list
    // fields' item heights.
    bool bOnMeasureItem(MEASUREITEMSTRUCT *pItem);
    bool bOnMenuChar(char cChar, HMENU hMenu, LRESULT &lAnswer);
    // The menus of the shown dialog and its panels, then the wizard's own
    // context menus: the first that bVisit accepts.
    CNBaseMenu *FindShownMenu(const std::function<bool(CNBaseMenu *)> &bVisit);
    // The list views and tree views of the shown dialog (wizard/ListViewEvents.cpp):
    // the control that sent a notification, or NULL when it is none.
    CNListView *ListViewOf(HWND hWnd);
    CNTreeView *TreeViewOf(HWND hWnd);
    bool bOnListViewDrawItem(const DRAWITEMSTRUCT *pItem);
    // The list view or tree view of the shown dialog whose rows can be
    // dragged, or NULL.
    IRowDrag *RowDragOf(HWND hWnd);
    // Starts the drag of a list view's row or a tree view's item, with the
    // mouse captured by the frame.
    int iBeginRowDrag(NMHDR *pHeader, bool bRight);
    // The release of the mouse button that ends a row drag, at x, y of the frame.
    int iEndRowDrag(bool bRight, int x, int y);
    IRowDrag *m_pDragSource = NULL;            // the control whose row is dragged
    HWND m_hDragSource = NULL;                 // and its window
    // Paints the visible CUSTOM images of a panel.
    static void PaintImages(DialogInfo *pPanel, HDC hDC);

    // The parts of iShowFrame and iInitDialog (wizard/DialogShow.cpp).
    // Destroys the shown dialog's windows; the windows of global controls
    // are hidden, so that the next dialog can take them over.
    int iDestroyWizardControlWnds();
    // Acts on the outcome of an action block; true when the dialog is left.
    bool bLeaveByActionBlock(int iAction);
    // Counts a move of an action block; false, and the cycle logged once,
    // when MAX_UNPROMPTED_MOVES moves have come in a row without a dialog
    // that stayed for the user.
    bool bTakeUnpromptedMove();
    void ApplyWindowKind(DialogInfo *pDialog);
    void PlaceFrame(DialogInfo *pDialog);
    // Moves the frame as the variable change_position says; false when the
    // variable is empty.
    bool bApplyChangePosition(DialogInfo *pDialog);
    void ClearChangePosition();
    void ShowBuiltFrame(DialogInfo *pDialog);
    void SetInitialFocus(DialogInfo *pDialog);
    // The tooltip window, the fonts and the controls of the dialog, its
    // FRAME panels first (wizard/ControlCreation.cpp).
    int iCreateControls(DialogInfo *pDialog, int &iNewIDNum);
    int iInitFrameDialog(DialogInfo *pFrame, int &iNewIDNum);
    // The group boxes of a panel, each followed by its inner panel's controls.
    int iCreateGroupBoxes(DialogInfo *pPanel, HWND hParent, int &iNewIDNum, HWND hToolTip, CNFont *pFont);
    // Lays a panel out in hOwner, its window (wizard/Layout.cpp): the first
    // rebar and status bar that hOwner holds resize themselves, the table
    // takes the client area between them; a rebar captioned "bottom" is
    // taken off at the bottom.
    void LayoutPanel(DialogInfo *pPanel, HWND hOwner);
    // The first control of the kind among the shown dialog's windows that
    // hOwner holds, as pPanel knows it; NULL when there is none.
    BaseControl *FirstChildOfKind(DialogInfo *pPanel, HWND hOwner, int iKind);
    // The FRAME panel of the shown dialog whose window this is, or NULL.
    DialogInfo *FindFrameOfWindow(DialogInfo *pPanel, HWND hWnd);

    CNArray<RegisteredClass> m_arClassNames;
    HWND m_hToolTip = NULL;                    // the shown dialog's tooltip window
    CNFont m_DialogFont;                       // the shown dialog's fonts
    CNArray<CNFont> m_arPanelFonts;            // the fonts of its panels with a font line
    // The shown dialog left itself through CONTINUE in an action block; it
    // is not kept on the history, so that Back does not lead into it again.
    bool m_bLeftByContinue = false;
    // The moves of action blocks since a dialog last stayed for the user.
    int m_iUnpromptedMoves = 0;
    // --- end of the window and the dialog life cycle -----------------------------

    // --- tab controls and property sheets (wizard/ContainerPages.cpp) -----------
public:
    // Creates the controls of a property sheet page when its window is
    // initialised, with ids from 10000 + 100 x its index, unless they exist
    // for this very window already. The window must be a page of a sheet of
    // the shown dialog: any other is logged and refused.
    int iCreatePropertySheetPage(HWND hProperty);

private:
    // The tab controls of a panel, each with the controls of all its pages
    // (from the shared id counter; the first page shown, the others hidden),
    // then its property sheets; the windows join the dialog's window table.
    int iCreateContainers(DialogInfo *pPanel, HWND hParent, int &iNewIDNum, HWND hToolTip, CNFont *pFont);
    // TCN_SELCHANGING remembers the selected tab; TCN_SELCHANGE selects it
    // again when the new page is disabled, else hides the old page's windows
    // and shows the new page's, lays it out and calls slot 49.
    int iOnTabSelChanging(NMHDR *pHeader);
    int iOnTabSelChange(NMHDR *pHeader);
    // The page window procedure of property sheets: the page's controls on
    // WM_INITDIALOG, commands as events of the page, the sheet's
    // notifications to slot 47, and what the page's controls tell their
    // parent to the frame.
    static INT_PTR CALLBACK PropertyPageProc(HWND hPage, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // The page a window is, when it is a page of a sheet of the shown dialog.
    bool bShownSheetPage(HWND hPage, DialogInfo *&pPage, CNProperty *&pSheet);
    // --- end of tab controls and property sheets --------------------------------

    // --- the engine's own commands (wizard/EngineCommands.cpp, EngineMail.cpp) --
    // (iExecuteFunction, slot 0, answers them.)
public:
    // link_mail_ex: the recipient, subject, body and attachments are the
    // values of the variables that szParam names (separated by ";"; the last
    // value is a ";"-separated list of file paths); a worker thread sends the
    // mail. Nothing happens while another mail is being sent.
    int iStartMail(const char *szParam);
    // The mail worker: refuses more than MAX_MAIL_ATTACHMENTS attachments,
    // hands the mail to the system's simple mail interface, which shows it in
    // the user's mail program, or without one opens it as a "mailto:" address.
    static int iSendMail(struct MailMessage &mail);
    // False while a mail is being sent.
    static bool bMailIdle();

    // The recording indicator round the frame, or none; RecordMacro creates it.
    class FlashingWindow *m_pRecordingIndicator = NULL;
    // --- end of the engine's own commands ---------------------------------------

    // --- window persistence, recent files and common dialogs (wizard/FramePosition.cpp,
    // RecentFiles.cpp, CommonDialogs.cpp) ----------------------------------------------
public:
    // Takes the frame's place from the settings file, before the first dialog
    // is shown: Position when it holds four numbers of a place on a screen
    // (one above 9, one at most 2200), and the maximised state with the
    // normal rectangle it returns to. A file that cannot be read leaves the
    // defaults: nothing remembered, not maximised.
    void RestoreFramePlacement();
    // Writes the frame's place into the settings file on every move and size:
    // Position for an INHERIT_SIZE dialog, Maximized, and RestoredPosition
    // while maximised. A minimised frame has no place to keep. A file that
    // cannot be written is logged and changes nothing else.
    void SaveFramePlacement();

    // FillRecentFiles: records the menu item's name and, unless the current
    // dialog's menu item of that name holds a submenu already, cleans the
    // recent files of the settings file (iReadRecentFiles) and makes the item
    // a submenu with one entry per file (ids from 1000, captions "&0 path",
    // ...), or greys it when no file is left. The outcome is ACTION_NONE.
    int iFillRecentFiles(const char *szMenuItem, int &iAction);
    // The recent files, FileNo of them under File0, File1, ...: collects the
    // files that still exist, in order, deletes the keys of the others and
    // writes the rest back without gaps from File0, or deletes FileNo when
    // none is left. The settings file's result code.
    int iReadRecentFiles(CNStringArray &arFiles);
    // The action text of a recent file's menu entry, "OpenRecentFile (path)",
    // in which every ")" of the path becomes 0xA9 "1" and every "(" 0xA9 "2",
    // so that the path cannot end the parameter early.
    static void RecentFileAction(const char *szPath, CNString &csAction);

    // Asks for a folder in the system's folder browser, owned by hWnd, with
    // the title; mode 1 has the new dialog style, mode 2 shows files too.
    // szDir (MAX_PATH bytes) receives the folder, or stays empty when the
    // user cancels; both are EVERYTHING_IS_OK.
    int iGetDirectoryDialog(HWND hWnd, const char *szTitle, char *szDir, int iMode);
    // The same for a file or folder: new dialog style, an edit box, files
    // shown; szFile (MAX_PATH bytes) receives the path.
    int iGetFileDialog(HWND hWnd, const char *szTitle, char *szFile);

    CNString m_csSettingsFile;                 // the settings folder and "CQuelmWizard.ini"
    CNString m_csRecentFilesMenu;              // the menu item FillRecentFiles last named
    // --- end of window persistence, recent files and common dialogs --------------
};
