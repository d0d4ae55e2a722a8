// TEXT_FIELD: a static text, optionally framed or acting as a link.
#pragma once

#include "controls/BaseControl.h"

class CNStatic : public BaseControl
{
public:
    CNStatic();

    // Reads a TEXT_FIELD line: name, caption, geometry, style text, style
    // translation, action.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    int m_bVisited;          // set once the link has been followed
    HFONT m_hRestoreFont;    // the font given back after hovering a link
    HFONT m_hHoverFont;      // the dialog's underlined font, shown while hovering
};
