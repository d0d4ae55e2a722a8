// EDIT_FIELD: an edit control bound to the variable of its name.
#pragma once

#include "controls/BaseControl.h"
#include "controls/VarInfo.h"

class IControlHost;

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

    // Creates the window: the next id, the caption as its text, the normal
    // font; a bound variable with a value replaces the text.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);

    // Writes the window text, up to 12288 characters, into the variable.
    // Without a live window the variable keeps its value.
    void Save();

    VarInfo *m_pVarInfo;       // the bound variable record, owned by the engine
    IControlHost *m_pEngine;
};
