// GROUP_BOX: a group frame with its own inner panel of controls.
#pragma once

#include "controls/BaseControl.h"

class DialogInfo;

class CNGroupBox : public BaseControl
{
public:
    CNGroupBox();
    ~CNGroupBox() override;

    // Reads the GROUP_BOX line: name, caption, geometry, style text, style
    // translation. The inner lines are read by the dialog's adder into the
    // inner panel.
    int iReadScript(char *szLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    // A copy of the group box line, without an inner panel.
    BaseControl *Clone() override;

    DialogInfo *m_pInnerPanel;  // owned; NULL until the adder creates it
};
