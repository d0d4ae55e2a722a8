// HEADER: a header control whose items are declared on its line, each a
// quoted text followed by its width in apostrophes.
#pragma once

#include "base/CNArray.h"
#include "controls/BaseControl.h"

class IControlHost;

// One declared item of a header.
struct HeaderItem
{
    CNString csText;
    int iWidth;
};

class CNHeader : public BaseControl
{
public:
    CNHeader();

    // Reads a HEADER line: name, items, tooltip, geometry, style text,
    // action, style translation. An item without its closing double quote
    // or without its apostrophed width ends the items with a syntax error;
    // the items read before it stay.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the header window with the next id and one item per declared
    // item, with its text and width.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);

    CNArray<HeaderItem> m_arItems;

private:
    // Reads the items that follow the name; SYNTAX_ERROR after a report.
    int iReadItems(char *&szSave);
};
