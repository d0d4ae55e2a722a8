// ANIMATION: an animation control playing a clip resource or file.
#pragma once

#include "controls/BaseControl.h"

class IControlHost;

class CNAnimation : public BaseControl
{
public:
    CNAnimation();

    // Reads an ANIMATION line: name, clip, tooltip, geometry, style text,
    // action, style translation. A clip that is not a resource ("IDA_")
    // becomes a file of the current folder's "pict" folder.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the animation window at x and y (the id is taken but the window
    // goes without one), opens the clip, takes the clip's size as the
    // control's width and height, and plays it once (PLAY) or endlessly
    // (CONTINUOUS). A clip that does not open leaves the window empty.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);
};
