// CURSOR: a cursor file of the "pict" folder, loaded when the dialog's
// windows are created and shown over the dialog's bare area. It has no
// window.
#pragma once

#include "base/ScopeHolders.h"
#include "controls/BaseControl.h"

class IControlHost;

class CNCursor : public BaseControl
{
public:
    CNCursor();

    // Reads a CURSOR line: name, caption (the file), which becomes the
    // current folder, "\pict\" and the name.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    // A copy loads its own cursor.
    BaseControl *Clone() override;

    // Loads the cursor from the file; a cursor loaded before is destroyed. A
    // missing file loads nothing. Creates no window and takes no id.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);

    // The loaded cursor, or NULL.
    HCURSOR GetCursor() const { return m_Cursor.Get(); }

private:
    CNOwnedCursor m_Cursor;
};
