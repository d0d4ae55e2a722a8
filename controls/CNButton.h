// BUTTON: a push button, optionally with a fixed frame-command id, and
// owner-drawn with colours, a bitmap or a vertical gradient.
#pragma once

#include "controls/BaseControl.h"

class CNBitmap;
class IControlHost;

// The colour value that stands for "no colour" in the colour members.
const COLORREF NO_COLOR = static_cast<COLORREF>(-1);

// The fixed id words of a button and the frame commands they stand for.
struct FixedButtonId
{
    const char *szWord;
    UINT uId;
};
extern const FixedButtonId g_aFixedButtonIds[];
extern const int g_nFixedButtonIds;

class CNButton : public BaseControl
{
public:
    CNButton();
    ~CNButton() override;

    // Reads a BUTTON line: name, caption, tooltip, fixed id word, geometry,
    // style text, style translation, action.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // The fixed id word of a button id of 101 to 104, else NULL.
    static const char *GetFixedIdWord(UINT uId);

    // Creates the window: a fixed id (1 to 200) is kept, any other id is the
    // next counter value; the bitmap is prepared for the button's device
    // context; a DEFAULT button hands the release of the Enter key to the
    // engine's default-button handler first.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);
    // Paints an owner-drawn button from the draw-item record its parent
    // received: frame, face colour or gradient, bitmap, focus rectangle and
    // caption, each in its pushed, focused or disabled look.
    void DrawItem(const DRAWITEMSTRUCT *pItem);

    CNBitmap *m_pBitmap;          // OWNER_DRAWN bitmap, owned; NULL for none
    int m_bFocus;                 // FOCUS: the button takes the keyboard focus
    COLORREF m_crTransparent;     // the bitmap's transparent colour, NO_COLOR for none
    COLORREF m_crGradientTop;     // GRADIENT colours, NO_COLOR for none
    COLORREF m_crGradientBottom;
    IControlHost *m_pEngine;      // the engine of the dialog the window was created for

private:
    // After the tooltip: an "ID_" word gives the button its fixed id.
    void ReadFixedId(char *&szSave);
    // OWNER_DRAWN(bitmap[,RGB(r,g,b)]); szPosition locates errors in the script.
    void ReadOwnerDrawn(const char *szPosition);
    // GRADIENT TOP(r,g,b) BOTTOM(r,g,b).
    void ReadGradient();
    // A DEFAULT button's procedure: the Enter key pressed and released on the
    // button while it has the focus runs the engine's default-button handler.
    static LRESULT CALLBACK DefaultButtonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // The parts of DrawItem; rcItem is the item rectangle, bPushed moves
    // what is drawn one pixel right and down.
    void DrawFace(HDC hDC, const RECT &rcItem);
    // Returns the left edge of what is drawn right of the bitmap.
    int DrawBitmap(HDC hDC, const RECT &rcItem, bool bPushed, bool bDisabled);
    void DrawCaption(HDC hDC, RECT rcText, bool bPushed, bool bDisabled);
};
