// IMAGE: a bitmap in its own window, or (CUSTOM) painted by the dialog.
#pragma once

#include "controls/BaseControl.h"

class CNImage : public BaseControl
{
public:
    CNImage();

    // Reads an IMAGE line: name, picture, tooltip, geometry, style text,
    // action, style translation; the picture is resolved to a file.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    COLORREF m_crTransparent;  // TRANSPARENT(r,g,b), 0 when not given
    int m_bVisible;            // CUSTOM images: drawn by the dialog while set
    int m_bMouseInside;        // the mouse is over the window
};
