// What the controls need of the engine that runs their dialogs: variable
// values and the binding of value controls to their variable records, the
// substitution of variable references in texts, the default button, the
// controls of the shown dialog by name, and the engine's own dialog of global controls with the marker that makes a control
// global. The wizard engine implements it; the controls know no more of the
// engine than this.
#pragma once

#include "base/CNString.h"
#include "controls/VarInfo.h"

#include <windows.h>

class BaseControl;
class DialogInfo;

class IControlHost
{
public:
    // The value of a variable; a variable without a value gives a null string.
    virtual int iGetVariableText(const char *szVar, CNString &csValue) = 0;
    // Find-or-add: adopts the record, or destroys it and points pVarInfo at
    // the existing record of that name (bExisting set).
    virtual int iSetVariable(VarInfo *&pVarInfo, bool &bExisting) = 0;
    // Replaces every <%name%> reference of an owned text by the variable's
    // value; hands back a new text and releases the old one (both allocated
    // with new[]).
    virtual int iReplaceVarWithText(char *&szText) = 0;
    // Runs a button as the default button: the given button window, or
    // without one the dialog's first DEFAULT button.
    virtual int iOnDefaultButton(HWND hButton) = 0;
    // The control of that name in the shown dialog, its panels or the global
    // controls; NULL when there is none.
    virtual BaseControl *GetShownControl(const char *szControlName) = 0;
    // The engine's own dialog, whose lists hold the global controls; NULL
    // when the engine keeps none.
    virtual DialogInfo *GetGlobalDialog() const = 0;
    // The text whose presence in a control's name, whatever the case, makes
    // the control global ("global_").
    virtual const char *GetGlobalMarker() const = 0;
    // A splitter of the shown dialog was dropped: rcBar is its drag bar's
    // final rectangle in screen coordinates. The engine moves the boundary
    // of the dialog's table and lays the dialog out again.
    virtual int iResizeBySplitter(BaseControl *pSplitter, bool bHorizontal, const RECT &rcBar) = 0;

protected:
    // A host is never destroyed through the controls' view of it.
    ~IControlHost() {}
};
