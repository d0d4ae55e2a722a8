// PROGRESS_BAR: a progress bar whose position commands set.
#pragma once

#include "controls/BaseControl.h"

class IControlHost;

class CNProgressBar : public BaseControl
{
public:
    CNProgressBar();

    // Reads a PROGRESS_BAR line: name, tooltip, geometry, style text, style
    // translation.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the progress bar's window with the next id; its range is the
    // class's default.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);
};
