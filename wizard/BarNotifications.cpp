// The notifications of the rebars' toolbars and of the pagers.
#include "wizard/CQuelmWizard.h"

#include "controls/CNPager.h"
#include "controls/CNToolbarItem.h"
#include "controls/DialogInfo.h"

#include <commctrl.h>

#include <string>

LRESULT CQuelmWizard::iOnToolbarTip(NMHDR *pHeader)
{
    BaseControl *pControl = GetBaseControl(static_cast<UINT>(pHeader->idFrom));
    if (!pControl || pControl->m_iKind != KIND_TOOLBAR_ITEM)
        return 0;
    const char *szTip = pControl->m_csToolTip.Ptr() ? pControl->m_csToolTip.Ptr() : "";
    if (pHeader->code == static_cast<UINT>(TTN_GETDISPINFOA))
    {
        NMTTDISPINFOA *pInfo = reinterpret_cast<NMTTDISPINFOA *>(pHeader);
        pInfo->hinst = NULL;
        pInfo->lpszText = const_cast<char *>(szTip);
        return 0;
    }
    // A Unicode request keeps the text until the next request.
    static std::wstring s_tip;
    int iLength = MultiByteToWideChar(CP_ACP, 0, szTip, -1, NULL, 0);
    s_tip.assign(static_cast<size_t>(iLength > 0 ? iLength : 1), L'\0');
    if (iLength > 0)
        MultiByteToWideChar(CP_ACP, 0, szTip, -1, &s_tip[0], iLength);
    NMTTDISPINFOW *pInfo = reinterpret_cast<NMTTDISPINFOW *>(pHeader);
    pInfo->hinst = NULL;
    pInfo->lpszText = &s_tip[0];
    return 0;
}

LRESULT CQuelmWizard::iOnPagerCalcSize(NMHDR *pHeader)
{
    BaseControl *pControl = GetBaseControl(static_cast<UINT>(pHeader->idFrom));
    if (!pControl || pControl->m_iKind != KIND_PAGER)
        return 0;
    SIZE size = static_cast<CNPager *>(pControl)->ChildSize();
    NMPGCALCSIZE *pCalc = reinterpret_cast<NMPGCALCSIZE *>(pHeader);
    if (pCalc->dwFlag & PGF_CALCWIDTH)
        pCalc->iWidth = size.cx;
    if (pCalc->dwFlag & PGF_CALCHEIGHT)
        pCalc->iHeight = size.cy;
    return 0;
}
