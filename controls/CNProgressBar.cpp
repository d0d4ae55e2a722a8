/*
 * Reads a progress bar from its script line, writes it back and creates its window. Reading stores
 * the style text and translates it into window style bits, so it has to come before creation. The
 * parent window and the id counter come from the caller.
 */
#include "controls/CNProgressBar.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/StyleWord.h"

#include <commctrl.h>

CNProgressBar::CNProgressBar()
{
    m_iKind = KIND_PROGRESSBAR;
}

int CNProgressBar::iReadScript(char *szClassLines)
{
    // A null line is the one input refused here; the results of the field readers are not looked
    // at.
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNProgressBar -> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    iAddToolTip(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    return iProcessStyle(szSave);
}

// Progress bars take no colours from the style text.
int CNProgressBar::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNProgressBar> s_aWords[] = {
        {"VERTICAL", STYLE_SET, PBS_VERTICAL},
        {"SMOOTH", STYLE_SET, PBS_SMOOTH},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
    };
    // Starting from fixed bits drops those of an earlier call, so HIDE works by clearing
    // WS_VISIBLE from a fresh base.
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    ApplyStyleWords(*this, s_aWords, szSave);
    return EVERYTHING_IS_OK;
}

int CNProgressBar::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "PROGRESS_BAR", LINE_NAME | LINE_TOOLTIP | LINE_SIZE | LINE_STYLE);
}

BaseControl *CNProgressBar::Clone()
{
    return NewCopy<CNProgressBar>();
}

int CNProgressBar::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *, IControlHost *)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNProgressBar::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    // The counter moves on before the window is made, so a failed creation still uses up its id.
    m_uId = static_cast<UINT>(iNewIDNum++);
    if (!CreateControlWindow(PROGRESS_CLASSA, NULL, hParent, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNProgressBar::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}
