#include "controls/CNTab.h"

#include "base/Log.h"
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "controls/ReplacedProc.h"
#include "controls/ScriptLine.h"
#include "controls/StyleWord.h"

#include <stdio.h>
#include <string.h>

namespace
{
const char *const END_BLOCK = "END_TAB_CONTROL";
const char *const END_PAGE = "END_TAB";
const COLORREF IMAGE_MASK = RGB(0, 255, 255);

// A page line begins with TAB as a word of its own.
bool bIsPageLine(const char *szLine)
{
    return strncmp(szLine, "TAB", 3) == 0 && (szLine[3] == ' ' || szLine[3] == '\'' || szLine[3] == 0);
}

// Reads the integer in apostrophes at the cursor, when one opens there.
// False, with the missing apostrophe reported, when it is not closed.
bool bReadApostrophedInt(char *&szSave, int &iValue)
{
    char *szEnd = LineEnd(szSave);
    char *p = SkipBlanks(szSave, szEnd);
    if (p >= szEnd || *p != '\'')
        return true;
    char *szClose = FindCharInLine(p + 1, '\'');
    if (!szClose)
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_APOSTROPHE, p + 1, NULL);
        return false;
    }
    const char *szValue = p + 1;
    bReadLineInt(szValue, szClose, iValue);
    szSave = szClose + 1;
    return true;
}

int iReadFailed()
{
    return LogReturn(FUNCTION_ERROR, "EXIT: CNTab::iReadScript -> return FUNCTION_ERROR");
}
}

CNTab::CNTab() : m_iImageSize(0), m_iImageCount(0), m_hImageList(NULL), m_iPreviousTab(0)
{
    m_iKind = KIND_TAB;
}

CNTab::~CNTab()
{
    ReleaseImageList();
}

void CNTab::ReleaseImageList()
{
    if (m_hImageList)
        ImageList_Destroy(m_hImageList);
    m_hImageList = NULL;
}

int CNTab::iReadScript(char *szClassLines, char *&szNextLine, int *piNewIDNum, int *pbGroupCheck,
                       IControlHost *pEngine)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNTab-> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    if (!szNextLine || !piNewIDNum || !pbGroupCheck)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNTab::iReadScript -> !szNextLine || !piNewIDNum || !pbGroupCheck -> return PRECONDITIONS_NOT_VALID");
    iAddControlCaption(szSave);
    if (m_csCaption.Length() > 0)
    {
        m_csCaption = PictFolderPath(m_csCaption.Ptr());
        if (!bReadApostrophedInt(szSave, m_iImageSize) || !bReadApostrophedInt(szSave, m_iImageCount))
            return iReadFailed();
    }
    iAddSize(szSave);
    iAddStyle(szSave);
    iProcessStyle(szSave);

    char *szNext = szNextLine;
    char *szEnd = szNext + strlen(szNext);
    while (szNext < szEnd)
    {
        char *szLine = szNext;
        char *szBreak = LineEnd(szLine, szEnd);
        szNext = szBreak < szEnd ? szBreak + 1 : szEnd;
        *szBreak = 0;
        szLine = SkipBlanks(szLine, szBreak);
        if (strncmp(szLine, END_BLOCK, strlen(END_BLOCK)) == 0)
        {
            szNextLine = szNext;
            return EVERYTHING_IS_OK;
        }
        if (bIsPageLine(szLine))
            ReadPage(szLine, szNext, szEnd, piNewIDNum, pbGroupCheck, pEngine);
    }
    szNextLine = szEnd;
    DialogInfo::ReportSyntaxError(SYNTAX_UNEXPECTED_END, szClassLines, NULL);
    return iReadFailed();
}

// TAB 'name' "label" [image index] style list, then the page's lines.
void CNTab::ReadPage(char *szLine, char *&szNext, char *szEnd, int *piNewIDNum, int *pbGroupCheck,
                     IControlHost *pEngine)
{
    DialogInfo *pPage = new DialogInfo();
    m_arPages.Add(pPage);
    char *szSave = szLine + 3;
    pPage->iAddControlVariable(szSave);
    pPage->iAddControlCaption(szSave);
    char *szLineEnd = LineEnd(szSave);
    int iImage = -1;
    const char *szImage = SkipBlanks(szSave, szLineEnd);
    if (szImage < szLineEnd && IsDigit(*szImage) && bReadLineInt(szImage, szLineEnd, iImage))
        szSave += szImage - szSave;
    m_aiPageImage.push_back(iImage);
    char *szStyle = SkipBlanks(szSave, szLineEnd);
    if (szStyle < szLineEnd)
        pPage->m_csStyle.Copy(szStyle, static_cast<long>(szLineEnd - szStyle));
    pPage->iProcessStyle(szSave);

    if (!DialogInfo::bReadLines(szNext, szEnd, END_PAGE, NULL, pPage, pEngine, piNewIDNum, pbGroupCheck))
        LogReturn(FUNCTION_ERROR,
            "ERROR: CNTab::iReadScript -> panels nested deeper than MAX_PANEL_DEPTH -> return FUNCTION_ERROR");
    pPage->iParseTable();
}

int CNTab::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNTab> s_aWords[] = {
        {"BUTTON", STYLE_SET, TCS_BUTTONS},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
    };
    BaseControl::iProcessStyle(szSave);
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS;
    ApplyStyleWords(*this, s_aWords, szSave);
    if (HasStyle("BACKGROUND") || HasStyle("TEXT_COLOR"))
        m_dwStyle |= TCS_OWNERDRAWFIXED;
    return EVERYTHING_IS_OK;
}

int CNTab::iWriteScript(CNString &csScript)
{
    int iResult = iWriteLine(csScript, "TAB_CONTROL", LINE_NAME | LINE_FILE_NAME);
    if (m_csCaption.Length() > 0)
    {
        char szNumbers[48];
        snprintf(szNumbers, sizeof(szNumbers), " '%d' '%d'", m_iImageSize, m_iImageCount);
        csScript.Concat(szNumbers);
    }
    WriteElements(csScript, LINE_SIZE | LINE_STYLE);
    return iResult;
}

BaseControl *CNTab::Clone()
{
    CNTab *pCopy = NewCopy<CNTab>();
    pCopy->m_iImageSize = m_iImageSize;
    pCopy->m_iImageCount = m_iImageCount;
    return pCopy;
}

DialogInfo *CNTab::Page(int iPage) const
{
    return iPage >= 0 && iPage < m_arPages.GetSize() ? m_arPages[iPage] : NULL;
}

int CNTab::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNTab::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_uId = static_cast<UINT>(iNewIDNum++);
    m_aPageWindows.assign(static_cast<size_t>(m_arPages.GetSize()), std::vector<HWND>());
    m_aShownWindows = m_aPageWindows;
    m_iPreviousTab = 0;
    if (!CreateControlWindow(WC_TABCONTROLA, NULL, hParent, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNTab::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    ReleaseImageList();
    if (m_csCaption.Length() > 0 && m_iImageSize > 0)
    {
        m_hImageList = ImageList_Create(m_iImageSize, m_iImageSize, ILC_COLOR24 | ILC_MASK, m_iImageCount, 1);
        HBITMAP hStrip = static_cast<HBITMAP>(
            LoadImageA(NULL, m_csCaption.Ptr(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        if (m_hImageList && hStrip)
            ImageList_AddMasked(m_hImageList, hStrip, IMAGE_MASK);
        if (hStrip)
            DeleteObject(hStrip);
        if (m_hImageList)
            SendMessageA(m_hWnd, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_hImageList));
    }
    bReplaceWindowProc(m_hWnd, TabProc);
    for (int i = 0; i < m_arPages.GetSize(); ++i)
    {
        TCITEMA item = {};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = const_cast<char *>(m_arPages[i]->m_csCaption.Ptr() ? m_arPages[i]->m_csCaption.Ptr() : "");
        item.iImage = m_aiPageImage[static_cast<size_t>(i)];
        if (SendMessageA(m_hWnd, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)) == -1)
        {
            ShowLastSystemError("TCM_INSERTITEM");
            return LogReturn(FUNCTION_ERROR, "ERROR: CNTab::iCreate -> TCM_INSERTITEM -> return FUNCTION_ERROR");
        }
    }
    SetControlFont(pFont);
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}

void CNTab::SetPageWindows(int iPage, const std::vector<HWND> &ahWindows)
{
    if (iPage < 0 || iPage >= static_cast<int>(m_aPageWindows.size()))
        return;
    m_aPageWindows[static_cast<size_t>(iPage)] = ahWindows;
}

void CNTab::HidePage(int iPage)
{
    if (iPage < 0 || iPage >= static_cast<int>(m_aPageWindows.size()))
        return;
    std::vector<HWND> &ahShown = m_aShownWindows[static_cast<size_t>(iPage)];
    ahShown.clear();
    for (HWND hWnd : m_aPageWindows[static_cast<size_t>(iPage)])
    {
        if (!IsWindow(hWnd))
            continue;
        if (GetWindowLongA(hWnd, GWL_STYLE) & WS_VISIBLE)
            ahShown.push_back(hWnd);
        ShowWindow(hWnd, SW_HIDE);
    }
}

void CNTab::ShowPage(int iPage)
{
    if (iPage < 0 || iPage >= static_cast<int>(m_aShownWindows.size()))
        return;
    for (HWND hWnd : m_aShownWindows[static_cast<size_t>(iPage)])
        if (IsWindow(hWnd))
            ShowWindow(hWnd, SW_SHOW);
}

int CNTab::iResize(int iTabIndex)
{
    // An index equal to the page count is no page either.
    if (iTabIndex < 0 || m_arPages.GetSize() <= iTabIndex)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNTab::iResize-> (iTabIndex<0 || Page.Size()<iTabIndex) return PRECONDITIONS_NOT_VALID");
    DialogInfo *pPage = m_arPages[iTabIndex];
    if (!m_hWnd || !pPage->bHasTable())
        return EVERYTHING_IS_OK;
    RECT rcClient, rcItem = {};
    GetClientRect(m_hWnd, &rcClient);
    SendMessageA(m_hWnd, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rcItem));
    int iItemHeight = rcItem.bottom - rcItem.top;
    int x = rcClient.left + 2;
    int y = rcClient.top + iItemHeight + 3;
    int cx = rcClient.right - 4 - x;
    int cy = rcClient.bottom - iItemHeight - 5 - y;
    return pPage->iLayoutTable(x, y, cx, cy);
}

void CNTab::DrawTab(const DRAWITEMSTRUCT *pItem)
{
    if (!pItem || pItem->hwndItem != m_hWnd)
        return;
    RECT rc = pItem->rcItem;
    if (m_hBackgroundBrush)
        FillRect(pItem->hDC, &rc, m_hBackgroundBrush);
    else
        FillRect(pItem->hDC, &rc, GetSysColorBrush(COLOR_BTNFACE));
    DialogInfo *pPage = Page(static_cast<int>(pItem->itemID));
    const char *szLabel = pPage && pPage->m_csCaption.Ptr() ? pPage->m_csCaption.Ptr() : "";
    SetBkMode(pItem->hDC, TRANSPARENT);
    SetTextColor(pItem->hDC, m_crTextColor);
    DrawTextA(pItem->hDC, szLabel, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// The page controls are children of the tab control: what they tell their
// parent goes on to the window the tab control lives in, and so to the
// frame, which handles their events, colours and drawing. Frame commands go
// there too, so that Cancel and Exit close the wizard's way and never the
// tab control.
LRESULT CALLBACK CNTab::TabProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CNTab *pTab = dynamic_cast<CNTab *>(FromWindow(hWnd));
    switch (uMsg)
    {
    case WM_SIZE:
    {
        LRESULT lResult = CallReplacedProc(hWnd, uMsg, wParam, lParam);
        if (pTab)
        {
            int iSelected = static_cast<int>(SendMessageA(hWnd, TCM_GETCURSEL, 0, 0));
            if (iSelected >= 0)
                pTab->iResize(iSelected);
        }
        return lResult;
    }
    case WM_ERASEBKGND:
        // This tab's own background, not one shared by every tab control.
        if (pTab && pTab->m_hBackgroundBrush)
        {
            RECT rc;
            GetClientRect(hWnd, &rc);
            FillRect(reinterpret_cast<HDC>(wParam), &rc, pTab->m_hBackgroundBrush);
            return 1;
        }
        break;
    case WM_NOTIFY:
    {
        const NMHDR *pHeader = reinterpret_cast<const NMHDR *>(lParam);
        if (pHeader && GetParent(pHeader->hwndFrom) != hWnd)
            break;
    }
        [[fallthrough]];
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CONTEXTMENU:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_MENUCHAR:
    {
        HWND hParent = GetParent(hWnd);
        if (hParent)
            return SendMessageA(hParent, uMsg, wParam, lParam);
        break;
    }
    default:
        break;
    }
    return CallReplacedProc(hWnd, uMsg, wParam, lParam);
}
