// The window of a tab control: its image list and tabs, the pages' windows
// shown one page at a time, the layout of a page and the owner-drawn tabs.
#include "controls/CNTab.h"

#include "base/Log.h"
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "controls/ReplacedProc.h"

namespace
{
// The colour of the image strip that is transparent.
const COLORREF IMAGE_MASK = RGB(0, 255, 255);
}

void CNTab::ReleaseImageList()
{
    if (m_hImageList)
        ImageList_Destroy(m_hImageList);
    m_hImageList = NULL;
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
