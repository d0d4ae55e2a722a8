// RICH_EDIT: a rich edit control bound to the variable of its name. A
// caption that ends with ".rtf" names a file streamed in as RTF; any other
// caption is the initial text. The text reaches the variable only with
// REMEMBER. A global rich edit keeps its window, and so its text, from
// dialog to dialog.
#pragma once

#include "controls/BaseControl.h"
#include "controls/VarInfo.h"

class IControlHost;

class CNRtf : public BaseControl
{
public:
    // How iLoadToREFromFile reads its file.
    enum
    {
        LOAD_TEXT = 1,   // the whole file as text
        LOAD_RTF = 2     // streamed in as RTF
    };
    // The code page of the files and variables of rich edits.
    static const UINT CODE_PAGE = 1250;

    CNRtf();

    // Reads a RICH_EDIT line: name, caption, tooltip, geometry, style text,
    // action, style translation. The variable record is bound by the adder.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the window with the next id, or takes over the window of its
    // global entry. A new window holds the caption; then the named file, or
    // else the bound variable's value when it has one. A file that cannot be
    // loaded is told in a box and leaves the control empty. The state
    // (read-only, grey, disabled, hidden) is applied in both cases.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);
    // A bare rich edit window with the given styles and geometry, child of
    // hParent with the id: the in-place editor of other controls.
    int iCreate(HWND hParent, DWORD dwStyle, DWORD dwExStyle, const RECT &rc, UINT uId);

    // Loads the file, opened for reading with the file flags, into the
    // control as LOAD_TEXT (in the code page) or LOAD_RTF; the control then
    // takes the focus.
    int iLoadToREFromFile(const char *szFileName, DWORD dwFileFlags, int iType, UINT uCodePage);
    // Replaces the text, read in the code page, and puts the caret at the start.
    int iSetText(const char *ptrText, UINT uCodePage);
    // The whole text in the code page; empty without a window.
    CNString GetText(UINT uCodePage) const;

    // With REMEMBER, writes the whole text into the variable; without it the
    // variable is never written.
    void Save();

    VarInfo *m_pVarInfo;       // the bound variable record, owned by the engine
    CNString m_csFile;         // the .rtf file of the caption, or a null string
    COLORREF m_crGray;         // the GRAY background
    IControlHost *m_pEngine;

private:
    // Read-only cleared, the window colour, enabled and shown; then
    // READ_ONLY, GRAY, DISABLE and HIDE as the style text asks.
    void ApplyState();
    // The new window of iCreate, with COM initialised around its creation.
    bool bCreateWindow(const char *szText, HWND hParent, DWORD dwStyle, DWORD dwExStyle, const RECT &rc,
                       UINT uId);
    // The first global rich edit of this one's name, or NULL.
    CNRtf *FindGlobalEntry(IControlHost *pEngine) const;
};
