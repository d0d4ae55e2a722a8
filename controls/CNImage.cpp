/*
 * Shows a bitmap in one of two ways, chosen by the style word CUSTOM. A windowed image gets a
 * child window and an id, and leaves showing and hiding to the base class. A CUSTOM image has
 * neither; it keeps a visibility flag, invalidates its rectangle in the parent and is drawn when
 * Paint is called. iCreate must run first in both cases, since it stores the parent and loads the
 * bitmap.
 */
#include "controls/CNImage.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNBitmap.h"
#include "controls/ScriptLine.h"
#include "controls/StyleWord.h"

#include <string.h>

CNImage::CNImage() : m_pBitmap(NULL), m_crTransparent(0), m_bVisible(1), m_bMouseInside(0)
{
    m_iKind = KIND_IMAGE;
}

CNImage::~CNImage()
{
    delete m_pBitmap;
}

int CNImage::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNImage", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    iAddControlCaption(szSave);
    // The resolved path replaces the caption, from which iCreate later loads the picture.
    ResolvePicturePath(m_csCaption);
    iAddToolTip(szSave);
    return iReadLineEnd(szSave);
}

// Images take no colours from the style text; CUSTOM and STRETCH are read
// when the image is created and painted.
int CNImage::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNImage> s_aWords[] = {
        {"TRANSPARENT", STYLE_KEPT, 0, [](CNImage &image, char *&) { image.ReadTransparentColor(); }},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE, [](CNImage &image, char *&) { image.m_bVisible = 0; }},
    };
    m_dwStyle = WS_CHILD | WS_VISIBLE;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

void CNImage::ReadTransparentColor()
{
    // The style text must hold TRANSPARENT at this point, because the triple is read from right
    // behind that word.
    const char *szTransparent = strstr(m_csStyle.Ptr(), "TRANSPARENT");
    int aiColor[3];
    // Each part is cut to its low byte, so 300 becomes 44. If no triple can be read, the colour
    // keeps its former value.
    if (bReadRgbTriple(szTransparent + strlen("TRANSPARENT"), m_csStyle.Ptr() + m_csStyle.Length(), aiColor))
        m_crTransparent = RGB(aiColor[0] & 0xFF, aiColor[1] & 0xFF, aiColor[2] & 0xFF);
}

int CNImage::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "IMAGE",
                      LINE_NAME | LINE_FILE_NAME | LINE_TOOLTIP | LINE_SIZE | LINE_STYLE | LINE_ACTION);
}

BaseControl *CNImage::Clone()
{
    CNImage *pCopy = NewCopy<CNImage>();
    // The copy needs a bitmap object of its own, because each image deletes its bitmap in the
    // destructor.
    pCopy->m_pBitmap = m_pBitmap ? new CNBitmap(*m_pBitmap) : NULL;
    pCopy->m_crTransparent = m_crTransparent;
    pCopy->m_bVisible = m_bVisible;
    pCopy->m_bMouseInside = m_bMouseInside;
    return pCopy;
}

namespace
{
// The largest class background value that stands for a system colour (the
// colour's index plus one) rather than for a brush.
const ULONG_PTR LAST_SYSTEM_COLOR_BRUSH = 31;
}

int CNImage::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *, IControlHost *)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNImage::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_bMouseInside = 0;
    if (!m_pBitmap)
        m_pBitmap = new CNBitmap();
    // A bitmap that already has a handle, for example from an earlier creation, is not loaded
    // again.
    if (!m_pBitmap->Handle() && m_csCaption.Length() > 0)
    {
        // A caption containing IDB_ names a resource; any other is used as a file path.
        if (m_csCaption.Has("IDB_"))
            m_pBitmap->LoadFromResource(NULL, m_csCaption.Ptr());
        else
            m_pBitmap->CreateNotSelected(m_csCaption.Ptr());
    }
    // Leaves before the id counter is touched, so a CUSTOM image does not shift the ids of later
    // controls. The parent is already stored, which InvalidateBitmapRect relies on.
    if (bIsCustom())
    {
        m_hWnd = NULL;
        m_uId = 0;
        return EVERYTHING_IS_OK;
    }

    if (!bRegisterBitmapClass())
        return LogReturn(FUNCTION_ERROR, "ERROR: CNImage::iCreate -> RegisterClass -> return FUNCTION_ERROR");
    m_uId = static_cast<UINT>(iNewIDNum++);
    // Must come before the window is created. A 64 by 48 bitmap replaces whatever width and height
    // were declared, while a bitmap that failed to load leaves them as read.
    if (!HasStyle("STRETCH") && m_pBitmap->Handle())
    {
        if (!m_Size)
            m_Size.emplace();
        m_Size->aiValue[ControlGeometry::WIDTH] = m_pBitmap->Width();
        m_Size->aiValue[ControlGeometry::HEIGHT] = m_pBitmap->Height();
    }
    TakeParentBackground(hParent);
    if (!CreateControlWindow(BITMAP_CLASS_NAME, m_csCaption.Ptr(), hParent, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNImage::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    HDC hDC = GetDC(m_hWnd);
    m_pBitmap->SelectIntoDC(hDC);
    ReleaseDC(m_hWnd, hDC);
    AddToolTip(hToolTip);
    if (!HasStyle("HIDE"))
        ShowWindow(m_hWnd, SW_SHOW);
    return EVERYTHING_IS_OK;
}

void CNImage::TakeParentBackground(HWND hParent)
{
    // The brush of an earlier creation is deleted first, or it would leak when the new one is
    // stored.
    if (m_hBackgroundBrush)
        DeleteObject(m_hBackgroundBrush);
    m_hBackgroundBrush = NULL;
    HBRUSH hClassBrush = reinterpret_cast<HBRUSH>(GetClassLongPtrA(hParent, GCLP_HBRBACKGROUND));
    ULONG_PTR uValue = reinterpret_cast<ULONG_PTR>(hClassBrush);
    if (!uValue)
        return;
    COLORREF crBackground;
    LOGBRUSH logBrush;
    // Windows allows a class background of colour index plus one: COLOR_WINDOW is 5, so a value of
    // 6 leads to GetSysColor(5). Real brushes are asked for their colour, and one that is not
    // solid leaves the background brush NULL.
    if (uValue <= LAST_SYSTEM_COLOR_BRUSH)
        crBackground = GetSysColor(static_cast<int>(uValue) - 1);
    else if (GetObjectA(hClassBrush, sizeof(logBrush), &logBrush) && logBrush.lbStyle == BS_SOLID)
        crBackground = logBrush.lbColor;
    else
        return;
    m_hBackgroundBrush = CreateSolidBrush(crBackground);
}

void CNImage::Paint(HDC hDC)
{
    if (!bIsCustom() || !m_bVisible || !m_pBitmap || !hDC)
        return;
    m_pBitmap->Draw(hDC, Geometry(ControlGeometry::X), Geometry(ControlGeometry::Y), HasStyle("TRANSPARENT"),
                    m_crTransparent);
}

void CNImage::InvalidateBitmapRect()
{
    if (!m_hParent || !m_pBitmap)
        return;
    int x = Geometry(ControlGeometry::X);
    int y = Geometry(ControlGeometry::Y);
    // The right and bottom edges are exclusive: x = 10 with a width of 64 gives 74.
    RECT rcBitmap = {x, y, x + m_pBitmap->Width(), y + m_pBitmap->Height()};
    // TRUE has the background erased as well, without which a hidden image would stay on the
    // screen.
    InvalidateRect(m_hParent, &rcBitmap, TRUE);
}

void CNImage::Show()
{
    if (!bIsCustom())
    {
        BaseControl::Show();
        return;
    }
    // The repaint comes later as a message to the parent, and Paint consults this flag then.
    m_bVisible = 1;
    InvalidateBitmapRect();
}

void CNImage::ShowCmd(int iCmdShow)
{
    if (!bIsCustom())
    {
        BaseControl::ShowCmd(iCmdShow);
        return;
    }
    // Every command other than SW_HIDE counts as visible, even SW_MINIMIZE.
    m_bVisible = iCmdShow != SW_HIDE;
    InvalidateBitmapRect();
}

void CNImage::Hide()
{
    if (!bIsCustom())
    {
        BaseControl::Hide();
        return;
    }
    m_bVisible = 0;
    InvalidateBitmapRect();
}

BOOL CNImage::IsVisible()
{
    if (!bIsCustom())
        return BaseControl::IsVisible();
    // The flag alone is not enough, because an image in a hidden parent cannot be seen.
    return m_bVisible && m_hParent && IsWindowVisible(m_hParent);
}
