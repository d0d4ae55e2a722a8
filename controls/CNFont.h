// One font description turned into the family of five fonts that the style
// words of a control choose from: normal, italic, underlined, bold, big bold.
#pragma once

#include <windows.h>

class CNFont
{
public:
    // The character set the fonts get when none is given: Central European.
    static constexpr int CENTRAL_EUROPEAN_CHARSET = 238;
    // Weight of the bold fonts and height of the big bold one.
    static constexpr int BOLD_WEIGHT = 600;
    static constexpr int BIG_BOLD_HEIGHT = 25;

    CNFont();
    // A copy holds fonts of its own, made from the descriptions of the other's.
    CNFont(const CNFont &font);
    CNFont &operator=(const CNFont &font);
    ~CNFont();

    // Releases the old fonts and creates the five new ones; an iCharSet of 0
    // means CENTRAL_EUROPEAN_CHARSET; the big bold font gets iBigBoldHeight.
    // PRECONDITIONS_NOT_VALID without a font name.
    int iCreate(const char *szFontName, int iHeight, int iWeight, int iCharSet,
                int iBigBoldHeight = BIG_BOLD_HEIGHT);
    // Deletes the fonts and empties the handles.
    void Release();

    HFONT Normal() const { return m_hNormal; }
    HFONT Italic() const { return m_hItalic; }
    HFONT Underlined() const { return m_hUnderlined; }
    HFONT Bold() const { return m_hBold; }
    HFONT BigBold() const { return m_hBigBold; }

private:
    HFONT m_hItalic;
    HFONT m_hUnderlined;
    HFONT m_hBold;
    HFONT m_hBigBold;
    HFONT m_hNormal;
};
