// The wizard of the script runner: the plain engine, whose close requests
// ask the "Exit Setup" question as the install wizard does, except on the
// script's last dialog. ID_EXIT closes at once.
#pragma once

#include "wizard/CQuelmWizard.h"

class CNPreviewWizard : public CQuelmWizard
{
public:
    int iOnExit() override;
    int OnClose() override;

private:
    bool m_bCloseAtOnce = false;  // the close request comes from ID_EXIT
};
