// CHECK_BOX: a check box, or an automatic radio button, bound to the
// variable of its name.
#pragma once

#include "base/CNRefArray.h"
#include "controls/BaseControl.h"
#include "controls/VarInfo.h"

class IControlHost;

class CNCheckBox : public BaseControl
{
public:
    CNCheckBox();

    // Reads a CHECK_BOX line: name, caption, tooltip, geometry, style text,
    // style translation, action. The variable record is bound by the adder.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the window: the next id, the font of the style text, checked
    // when the bound variable's value read as an integer is not 0.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);
    // Answers the dialog's colour request for the box: sets the text colour
    // and the background mode and returns the background brush; NULL keeps
    // the system's (themed) background.
    HBRUSH iSetColor(HDC hControlDC, HWND hControl);

    // Writes "1" (checked) or "0" into the variable. Without a live window
    // the variable keeps its value.
    void Save();

    VarInfo *m_pVarInfo;                 // the bound variable record, owned by the engine
    CNRefArray<CNCheckBox> m_aSiblings;  // the other members of its radio group
};
