// PROPERTY_SHEET: a property sheet window with one page per SHEET block. The
// pages are panels read with the sheet; a page's controls are created when
// the page's window is initialised, which the engine's page procedure does.
#pragma once

#include "base/CNArray.h"
#include "controls/BaseControl.h"

#include <commctrl.h>

#include <vector>

class DialogInfo;
class IControlHost;

class CNProperty : public BaseControl
{
public:
    // What a page window knows of its page: the sheet, the page's index, and
    // the window the page's controls were last created for (a sheet shown
    // again has new page windows, which are filled again).
    struct SheetPage
    {
        CNProperty *pSheet;
        int iIndex;
        HWND hCreatedFor;
    };

    CNProperty();
    ~CNProperty() override;

    // Reads the PROPERTY_SHEET line (name, title, icon file in apostrophes,
    // geometry, style text), then the lines up to END_PROPERTY_SHEET: each
    // SHEET line starts a page titled by its double-quoted text, whose lines
    // up to END_SHEET are read into it as body lines with the dialog's id
    // counter and radio-group flag; other lines are passed over. szNextLine
    // is left after END_PROPERTY_SHEET. FUNCTION_ERROR (reported, logged)
    // for a missing apostrophe and for a body that ends inside the block.
    int iReadScript(char *szClassLines, char *&szNextLine, int *piNewIDNum, int *pbGroupCheck,
                    IControlHost *pEngine);
    // The colours; MODAL and SHOW are read from the style text when the
    // sheet is created.
    int iProcessStyle(char *&szSave) override;
    int iWriteScript(CNString &csScript) override;
    // A copy of the line's members, without pages.
    BaseControl *Clone() override;

    // Creates the sheet, owned by hParent, with one page per SHEET made from
    // an in-memory page template and run by pfnPageProc, which receives the
    // page's SheetPage in WM_INITDIALOG (BindPage). A modeless sheet (no
    // MODAL) is shown when the style text holds SHOW, else hidden; a modal
    // sheet returns once the user has closed it. The geometry's x and y place
    // the sheet over hParent's client area, its width and height size the
    // pages. The sheet takes the next id. FUNCTION_ERROR when the sheet
    // cannot be made.
    int iCreate(int &iNewIDNum, HWND hParent, DLGPROC pfnPageProc);
    // Called by the page procedure on WM_INITDIALOG with its lParam: keeps
    // the page's SheetPage with the page window.
    static void BindPage(HWND hPage, LPARAM lInitParam);
    // The SheetPage a page window was bound to, or NULL for any other window.
    static SheetPage *PageOfWindow(HWND hPage);
    // Hides the sheet after the user's Cancel; its style text then says HIDE
    // where it said SHOW.
    void HideSheet();

    // The page of that index, or NULL.
    DialogInfo *Page(int iPage) const;
    bool bModal() const { return HasStyle("MODAL"); }

    CNString m_csIcon;                     // absolute icon file, or empty
    CNArray<DialogInfo> m_arSheets;        // owned; caption is the page title
    std::vector<HPROPSHEETPAGE> m_ahPages;

private:
    // Reads one SHEET line into a new page.
    DialogInfo *NewPage(char *szLine);
    // Builds the page templates, DWORD-aligned, sized after the geometry.
    void BuildTemplates();
    static int CALLBACK SheetCallback(HWND hSheet, UINT uMsg, LPARAM lParam);

    std::vector<SheetPage> m_aPageInfo;
    std::vector<std::vector<DWORD> > m_aTemplates;
    HICON m_hIcon;
};
