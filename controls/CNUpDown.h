// UP_DOWN: an up-down control attached to a buddy control, named by its
// caption, whose text shows the position.
#pragma once

#include "controls/BaseControl.h"

class IControlHost;

class CNUpDown : public BaseControl
{
public:
    CNUpDown();

    // Reads an UP_DOWN line: name, caption (the buddy's name), tooltip, the
    // bounds and the position as "(lower,upper,position)", geometry, style
    // text, action, style translation. Without the parenthesised numbers
    // the line is a syntax error and FUNCTION_ERROR is returned.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;
    // Shows or hides the buddy with the up-down.
    void ShowCmd(int iCmdShow) override;

    // Creates the up-down in its buddy's parent with the next id, its bounds
    // and its position. The position is the buddy variable's value when that
    // is an integer within the bounds, so that a value the user set
    // survives a return to the dialog; else the declared one. A buddy that
    // is not found is told in a box and the up-down goes without one.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);

    int m_iLower;
    int m_iUpper;
    int m_iPosition;   // the declared position
    HWND m_hBuddy;     // the buddy's window while the up-down has one

private:
    // The position the up-down starts at.
    int iStartPosition(IControlHost *pEngine) const;
};
