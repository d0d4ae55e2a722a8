// TRACKBAR: a trackbar whose caption holds its range, "minimum maximum".
// Commands read its position with a message to its window; the release of
// its thumb raises the name followed by "_OnChange".
#pragma once

#include "controls/BaseControl.h"

class IControlHost;

class CNTrackBar : public BaseControl
{
public:
    CNTrackBar();

    // Reads a TRACKBAR line: name, caption (the range), tooltip, geometry,
    // style text, action, style translation.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the trackbar window with the next id and sets its range.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);

    int m_iMinimum;   // the caption's first number, 0 without one
    int m_iMaximum;   // the caption's second number, 0 without one
};
