// A list of equal-sized pictures kept in one image strip, with an optional
// monochrome mask strip, drawn with the blend and mask effects of the common
// controls' image lists (the same flags: ILD_TRANSPARENT, ILD_BLEND25,
// ILD_BLEND50, ILD_MASK, ILD_IMAGE, overlays; ILC_MASK at creation).
#pragma once

#include <windows.h>
#include <commctrl.h>

class CNImageList;

// What to draw and how: the common controls' full draw-parameters record,
// with the list in place of the list handle.
struct CNImageListDrawParams
{
    DWORD cbSize;          // sizeof(CNImageListDrawParams); smaller records are refused
    CNImageList *pList;
    int i;                 // the picture
    HDC hdcDst;
    int x;
    int y;
    int cx;                // part of the picture to draw; 0 and 0: all of it
    int cy;
    int xBitmap;           // offset of that part inside the picture
    int yBitmap;
    COLORREF rgbBk;        // background under a masked picture; CLR_DEFAULT: the list's
    COLORREF rgbFg;        // blend colour; CLR_DEFAULT: highlight; CLR_NONE: the target
    UINT fStyle;           // ILD_* flags and INDEXTOOVERLAYMASK(overlay)
    DWORD dwRop;
    DWORD fState;
    DWORD Frame;
    COLORREF crEffect;
};

class CNImageList
{
public:
    static constexpr int MAX_OVERLAYS = 15;
    static constexpr DWORD FULL_DRAW_PARAMS_SIZE = 68;

    CNImageList();
    ~CNImageList();
    CNImageList(const CNImageList &) = delete;
    CNImageList &operator=(const CNImageList &) = delete;

    // Room for cInitial + cGrow pictures of cx by cy in the screen's colour
    // depth, and a mask strip with ILC_MASK. 1 or 0.
    int Create(int cx, int cy, UINT uFlags, int cInitial, int cGrow);
    // Appends one picture per image width of hbmImage, growing the strips when
    // they are full. Without hbmMask the mask leaves out the colour of the
    // top-left pixel. The index of the first new picture, or -1.
    int Add(HBITMAP hbmImage, HBITMAP hbmMask);
    // The colour under masked pictures drawn without transparency (CLR_NONE:
    // none, they are drawn transparently). Returns the previous colour.
    COLORREF SetBkColor(COLORREF crBk);
    COLORREF GetBkColor() const { return m_crBk; }
    // Makes picture iImage the overlay iOverlay (1 to MAX_OVERLAYS). 1 or 0.
    int SetOverlayImage(int iImage, int iOverlay);
    int GetImageCount() const { return m_nCount; }

    // Draws as the parameters say. 0 for a record smaller than the full one,
    // a missing list or a picture outside the list.
    static int DrawIndirect(const CNImageListDrawParams *pParams);

private:
    // Enlarges both strips to room for nCapacity pictures, keeping them.
    int Grow(int nCapacity);
    int Draw(const CNImageListDrawParams &params) const;
    void Release();

    int m_cx;
    int m_cy;
    int m_nCount;
    int m_nCapacity;
    int m_nGrow;
    HBITMAP m_hbmImage;
    HBITMAP m_hbmMask;     // NULL without ILC_MASK
    COLORREF m_crBk;
    int m_aOverlays[MAX_OVERLAYS];  // picture of each overlay, -1 when empty
};
