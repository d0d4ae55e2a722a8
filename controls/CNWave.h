// WAVE: a sound file of the "pict" folder, played when the dialog's windows
// are created: once with PLAY, in a loop with CONTINUOUS, not at all with
// neither word. It has no window.
#pragma once

#include "controls/BaseControl.h"

class IControlHost;

class CNWave : public BaseControl
{
public:
    CNWave();

    // Reads a WAVE line: name, caption (the file), which becomes the current
    // folder, "\pict\" and the name, and the style text.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    BaseControl *Clone() override;

    // Starts playing the file asynchronously, without the system's default
    // sound; a missing file plays nothing. Creates no window and takes no id.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);

    // The flags the style text asks for, 0 when the wave is not played.
    DWORD GetPlayFlags() const;
};
