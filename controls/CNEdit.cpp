/*
 * Moves text between an edit window and the variable bound to it. iCreate opens the window with
 * the caption and then replaces that text with the variable's value, asked from the engine when
 * there is one; Save copies the window's text back into the record. The style words are translated
 * before that, since iCreate uses their result.
 */
#include "controls/CNEdit.h"

#include "base/ResultCodes.h"
#include "controls/IControlHost.h"
#include "controls/StyleWord.h"

namespace
{
// The longest text an edit field writes back into its variable.
const int MAX_SAVED_TEXT = 12288;
}

CNEdit::CNEdit() : m_pVarInfo(NULL), m_pEngine(NULL)
{
    m_iKind = KIND_EDIT;
}

int CNEdit::iReadScript(char *szClassLines)
{
    char *szSave = NULL;
    int iStart = iReadLineStart("CNEdit", szClassLines, szSave);
    if (iStart != EVERYTHING_IS_OK)
        return iStart;
    iAddControlCaption(szSave);
    iAddToolTip(szSave);
    return iReadLineEnd(szSave);
}

// Edit fields take no colours from the style text.
int CNEdit::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNEdit> s_aWords[] = {
        {"V_SCROLL", STYLE_SET, WS_VSCROLL | ES_AUTOVSCROLL | ES_MULTILINE},
        {"H_SCROLL", STYLE_SET, WS_HSCROLL | ES_AUTOHSCROLL | ES_MULTILINE},
        // Without want-return, Enter in a horizontally scrolled field goes to
        // the dialog instead of breaking the line.
        {"H_SCROLL", STYLE_CLEAR, ES_WANTRETURN},
        {"CENTER", STYLE_SET, ES_CENTER},
        {"AUTOVSCROLL", STYLE_SET, ES_AUTOVSCROLL | ES_MULTILINE},
        {"AUTOHSCROLL", STYLE_SET, ES_AUTOHSCROLL | ES_MULTILINE},
        {"MULTILINE", STYLE_SET, ES_MULTILINE},
        {"FLAT", EX_STYLE_CLEAR, WS_EX_CLIENTEDGE},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
        {"READ_ONLY", STYLE_SET, ES_READONLY},
        {"DISABLE", STYLE_SET, WS_DISABLED},
    };
    // The words start from a multi-purpose default: the scrolling words add ES_MULTILINE
    // themselves, and ES_WANTRETURN has an effect in multiline fields alone.
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | ES_WANTRETURN | ES_NOHIDESEL;
    m_dwExStyle = WS_EX_CLIENTEDGE;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNEdit::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "EDIT_FIELD",
                      LINE_NAME | LINE_CAPTION | LINE_TOOLTIP | LINE_SIZE | LINE_STYLE | LINE_ACTION);
}

BaseControl *CNEdit::Clone()
{
    CNEdit *pCopy = NewCopy<CNEdit>();
    pCopy->m_pVarInfo = m_pVarInfo;
    // With the engine handed on, a copy created without one can still ask for its variable's
    // value.
    pCopy->m_pEngine = m_pEngine;
    return pCopy;
}

int CNEdit::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine)
{
    // A call without an engine keeps the one stored before.
    if (hParent && pEngine)
        m_pEngine = pEngine;
    int iResult = iCreateWindow("CNEdit", "EDIT", m_csCaption.Ptr(), iNewIDNum, hParent, hToolTip, pFont);
    if (iResult != EVERYTHING_IS_OK)
        return iResult;
    if (m_pVarInfo && m_pVarInfo->csName.Length() > 0)
    {
        CNString csValue;
        // The engine is asked by name and its answer is shown; the record's own value is the
        // fallback when no engine is known.
        if (m_pEngine)
            m_pEngine->iGetVariableText(m_pVarInfo->csName.Ptr(), csValue);
        else
            csValue = m_pVarInfo->csValue;
        // An empty value leaves the caption standing as the initial text.
        if (csValue.Length() > 0)
            SetWindowTextA(m_hWnd, csValue.Ptr());
    }
    return EVERYTHING_IS_OK;
}

void CNEdit::Save()
{
    // A window that is gone would read as an empty text.
    if (!m_pVarInfo || !m_hWnd || !IsWindow(m_hWnd))
        return;
    // One byte more than the limit, for the terminating zero. GetWindowTextA cuts what does not
    // fit: of 13000 characters the first 12288 are saved.
    char szText[MAX_SAVED_TEXT + 1];
    int iLength = GetWindowTextA(m_hWnd, szText, MAX_SAVED_TEXT + 1);
    m_pVarInfo->csValue.Copy(szText, iLength > 0 ? iLength : 0);
}
