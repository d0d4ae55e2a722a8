/*
 * Reads a list field from its script line, shows it as a Win32 list box and brings the user's
 * changes back. iReadScript fills m_arItems and the styles, with iProcessStyle handing an
 * OWNER_DRAWN clause to iReadOwnerDraw; iCreate then makes the window and copies the items into
 * it. From there the window holds the current items, and GetText and GetCount ask it, falling back
 * on m_arItems when there is none. Save copies the items and the selection out, so it has to run
 * while the window still exists.
 */
#include "controls/CNListBox.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/CNFont.h"
#include "controls/DialogInfo.h"
#include "controls/ItemStrings.h"
#include "controls/ScriptLine.h"
#include "controls/StyleWord.h"

#include <commctrl.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The longest item text a save takes from the window.
const int MAX_SAVED_TEXT = 12288;
// The name of the bitmap field that stands for no bitmap.
const char *const NO_BITMAP = "empty.bmp";
// The text before a multiple selection's every item.
const char *const SELECTION_SEPARATOR = "\x01";

// The picture of a bitmap field, resolved as a file; none for "empty.bmp"
// and for a file that does not load.
std::unique_ptr<CNBitmap> LoadPicture(std::string name)
{
    // Blanks are trimmed at both ends, so a field of blanks alone ends up empty and means no
    // picture.
    while (!name.empty() && IsBlank(name.back()))
        name.pop_back();
    size_t nFirst = name.find_first_not_of(" \t");
    name.erase(0, nFirst == std::string::npos ? name.size() : nFirst);
    if (name.empty() || name == NO_BITMAP)
        return nullptr;
    CNString csPath(name.c_str());
    BaseControl::ResolvePicturePath(csPath);
    std::unique_ptr<CNBitmap> pBitmap(new CNBitmap(csPath.Ptr()));
    // A picture that did not load is dropped here, so a non-null pointer means a usable handle.
    if (!pBitmap->Handle())
        return nullptr;
    return pBitmap;
}

std::unique_ptr<CNBitmap> CopyPicture(const std::unique_ptr<CNBitmap> &pBitmap)
{
    return pBitmap ? std::unique_ptr<CNBitmap>(new CNBitmap(*pBitmap)) : nullptr;
}
}

CNListBox::CNListBox()
    : m_pVarInfo(NULL), m_uDragListMessage(0), m_iIndent(0), m_iItemHeight(0), m_iBitmapSide(BITMAP_LEFT),
      m_acrColors{0, 0, 0, 0}, m_iColorCount(0)
{
    m_iKind = KIND_LISTBOX;
}

int CNListBox::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNListBox", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    ReadItemTexts(szClassLines, szSave, m_arItems);
    iAddToolTip(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    // The action is read even after a style error, so the rest of the line is still taken in; the
    // style's error is the one returned.
    int iStyleResult = iProcessStyle(szSave);
    int iResult = iReadAction(szSave);
    return iStyleResult != EVERYTHING_IS_OK ? iStyleResult : iResult;
}

int CNListBox::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNListBox> s_aWords[] = {
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
        {"SORT", STYLE_SET, LBS_SORT},
        {"MULTIPLE_SEL", STYLE_SET, LBS_MULTIPLESEL},
        // Both contain SCROLL, so either alone leaves the other bar only.
        {"NO_VSCROLL", STYLE_TOGGLE, WS_VSCROLL},
        {"NO_HSCROLL", STYLE_TOGGLE, WS_HSCROLL},
        {"KEYINPUT", STYLE_SET, LBS_WANTKEYBOARDINPUT},
        {"NO_SCROLL", STYLE_TOGGLE, LBS_DISABLENOSCROLL},
    };
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS |
                LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL;
    m_dwExStyle = WS_EX_CLIENTEDGE;
    if (!HasStyle("SCROLL"))
        m_dwStyle |= WS_VSCROLL | WS_HSCROLL;
    ApplyStyleWords(*this, s_aWords, szSave);
    if (!HasStyle("OWNER_DRAWN"))
        return EVERYTHING_IS_OK;
    return iReadOwnerDraw(szSave);
}

// Parses, for example, OWNER_DRAWN(4,20,a.bmp<b.bmp>,RIGHT,RGB(0,0,0),RGB(255,255,255)): indent 4,
// item height 20, two pictures, the right side and two colours. A missing opening parenthesis or
// one of the first three commas is reported and gives SYNTAX_ERROR.
int CNListBox::iReadOwnerDraw(char *&szSave)
{
    const char *szStyle = m_csStyle.Ptr();
    const char *szEnd = szStyle + m_csStyle.Length();
    // The search counts on the word being present, which iProcessStyle has tested before calling.
    const char *p = SkipBlanks(strstr(szStyle, "OWNER_DRAWN") + strlen("OWNER_DRAWN"), szEnd);
    if (p >= szEnd || *p != '(')
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_PARENTHESIS, szSave, NULL);
        return SYNTAX_ERROR;
    }
    ++p;
    // The indent and the height, each followed by its comma.
    int aiNumbers[2] = {0, 0};
    for (int &iNumber : aiNumbers)
    {
        bReadLineInt(p, szEnd, iNumber);
        p = SkipBlanks(p, szEnd);
        if (p >= szEnd || *p != ',')
        {
            DialogInfo::ReportSyntaxError(SYNTAX_MISSING_COMMA, szSave, NULL);
            return SYNTAX_ERROR;
        }
        ++p;
    }
    // The bitmap field runs to the next comma, so a file name cannot contain one.
    const char *szComma = static_cast<const char *>(memchr(p, ',', static_cast<size_t>(szEnd - p)));
    if (!szComma)
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_COMMA, szSave, NULL);
        return SYNTAX_ERROR;
    }
    // Members are set only once all three commas are found; a syntax error leaves the earlier
    // values and does not add LBS_OWNERDRAWFIXED.
    m_iIndent = aiNumbers[0];
    m_iItemHeight = aiNumbers[1];
    ReadBitmaps(std::string(p, szComma));
    // The side word and the colours run to the clause's closing parenthesis;
    // the side word comes before the first colour.
    const char *szRest = szComma + 1;
    const char *szSideEnd = NULL;
    const char *q = szRest;
    while (q < szEnd && *q != ')')
    {
        if (!StartsWith(q, szEnd, "RGB("))
        {
            ++q;
            continue;
        }
        // The side word is looked for only in the text before this point, so nothing among the
        // colours can be taken for it.
        if (!szSideEnd)
            szSideEnd = q;
        int aiColor[3] = {0, 0, 0};
        // Skips "RGB" but not the parenthesis, which the triple reader starts at.
        bReadRgbTriple(q + strlen("RGB"), szEnd, aiColor);
        // Colours after the fourth are parsed but not kept. Each part is cut to its low byte, so
        // 300 becomes 44.
        if (m_iColorCount < 4)
            m_acrColors[m_iColorCount++] = RGB(aiColor[0] & 0xFF, aiColor[1] & 0xFF, aiColor[2] & 0xFF);
        // The colour's own closing parenthesis does not close the clause.
        const char *szColorEnd = static_cast<const char *>(memchr(q, ')', static_cast<size_t>(szEnd - q)));
        // Without a closing parenthesis the scan jumps to the end of the style text, which ends
        // the loop.
        q = szColorEnd ? szColorEnd + 1 : szEnd;
    }
    // With no colours the side text reaches to where the scan stopped. Anything without RIGHT in
    // it counts as left.
    std::string side(szRest, szSideEnd ? szSideEnd : q);
    m_iBitmapSide = side.find("RIGHT") != std::string::npos ? BITMAP_RIGHT : BITMAP_LEFT;
    // The brushes are built from the colours, so this has to follow the loop that reads them.
    MakeBrushes();
    m_dwStyle |= LBS_OWNERDRAWFIXED;
    return EVERYTHING_IS_OK;
}

void CNListBox::ReadBitmaps(const std::string &field)
{
    // For "a.bmp<b.bmp>" nOpen is 5 and nClose 11, so the second name is the 5 characters from
    // position 6. Without '<' the whole field is the first name; without '>' there is no second
    // picture.
    size_t nOpen = field.find('<');
    size_t nClose = nOpen == std::string::npos ? std::string::npos : field.find('>', nOpen);
    m_pBitmap = LoadPicture(field.substr(0, nOpen));
    m_pSecondBitmap = nullptr;
    if (nClose != std::string::npos)
        m_pSecondBitmap = LoadPicture(field.substr(nOpen + 1, nClose - nOpen - 1));
}

void CNListBox::MakeBrushes()
{
    // The colours at index 1 and 3 are backgrounds and need brushes. With three colours there is a
    // normal background brush but none for selected items.
    m_pBackBrush.reset(m_iColorCount > 1 ? new CNGdiObject(CreateSolidBrush(m_acrColors[1])) : nullptr);
    m_pSelectedBackBrush.reset(m_iColorCount > 3 ? new CNGdiObject(CreateSolidBrush(m_acrColors[3])) : nullptr);
}

int CNListBox::iWriteScript(CNString &csScript)
{
    // Only the name is written here, because the item texts belong between it and the remaining
    // elements, the order iReadScript expects.
    iWriteLine(csScript, "LIST_FIELD", LINE_NAME);
    WriteItemStrings(csScript, m_arItems);
    WriteElements(csScript, LINE_TOOLTIP | LINE_SIZE | LINE_STYLE | LINE_ACTION);
    return EVERYTHING_IS_OK;
}

BaseControl *CNListBox::Clone()
{
    CNListBox *pCopy = NewCopy<CNListBox>();
    // The pointer itself is copied, so original and copy save into the same variable.
    pCopy->m_pVarInfo = m_pVarInfo;
    CopyItems(m_arItems, pCopy->m_arItems);
    pCopy->m_uDragListMessage = m_uDragListMessage;
    pCopy->m_iIndent = m_iIndent;
    pCopy->m_iItemHeight = m_iItemHeight;
    pCopy->m_iBitmapSide = m_iBitmapSide;
    pCopy->m_pBitmap = CopyPicture(m_pBitmap);
    pCopy->m_pSecondBitmap = CopyPicture(m_pSecondBitmap);
    std::copy(m_acrColors, m_acrColors + 4, pCopy->m_acrColors);
    pCopy->m_iColorCount = m_iColorCount;
    // Brushes are made afresh instead of copied, which works only after the colours and their
    // count are in place.
    pCopy->MakeBrushes();
    return pCopy;
}

int CNListBox::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNListBox::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    // The id is used up even if creating the window fails.
    m_uId = static_cast<UINT>(iNewIDNum++);
    if (!CreateControlWindow("LISTBOX", NULL, hParent, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNListBox::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    if (pFont)
        SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->Normal()), FALSE);
    // With SORT the window orders the items itself, so its indexes may differ from those of
    // m_arItems until Save.
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        SendMessageA(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_arItems[i]->Ptr() ? m_arItems[i]->Ptr() : ""));
    if (m_arItems.GetSize() > 0)
    {
        // LB_SETCURSEL works only on single-selection lists; a multiple-selection list needs
        // LB_SETSEL to select its first item.
        if (m_dwStyle & LBS_MULTIPLESEL)
            SendMessageA(m_hWnd, LB_SETSEL, TRUE, 0);
        else
            SendMessageA(m_hWnd, LB_SETCURSEL, 0, 0);
    }
    // A drag list reports to its parent through this registered message; its number is stored only
    // when MakeDragList succeeds.
    if (HasStyle("DRAG") && MakeDragList(m_hWnd))
        m_uDragListMessage = RegisterWindowMessageA(DRAGLISTMSGSTRING);
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}

bool CNListBox::bWindowItemText(int iIndex, CNString &csText) const
{
    // Asking for the length also tests the index: one outside the list gives LB_ERR, and csText is
    // left alone.
    LRESULT lLength = SendMessageA(m_hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(iIndex), 0);
    if (lLength == LB_ERR || lLength < 0)
        return false;
    std::vector<char> text(static_cast<size_t>(lLength) + 1, '\0');
    SendMessageA(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(iIndex), reinterpret_cast<LPARAM>(text.data()));
    // The reported length can exceed the real one, so the text is measured again, then cut at
    // MAX_SAVED_TEXT.
    csText.Copy(text.data(), static_cast<long>(std::min<LRESULT>(strlen(text.data()), MAX_SAVED_TEXT)));
    return true;
}

int CNListBox::GetText(int iIndex, CNString *pString)
{
    if (iIndex < 0)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNListBox::GetText -> index<0 -> return PRECONDITIONS_NOT_VALID");
    if (!pString)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CNListBox::GetText -> !pString -> return PRECONDITIONS_NOT_VALID");
    bool bFound;
    // The window comes first because its items may have changed since iCreate; m_arItems serves
    // only when no window exists.
    if (m_hWnd && IsWindow(m_hWnd))
        bFound = bWindowItemText(iIndex, *pString);
    else if ((bFound = iIndex < m_arItems.GetSize()))
        *pString = *m_arItems[iIndex];
    if (bFound)
        return EVERYTHING_IS_OK;
    *pString = "";
    return LogReturn(FUNCTION_ERROR, "EXIT: CNListBox::GetText LB_ERR == iLen -> return FUNCTION_ERROR");
}

int CNListBox::GetCount() const
{
    if (!m_hWnd || !IsWindow(m_hWnd))
        return m_arItems.GetSize();
    LRESULT lCount = SendMessageA(m_hWnd, LB_GETCOUNT, 0, 0);
    // An error counts as an empty list, so loops up to the count simply do not run.
    return lCount == LB_ERR ? 0 : static_cast<int>(lCount);
}

void CNListBox::Save()
{
    // A window that is gone would read as an empty list.
    if (!m_hWnd || !IsWindow(m_hWnd))
        return;
    CNString csItem;
    if (m_pVarInfo && (m_dwStyle & LBS_MULTIPLESEL))
    {
        int aiSelected[MAX_SAVED_SELECTION];
        // An error returns a negative count, so the loop is skipped and the value stays empty, as
        // with no selection. Selected items beyond MAX_SAVED_SELECTION are not saved.
        LRESULT lCount = SendMessageA(m_hWnd, LB_GETSELITEMS, MAX_SAVED_SELECTION, reinterpret_cast<LPARAM>(aiSelected));
        CNString csValue("");
        for (LRESULT i = 0; i < lCount && i < MAX_SAVED_SELECTION; ++i)
        {
            if (!bWindowItemText(aiSelected[i], csItem))
                continue;
            csValue.Concat(SELECTION_SEPARATOR);
            csValue.Concat(csItem.Ptr() ? csItem.Ptr() : "");
        }
        m_pVarInfo->csValue = csValue;
    }
    else if (m_pVarInfo)
    {
        LRESULT lSelected = SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0);
        // No selection and a selected item with empty text both save an empty value.
        if (lSelected != LB_ERR && bWindowItemText(static_cast<int>(lSelected), csItem))
            m_pVarInfo->csValue = csItem.Ptr() ? csItem.Ptr() : "";
        else
            m_pVarInfo->csValue = "";
    }
    // The window's items, with those that commands added or removed, are
    // the list from now on.
    m_arItems.RemoveAll();
    // GetCount asks the window, found alive at the top, and not the m_arItems just emptied.
    int iCount = GetCount();
    for (int i = 0; i < iCount; ++i)
        if (bWindowItemText(i, csItem))
            m_arItems.Add(new CNString(csItem.Ptr() ? csItem.Ptr() : ""));
}
