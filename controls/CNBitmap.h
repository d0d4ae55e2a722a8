// One bitmap, loaded from a file or from the program's resources, with the
// memory device context it is drawn from: drawn plainly, with a transparent
// colour, stretched, or in the embossed look of a disabled control.
#pragma once

#include "base/CNString.h"

#include <windows.h>

class CNBitmap
{
public:
    CNBitmap();
    // Loads the file with CreateNotSelected.
    explicit CNBitmap(const char *szFileName);
    // Loads the file with Create, ready for drawing on hDC.
    CNBitmap(const char *szFileName, HDC hDC);
    // Loads the other's picture again: own handles, no device context yet.
    CNBitmap(const CNBitmap &bitmap);
    CNBitmap &operator=(const CNBitmap &) = delete;
    ~CNBitmap();

    // Loads the file as a device-independent section at its own size. 1, or 0
    // when a picture is already loaded or the file cannot be loaded.
    int CreateNotSelected(const char *szFileName);
    // CreateNotSelected without its log line, then SelectIntoDC. 1 or 0.
    int Create(const char *szFileName, HDC hDC);
    // Loads the bitmap resource named by the part of szName after its last
    // backslash from hModule (NULL: the module set before, at first the
    // program's). 1, or 0 when a picture is already loaded or there is no
    // such resource.
    int LoadFromResource(HINSTANCE hModule, const char *szName);
    // Selects the picture into a new memory device context compatible with
    // hDC, releasing the previous one. 1 or 0.
    int SelectIntoDC(HDC hDC);

    // Copies the whole picture 1:1 to (x, y); with bTransparent the pixels of
    // crTransparent are left out. Selects the picture first when needed.
    int Draw(HDC hDC, int x, int y, bool bTransparent = false, COLORREF crTransparent = 0);
    // Stretches the whole picture over the rectangle.
    int DrawStretched(HDC hDC, int x, int y, int iWidth, int iHeight);
    // The look of a disabled toolbar picture: dark parts of the picture in
    // the button-shadow colour with a button-highlight edge one pixel down
    // and right, on the button face.
    void DrawDisabled(HDC hDC, int x, int y, int iWidth, int iHeight);

    HBITMAP Handle() const { return m_hBitmap; }
    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }

private:
    // The picture loaded once more from where this one came from, or NULL.
    HBITMAP LoadAgain() const;
    // Loads the file and remembers it; false when it cannot be loaded.
    bool LoadFromFile(const char *szFileName);
    static HBITMAP LoadFile(const char *szFileName);
    // Takes the handle and its size.
    void Adopt(HBITMAP hBitmap);
    void ReleaseMemDC();

    HBITMAP m_hBitmap;
    int m_iWidth;
    int m_iHeight;
    HDC m_hMemDC;
    HGDIOBJ m_hMemDCPrevious;  // what m_hMemDC held before the picture
    HINSTANCE m_hInstance;
    CNString m_csFileName;     // the file the picture came from
    CNString m_csResourceName; // or the resource, so that copies can load it too
};
