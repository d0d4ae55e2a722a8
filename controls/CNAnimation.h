// ANIMATION: an animation control playing a clip resource or file.
#pragma once

#include "controls/BaseControl.h"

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
};
