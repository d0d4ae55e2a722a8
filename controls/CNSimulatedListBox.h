// SIMULATED_LIST_FIELD: a list of strings without a window, bound to the
// variable of its name and found by name like any control, so that commands
// can use it as a list.
#pragma once

#include "base/CNArray.h"
#include "controls/BaseControl.h"
#include "controls/VarInfo.h"

class CNSimulatedListBox : public BaseControl
{
public:
    CNSimulatedListBox();

    // Reads a SIMULATED_LIST_FIELD line: name, item strings, tooltip,
    // geometry, style text, action; the style text is not translated.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    BaseControl *Clone() override;

    // The text of item iIndex. A negative index and a missing string are
    // refused; an index beyond the items gives an empty text and
    // FUNCTION_ERROR. Every refusal is logged and changes nothing.
    int GetText(int iIndex, CNString *pString);
    int GetCount() const { return m_arItems.GetSize(); }

    VarInfo *m_pVarInfo;           // the bound variable record, owned by the engine
    CNArray<CNString> m_arItems;   // in declaration order
};
