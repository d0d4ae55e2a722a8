// The wizard engine. One object runs one wizard: it loads a script into its
// variable store and its list of dialogs, and shows the dialogs one after
// another. Every wizard of the program derives from it and adds its own
// command set.
#pragma once

#include "base/CNArray.h"
#include "base/CNString.h"
#include "wizard/VarInfo.h"

#include <windows.h>

class CNButton;
class DialogInfo;

// The frame's reserved command ids; buttons carry the first four.
enum
{
    ID_NEXT = 101,         // save the values, run the flow block, show the dialog it names
    ID_BACK = 102,         // back to the previous dialog of the history
    ID_CANCEL = 103,       // close request
    ID_EXIT = 104,         // leave the wizard
    ID_SHOW_DIALOG = 105   // show the target dialog
};

// Windows version codes of iGetWinVer: 1 to 99 the Windows 95 family, 101 to
// 199 the NT family, 201 Windows CE.
enum
{
    WUNKNOWN = 0,
    WIN95 = 1, WIN95_OSR2 = 2, WIN95_OSR25 = 3,
    WIN98 = 4, WIN98_SE = 5, WIN98_LATER = 6,
    WINME = 7,
    WINNT351 = 101, WINNT4 = 102, WIN2000 = 103, WINXP = 104, WIN2003 = 105,
    WINCE = 201
};

// The system's version record, as far as the version code depends on it.
struct WinVersionInfo
{
    bool bQueried;              // false when the version query failed
    unsigned long dwPlatformId;  // 1 the 9x family, 2 the NT family, 3 CE
    unsigned long dwMajor;
    unsigned long dwMinor;
    unsigned long dwBuild;
};

// The operating system's name (the value of the variable win_ver) and code
// for a version record.
const char *GetWinVerName(const WinVersionInfo &info);
int iGetWinVerCode(const WinVersionInfo &info);
// The running system's version record.
WinVersionInfo ReadWinVersionInfo();

// Size of the buffers that receive a variable's value (iGetVariable): values
// are fetched and substituted with at most VARIABLE_BUFFER_SIZE - 1 characters.
const int VARIABLE_BUFFER_SIZE = 12288;
// The longest variable name inside a <%name%> reference.
const int MAX_REFERENCE_NAME = 255;
// Bounds of one substitution: a value that refers to itself (directly or
// through other variables) would otherwise be expanded for ever.
const int MAX_SUBSTITUTION_ROUNDS = 64;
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
// The buffer an assignment's value is computed into, and the buffer a command
// writes its text result into: longer texts are cut to the size less one.
const int ASSIGNMENT_VALUE_SIZE = 1024;
const int FUNCTION_RESULT_SIZE = 4096;
// --- end of flow interpreter and commands ------------------------------------

class CQuelmWizard
{
public:
    // Virtual slot 0, the command hook; it must stay the first virtual
    // operation (flow interpreter and commands, below).
    virtual int iExecuteFunction(const char *szFunction, const char *szParam, BaseControl *pControl,
                                 int &iAction, char *szResult);

    CQuelmWizard();
    virtual ~CQuelmWizard();

    // Slot 54: runs a button as the default button: the given button window,
    // or without one the dialog's first DEFAULT button. Windows that are not
    // buttons are ignored.
    virtual int iOnDefaultButton(HWND hButton);
    // Slot 55: the Enter key; runs the dialog's default button.
    virtual int iOnOK(HWND hWnd);

    HWND m_hWnd = NULL;                        // the frame window, or none
    DialogInfo *m_pCurrentDialog = NULL;       // the dialog being shown

    // --- script loading ---------------------------------------------------
    // Loads a script given as its text (anything holding "DIALOG") or as the
    // name of a script file.
    virtual int iLoadMainList(const char *szFileName);
    // Parses one dialog, from its "DIALOG" to the end of its "END_DIALOG",
    // into the dialog being loaded.
    virtual int iLoadMainListBuffer(char *szDialog);
    // The number of the first dialog of that name, or -1.
    int iGetDialogNumberByName(const char *szName);

    // --- variables ---------------------------------------------------------
    int iGetVariable(const char *szVar, int iFlag, char *szValue);
    int iGetVariableText(const char *szVar, CNString &csValue);
    int iSetVariable(const char *szVar, const char *szValue);
    // Find-or-add: adopts the record, or destroys it and points pVarInfo at
    // the existing record of that name (bExisting set).
    int iSetVariable(VarInfo *&pVarInfo, bool &bExisting);
    // Replaces every <%name%> reference of an owned text by the variable's
    // value; hands back a new text and releases the old one (both allocated
    // with new[]). A "<%" that starts no complete reference stays as written.
    int iReplaceVarWithText(char *&szText);
    // Writes the values of the dialog's value controls into their variables:
    // the dialog, its frames, and when the dialog is left with Next the inner
    // panels of its group boxes too.
    int iSaveVarFromCurrentDlg(DialogInfo *pWizDialogInfo, bool bNext = false);
    // Opens a new, empty group; later variables are appended to it.
    void NewVariableGroup();

    // The Windows version code of the running system.
    static int iGetWinVer();

    // --- the loaded model ---------------------------------------------------
    CNArray<DialogInfo> m_arDialogs;           // position + 1 is the number
    CNArray<DialogName> m_arDialogNames;       // in load order
    int m_iDialogCounter;
    DialogInfo *m_pLoadingDialog;              // the dialog being loaded
    int m_bModeless;
    WizardFont m_WizardFont;
    CNString m_csGlobalMarker;                 // "global_"
    DialogInfo *m_pGlobalDialog;               // global controls and accelerators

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
    struct DefaultButtonLines;
    // Runs a button as the default button: a reserved id acts as its frame
    // command, any other button raises its click event.
    int iRunDefaultButton(CNButton *pButton, const DefaultButtonLines &lines);
    // --- end of flow interpreter and commands ------------------------------------
};
