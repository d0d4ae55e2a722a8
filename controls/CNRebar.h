// REBAR: a bar of TOOLBAR bands docked at the top of its dialog, or at the
// bottom when its caption holds the word bottom. Its lines up to END_REBAR
// hold the TOOLBAR blocks; other lines inside it are passed over.
#pragma once

#include "base/CNArray.h"
#include "controls/BaseControl.h"
#include "controls/CNToolbar.h"

class IControlHost;

class CNRebar : public BaseControl
{
public:
    CNRebar();

    // Reads the REBAR line (name, caption) and its toolbars from szNextLine
    // on; szNextLine moves past the END_REBAR line. Without an END_REBAR
    // line the missing word is reported, no toolbar is read, szNextLine
    // stays and the result is FUNCTION_ERROR.
    int iReadScript(char *szClassLines, char *&szNextLine);
    // The REBAR line, its toolbars' blocks and END_REBAR, one per line.
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the rebar window with the next id and one band per toolbar,
    // appended in order; the toolbars report to hParent.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);

    // Whether the caption docks the rebar at the bottom of its dialog.
    bool bAtBottom() const { return m_csCaption.Has("bottom"); }
    // The button with that command id in one of the toolbars, or NULL.
    CNToolbarItem *FindItem(UINT uId) const;

    // Stretches the rebar over its parent's width and lets it take its
    // place along its edge; what a size message sent to the rebar does.
    void DockToParent();
    bool m_bDocking;  // while DockToParent moves the window

    CNArray<CNToolbar> m_arToolbars;
};
