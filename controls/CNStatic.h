// TEXT_FIELD: a static text, optionally framed or acting as a link.
#pragma once

#include "controls/BaseControl.h"

class IControlHost;

class CNStatic : public BaseControl
{
public:
    CNStatic();

    // Reads a TEXT_FIELD line: name, caption, geometry, style text, style
    // translation, action.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the window: the next id, the caption with its <%name%>
    // references replaced by the engine (the caption member keeps them), the
    // font of the style text, and for a LINK without a font word the hover
    // behaviour. Visible unless HIDE.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);
    // Answers the dialog's colour request for the text: sets the text colour
    // and the background mode of the device context and returns the brush
    // to paint the background with (NULL: the system's colours).
    HBRUSH iSetColor(HDC hStaticDC, HWND hStatic);

    int m_bVisited;          // set once the link has been followed
    HFONT m_hRestoreFont;    // the font given back after hovering a link
    HFONT m_hHoverFont;      // the dialog's underlined font, shown while hovering

private:
    // The procedure of a link with the hover behaviour: the hand cursor, the
    // underlined font while the mouse is over it.
    static LRESULT CALLBACK LinkProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void OnLinkMouseMove();
    void OnLinkTimer();
};
