// IPADDRESS: an IP address control. Commands read the address with a
// message to its window.
#pragma once

#include "controls/BaseControl.h"

class IControlHost;

class CNIPAddress : public BaseControl
{
public:
    CNIPAddress();

    // Reads an IPADDRESS line: name, tooltip, geometry, style text, action,
    // style translation.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the window with the next id; a width of 0 becomes 140 and a
    // height of 0 becomes 25.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);
};
