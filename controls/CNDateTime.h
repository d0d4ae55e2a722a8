// DATE_PICKER: a date picker, or with TIME a time picker. Commands read the
// chosen date or time with a message to its window.
#pragma once

#include "controls/BaseControl.h"

class IControlHost;

class CNDateTime : public BaseControl
{
public:
    CNDateTime();

    // Reads a DATE_PICKER line: name, tooltip, geometry, style text, action,
    // style translation.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the window with the next id.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);
};
