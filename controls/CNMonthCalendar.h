// MONTHCALENDAR: a month calendar, sized to the calendar it shows. Commands
// read the chosen date with a message to its window.
#pragma once

#include "controls/BaseControl.h"

class IControlHost;

class CNMonthCalendar : public BaseControl
{
public:
    CNMonthCalendar();

    // Reads a MONTHCALENDAR line: name, tooltip, geometry, style text,
    // action, style translation.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the window with the next id and gives it the calendar's
    // minimum size.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);
};
