/*
 * Loads a picture from a file or a module's resources, remembers which of the two it came from,
 * and paints it through a memory device context. A load that succeeds ends in Adopt, which stores
 * the handle and size. SelectIntoDC then puts the picture into m_hMemDC, and the plain and
 * stretched drawing call it themselves when that has not happened yet. The remembered name lets
 * LoadAgain make an independent second handle, which copying and the disabled look depend on. Once
 * m_hBitmap is set, the public load methods refuse to load another picture.
 */
#include "controls/CNBitmap.h"

#include "base/Log.h"
#include "base/ScopeHolders.h"
#include "base/SystemLibrary.h"

#include <string.h>

namespace
{
// Paints the brush where the source is black and keeps the target where the
// source is white.
const DWORD ROP_BRUSH_WHERE_SOURCE_BLACK = 0xB8074A;

// A one-bit-per-pixel section whose 0 bits are black and 1 bits white.
HBITMAP CreateMonochromeSection(HDC hDC, int iWidth, int iHeight)
{
    // BITMAPINFO has room for one colour only, but one bit per pixel needs two, so the header is
    // followed by its own pair and cast below.
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD aColours[2];
    } info;
    memset(&info, 0, sizeof(info));
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = iWidth;
    info.header.biHeight = iHeight;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    // The memset already made entry 0 black, so only entry 1 needs a colour.
    info.aColours[1].rgbRed = info.aColours[1].rgbGreen = info.aColours[1].rgbBlue = 255;
    void *pBits = NULL;
    return CreateDIBSection(hDC, reinterpret_cast<BITMAPINFO *>(&info), DIB_RGB_COLORS, &pBits, NULL, 0);
}
}

CNBitmap::CNBitmap()
    : m_hBitmap(NULL), m_iWidth(0), m_iHeight(0), m_hMemDC(NULL), m_hMemDCPrevious(NULL),
      m_hInstance(GetModuleHandleA(NULL))
{
}

CNBitmap::CNBitmap(const char *szFileName) : CNBitmap()
{
    // Set before loading, so the name survives a failed load and a copy of this object tries the
    // same file again.
    m_csFileName = szFileName;
    CreateNotSelected(szFileName);
}

CNBitmap::CNBitmap(const char *szFileName, HDC hDC) : CNBitmap()
{
    m_csFileName = szFileName;
    Create(szFileName, hDC);
}

CNBitmap::CNBitmap(const CNBitmap &bitmap) : CNBitmap()
{
    m_hInstance = bitmap.m_hInstance;
    m_csFileName = bitmap.m_csFileName;
    m_csResourceName = bitmap.m_csResourceName;
    // Needs the names and module copied above. When the source can no longer be loaded, the copy
    // has a NULL handle and size 0 by 0.
    Adopt(LoadAgain());
}

CNBitmap::~CNBitmap()
{
    // The picture must leave the memory context first, because GDI does not delete a bitmap that
    // is still selected.
    ReleaseMemDC();
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
}

int CNBitmap::CreateNotSelected(const char *szFileName)
{
    if (m_hBitmap)
        return 0;
    if (!LoadFromFile(szFileName))
        return LogReturn(0, "ERROR: CNBitmap::CreateNotSelected -> LoadImage-> FileName = %s",
                         szFileName ? szFileName : "");
    return 1;
}

int CNBitmap::Create(const char *szFileName, HDC hDC)
{
    if (m_hBitmap || !LoadFromFile(szFileName))
        return 0;
    // When only this step fails, the result is 0 but the picture stays loaded, so Draw can still
    // try the selection again.
    return SelectIntoDC(hDC);
}

int CNBitmap::LoadFromResource(HINSTANCE hModule, const char *szName)
{
    if (m_hBitmap || !szName)
        return 0;
    // For example "res\IDB_OK" asks for "IDB_OK", and a name without a backslash is used whole.
    const char *szBackslash = strrchr(szName, '\\');
    const char *szResource = szBackslash ? szBackslash + 1 : szName;
    HINSTANCE hFrom = hModule ? hModule : m_hInstance;
    HBITMAP hBitmap = static_cast<HBITMAP>(LoadImageA(hFrom, szResource, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    if (!hBitmap)
        return 0;
    // Members change only after the load succeeded, so a failed attempt leaves the object ready
    // for another. The file name is cleared to keep a single origin.
    m_hInstance = hFrom;
    m_csResourceName = szResource;
    m_csFileName = static_cast<const char *>(NULL);
    Adopt(hBitmap);
    return 1;
}

int CNBitmap::SelectIntoDC(HDC hDC)
{
    ReleaseMemDC();
    if (!m_hBitmap)
        return 0;
    m_hMemDC = CreateCompatibleDC(hDC);
    if (!m_hMemDC)
        return 0;
    m_hMemDCPrevious = SelectObject(m_hMemDC, m_hBitmap);
    if (!m_hMemDCPrevious || m_hMemDCPrevious == HGDI_ERROR)
    {
        // HGDI_ERROR is no object to select back, so it is cleared and ReleaseMemDC just deletes
        // the context.
        m_hMemDCPrevious = NULL;
        ReleaseMemDC();
        return 0;
    }
    return 1;
}

int CNBitmap::Draw(HDC hDC, int x, int y, bool bTransparent, COLORREF crTransparent)
{
    if (!m_hBitmap || !hDC || (!m_hMemDC && !SelectIntoDC(hDC)))
        return 0;
    // Without the system's transparent copy the picture is drawn whole.
    if (bTransparent && DynTransparentBlt(hDC, x, y, m_iWidth, m_iHeight, m_hMemDC, 0, 0, m_iWidth, m_iHeight,
                                          crTransparent))
        return 1;
    return BitBlt(hDC, x, y, m_iWidth, m_iHeight, m_hMemDC, 0, 0, SRCCOPY) ? 1 : 0;
}

int CNBitmap::DrawStretched(HDC hDC, int x, int y, int iWidth, int iHeight)
{
    if (!m_hBitmap || !hDC || (!m_hMemDC && !SelectIntoDC(hDC)))
        return 0;
    return StretchBlt(hDC, x, y, iWidth, iHeight, m_hMemDC, 0, 0, m_iWidth, m_iHeight, SRCCOPY) ? 1 : 0;
}

// Reduces the picture to a black and white mask, then paints the mask's black parts twice in
// system colours. The size only limits the area taken from the picture's top left corner; nothing
// is stretched.
void CNBitmap::DrawDisabled(HDC hDC, int x, int y, int iWidth, int iHeight)
{
    if (!m_hBitmap || !hDC || iWidth <= 0 || iHeight <= 0)
        return;
    // A bitmap can be selected into one device context only: while the
    // picture sits in its own, a fresh copy is drawn from. Should that copy
    // not load, the own context is the source.
    HBITMAP hPicture = m_hMemDC ? LoadAgain() : m_hBitmap;
    // Holds only a fresh copy, never m_hBitmap, which stays with this object. It is declared
    // before the context and the selection so that it is destroyed after them.
    CNGdiObject freshCopy(hPicture != m_hBitmap ? hPicture : NULL);
    CNMemoryDC pictureDC(hDC);
    CNSelection picture(pictureDC.Get(), hPicture);
    HDC hSource = picture.Ok() ? pictureDC.Get() : m_hMemDC;
    if (!hSource)
        return;

    // Every pixel becomes black or white.
    CNGdiObject mono(CreateMonochromeSection(hDC, iWidth, iHeight));
    CNMemoryDC monoDC(hDC);
    CNSelection monoSelection(monoDC.Get(), mono.Get());
    if (!monoSelection.Ok())
        return;
    BitBlt(monoDC.Get(), 0, 0, iWidth, iHeight, hSource, 0, 0, SRCCOPY);

    // The highlight drawn below reaches one pixel further: with x 10 and iWidth 16 the face covers
    // columns 10 to 25 and the highlight 11 to 26.
    RECT rcFace = {x, y, x + iWidth, y + iHeight};
    FillRect(hDC, &rcFace, GetSysColorBrush(COLOR_BTNFACE));

    // Black and white stand for the monochrome picture's own two colours.
    CNColours colours(hDC, RGB(0, 0, 0), RGB(255, 255, 255));
    CNGdiObject highlight(CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT)));
    CNGdiObject shadow(CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW)));
    {
        // The highlight goes first, so the shadow painted over it leaves only the lower right
        // edges showing. The block ends the brush selection before the next one starts.
        CNSelection brush(hDC, highlight.Get());
        BitBlt(hDC, x + 1, y + 1, iWidth, iHeight, monoDC.Get(), 0, 0, ROP_BRUSH_WHERE_SOURCE_BLACK);
    }
    {
        CNSelection brush(hDC, shadow.Get());
        BitBlt(hDC, x, y, iWidth, iHeight, monoDC.Get(), 0, 0, ROP_BRUSH_WHERE_SOURCE_BLACK);
    }
}

HBITMAP CNBitmap::LoadAgain() const
{
    // A resource name decides alone, since each successful load sets one name and clears the
    // other.
    if (m_csResourceName.Ptr())
        return static_cast<HBITMAP>(LoadImageA(m_hInstance, m_csResourceName.Ptr(), IMAGE_BITMAP, 0, 0,
                                               LR_DEFAULTCOLOR));
    return LoadFile(m_csFileName.Ptr());
}

bool CNBitmap::LoadFromFile(const char *szFileName)
{
    HBITMAP hBitmap = LoadFile(szFileName);
    if (!hBitmap)
        return false;
    m_csFileName = szFileName;
    m_csResourceName = static_cast<const char *>(NULL);
    Adopt(hBitmap);
    return true;
}

HBITMAP CNBitmap::LoadFile(const char *szFileName)
{
    if (!szFileName || !*szFileName)
        return NULL;
    // LR_CREATEDIBSECTION keeps the file's own colour format instead of converting it to the
    // display's.
    return static_cast<HBITMAP>(LoadImageA(NULL, szFileName, IMAGE_BITMAP, 0, 0,
                                           LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

void CNBitmap::Adopt(HBITMAP hBitmap)
{
    // An earlier handle is not deleted here, so callers must come with m_hBitmap still NULL.
    m_hBitmap = hBitmap;
    BITMAP info;
    if (hBitmap && GetObjectA(hBitmap, sizeof(info), &info))
    {
        m_iWidth = info.bmWidth;
        m_iHeight = info.bmHeight;
    }
}

void CNBitmap::ReleaseMemDC()
{
    if (!m_hMemDC)
        return;
    // Putting the former object back frees the picture for deletion or for selection into another
    // context.
    if (m_hMemDCPrevious)
        SelectObject(m_hMemDC, m_hMemDCPrevious);
    DeleteDC(m_hMemDC);
    m_hMemDC = NULL;
    m_hMemDCPrevious = NULL;
}
