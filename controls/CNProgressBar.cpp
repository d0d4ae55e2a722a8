#include "controls/CNProgressBar.h"

#include "base/Log.h"
#include "base/ResultCodes.h"

#include <commctrl.h>

CNProgressBar::CNProgressBar()
{
    m_iKind = KIND_PROGRESSBAR;
}

int CNProgressBar::iReadScript(char *szClassLines)
{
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
int CNProgressBar::iProcessStyle(char *&)
{
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    if (HasStyle("VERTICAL"))
        m_dwStyle |= PBS_VERTICAL;
    if (HasStyle("SMOOTH"))
        m_dwStyle |= PBS_SMOOTH;
    if (HasStyle("HIDE"))
        m_dwStyle &= ~WS_VISIBLE;
    return EVERYTHING_IS_OK;
}

int CNProgressBar::iWriteScript(CNString &csScript)
{
    csScript = "PROGRESS_BAR";
    iWriteControlVariable(csScript);
    iWriteToolTip(csScript);
    iWriteSize(csScript);
    iWriteStyle(csScript);
    return EVERYTHING_IS_OK;
}

BaseControl *CNProgressBar::Clone()
{
    CNProgressBar *pCopy = new CNProgressBar();
    CopyTo(pCopy);
    return pCopy;
}

int CNProgressBar::iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *, IControlHost *)
{
    if (!hParent)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNProgressBar::iCreate -> !hParent -> return PRECONDITIONS_NOT_VALID");
    m_hParent = hParent;
    m_uId = static_cast<UINT>(iNewIDNum++);
    if (!CreateControlWindow(PROGRESS_CLASSA, NULL, hParent, m_uId))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNProgressBar::iCreate -> !m_hWnd -> return FUNCTION_ERROR");
    AddToolTip(hToolTip);
    return EVERYTHING_IS_OK;
}
