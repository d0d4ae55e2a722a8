// PAGER: a pager that scrolls one child, a HEADER declared on the line that
// follows the PAGER line. That line belongs to the pager: when it declares
// anything else the pager has no child and the line adds nothing to the
// dialog.
#pragma once

#include "controls/BaseControl.h"
#include "controls/CNHeader.h"

#include <memory>

class IControlHost;

class CNPager : public BaseControl
{
public:
    CNPager();
    ~CNPager() override;

    // Reads the PAGER line (name, geometry, style text) and the child line
    // at szNextLine, which moves past it (past the whole block when the
    // line opens one). The child line is read into a panel of its own; the
    // pager keeps a copy of the panel's header.
    int iReadScript(char *szLine, char *&szNextLine);
    // The PAGER line, and the header's line on the next line.
    int iWriteScript(CNString &csScript) override;
    // Horizontal unless VERTICAL; visible unless HIDE.
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the pager window with the next id, then its header inside it,
    // which it is told to scroll.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);

    // The size the child asks for: the header's width (at least the sum of
    // its item widths) and its height.
    SIZE ChildSize() const;

    std::unique_ptr<CNHeader> m_pChild;  // the header the pager scrolls, or none
};
