/*
 * Forwards a position as PBM_SETPOS and a text as WM_SETTEXT through the wizard, keeping nothing
 * between calls.
 */
#include "install/ControlProgress.h"

#include "wizard/CQuelmWizard.h"

void ControlProgress::SetPosition(const char *szControl, int iPercent)
{
    m_wizard.CWSendMessage(szControl, PBM_SETPOS, static_cast<WPARAM>(iPercent), 0);
}

void ControlProgress::SetText(const char *szControl, const char *szText)
{
    m_wizard.CWSendMessage(szControl, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(szText));
}
