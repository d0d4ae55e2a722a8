// Drawing surfaces and picture files for the tests of the drawing helpers: a
// 32-bit memory canvas whose pixels can be read back, and 24-bit BMP files.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class TestCanvas
{
public:
    TestCanvas(int iWidth, int iHeight, COLORREF crFill);
    ~TestCanvas();
    TestCanvas(const TestCanvas &) = delete;
    TestCanvas &operator=(const TestCanvas &) = delete;

    HDC DC() const { return m_hDC; }
    COLORREF At(int x, int y) const { return GetPixel(m_hDC, x, y); }

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hPrevious;
};

// Writes a 24-bit BMP file of iWidth x iHeight pixels coloured by colourAt.
void WriteBmp(const std::string &path, int iWidth, int iHeight,
              const std::function<COLORREF(int x, int y)> &colourAt);

// A bitmap of the screen's colour depth coloured by colourAt; the caller
// deletes it.
HBITMAP MakeBitmap(int iWidth, int iHeight, const std::function<COLORREF(int x, int y)> &colourAt);

// "(r,g,b)" for failure messages.
std::string ColourText(COLORREF cr);

// Expects the canvas pixel at (x, y) to have the colour cr.
#define EXPECT_PIXEL(canvas, x, y, cr) \
    EXPECT_EQ(ColourText(cr), ColourText((canvas).At((x), (y)))) << "pixel (" << (x) << "," << (y) << ")"
