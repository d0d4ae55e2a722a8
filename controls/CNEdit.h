// EDIT_FIELD: an edit control bound to the variable of its name.
#pragma once

#include "controls/BaseControl.h"
#include "wizard/VarInfo.h"

class CQuelmWizard;

class CNEdit : public BaseControl
{
public:
    CNEdit();

    // Reads an EDIT_FIELD line: name, caption, tooltip, geometry, style text,
    // action, style translation. The variable record is bound by the adder.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Writes the window text, up to 12288 characters, into the variable.
    void Save();

    VarInfo *m_pVarInfo;       // the bound variable record, owned by the engine
    CQuelmWizard *m_pEngine;
};
