// Construction and destruction of the wizard engine.
#include "wizard/CQuelmWizard.h"

#include "base/MessageBoxRoute.h"
#include "controls/CNMessageBox.h"
#include "controls/DialogInfo.h"

CQuelmWizard::CQuelmWizard()
    : m_iDialogCounter(0),
      m_pLoadingDialog(NULL),
      m_bModeless(0),
      m_csGlobalMarker("global_"),
      m_pGlobalDialog(new DialogInfo)
{
    m_WizardFont.iHeight = 0;
    m_WizardFont.iWeight = 0;
    m_WizardFont.iCharSet = 0;
    iSetVariable("win_ver", GetWinVerName(ReadWinVersionInfo()));
    // The boxes of the portable code go through the message-box component.
    SetMessageBoxPresenter(CNMessageBox::Present);
}

CQuelmWizard::~CQuelmWizard()
{
    m_arDialogs.RemoveAll();
    delete m_pGlobalDialog;
}
