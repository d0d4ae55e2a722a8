#include "controls/CNProperty.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "controls/ScriptLine.h"

#include <prsht.h>
#include <string.h>

namespace
{
const char *const END_BLOCK = "END_PROPERTY_SHEET";
const char *const END_PAGE = "END_SHE";
const char *const PAGE_PROPERTY = "QuelmSheetPage";
// The page size in dialog units of a sheet without geometry.
const int DEFAULT_PAGE_WIDTH = 212;
const int DEFAULT_PAGE_HEIGHT = 120;

int iReadFailed()
{
    return LogReturn(FUNCTION_ERROR, "EXIT: CNProperty::iReadScript -> return FUNCTION_ERROR");
}

bool bIsPageLine(const char *szLine)
{
    return strncmp(szLine, "SHEET", 5) == 0;
}

// The sheet whose PropertySheet call is running: its callback learns the
// sheet's window before the first page is initialised.
CNProperty *g_pCreating = NULL;
}

CNProperty::CNProperty() : m_hIcon(NULL)
{
    m_iKind = KIND_PROPERTY;
}

CNProperty::~CNProperty()
{
    if (m_hIcon)
        DestroyIcon(m_hIcon);
}

int CNProperty::iReadScript(char *szClassLines, char *&szNextLine, int *piNewIDNum, int *pbGroupCheck,
                            IControlHost *pEngine)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNProperty-> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    if (!szNextLine || !piNewIDNum || !pbGroupCheck)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNProperty::iReadScript -> !szNextLine || !piNewIDNum || !pbGroupCheck -> return PRECONDITIONS_NOT_VALID");
    iAddControlCaption(szSave);
    char *szLineEnd = LineEnd(szSave);
    char *szOpen = SkipBlanks(szSave, szLineEnd);
    if (szOpen < szLineEnd && *szOpen == '\'')
    {
        char *szClose = FindCharInLine(szOpen + 1, '\'');
        if (!szClose)
        {
            DialogInfo::ReportSyntaxError(SYNTAX_MISSING_QUOTE, szOpen + 1, NULL);
            return iReadFailed();
        }
        CNString csFile;
        csFile.Copy(szOpen + 1, static_cast<long>(szClose - szOpen - 1));
        m_csIcon = PictFolderPath(csFile.Ptr());
        szSave = szClose + 1;
    }
    iAddSize(szSave);
    iAddStyle(szSave);
    iProcessStyle(szSave);

    static const DialogInfo::PageBlock block = {
        END_BLOCK, END_PAGE, bIsPageLine,
        "ERROR: CNProperty::iReadScript -> panels nested deeper than MAX_PANEL_DEPTH -> return FUNCTION_ERROR"};
    if (!DialogInfo::bReadPageBlock(szClassLines, szNextLine, block,
                                    [this](char *szLine) { return NewPage(szLine); }, pEngine, piNewIDNum,
                                    pbGroupCheck))
        return iReadFailed();
    return EVERYTHING_IS_OK;
}

// SHEET "title": a new page.
DialogInfo *CNProperty::NewPage(char *szLine)
{
    DialogInfo *pPage = new DialogInfo();
    m_arSheets.Add(pPage);
    char *szSave = szLine + 5;
    pPage->iAddControlCaption(szSave);
    return pPage;
}

int CNProperty::iProcessStyle(char *&szSave)
{
    BaseControl::iProcessStyle(szSave);
    m_dwStyle = 0;
    return EVERYTHING_IS_OK;
}

int CNProperty::iWriteScript(CNString &csScript)
{
    int iResult = iWriteLine(csScript, "PROPERTY_SHEET", LINE_NAME | LINE_CAPTION);
    if (m_csIcon.Length() > 0)
    {
        const char *szPath = m_csIcon.Ptr();
        const char *szName = strrchr(szPath, '\\');
        csScript.Concat(" '");
        csScript.Concat(szName ? szName + 1 : szPath);
        csScript.Concat("'");
    }
    WriteElements(csScript, LINE_SIZE | LINE_STYLE);
    return iResult;
}

BaseControl *CNProperty::Clone()
{
    CNProperty *pCopy = NewCopy<CNProperty>();
    pCopy->m_csIcon = m_csIcon;
    return pCopy;
}

DialogInfo *CNProperty::Page(int iPage) const
{
    return iPage >= 0 && iPage < m_arSheets.GetSize() ? m_arSheets[iPage] : NULL;
}

void CNProperty::BuildTemplates()
{
    LONG lBase = GetDialogBaseUnits();
    int iUnitX = LOWORD(lBase) ? LOWORD(lBase) : 8;
    int iUnitY = HIWORD(lBase) ? HIWORD(lBase) : 16;
    int cx = m_Size ? Geometry(ControlGeometry::WIDTH) * 4 / iUnitX : DEFAULT_PAGE_WIDTH;
    int cy = m_Size ? Geometry(ControlGeometry::HEIGHT) * 8 / iUnitY : DEFAULT_PAGE_HEIGHT;
    m_aTemplates.clear();
    for (int i = 0; i < m_arSheets.GetSize(); ++i)
    {
        // The template, then empty menu, class and title arrays; DWORDs keep
        // it aligned as the system requires.
        std::vector<DWORD> aTemplate((sizeof(DLGTEMPLATE) + 3 * sizeof(WORD) + sizeof(DWORD) - 1) / sizeof(DWORD), 0);
        DLGTEMPLATE *pTemplate = reinterpret_cast<DLGTEMPLATE *>(aTemplate.data());
        pTemplate->style = WS_CHILD | WS_CAPTION | WS_DISABLED | DS_CONTROL | DS_3DLOOK;
        pTemplate->cx = static_cast<short>(cx > 0 ? cx : DEFAULT_PAGE_WIDTH);
        pTemplate->cy = static_cast<short>(cy > 0 ? cy : DEFAULT_PAGE_HEIGHT);
        m_aTemplates.push_back(aTemplate);
    }
}

int CALLBACK CNProperty::SheetCallback(HWND hSheet, UINT uMsg, LPARAM)
{
    if (uMsg != PSCB_INITIALIZED || !g_pCreating)
        return 0;
    g_pCreating->m_hWnd = hSheet;
    // The geometry's x and y place the sheet over its owner's client area.
    if (g_pCreating->m_Size && g_pCreating->m_hParent)
    {
        POINT pt = {g_pCreating->Geometry(ControlGeometry::X), g_pCreating->Geometry(ControlGeometry::Y)};
        ClientToScreen(g_pCreating->m_hParent, &pt);
        SetWindowPos(hSheet, NULL, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 0;
}

int CNProperty::iCreate(int &iNewIDNum, HWND hParent, DLGPROC pfnPageProc)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNProperty::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_uId = static_cast<UINT>(iNewIDNum++);
    m_hWnd = NULL;
    if (!m_hIcon && m_csIcon.Length() > 0)
        m_hIcon = static_cast<HICON>(LoadImageA(NULL, m_csIcon.Ptr(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    BuildTemplates();
    m_aPageInfo.assign(static_cast<size_t>(m_arSheets.GetSize()), SheetPage{this, 0, NULL});
    m_ahPages.clear();
    for (int i = 0; i < m_arSheets.GetSize(); ++i)
    {
        m_aPageInfo[static_cast<size_t>(i)].iIndex = i;
        m_arSheets[i]->m_hWnd = NULL;
        PROPSHEETPAGEA page = {};
        page.dwSize = sizeof(page);
        page.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE;
        page.hInstance = GetModuleHandleA(NULL);
        page.pResource = reinterpret_cast<LPCDLGTEMPLATEA>(m_aTemplates[static_cast<size_t>(i)].data());
        page.pszTitle = m_arSheets[i]->m_csCaption.Ptr() ? m_arSheets[i]->m_csCaption.Ptr() : "";
        page.pfnDlgProc = pfnPageProc;
        page.lParam = reinterpret_cast<LPARAM>(&m_aPageInfo[static_cast<size_t>(i)]);
        HPROPSHEETPAGE hPage = CreatePropertySheetPageA(&page);
        if (hPage)
            m_ahPages.push_back(hPage);
    }
    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof(header);
    header.dwFlags = PSH_USECALLBACK | (bModal() ? 0 : PSH_MODELESS) | (m_hIcon ? PSH_USEHICON : 0);
    header.hwndParent = hParent;
    header.hInstance = GetModuleHandleA(NULL);
    header.hIcon = m_hIcon;
    header.pszCaption = m_csCaption.Ptr() ? m_csCaption.Ptr() : "";
    header.nPages = static_cast<UINT>(m_ahPages.size());
    header.phpage = m_ahPages.data();
    header.pfnCallback = SheetCallback;
    CNProperty *pOuter = g_pCreating;
    g_pCreating = this;
    INT_PTR iSheet = PropertySheetA(&header);
    g_pCreating = pOuter;
    // The pages belong to the sheet now, which destroys them with itself.
    m_ahPages.clear();
    if (bModal())
    {
        m_hWnd = NULL;
        return iSheet < 0 ? LogReturn(FUNCTION_ERROR, "ERROR: CNProperty::iCreate -> PropertySheet -> return FUNCTION_ERROR")
                          : EVERYTHING_IS_OK;
    }
    if (iSheet == 0 || iSheet == -1)
        return LogReturn(FUNCTION_ERROR, "ERROR: CNProperty::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    m_hWnd = reinterpret_cast<HWND>(iSheet);
    ShowWindow(m_hWnd, HasStyle("SHOW") ? SW_SHOW : SW_HIDE);
    return EVERYTHING_IS_OK;
}

void CNProperty::BindPage(HWND hPage, LPARAM lInitParam)
{
    const PROPSHEETPAGEA *pPage = reinterpret_cast<const PROPSHEETPAGEA *>(lInitParam);
    if (hPage && pPage)
        SetPropA(hPage, PAGE_PROPERTY, reinterpret_cast<HANDLE>(pPage->lParam));
}

CNProperty::SheetPage *CNProperty::PageOfWindow(HWND hPage)
{
    return hPage ? static_cast<SheetPage *>(GetPropA(hPage, PAGE_PROPERTY)) : NULL;
}

void CNProperty::HideSheet()
{
    if (m_hWnd)
        ShowWindow(m_hWnd, SW_HIDE);
    if (m_csStyle.Length() == 0)
        m_csStyle = "SHOW";
    const char *szStyle = m_csStyle.Ptr();
    const char *szShow = strstr(szStyle, "SHOW");
    if (!szShow)
        return;
    CNString csStyle;
    csStyle.Copy(szStyle, static_cast<long>(szShow - szStyle));
    csStyle.Concat("HIDE");
    csStyle.Concat(szShow + 4);
    m_csStyle = csStyle;
}
