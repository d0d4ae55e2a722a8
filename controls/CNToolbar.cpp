/*
 * Turns a toolbar's script text into an object and back, and copies it. Reading goes from left to
 * right along the first line, each step moving szSave past what it took, and then line by line
 * through the items. Writing puts the parts out in the same order, because the reader tells
 * several of them apart by position alone. The two bitmap handles are filled when the window is
 * made; ReleaseBitmaps frees them before a new creation and on destruction.
 */
#include "controls/CNToolbar.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNCombo.h"
#include "controls/DialogInfo.h"
#include "controls/ScriptLine.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include <memory>

namespace
{
// Blanks before the word are ignored, so indented script lines match too.
bool bLineBegins(const char *szLine, const char *szWord)
{
    const char *szEnd = LineEnd(szLine);
    return StartsWith(SkipBlanks(szLine, szEnd), szEnd, szWord);
}

// The text between the apostrophe at szOpen and the next one on the line;
// the cursor moves past the closing one. False, the cursor kept, without it.
bool bReadApostrophed(char *&szSave, char *szOpen, CNString &csText)
{
    char *szClose = FindCharInLine(szOpen + 1, '\'');
    if (!szClose)
        return false;
    // The length leaves out both apostrophes: with the opening one at 0 and the closing one at 4,
    // 3 characters are copied.
    csText.Copy(szOpen + 1, static_cast<long>(szClose - szOpen - 1));
    szSave = szClose + 1;
    return true;
}

}

// NOT_GIVEN as a COLORREF is 0xFFFFFFFF. RGB leaves the top byte zero, so no colour read from a
// script can equal it.
CNToolbar::CNToolbar()
    : m_iBandId(0), m_iButtonWidth(0), m_iButtonHeight(0), m_crBand(static_cast<COLORREF>(NOT_GIVEN)),
      m_iMinWidth(NOT_GIVEN), m_hCustomBitmap(NULL), m_hBandBitmap(NULL)
{
    m_iKind = KIND_TOOLBAR;
}

CNToolbar::~CNToolbar()
{
    ReleaseBitmaps();
}

// The handles are cleared after deletion, so a second call does nothing. Both iCreate and the
// destructor rely on this.
void CNToolbar::ReleaseBitmaps()
{
    if (m_hCustomBitmap)
        DeleteObject(m_hCustomBitmap);
    if (m_hBandBitmap)
        DeleteObject(m_hBandBitmap);
    m_hCustomBitmap = NULL;
    m_hBandBitmap = NULL;
}

int CNToolbar::iReadScript(char *szLine, char *&szNextLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNToolbar -> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szLine;
    iAddControlVariable(szSave);
    char *szEnd = LineEnd(szSave);
    // The band id is optional. szSave moves only when a number was really read; otherwise the
    // caption reader starts where the name ended.
    const char *szNumber = SkipBlanks(szSave, szEnd);
    if (szNumber < szEnd && (IsDigit(*szNumber) || *szNumber == '-') &&
        bReadLineInt(szNumber, szEnd, m_iBandId))
        szSave = const_cast<char *>(szNumber);
    iAddControlCaption(szSave);
    // This test needs the caption, so it must follow iAddControlCaption. Only a custom strip has a
    // size, and the height is tried only once a width was read.
    if (!bStandardImages())
    {
        const char *szSize = szSave;
        if (bReadLineInt(szSize, szEnd, m_iButtonWidth))
            bReadLineInt(szSize, szEnd, m_iButtonHeight);
        szSave = const_cast<char *>(szSize);
    }
    // On failure the items are not read and szNextLine stays where the caller had it.
    if (iReadOptions(szSave) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR, "EXIT: CNToolbar::iReadScript -> return FUNCTION_ERROR");
    iProcessStyle(szSave);
    ReadItems(szNextLine);
    return EVERYTHING_IS_OK;
}

int CNToolbar::iReadOptions(char *&szSave)
{
    char *szEnd = LineEnd(szSave);
    // Every branch moves szSave forward or returns, which is what ends the loop. A character that
    // starts no known option is skipped alone, so unknown text does not stop the options behind
    // it.
    for (char *p = SkipBlanks(szSave, szEnd); p < szEnd; p = SkipBlanks(szSave, szEnd))
    {
        if (StartsWith(p, szEnd, "RGB"))
        {
            char *szOpen = SkipBlanks(p + 3, szEnd);
            if (szOpen >= szEnd || *szOpen != '(' || !FindCharInLine(szOpen, ')'))
            {
                DialogInfo::ReportSyntaxError(SYNTAX_MISSING_PARENTHESIS, szEnd > p ? szEnd - 1 : p, NULL);
                szSave = szEnd;
                return FUNCTION_ERROR;
            }
            int aiColor[3];
            bReadRgbTriple(szOpen, szEnd, aiColor);
            // Only the low byte of each part counts: 300 becomes 44.
            m_crBand = RGB(aiColor[0] & 0xFF, aiColor[1] & 0xFF, aiColor[2] & 0xFF);
            szSave = FindCharInLine(szOpen, ')') + 1;
        }
        else if (StartsWith(p, szEnd, "LABEL"))
        {
            char *szOpen = SkipBlanks(p + 5, szEnd);
            szSave = p + 5;
            // szSave already stands behind the word, so LABEL without a text is simply passed
            // over. An unclosed text is reported and ends the options, but the toolbar itself is
            // still read.
            if (szOpen < szEnd && *szOpen == '\'' && !bReadApostrophed(szSave, szOpen, m_csLabel))
            {
                DialogInfo::ReportSyntaxError(SYNTAX_MISSING_APOSTROPHE, szOpen + 1, NULL);
                szSave = szEnd;
            }
        }
        else if (StartsWith(p, szEnd, "minWidth="))
        {
            char *szOpen = p + strlen("minWidth=");
            szSave = szOpen;
            CNString csWidth;
            // Without a closing apostrophe szSave stays on the opening one. The next pass then
            // takes it for the start of a background name and reports the missing apostrophe.
            if (szOpen < szEnd && *szOpen == '\'' && bReadApostrophed(szSave, szOpen, csWidth))
            {
                const char *szWidth = csWidth.Ptr();
                bReadLineInt(szWidth, szWidth + csWidth.Length(), m_iMinWidth);
            }
        }
        else if (*p == '\'')
        {
            CNString csFile;
            if (!bReadApostrophed(szSave, p, csFile))
            {
                DialogInfo::ReportSyntaxError(SYNTAX_MISSING_APOSTROPHE, p + 1, NULL);
                szSave = szEnd;
            }
            else
                m_csBackground = PictFolderPath(csFile.Ptr());
        }
        else if (*p == ',')
        {
            // A comma starts the style text. It takes the place of further options, so colour,
            // label, background and minimum width must stand before it.
            szSave = p;
            iAddStyle(szSave);
            return EVERYTHING_IS_OK;
        }
        else
            szSave = p + 1;
    }
    return EVERYTHING_IS_OK;
}

void CNToolbar::ReadItems(char *&szNextLine)
{
    char *szLine = szNextLine;
    // END_REBAR is left for the caller, as it closes the enclosing rebar, while END_TOOLBAR below
    // is stepped over.
    while (*szLine && !bLineBegins(szLine, "END_REBAR"))
    {
        char *szNext = NextLine(szLine);
        char *szEnd = LineEnd(szLine);
        char *p = SkipBlanks(szLine, szEnd);
        if (StartsWith(p, szEnd, "END_TOOLBAR"))
        {
            szLine = szNext;
            break;
        }
        std::unique_ptr<CNToolbarItem> pItem(new CNToolbarItem());
        bool bKeep = true;
        // Comment lines and unknown words give no item. A button is dropped only on SYNTAX_ERROR;
        // one with an unknown STD word stays, without an image.
        if (StartsWith(p, szEnd, "//"))
            bKeep = false;
        else if (StartsWith(p, szEnd, "STD") || StartsWith(p, szEnd, "CSM"))
            bKeep = pItem->iReadScript(p) != SYNTAX_ERROR;
        else if (StartsWith(p, szEnd, "COMBO"))
        {
            pItem->m_eType = CNToolbarItem::ITEM_COMBO;
            pItem->m_pCombo.reset(new CNCombo());
            pItem->m_pCombo->iReadScript(p);
        }
        else if (StartsWith(p, szEnd, "SEPARATOR"))
            pItem->m_eType = CNToolbarItem::ITEM_SEPARATOR;
        else
            bKeep = false;
        // The item is released only when it goes into the list; a dropped one is deleted at the
        // end of the pass.
        if (bKeep)
            m_arItems.Add(pItem.release());
        szLine = szNext;
    }
    szNextLine = szLine;
}

// A band is one row of buttons high, so the toolbar does not wrap its
// buttons: a second row would lie outside the band, its buttons out of sight.
int CNToolbar::iProcessStyle(char *&)
{
    // The rebar sets the toolbar's place and size, so the control must not align or resize itself
    // (CCS_NOPARENTALIGN, CCS_NORESIZE). TBSTYLE_LIST puts a button's text to the right of its
    // image.
    m_dwStyle = WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NODIVIDER |
                CCS_NOPARENTALIGN | CCS_NORESIZE;
    m_dwExStyle = 0;
    return EVERYTHING_IS_OK;
}

// The order matters to iReadScript: name, band id, caption and size are found by position, and the
// style must come last because its comma ends the options. A band id of 0 is left out.
int CNToolbar::iWriteScript(CNString &csScript)
{
    iWriteLine(csScript, "TOOLBAR", LINE_NAME);
    char szNumbers[64];
    if (m_iBandId)
    {
        snprintf(szNumbers, sizeof(szNumbers), " %d", m_iBandId);
        csScript.Concat(szNumbers);
    }
    WriteElements(csScript, LINE_CAPTION);
    // Both numbers are written even if one is 0. A height of 16 alone gives "0 16", as a single
    // number would be read back as the width.
    if (!bStandardImages() && (m_iButtonWidth || m_iButtonHeight))
    {
        snprintf(szNumbers, sizeof(szNumbers), " %d %d", m_iButtonWidth, m_iButtonHeight);
        csScript.Concat(szNumbers);
    }
    if (m_crBand != static_cast<COLORREF>(NOT_GIVEN))
    {
        snprintf(szNumbers, sizeof(szNumbers), " RGB(%d,%d,%d)", GetRValue(m_crBand), GetGValue(m_crBand),
                 GetBValue(m_crBand));
        csScript.Concat(szNumbers);
    }
    if (m_csBackground.Length() > 0)
    {
        // Only the name behind the last backslash is written, since reading puts the picture
        // folder in front again.
        const char *szName = strrchr(m_csBackground.Ptr(), '\\');
        csScript.Concat(" '");
        csScript.Concat(szName ? szName + 1 : m_csBackground.Ptr());
        csScript.Concat("'");
    }
    if (m_csLabel.Length() > 0)
    {
        csScript.Concat(" LABEL '");
        csScript.Concat(m_csLabel.Ptr());
        csScript.Concat("'");
    }
    if (m_iMinWidth != NOT_GIVEN)
    {
        snprintf(szNumbers, sizeof(szNumbers), " minWidth='%d'", m_iMinWidth);
        csScript.Concat(szNumbers);
    }
    WriteElements(csScript, LINE_STYLE);
    // The line break goes before each item, so the text ends at END_TOOLBAR without one.
    for (int i = 0; i < m_arItems.GetSize(); ++i)
    {
        CNString csItem;
        m_arItems[i]->iWriteScript(csItem);
        csScript.Concat("\n");
        csScript.Concat(csItem.Ptr());
    }
    csScript.Concat("\nEND_TOOLBAR");
    return EVERYTHING_IS_OK;
}

// The items are cloned one by one, so the copy has its own. The bitmap handles are not assigned
// here: two toolbars sharing them would both delete them.
BaseControl *CNToolbar::Clone()
{
    CNToolbar *pCopy = NewCopy<CNToolbar>();
    pCopy->m_iBandId = m_iBandId;
    pCopy->m_iButtonWidth = m_iButtonWidth;
    pCopy->m_iButtonHeight = m_iButtonHeight;
    pCopy->m_crBand = m_crBand;
    pCopy->m_csBackground = m_csBackground;
    pCopy->m_csLabel = m_csLabel;
    pCopy->m_iMinWidth = m_iMinWidth;
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        pCopy->m_arItems.Add(static_cast<CNToolbarItem *>(m_arItems[i]->Clone()));
    return pCopy;
}

// The type is checked as well as the id, because AddButtons gives command ids to buttons only.
CNToolbarItem *CNToolbar::FindItem(UINT uId) const
{
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        if (m_arItems[i]->m_eType == CNToolbarItem::ITEM_BUTTON && m_arItems[i]->m_uId == uId)
            return m_arItems[i];
    return NULL;
}

int CNToolbar::iCustomImageCount(int iStripWidth, int iButtonWidth)
{
    // This also keeps the division from a zero width. A strip 160 wide with buttons of 16 counts
    // as 160 / 16 + 1 = 11 images.
    if (iButtonWidth <= 0)
        return DEFAULT_CUSTOM_IMAGES;
    return iStripWidth / iButtonWidth + 1;
}
