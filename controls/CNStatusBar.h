// STATUS_BAR: the status bar of a dialog, which places itself along the
// bottom of its parent; the frame's layout keeps the table above it.
#pragma once

#include "controls/BaseControl.h"

class IControlHost;

class CNStatusBar : public BaseControl
{
public:
    CNStatusBar();

    // Reads a STATUS_BAR line: the name and the style text only.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    // Child, visible, clip-siblings, size grip, client edge; HIDE removes visible.
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the status bar window with the next id and no geometry of its own.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);
};
