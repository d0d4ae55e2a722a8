/*
 * Stores pictures of one size side by side in a single wide bitmap, with an optional monochrome
 * mask in the same layout, and draws them with transparency, blending and overlays. Picture i
 * starts at x = i * m_cx in both bitmaps. Create allocates the strips, Add appends to them and
 * calls Grow when they are full. Draw composes the result off-screen with raster operations and
 * copies it to the target last. Until Create succeeds, Add returns -1 and Draw returns 0.
 */
#include "controls/CNImageList.h"

#include "base/ScopeHolders.h"

#include <vector>

namespace
{
// Raster operations beyond the named ones.
const DWORD ROP_DEST_AND_NOT_SOURCE = 0x00220326;
// A white source pixel takes the brush colour, a black one keeps the destination.
const DWORD ROP_BRUSH_WHERE_SOURCE_WHITE = 0x00E20746;

// The 8 x 8 dither patterns of the blends; a 1 bit shows the blend colour.
const BYTE g_aBlend25[8] = {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00};
const BYTE g_aBlend50[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

const COLORREF BLACK = RGB(0, 0, 0);
const COLORREF WHITE = RGB(255, 255, 255);

// A bitmap of its own in a memory device context, compatible with another
// context, for putting a picture together. Its text and background colours
// are black and white, so that monochrome masks copied in keep their meaning:
// 0 bits become black, 1 bits white.
class Layer
{
public:
    Layer(HDC hCompatible, HBITMAP hBitmap)
        : m_dc(hCompatible), m_bitmap(hBitmap), m_selection(m_dc.Get(), hBitmap),
          m_colours(m_dc.Get(), BLACK, WHITE) {}

    bool Ok() const { return m_selection.Ok(); }
    HDC Get() const { return m_dc.Get(); }

private:
    // The order of these members matters: they are destroyed in reverse, so the selection ends
    // before the bitmap and the context it uses.
    CNMemoryDC m_dc;
    CNGdiObject m_bitmap;
    CNSelection m_selection;
    CNColours m_colours;
};

// A monochrome bitmap of the blend pattern, anchored at its top-left corner.
HBITMAP CreateBlendMask(const BYTE *pPattern, int cx, int cy)
{
    // A width of 16 needs 2 bytes a row, a width of 17 already 4.
    int nStride = ((cx + 15) / 16) * 2;  // monochrome rows are word-aligned
    std::vector<BYTE> bits(static_cast<size_t>(nStride) * cy);
    for (int y = 0; y < cy; ++y)
        for (int i = 0; i < nStride; ++i)
            bits[static_cast<size_t>(y) * nStride + i] = pPattern[y % 8];
    return CreateBitmap(cx, cy, 1, 1, bits.data());
}
}

CNImageList::CNImageList()
    : m_cx(0), m_cy(0), m_nCount(0), m_nCapacity(0), m_nGrow(0), m_hbmImage(NULL), m_hbmMask(NULL),
      m_crBk(CLR_NONE)
{
    // -1 marks a free slot, because 0 is a valid picture index.
    for (int &iOverlay : m_aOverlays)
        iOverlay = -1;
}

CNImageList::~CNImageList()
{
    Release();
}

int CNImageList::Create(int cx, int cy, UINT uFlags, int cInitial, int cGrow)
{
    // Bad arguments are refused before Release, so an existing list survives them.
    if (cx <= 0 || cy <= 0 || cInitial < 0 || cGrow < 0)
        return 0;
    Release();
    m_cx = cx;
    m_cy = cy;
    m_nGrow = cGrow;
    // The strip has room for at least one picture, even when both counts are 0.
    int nCapacity = cInitial + cGrow > 0 ? cInitial + cGrow : 1;
    // The screen's context is used because a new memory context holds a monochrome bitmap, and
    // bitmaps compatible with it would be monochrome too.
    CNScreenDC screen;
    m_hbmImage = CreateCompatibleBitmap(screen.Get(), nCapacity * cx, cy);
    if (uFlags & ILC_MASK)
        m_hbmMask = CreateBitmap(nCapacity * cx, cy, 1, 1, NULL);
    if (!m_hbmImage || ((uFlags & ILC_MASK) && !m_hbmMask))
    {
        Release();
        return 0;
    }
    m_nCapacity = nCapacity;
    return 1;
}

int CNImageList::Add(HBITMAP hbmImage, HBITMAP hbmMask)
{
    BITMAP info;
    if (!m_hbmImage || !hbmImage || !GetObjectA(hbmImage, sizeof(info), &info))
        return -1;
    // Only whole pictures count: a strip 50 wide with m_cx = 16 adds 3, and the last 2 columns are
    // left out.
    int nNew = info.bmWidth / m_cx;
    // Growing must happen before the strips are selected below, since Grow replaces and deletes
    // them. With 4 pictures stored, 3 new ones and m_nGrow = 2, a full strip grows to 9.
    if (nNew <= 0 || (m_nCount + nNew > m_nCapacity && !Grow(m_nCount + nNew + m_nGrow)))
        return -1;

    CNMemoryDC sourceDC(NULL);
    CNSelection source(sourceDC.Get(), hbmImage);
    CNMemoryDC imageDC(NULL);
    CNSelection image(imageDC.Get(), m_hbmImage);
    if (!source.Ok() || !image.Ok())
        return -1;
    int xAt = m_nCount * m_cx;
    int nWidth = nNew * m_cx;
    BitBlt(imageDC.Get(), xAt, 0, nWidth, m_cy, sourceDC.Get(), 0, 0, SRCCOPY);

    if (m_hbmMask)
    {
        CNMemoryDC maskDC(NULL);
        CNSelection mask(maskDC.Get(), m_hbmMask);
        if (hbmMask)
        {
            CNMemoryDC givenDC(NULL);
            CNSelection given(givenDC.Get(), hbmMask);
            BitBlt(maskDC.Get(), xAt, 0, nWidth, m_cy, givenDC.Get(), 0, 0, SRCCOPY);
        }
        else
        {
            // A colour copied to a monochrome bitmap becomes 1 where it equals
            // the source's background colour: the transparent pixels.
            CNColours colours(sourceDC.Get(), BLACK, GetPixel(sourceDC.Get(), 0, 0));
            // The top-left pixel of the given strip decides the transparent colour for all the
            // pictures added by this call.
            BitBlt(maskDC.Get(), xAt, 0, nWidth, m_cy, sourceDC.Get(), 0, 0, SRCCOPY);
        }
    }
    int iFirst = m_nCount;
    // The count rises only after copying, so the early returns above leave the stored pictures as
    // they were.
    m_nCount += nNew;
    return iFirst;
}

COLORREF CNImageList::SetBkColor(COLORREF crBk)
{
    COLORREF crPrevious = m_crBk;
    m_crBk = crBk;
    return crPrevious;
}

int CNImageList::SetOverlayImage(int iImage, int iOverlay)
{
    // Overlay numbers start at 1, and the picture must have been added already.
    if (iOverlay < 1 || iOverlay > MAX_OVERLAYS || iImage < 0 || iImage >= m_nCount)
        return 0;
    m_aOverlays[iOverlay - 1] = iImage;
    return 1;
}

int CNImageList::DrawIndirect(const CNImageListDrawParams *pParams)
{
    // The size is checked before the other fields are read, since a shorter structure might not
    // contain them.
    if (!pParams || pParams->cbSize < FULL_DRAW_PARAMS_SIZE || !pParams->pList)
        return 0;
    return pParams->pList->Draw(*pParams);
}

int CNImageList::Draw(const CNImageListDrawParams &params) const
{
    if (!m_hbmImage || params.i < 0 || params.i >= m_nCount || !params.hdcDst)
        return 0;
    HDC hDst = params.hdcDst;
    // A size of 0 means the full picture. The offsets move the source: i = 3, m_cx = 16 and
    // xBitmap = 2 give xSrc = 50.
    int cx = params.cx ? params.cx : m_cx;
    int cy = params.cy ? params.cy : m_cy;
    int xSrc = params.i * m_cx + params.xBitmap;
    int ySrc = params.yBitmap;
    UINT fStyle = params.fStyle;

    bool bMasked = m_hbmMask != NULL;
    // Transparency needs a mask. Given one, it follows from the flag, from CLR_NONE, or from
    // CLR_DEFAULT when the list itself has no background colour.
    bool bTransparent = bMasked && ((fStyle & ILD_TRANSPARENT) || params.rgbBk == CLR_NONE ||
                                    (params.rgbBk == CLR_DEFAULT && m_crBk == CLR_NONE));
    bool bDrawMask = bMasked && (fStyle & ILD_MASK);
    // ILD_MASK takes precedence over blending.
    bool bBlend = !bDrawMask && (fStyle & (ILD_BLEND25 | ILD_BLEND50));

    CNMemoryDC imageDC(NULL);
    CNSelection image(imageDC.Get(), m_hbmImage);
    CNMemoryDC maskDC(NULL);
    CNSelection mask(maskDC.Get(), m_hbmMask);
    // Everything is put together in this layer, so a failure further down returns without having
    // changed the target.
    Layer work(hDst, CreateCompatibleBitmap(hDst, cx, cy));
    if (!image.Ok() || (bMasked && !mask.Ok()) || !work.Ok())
        return 0;
    HDC hWork = work.Get();
    HDC hMask = maskDC.Get();

    // What shows around a masked picture: the target, or the background colour.
    if (bTransparent)
        BitBlt(hWork, 0, 0, cx, cy, hDst, params.x, params.y, SRCCOPY);
    else if (bMasked)
    {
        // CLR_NONE in either place has made bTransparent true, so crBk is a colour to paint here.
        // A list without a mask skips this fill, as its picture covers the whole layer.
        COLORREF crBk = params.rgbBk == CLR_DEFAULT ? m_crBk : params.rgbBk;
        CNGdiObject brush(CreateSolidBrush(crBk));
        CNSelection selection(hWork, brush.Get());
        PatBlt(hWork, 0, 0, cx, cy, PATCOPY);
    }

    if (bDrawMask)
    {
        // The mask itself: black where the picture is, white around it.
        BitBlt(hWork, 0, 0, cx, cy, hMask, xSrc, ySrc, bTransparent ? SRCAND : SRCCOPY);
    }
    else
    {
        Layer picture(hDst, CreateCompatibleBitmap(hDst, cx, cy));
        if (!picture.Ok())
            return 0;
        HDC hPicture = picture.Get();
        BitBlt(hPicture, 0, 0, cx, cy, imageDC.Get(), xSrc, ySrc, SRCCOPY);
        if (bBlend)
        {
            // Every blend-pattern pixel of the picture (not of what is around
            // it) takes the blend colour, or for CLR_NONE the target's pixel.
            Layer blend(NULL, CreateBlendMask(fStyle & ILD_BLEND50 ? g_aBlend50 : g_aBlend25, cx, cy));
            if (!blend.Ok())
                return 0;
            // The mask is white around the picture, so this blackens the pattern there and limits
            // the blend to the picture.
            if (bMasked)
                BitBlt(blend.Get(), 0, 0, cx, cy, hMask, xSrc, ySrc, ROP_DEST_AND_NOT_SOURCE);
            if (params.rgbFg == CLR_NONE)
            {
                Layer target(hDst, CreateCompatibleBitmap(hDst, cx, cy));
                if (!target.Ok())
                    return 0;
                // The pattern divides the pixels between two layers: where it is white the
                // target's pixel stays and the picture turns black, elsewhere the reverse.
                // Combining them with OR then takes each pixel from exactly one layer.
                BitBlt(target.Get(), 0, 0, cx, cy, hDst, params.x, params.y, SRCCOPY);
                BitBlt(target.Get(), 0, 0, cx, cy, blend.Get(), 0, 0, SRCAND);
                BitBlt(hPicture, 0, 0, cx, cy, blend.Get(), 0, 0, ROP_DEST_AND_NOT_SOURCE);
                BitBlt(hPicture, 0, 0, cx, cy, target.Get(), 0, 0, SRCPAINT);
            }
            else
            {
                COLORREF crBlend = params.rgbFg == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : params.rgbFg;
                CNGdiObject brush(CreateSolidBrush(crBlend));
                // The raster operation paints with the brush selected in the destination context,
                // hence the selection into hPicture.
                CNSelection selection(hPicture, brush.Get());
                BitBlt(hPicture, 0, 0, cx, cy, blend.Get(), 0, 0, ROP_BRUSH_WHERE_SOURCE_WHITE);
            }
        }
        if (bMasked)
        {
            // Cut the picture's shape out of the background and fill it in.
            BitBlt(hPicture, 0, 0, cx, cy, hMask, xSrc, ySrc, ROP_DEST_AND_NOT_SOURCE);
            // Where the mask is black, the background becomes black and the picture remains; where
            // it is white, the picture is black and the background remains. Each pixel must be
            // black on one side, or the OR that follows would mix the colours.
            BitBlt(hWork, 0, 0, cx, cy, hMask, xSrc, ySrc, SRCAND);
            BitBlt(hWork, 0, 0, cx, cy, hPicture, 0, 0, SRCPAINT);
        }
        else
            BitBlt(hWork, 0, 0, cx, cy, hPicture, 0, 0, SRCCOPY);
    }

    // The overlay number sits in bits 8 to 11: a style part of 0x0200 gives 2, stored in
    // m_aOverlays[1]. 0 means no overlay.
    int iOverlay = (fStyle & ILD_OVERLAYMASK) >> 8;
    int iOverlayImage = iOverlay >= 1 && iOverlay <= MAX_OVERLAYS ? m_aOverlays[iOverlay - 1] : -1;
    if (iOverlayImage >= 0 && iOverlayImage < m_nCount)
    {
        int xOverlay = iOverlayImage * m_cx + params.xBitmap;
        // Blackens the overlay's shape to make room for it. When the mask is being drawn, this
        // already adds the overlay's shape to it, and no colours follow.
        if (bMasked && (bDrawMask || !(fStyle & ILD_IMAGE)))
            BitBlt(hWork, 0, 0, cx, cy, hMask, xOverlay, ySrc, SRCAND);
        if (!bDrawMask)
        {
            // The overlay is laid over the picture; with its mask only where
            // the mask says it is, with ILD_IMAGE or without masks as it is.
            Layer overlay(hDst, CreateCompatibleBitmap(hDst, cx, cy));
            if (!overlay.Ok())
                return 0;
            BitBlt(overlay.Get(), 0, 0, cx, cy, imageDC.Get(), xOverlay, ySrc, SRCCOPY);
            if (bMasked && !(fStyle & ILD_IMAGE))
                BitBlt(overlay.Get(), 0, 0, cx, cy, hMask, xOverlay, ySrc, ROP_DEST_AND_NOT_SOURCE);
            BitBlt(hWork, 0, 0, cx, cy, overlay.Get(), 0, 0, SRCPAINT);
        }
    }

    // The whole rectangle is copied; its transparent parts carry the target's own pixels, fetched
    // at the start.
    return BitBlt(hDst, params.x, params.y, cx, cy, hWork, 0, 0, SRCCOPY) ? 1 : 0;
}

int CNImageList::Grow(int nCapacity)
{
    CNScreenDC screen;
    HBITMAP hbmImage = CreateCompatibleBitmap(screen.Get(), nCapacity * m_cx, m_cy);
    HBITMAP hbmMask = m_hbmMask ? CreateBitmap(nCapacity * m_cx, m_cy, 1, 1, NULL) : NULL;
    // Both new bitmaps must exist before anything is replaced, so a failure leaves the list usable
    // at its old capacity.
    if (!hbmImage || (m_hbmMask && !hbmMask))
    {
        if (hbmImage)
            DeleteObject(hbmImage);
        if (hbmMask)
            DeleteObject(hbmMask);
        return 0;
    }
    HBITMAP aOld[2] = {m_hbmImage, m_hbmMask};
    HBITMAP aNew[2] = {hbmImage, hbmMask};
    // The loop ends early for a list without a mask. Its contexts and selections last for one
    // pass, so they are gone before the old bitmaps are deleted below.
    for (int i = 0; i < 2 && aOld[i]; ++i)
    {
        CNMemoryDC fromDC(NULL);
        CNSelection from(fromDC.Get(), aOld[i]);
        CNMemoryDC toDC(NULL);
        CNSelection to(toDC.Get(), aNew[i]);
        BitBlt(toDC.Get(), 0, 0, m_nCount * m_cx, m_cy, fromDC.Get(), 0, 0, SRCCOPY);
    }
    DeleteObject(m_hbmImage);
    if (m_hbmMask)
        DeleteObject(m_hbmMask);
    m_hbmImage = hbmImage;
    m_hbmMask = hbmMask;
    m_nCapacity = nCapacity;
    return 1;
}

// Empties the list and can be repeated without harm. The overlay slots are cleared too, since
// their indices refer to pictures that are gone, while the background colour stays for the next
// Create.
void CNImageList::Release()
{
    if (m_hbmImage)
        DeleteObject(m_hbmImage);
    if (m_hbmMask)
        DeleteObject(m_hbmMask);
    m_hbmImage = NULL;
    m_hbmMask = NULL;
    m_nCount = 0;
    m_nCapacity = 0;
    for (int &iOverlay : m_aOverlays)
        iOverlay = -1;
}
