// MENU_BAR: the dialog's menu bar. Its MENU lines are the bar's entries,
// each holding the SUBMENU entries of its drop-down menu, which may hold
// sub-items of their own between BEGIN and END_SUBMENU; a MENU without
// entries is a command on the bar itself.
#pragma once

#include "controls/CNBaseMenu.h"

class CNMenu : public CNBaseMenu
{
public:
    CNMenu();

    // Reads the MENU_BAR line and the block up to END_MENUBAR; szNextLine
    // moves past the END_MENUBAR line.
    int iReadScript(char *szClassLines, char *&szNextLine);
    int iWriteScript(CNString &csScript) override;
    BaseControl *Clone() override;

    // Builds the bar anew, each command entry taking the next id of the
    // counter, and makes it hFrame's menu bar.
    int iCreate(int &iNewIDNum, HWND hFrame);
};
