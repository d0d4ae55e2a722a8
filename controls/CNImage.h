// IMAGE: a bitmap in its own window, or (CUSTOM) painted by the dialog.
#pragma once

#include "controls/BaseControl.h"

class CNBitmap;
class IControlHost;

// The command notifications an image window posts to its parent.
enum
{
    IMAGE_MOUSE_IN = 100,
    IMAGE_MOUSE_OUT = 101,
    IMAGE_MOUSE_UP = 102,
    IMAGE_MOUSE_DOWN = 103
};

// The window class of windowed images.
extern const char *const BITMAP_CLASS_NAME;

class CNImage : public BaseControl
{
public:
    CNImage();
    ~CNImage() override;

    // Reads an IMAGE line: name, picture, tooltip, geometry, style text,
    // action, style translation; the picture is resolved to a file.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // A CUSTOM image has no window: these set its visibility flag and have
    // the parent paint the bitmap's rectangle again. Windowed images show
    // and hide their window.
    void Show() override;
    void ShowCmd(int iCmdShow) override;
    void Hide() override;
    BOOL IsVisible() override;

    // Loads the bitmap (resource or file). A CUSTOM image gets no window and
    // no id; any other gets a "BitmapClass" window with the next id, the
    // bitmap's size unless STRETCH, and the parent class's background.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);
    // Draws a visible CUSTOM image at its x and y; called by the dialog's
    // painting. Windowed images paint themselves.
    void Paint(HDC hDC);

    CNBitmap *m_pBitmap;       // owned; NULL until the first creation loads it
    COLORREF m_crTransparent;  // TRANSPARENT(r,g,b), 0 when not given
    int m_bVisible;            // CUSTOM images: drawn by the dialog while set
    int m_bMouseInside;        // the mouse is over the window

private:
    bool bIsCustom() const { return HasStyle("CUSTOM"); }
    // TRANSPARENT(r,g,b): the colour the bitmap leaves out.
    void ReadTransparentColor();
    // The bitmap's rectangle in the parent, repainted there.
    void InvalidateBitmapRect();
    // Makes the background brush a brush of the parent class's background
    // colour; the class keeps its own brush.
    void TakeParentBackground(HWND hParent);

    // The "BitmapClass" window class, registered once per process.
    static bool bRegisterBitmapClass();
    static LRESULT CALLBACK ImageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnMouseMove();
    void OnTimer();
    void Notify(WORD wCode);
};
