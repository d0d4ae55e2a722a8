// The wizard's frame window: window classes, creation, the message loop and
// the ways a wizard ends.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "controls/CNGroupBox.h"
#include "controls/CNKeyAccelerators.h"
#include "controls/CNListView.h"
#include "controls/CNMessageBox.h"
#include "controls/CNRtf.h"
#include "controls/CNTreeView.h"
#include "controls/DialogInfo.h"
#include "wizard/CNMacroControl.h"
#include "wizard/CNTesterControl.h"

// Creates a wizard's frame, passes the thread's messages to the right wizard and takes the windows
// down again. iExecuteWizard registers a window class for the wizard, loads the script and creates
// the frame; OnCreate then enters the frame in the shared Frames() list and shows it. MessageLoop
// has to run afterwards; it uses Frames() and Wizards() to find the wizard a message belongs to
// and tries that wizard's accelerators before normal dispatch. iDestroyWizardWindows removes the
// controls first and the frame last, while a posted quit message is what ends the loop.
const char *const FRAME_WIZARD_CLASS = "FrameWizardClass";

namespace
{
// Destroys the windows of a list of global controls, which the dialogs only
// hid.
template <class T>
void DestroyGlobalWindows(const CNRefArray<T> &arGlobal)
{
    for (int i = 0; i < arGlobal.GetSize(); ++i)
    {
        T *pControl = arGlobal[i];
        // The handle may be out of date if the window went down with its parent, hence the
        // IsWindow test. Only the window goes; the control object stays, with its handle cleared.
        if (pControl->m_hWnd && IsWindow(pControl->m_hWnd))
            DestroyWindow(pControl->m_hWnd);
        pControl->m_hWnd = NULL;
    }
}
}

void CQuelmWizard::InitControlClasses(DWORD dwMoreClasses)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_ANIMATE_CLASS |
                                                 ICC_DATE_CLASSES | ICC_USEREX_CLASSES | ICC_COOL_CLASSES |
                                                 ICC_INTERNET_CLASSES | ICC_PAGESCROLLER_CLASS | dwMoreClasses};
    InitCommonControlsEx(&icc);
}

// Registers one class and records it in m_arClassNames together with its icons. An iIconId of 0
// leaves both icons NULL, and Windows then shows its default icon.
int CQuelmWizard::iInitWindowClass(const char *szClassName, WNDPROC pfnProc, int iIconId)
{
    if (!szClassName || !*szClassName || !pfnProc)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CQuelmWizard::iInitWindowClass -> !szClassName || !*szClassName || !pfnProc -> return PRECONDITIONS_NOT_VALID");
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = pfnProc;
    wc.hInstance = m_hInstance;
    wc.hCursor = LoadCursorA(NULL, MAKEINTRESOURCEA(32512));  // IDC_ARROW, shared
    // A system colour given as a class brush must be its index plus one: COLOR_3DFACE is 15, so 16
    // is stored. No brush is created, so none has to be deleted.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1));
    // The frame is created with a NULL menu handle, which makes Windows use this menu of the
    // class.
    wc.lpszMenuName = "WizardMenu";
    wc.lpszClassName = szClassName;
    if (iIconId)
    {
        wc.hIcon = static_cast<HICON>(LoadImageA(m_hInstance, MAKEINTRESOURCEA(iIconId), IMAGE_ICON, 0, 0,
                                                 LR_DEFAULTSIZE));
        wc.hIconSm = static_cast<HICON>(LoadImageA(m_hInstance, MAKEINTRESOURCEA(iIconId), IMAGE_ICON, 16, 16, 0));
    }
    if (!RegisterClassExA(&wc))
    {
        // Comes before the message box and the icon clean-up, because later system calls can
        // replace the thread's last error code.
        ShowLastSystemError("RegisterClassEx");
        CNMessageBox(this).Create(NULL, "Error in RegiststerClasssEx!", szClassName, BOX_OK | BOX_ICONERROR);
        // The icons were loaded without LR_SHARED, so they belong to this code, and no class has
        // taken them over when registration fails.
        if (wc.hIcon)
            DestroyIcon(wc.hIcon);
        if (wc.hIconSm)
            DestroyIcon(wc.hIconSm);
        return FUNCTION_ERROR;
    }
    // The icons stay with the class until it is unregistered: windows of an
    // earlier registration may still show them.
    RegisteredClass *pClass = new RegisteredClass;
    pClass->csName = szClassName;
    pClass->hIcon = wc.hIcon;
    pClass->hSmallIcon = wc.hIconSm;
    m_arClassNames.Add(pClass);
    return EVERYTHING_IS_OK;
}

// May be called repeatedly: the static flag makes later calls return at once. After a failure the
// flag stays false, so the next call tries again.
int CQuelmWizard::iInitFrameWizardClass()
{
    if (s_bFrameWizardClassRegistered)
        return EVERYTHING_IS_OK;
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = PanelWindowProc;
    wc.hInstance = m_hInstance;
    wc.hCursor = LoadCursorA(NULL, MAKEINTRESOURCEA(32512));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1));
    wc.lpszClassName = FRAME_WIZARD_CLASS;
    if (!RegisterClassExA(&wc))
    {
        ShowLastSystemError("RegisterClassEx");
        CNMessageBox(this).Create(NULL, "Error in RegiststerClasssEx!", FRAME_WIZARD_CLASS, BOX_OK | BOX_ICONERROR);
        return FUNCTION_ERROR;
    }
    // The panel class serves every wizard of the process and stays
    // registered while the process runs.
    s_bFrameWizardClassRegistered = true;
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iExecuteWizard(const char *szScript, int iIconId, HWND hParent)
{
    if (!szScript || !*szScript)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iExecuteWizard -> !szScript || !*szScript -> return PRECONDITIONS_NOT_VALID");
    InitControlClasses(0);

    CNString csClass;
    // The counter gives each wizard its own class name: with the counter at 3 the class is
    // WindowWizardClass3 and the next wizard gets 4.
    csClass.Printf("CQuelmWizard::iExecuteWizard", "csClass", "WindowWizardClass%d", s_iClassCounter);
    if (iInitWindowClass(csClass.Ptr(), FrameWindowProc, iIconId) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CQuelmWizard::iExecuteWizard -> iInitWindowClass -> return FUNCTION_ERROR");
    // Raised as soon as the class exists, before the script is loaded. If loading fails the class
    // remains registered, and another attempt must not use the same name.
    ++s_iClassCounter;

    if (iLoadMainList(szScript) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iExecuteWizard -> iLoadMainList -> return FUNCTION_ERROR");

    // Set before the frame is created, because OnCreate already runs inside CreateWindowExA.
    m_hParent = hParent;
    // The frame shows its first dialog while it is being created (OnCreate).
    HWND hFrame = CreateWindowExA(0, csClass.Ptr(), "default", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, hParent, NULL,
                                  m_hInstance, this);
    if (!hFrame)
        return LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iExecuteWizard -> !m_hWnd -> return FUNCTION_ERROR");
    SetWindowLongPtrA(hFrame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return EVERYTHING_IS_OK;
}

// CreateWindowExA has not returned yet, so the handle is stored here first for the calls that
// follow. The result 0 lets the creation go on; -1 would cancel it.
int CQuelmWizard::OnCreate(HWND hWnd)
{
    m_hWnd = hWnd;
    Frames().Add(hWnd);
    RestoreFramePlacement();
    iShowFrame();
    return 0;
}

void CQuelmWizard::OnFrameGone()
{
    // The entry must leave the list while m_hWnd still holds the handle. Once m_hWnd is NULL,
    // iDestroyWizardWindows and bTranslateAccelerators leave the frame alone.
    if (Frames().Find(m_hWnd) != -1)
        Frames().Remove(m_hWnd);
    m_hWnd = NULL;
    m_hToolTip = NULL;
}

CQuelmWizard *CQuelmWizard::FindWizardOfWindow(HWND hWnd)
{
    // Up through parents and owners to a frame of the process.
    for (HWND h = hWnd; h; h = (GetWindowLongA(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : GetWindow(h, GW_OWNER))
    {
        if (Frames().Find(h) == -1)
            continue;
        for (int i = 0; i < Wizards().GetSize(); ++i)
            if (Wizards()[i]->m_hWnd == h)
                return Wizards()[i];
    }
    return NULL;
}

// Only Pause during a running test is swallowed. F11 while a macro plays and F9 while none plays
// have their effect here, but false is returned, so the key still reaches the accelerators and the
// focused window.
bool CQuelmWizard::bHandleControlKeys(const MSG &msg)
{
    if (msg.message != WM_KEYUP)
        return false;
    CNTesterControl *pTester = GetTesterControl();
    if (msg.wParam == VK_PAUSE && pTester && pTester->bRunning())
    {
        pTester->RequestStop();
        return true;
    }
    CNMacroControl *pMacro = GetMacroControl();
    if (!pMacro)
        return false;
    bool bPlaying = pMacro->bPlaying();
    if (msg.wParam == VK_F11 && bPlaying)
    {
        iLogMessage("Playing MessageLoop() VK_F11");
        pMacro->TogglePlayPause();
    }
    else if (msg.wParam == VK_F9 && !bPlaying)
        pMacro->iStartRecordByKey();
    return false;
}

// The global table goes first, so its keys win over equal keys of the current dialog. Among the
// dialog's tables the first one that translates the key ends the search.
bool CQuelmWizard::bTranslateAccelerators(MSG &msg)
{
    if (!m_hWnd)
        return false;
    CNKeyAccelerators *pGlobal = m_pGlobalDialog->m_pGlobalAccelerators.get();
    if (pGlobal && pGlobal->Handle())
    {
        // The frame receives the command before the translation returns.
        m_bGlobalKeyTranslated = true;
        int iTranslated = TranslateAcceleratorA(m_hWnd, pGlobal->Handle(), &msg);
        m_bGlobalKeyTranslated = false;
        if (iTranslated)
            return true;
    }
    if (!m_pCurrentDialog)
        return false;
    CNRefArray<CNKeyAccelerators> arTables;
    m_pCurrentDialog->CollectAccelerators(arTables);
    for (int i = 0; i < arTables.GetSize(); ++i)
        if (arTables[i]->Handle() && TranslateAcceleratorA(m_hWnd, arTables[i]->Handle(), &msg))
            return true;
    return false;
}

int CQuelmWizard::MessageLoop()
{
    MSG msg;
    // GetMessage answers -1 when it fails: that ends the loop as well.
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
    {
        // The order matters: a message handled by one step must not reach the next. The
        // accelerators come before IsDialogMessageA, which would otherwise take keys such as Enter
        // or Escape for itself.
        if (bHandleControlKeys(msg))
            continue;
        // The keys of the wizard whose frame holds the message's window.
        CQuelmWizard *pWizard = FindWizardOfWindow(msg.hwnd);
        if (pWizard && pWizard->bTranslateAccelerators(msg))
            continue;
        // Tab, the arrow keys, Enter (IDOK) and Escape (IDCANCEL) are the
        // active window's dialog navigation.
        HWND hActive = GetActiveWindow();
        // IsDialogMessageA has already translated and dispatched a message it accepts, so
        // dispatching it again would handle it twice.
        if (hActive && IsDialogMessageA(hActive, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

void CQuelmWizard::QuitWizard()
{
    iLogMessage("EXIT: CQuelmWizard::QuitWizard -> return ID_EXIT");
    // Posted, not sent: the call returns at once and the frame gets ID_EXIT from the message loop,
    // after the current handler has finished.
    PostMessageA(m_hWnd, WM_COMMAND, ID_EXIT, 0);
}

int CQuelmWizard::iOnCancel()
{
    // Sent, so the frame's window procedure has dealt with WM_CLOSE before this method returns.
    SendMessageA(m_hWnd, WM_CLOSE, 0, 0);
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iOnExit()
{
    SendMessageA(m_hWnd, WM_CLOSE, 0, 0);
    return EVERYTHING_IS_OK;
}

// Takes the windows down but posts no quit message itself; that is left to iOnDestroy.
int CQuelmWizard::OnClose()
{
    return iDestroyWizardWindows();
}

// Can be run again: handles of global controls and frames are cleared after use, and the wizard's
// frame is skipped once OnFrameGone has set m_hWnd to NULL.
int CQuelmWizard::iDestroyWizardWindows()
{
    iDestroyWizardControlWnds();
    // The global controls' windows, which the dialogs only hid.
    CNRefArray<CNRtf> &arRtfs = m_pGlobalDialog->m_arGlobalRtfs;
    for (int i = 0; i < arRtfs.GetSize(); ++i)
    {
        CNRtf *pControl = arRtfs[i];
        if (pControl->m_hWnd && IsWindow(pControl->m_hWnd))
            DestroyWindow(pControl->m_hWnd);
        pControl->m_hWnd = NULL;
    }
    CNRefArray<CNGroupBox> &arGroupBoxes = m_pGlobalDialog->m_arGlobalGroupBoxes;
    for (int i = 0; i < arGroupBoxes.GetSize(); ++i)
    {
        CNGroupBox *pControl = arGroupBoxes[i];
        if (pControl->m_hWnd && IsWindow(pControl->m_hWnd))
            DestroyWindow(pControl->m_hWnd);
        pControl->m_hWnd = NULL;
    }
    for (int i = 0; i < m_pGlobalDialog->m_arGlobalFrames.GetSize(); ++i)
    {
        DialogInfo *pFrame = m_pGlobalDialog->m_arGlobalFrames[i];
        if (pFrame->m_hWnd && IsWindow(pFrame->m_hWnd))
            DestroyWindow(pFrame->m_hWnd);
        pFrame->m_hWnd = NULL;
    }
    DestroyGlobalWindows(m_pGlobalDialog->m_arGlobalListViews);
    DestroyGlobalWindows(m_pGlobalDialog->m_arGlobalTreeViews);
    // The frame goes last, because destroying it also destroys its child windows, and their
    // handles would no longer be valid in the steps above.
    if (m_hWnd)
        DestroyWindow(m_hWnd);
    return EVERYTHING_IS_OK;
}

// With bPostQuit false the message loop keeps running, which matters when other wizards on the
// same thread still depend on it.
int CQuelmWizard::iCloseWizard(bool bPostQuit)
{
    iDestroyWizardWindows();
    if (bPostQuit)
        iPostQuit();
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iOnDestroy()
{
    return iPostQuit();
}

int CQuelmWizard::iPostQuit()
{
    // GetMessageA returns 0 for the quit message, which ends MessageLoop for every wizard it
    // serves, not just this one.
    PostQuitMessage(0);
    return EVERYTHING_IS_OK;
}
