/*
 * Builds a family of five GDI fonts from one description and owns their handles. Creation varies a
 * single LOGFONTA between calls, while copying rebuilds each font from its own description, so
 * that two objects never delete the same handle. Copying, creation and destruction go through
 * Release, which leaves NULL handles that a second Release passes over.
 */
#include "controls/CNFont.h"

#include "base/Log.h"
#include "base/ResultCodes.h"

#include <string.h>

namespace
{
// A font made from the description of another one, or NULL without one.
HFONT CopyFont(HFONT hFont)
{
    LOGFONTA description;
    if (!hFont || !GetObjectA(hFont, sizeof(description), &description))
        return NULL;
    return CreateFontIndirectA(&description);
}
}

CNFont::CNFont() : m_hItalic(NULL), m_hUnderlined(NULL), m_hBold(NULL), m_hBigBold(NULL), m_hNormal(NULL)
{
}

// The delegated constructor must empty the handles first, because the assignment begins by
// releasing them.
CNFont::CNFont(const CNFont &font) : CNFont()
{
    *this = font;
}

CNFont &CNFont::operator=(const CNFont &font)
{
    // Without this test, an assignment to itself would delete the fonts before copying them.
    if (this == &font)
        return *this;
    Release();
    m_hItalic = CopyFont(font.m_hItalic);
    m_hUnderlined = CopyFont(font.m_hUnderlined);
    m_hBold = CopyFont(font.m_hBold);
    m_hBigBold = CopyFont(font.m_hBigBold);
    m_hNormal = CopyFont(font.m_hNormal);
    return *this;
}

CNFont::~CNFont()
{
    Release();
}

int CNFont::iCreate(const char *szFontName, int iHeight, int iWeight, int iCharSet, int iBigBoldHeight)
{
    if (!szFontName || !*szFontName)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNFont::iCreate -> !szFontName || !*szFontName -> return PRECONDITIONS_NOT_VALID");
    // Comes after the name check, so a call without a name keeps the old fonts.
    Release();

    LOGFONTA description;
    memset(&description, 0, sizeof(description));
    description.lfCharSet = static_cast<BYTE>(iCharSet ? iCharSet : CENTRAL_EUROPEAN_CHARSET);
    description.lfHeight = iHeight;
    description.lfWeight = iWeight;
    // At most 31 characters are copied; the cleared structure supplies the terminating zero.
    strncpy(description.lfFaceName, szFontName, LF_FACESIZE - 1);

    // Each attribute is reset before the next one is set, except that the bold weight stays for
    // the big bold font.
    m_hNormal = CreateFontIndirectA(&description);
    description.lfItalic = TRUE;
    m_hItalic = CreateFontIndirectA(&description);
    description.lfItalic = FALSE;
    description.lfUnderline = TRUE;
    m_hUnderlined = CreateFontIndirectA(&description);
    description.lfUnderline = FALSE;
    description.lfWeight = BOLD_WEIGHT;
    m_hBold = CreateFontIndirectA(&description);
    description.lfHeight = iBigBoldHeight;
    m_hBigBold = CreateFontIndirectA(&description);
    return EVERYTHING_IS_OK;
}

void CNFont::Release()
{
    HFONT *aFonts[] = {&m_hItalic, &m_hUnderlined, &m_hBold, &m_hBigBold, &m_hNormal};
    for (HFONT *phFont : aFonts)
    {
        if (*phFont)
            DeleteObject(*phFont);
        *phFont = NULL;
    }
}
