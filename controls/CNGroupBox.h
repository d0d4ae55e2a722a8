// GROUP_BOX: a group frame with its own inner panel of controls.
#pragma once

#include "controls/BaseControl.h"

class IControlHost;
class DialogInfo;

class CNGroupBox : public BaseControl
{
public:
    CNGroupBox();
    ~CNGroupBox() override;

    // Reads the GROUP_BOX line: name, caption, geometry, style text, style
    // translation. The inner lines are read by the dialog's adder into the
    // inner panel.
    int iReadScript(char *szLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    // A copy of the group box line, without an inner panel.
    BaseControl *Clone() override;

    // Creates the group box's window with the next id (a global group box
    // takes over the window of its global entry), gives it the font of the
    // style text and hides it when the style text holds HIDE. With an inner
    // panel, the window passes its inner controls' notifications, colour and
    // owner-draw requests to its parent, and the inner panel takes the window
    // as its own: the engine then creates the inner panel's controls as
    // children of m_pInnerPanel->m_hWnd (their geometry relative to the group
    // box) with the same id counter, then its frames, and sends the group box
    // WM_SIZE.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);
    // Answers the dialog's colour request: the text colour, a transparent
    // background and the background brush (NULL when none is set).
    HBRUSH iSetColor(HDC hControlDC, HWND hControl);

    // The inner panel's controls by name, window or id; NULL without an
    // inner panel or an argument.
    BaseControl *GetBaseControl(const char *szControlName);
    BaseControl *GetBaseControl(HWND hControl);
    BaseControl *GetBaseControl(UINT uControlId);

    DialogInfo *m_pInnerPanel;  // owned; NULL until the adder creates it

private:
    static LRESULT CALLBACK GroupBoxProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
};
