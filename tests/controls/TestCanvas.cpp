/*
 * Keeps a bitmap selected into a memory device context for as long as a canvas lives, so that
 * drawing code can be handed the context and single pixels read back afterwards. Two free
 * functions make pictures from a colour callback asked once for each pixel, one as a file on disk
 * and one as a bitmap handle. Both count x and y from the top left, whatever order the rows are
 * stored in.
 */
#include "tests/controls/TestCanvas.h"

#include <stdio.h>
#include <string.h>

#include <vector>

TestCanvas::TestCanvas(int iWidth, int iHeight, COLORREF crFill)
{
    BITMAPINFO info;
    memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = iWidth;
    // A negative height lays the rows out from the top down.
    info.bmiHeader.biHeight = -iHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *pBits = NULL;
    m_hDC = CreateCompatibleDC(NULL);
    m_hBitmap = CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &pBits, NULL, 0);
    m_hPrevious = SelectObject(m_hDC, m_hBitmap);
    RECT rc = {0, 0, iWidth, iHeight};
    HBRUSH hBrush = CreateSolidBrush(crFill);
    FillRect(m_hDC, &rc, hBrush);
    DeleteObject(hBrush);
}

TestCanvas::~TestCanvas()
{
    // GDI does not delete a bitmap that is still selected into a context, so the earlier one goes
    // back first.
    SelectObject(m_hDC, m_hPrevious);
    DeleteObject(m_hBitmap);
    DeleteDC(m_hDC);
}

void WriteBmp(const std::string &path, int iWidth, int iHeight,
              const std::function<COLORREF(int x, int y)> &colourAt)
{
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and are stored in
    // 16.
    int nStride = (iWidth * 3 + 3) & ~3;
    std::vector<unsigned char> body(static_cast<size_t>(nStride) * iHeight);
    for (int y = 0; y < iHeight; ++y)
        for (int x = 0; x < iWidth; ++x)
        {
            COLORREF cr = colourAt(x, y);
            // A positive height means bottom-up rows, so y = 0 is written last; each pixel is
            // stored blue, green, red.
            unsigned char *p = &body[static_cast<size_t>(iHeight - 1 - y) * nStride + x * 3];
            p[0] = GetBValue(cr);
            p[1] = GetGValue(cr);
            p[2] = GetRValue(cr);
        }
    BITMAPINFOHEADER info;
    memset(&info, 0, sizeof(info));
    info.biSize = sizeof(info);
    info.biWidth = iWidth;
    info.biHeight = iHeight;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(body.size());
    BITMAPFILEHEADER file;
    memset(&file, 0, sizeof(file));
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + info.biSizeImage;
    FILE *f = fopen(path.c_str(), "wb");
    fwrite(&file, sizeof(file), 1, f);
    fwrite(&info, sizeof(info), 1, f);
    fwrite(body.data(), 1, body.size(), f);
    fclose(f);
}

HBITMAP MakeBitmap(int iWidth, int iHeight, const std::function<COLORREF(int x, int y)> &colourAt)
{
    // The depth comes from the screen's context; a bitmap made compatible with a new memory
    // context would be monochrome.
    HDC hScreen = GetDC(NULL);
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, iWidth, iHeight);
    ReleaseDC(NULL, hScreen);
    HDC hDC = CreateCompatibleDC(NULL);
    HGDIOBJ hPrevious = SelectObject(hDC, hBitmap);
    for (int y = 0; y < iHeight; ++y)
        for (int x = 0; x < iWidth; ++x)
            SetPixel(hDC, x, y, colourAt(x, y));
    SelectObject(hDC, hPrevious);
    DeleteDC(hDC);
    return hBitmap;
}

std::string ColourText(COLORREF cr)
{
    char sz[40];
    snprintf(sz, sizeof(sz), "(%d,%d,%d)", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    return sz;
}
