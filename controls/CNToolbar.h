// TOOLBAR: one band of a rebar. Its line names the band (name, band id), the
// image strip ("Standard" for the system's standard images, else a bitmap
// file, looked for where pictures are when the window is made, with the
// button width and height) and the band's look (colour,
// background bitmap, label, minimum width); its item lines, up to
// END_TOOLBAR, are the buttons, separators and combo boxes.
#pragma once

#include "base/CNArray.h"
#include "controls/BaseControl.h"
#include "controls/CNToolbarItem.h"

class CNCombo;
class IControlHost;

class CNToolbar : public BaseControl
{
public:
    // A band colour or minimum width that the line does not give.
    static constexpr int NOT_GIVEN = -1;
    // The images a custom strip is taken to hold when no button width is
    // given to count them by.
    static constexpr int DEFAULT_CUSTOM_IMAGES = 100;

    CNToolbar();
    ~CNToolbar() override;

    // Reads the TOOLBAR line and its item lines from szNextLine on; szNextLine
    // moves past the END_TOOLBAR line. The item lines end, unconsumed, at an
    // END_REBAR line or the end of the text as well. A colour without its
    // closing parenthesis is a syntax error: FUNCTION_ERROR, no items read.
    int iReadScript(char *szLine, char *&szNextLine);
    // The TOOLBAR line, the item lines and END_TOOLBAR, one per line.
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the toolbar window in the rebar hRebar, its buttons (each with
    // the next counter id), its combos over their slots and its strip, then
    // appends its band to the rebar. Its notifications go to hNotify.
    int iCreate(int &iNewIDNum, HWND hRebar, HWND hNotify, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);

    // The button with that command id, or NULL.
    CNToolbarItem *FindItem(UINT uId) const;
    // Whether the caption names the system's standard images.
    bool bStandardImages() const { return m_csCaption == "Standard"; }
    // The number of images of a custom strip of that pixel width: the width
    // divided by the button width, plus one; DEFAULT_CUSTOM_IMAGES when the
    // button width is not given (0 or less).
    static int iCustomImageCount(int iStripWidth, int iButtonWidth);

    int m_iBandId;
    int m_iButtonWidth;        // 0 when not given
    int m_iButtonHeight;       // 0 when not given
    COLORREF m_crBand;         // NOT_GIVEN for none
    CNString m_csBackground;   // the band's background bitmap file, or empty
    CNString m_csLabel;        // the band's label, or empty
    int m_iMinWidth;           // NOT_GIVEN for none
    CNArray<CNToolbarItem> m_arItems;
    HBITMAP m_hCustomBitmap;   // the custom strip while the window lives
    HBITMAP m_hBandBitmap;     // the band's background while the window lives

private:
    // The options after the caption, in any order; FUNCTION_ERROR after the
    // report of a colour without its closing parenthesis.
    int iReadOptions(char *&szSave);
    // The item lines up to END_TOOLBAR.
    void ReadItems(char *&szNextLine);
    void AddButtons(int &iNewIDNum, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);
    void AddImages();
    void AddBand(HWND hRebar);
    // Moves each combo over its slot.
    void PlaceCombos();

    void ReleaseBitmaps();
};
