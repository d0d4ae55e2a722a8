// TAB_CONTROL: a tab control whose tabs each show one page of controls. The
// pages are panels read with the tab control; their controls are children of
// the tab control's window, and only the selected page's are shown.
#pragma once

#include "base/CNArray.h"
#include "controls/BaseControl.h"

#include <commctrl.h>

#include <vector>

class CNFont;
class DialogInfo;
class IControlHost;

class CNTab : public BaseControl
{
public:
    CNTab();
    ~CNTab() override;

    // Reads the TAB_CONTROL line (name, image strip, image size and count in
    // apostrophes, geometry, style text), then the lines up to
    // END_TAB_CONTROL: each TAB line starts a page whose lines, up to
    // END_TAB, are read into it as body lines with the dialog's id counter
    // and radio-group flag; other lines are passed over. szNextLine is left
    // after END_TAB_CONTROL. FUNCTION_ERROR (reported, logged) for a missing
    // apostrophe and for a body that ends inside the block.
    int iReadScript(char *szClassLines, char *&szNextLine, int *piNewIDNum, int *pbGroupCheck,
                    IControlHost *pEngine);
    // Base style child, visible, tab stop; BUTTON draws the tabs as buttons,
    // HIDE hides the control; BACKGROUND or TEXT_COLOR paints the tabs
    // itself (owner-drawn).
    int iProcessStyle(char *&szSave) override;
    // The TAB_CONTROL line; the pages belong to the block that follows it.
    int iWriteScript(CNString &csScript) override;
    // A copy of the line's members, without pages (they are read from the
    // block, which only the reader sees).
    BaseControl *Clone() override;

    // Creates the tab control's window with the next id, its image list, the
    // replaced window procedure and one tab per page; the page controls are
    // created by the engine afterwards (SetPageWindows). FUNCTION_ERROR when
    // a window or a tab cannot be made.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);
    // The windows created for page iPage, in creation order: they are shown
    // for the selected page only.
    void SetPageWindows(int iPage, const std::vector<HWND> &ahWindows);

    // Lays out the table of page iTabIndex inside the display area of the
    // tab control; a page without a table stays as its controls' geometry
    // places it. PRECONDITIONS_NOT_VALID, logged, for an index that is no
    // page.
    int iResize(int iTabIndex);
    // Hides the windows of a page, remembering which of them were shown, and
    // shows those again: a control the script hid stays hidden.
    void HidePage(int iPage);
    void ShowPage(int iPage);
    // Paints an owner-drawn tab: the background brush (else the button
    // face) and the label centred in the text colour.
    void DrawTab(const DRAWITEMSTRUCT *pItem);

    // The page of that index, or NULL.
    DialogInfo *Page(int iPage) const;

    int m_iImageSize;        // pixels, square images of the strip
    int m_iImageCount;       // initial count of the image list
    HIMAGELIST m_hImageList;
    CNArray<DialogInfo> m_arPages;     // owned; caption is the tab label
    std::vector<int> m_aiPageImage;  // image index of each page, -1 for none
    int m_iPreviousTab;      // the tab selected before a selection change

private:
    static LRESULT CALLBACK TabProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Reads one TAB line into a new page.
    DialogInfo *NewPage(char *szLine);
    void ReleaseImageList();

    // Per page, the windows of its controls and which of them a shown page
    // shows.
    std::vector<std::vector<HWND> > m_aPageWindows;
    std::vector<std::vector<HWND> > m_aShownWindows;
};
