// RIGHT_CLICK_MENU 'name': a context menu. Right-clicking the control whose
// name follows "rm_" in the menu's name shows it; its SUBMENU entries may
// hold sub-items between BEGIN and END_SUBMENU.
#pragma once

#include "controls/CNBaseMenu.h"

class CNRightMenu : public CNBaseMenu
{
public:
    CNRightMenu();

    // Reads the RIGHT_CLICK_MENU line (the name) and the block up to
    // END_RIGHT_CLICK_MENU; szNextLine moves past that line.
    int iReadScript(char *szLine, char *&szNextLine);
    int iWriteScript(CNString &csScript) override;
    BaseControl *Clone() override;

    // Builds the popup anew, each command entry taking the next id.
    int iCreate(int &iNewIDNum);
    // Shows the popup at the screen point x, y, tracking the left button,
    // owned by hOwner, which receives the chosen entry's command. Returns
    // once the popup has closed.
    int iTrack(HWND hOwner, int x, int y);
};
