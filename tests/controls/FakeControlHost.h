// A stand-in for the engine that the controls' tests create controls with: a
// plain store of variables, the substitution of <%name%> references by the
// values that are set, a default-button handler that does nothing, and a
// dialog of global controls with the marker "global_".
#pragma once

#include "base/CNArray.h"
#include "controls/DialogInfo.h"
#include "controls/IControlHost.h"

#include <memory>

class FakeControlHost : public IControlHost
{
public:
    FakeControlHost();
    virtual ~FakeControlHost() = default;

    // Sets a variable's value; a new name adds the variable.
    int iSetVariable(const char *szVar, const char *szValue);

    int iGetVariableText(const char *szVar, CNString &csValue) override;
    int iSetVariable(VarInfo *&pVarInfo, bool &bExisting) override;
    int iReplaceVarWithText(char *&szText) override;
    int iOnDefaultButton(HWND hButton) override;
    DialogInfo *GetGlobalDialog() const override { return m_pGlobalDialog.get(); }
    const char *GetGlobalMarker() const override { return "global_"; }
    // The control of that name in the dialog a test shows, if it set one.
    BaseControl *GetShownControl(const char *szControlName) override;
    // Counts the drops and keeps the last drag bar rectangle.
    int iResizeBySplitter(BaseControl *pSplitter, bool bHorizontal, const RECT &rcBar) override;

    int m_iSplitterDrops = 0;
    RECT m_rcLastBar{0, 0, 0, 0};

    // The dialog whose controls GetShownControl finds.
    DialogInfo *m_pShown = nullptr;

private:
    VarInfo *FindVariable(const char *szVar);

    std::unique_ptr<DialogInfo> m_pGlobalDialog;

    CNArray<VarInfo> m_arVariables;
};
