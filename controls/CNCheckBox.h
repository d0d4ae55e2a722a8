// CHECK_BOX: a check box, or an automatic radio button, bound to the
// variable of its name.
#pragma once

#include "base/CNArray.h"
#include "controls/BaseControl.h"
#include "wizard/VarInfo.h"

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

    // Writes "1" (checked) or "0" into the variable.
    void Save();

    VarInfo *m_pVarInfo;                 // the bound variable record, owned by the engine
    CNArray<CNCheckBox> m_aSiblings;     // the other members of its radio group, not owned
};
