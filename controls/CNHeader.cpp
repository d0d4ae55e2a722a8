/*
 * Turns a script line with quoted item texts and widths into a header control, and back into a
 * line. Reading fills m_arItems, which writing, cloning and window creation then walk in the same
 * order. Creation needs the window before it can insert an item.
 */
#include "controls/CNHeader.h"

#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "controls/ScriptLine.h"
#include "controls/StyleWord.h"

#include <commctrl.h>
#include <stdio.h>

CNHeader::CNHeader()
{
    m_iKind = KIND_HEADER;
}

int CNHeader::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNHeader", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    // An error in the items is held back so that the rest of the line is still read; it then takes
    // precedence over the result of the line's end.
    int iItems = iReadItems(szSave);
    iAddToolTip(szSave);
    int iResult = iReadLineEnd(szSave);
    return iItems != EVERYTHING_IS_OK ? iItems : iResult;
}

int CNHeader::iReadItems(char *&szSave)
{
    // Anything but a double quote ends the loop without an error, so a header without items is
    // accepted.
    char *szEnd = LineEnd(szSave);
    for (char *szNext = SkipBlanks(szSave, szEnd); szNext < szEnd && *szNext == '"';
         szNext = SkipBlanks(szSave, szEnd))
    {
        HeaderItem item;
        item.iWidth = 0;
        if (iReadQuotedPiece(szSave, item.csText) != EVERYTHING_IS_OK)
            return SYNTAX_ERROR;
        char *szOpen = SkipBlanks(szSave, szEnd);
        // A missing opening apostrophe and a missing closing one both give NULL here, and so the
        // same report.
        char *szClose = szOpen < szEnd && *szOpen == '\'' ? FindCharInLine(szOpen + 1, '\'') : NULL;
        if (!szClose)
        {
            DialogInfo::ReportSyntaxError(SYNTAX_MISSING_APOSTROPHE, szOpen, NULL);
            return SYNTAX_ERROR;
        }
        // For "Name" '120' the number is read between the apostrophes, from the 1 up to szClose.
        const char *szWidth = szOpen + 1;
        bReadLineInt(szWidth, szClose, item.iWidth);
        szSave = szClose + 1;
        HeaderItem *pItem = new HeaderItem(item);
        m_arItems.Add(pItem);
    }
    return EVERYTHING_IS_OK;
}

int CNHeader::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNHeader> s_aWords[] = {
        {"BUTTONS", STYLE_SET, HDS_BUTTONS},
    };
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
    m_dwExStyle = 0;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNHeader::iWriteScript(CNString &csScript)
{
    // The items go between the name and the other elements, where iReadScript expects them.
    iWriteLine(csScript, "HEADER", LINE_NAME);
    for (int i = 0; i < m_arItems.GetSize(); ++i)
    {
        const HeaderItem *pItem = m_arItems[i];
        char szWidth[24];
        // Begins with the quote that closes the item's text. The longest int, -2147483648, needs
        // 16 bytes with the punctuation and the final zero.
        snprintf(szWidth, sizeof(szWidth), "\" '%d'", pItem->iWidth);
        csScript.Concat(" \"");
        csScript.Concat(pItem->csText.Ptr());
        csScript.Concat(szWidth);
    }
    WriteElements(csScript, LINE_TOOLTIP | LINE_SIZE | LINE_STYLE | LINE_ACTION);
    return EVERYTHING_IS_OK;
}

BaseControl *CNHeader::Clone()
{
    CNHeader *pCopy = NewCopy<CNHeader>();
    // Each item is allocated anew, so changing an item of the copy leaves the original's item
    // alone.
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        pCopy->m_arItems.Add(new HeaderItem(*m_arItems[i]));
    return pCopy;
}

int CNHeader::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *)
{
    int iResult = iCreateWindow("CNHeader", WC_HEADERA, "", iNewIDNum, hParent, hToolTip, NULL);
    if (iResult != EVERYTHING_IS_OK)
        return iResult;
    SetControlFont(pFont);
    for (int i = 0; i < m_arItems.GetSize(); ++i)
    {
        HeaderItem *pItem = m_arItems[i];
        HDITEMA hdi;
        ZeroMemory(&hdi, sizeof(hdi));
        hdi.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        hdi.fmt = HDF_LEFT | HDF_STRING;
        hdi.cxy = pItem->iWidth;
        hdi.pszText = pItem->csText.Ptr();
        hdi.cchTextMax = static_cast<int>(pItem->csText.Length());
        // The loop index is the insert position, which keeps the columns in their declared order.
        SendMessageA(m_hWnd, HDM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&hdi));
    }
    return EVERYTHING_IS_OK;
}
