// Construction and destruction of the wizard engine, and the state that all
// wizards of the process share.
#include "wizard/CQuelmWizard.h"

#include "base/MessageBoxRoute.h"
#include "base/WinVersion.h"
#include "controls/CNMessageBox.h"
#include "controls/DialogInfo.h"
#include "wizard/ExternalEffects.h"
#include "wizard/FlashingWindow.h"

int CQuelmWizard::s_iClassCounter = 0;
int CQuelmWizard::s_iInstanceCounter = 0;
bool CQuelmWizard::s_bFrameWizardClassRegistered = false;

CNRefArray<CQuelmWizard> &CQuelmWizard::Wizards()
{
    static CNRefArray<CQuelmWizard> s_arWizards;
    return s_arWizards;
}

CNRefArray<HWND__> &CQuelmWizard::Frames()
{
    static CNRefArray<HWND__> s_arFrames;
    return s_arFrames;
}

CQuelmWizard::CQuelmWizard()
    : m_iDialogCounter(0),
      m_pLoadingDialog(NULL),
      m_bModeless(0),
      m_csGlobalMarker("global_"),
      m_pGlobalDialog(new DialogInfo),
      m_hInstance(GetModuleHandleA(NULL)),
      m_iInstanceNumber(s_iInstanceCounter++),
      m_dwThreadId(GetCurrentThreadId()),
      m_hProcess(GetCurrentProcess()),
      m_csSettingsFile(SettingsFolder())
{
    m_csSettingsFile.Concat("CQuelmWizard.ini");
    m_WizardFont.iHeight = 0;
    m_WizardFont.iWeight = 0;
    m_WizardFont.iCharSet = 0;
    iSetVariable("win_ver", GetWinVerName(ReadWinVersionInfo()));
    // The boxes of the portable code go through the message-box component.
    SetMessageBoxPresenter(CNMessageBox::Present);
    Wizards().Add(this);
}

CQuelmWizard::~CQuelmWizard()
{
    // A frame that outlives its wizard would call into a destroyed object:
    // it is cut loose and destroyed, without ending anyone's message loop.
    if (m_hWnd && IsWindow(m_hWnd))
    {
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        iDestroyWizardControlWnds();
        DestroyWindow(m_hWnd);
        Frames().Remove(m_hWnd);
    }
    m_hWnd = NULL;
    for (int i = 0; i < m_arClassNames.GetSize(); ++i)
    {
        RegisteredClass *pClass = m_arClassNames[i];
        if (!UnregisterClassA(pClass->csName.Ptr(), m_hInstance))
        {
            ShowLastSystemError("UnregisterClass");
            CNMessageBox(this).Create(NULL, "Error in UnregisterClass!", pClass->csName.Ptr(), BOX_OK | BOX_ICONERROR);
        }
        if (pClass->hIcon)
            DestroyIcon(pClass->hIcon);
        if (pClass->hSmallIcon)
            DestroyIcon(pClass->hSmallIcon);
    }
    m_arClassNames.RemoveAll();
    Wizards().Remove(this);
    m_arDialogs.RemoveAll();
    delete m_pGlobalDialog;
    delete m_pRecordingIndicator;
}
