#include "controls/CNAnimation.h"

#include "base/CNSystem.h"
#include "base/Log.h"
#include "base/ResultCodes.h"

#include <commctrl.h>

CNAnimation::CNAnimation()
{
    m_iKind = KIND_ANIMATION;
}

int CNAnimation::iReadScript(char *szClassLines)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNAnimation -> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);
    if (m_csCaption.Length() > 0 && !m_csCaption.Has("IDA_"))
    {
        // A clip file lies in the "pict" folder of the current folder.
        CNString csClip;
        if (CNSystem::GetCurrentDir(&csClip) == EVERYTHING_IS_OK)
        {
            csClip.SetLength(csClip.Length() - 1);
            csClip.Concat("\\pict\\");
            csClip.Concat(m_csCaption.Ptr());
            m_csCaption = csClip;
        }
    }
    iAddToolTip(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    int iResult = iReadAction(szSave);
    iProcessStyle(szSave);
    return iResult;
}

// Animations take no colours from the style text; PLAY and CONTINUOUS are
// read when the clip is opened.
int CNAnimation::iProcessStyle(char *&)
{
    m_dwStyle = WS_CHILD | WS_VISIBLE;
    if (HasStyle("TRANSPARENT"))
        m_dwStyle |= ACS_TRANSPARENT;
    if (HasStyle("BORDER"))
        m_dwStyle |= WS_BORDER;
    if (HasStyle("HIDE"))
        m_dwStyle &= ~WS_VISIBLE;
    return EVERYTHING_IS_OK;
}

int CNAnimation::iWriteScript(CNString &csScript)
{
    csScript = "ANIMATION";
    iWriteControlVariable(csScript);
    iWriteFileName(csScript);
    iWriteToolTip(csScript);
    iWriteSize(csScript);
    iWriteStyle(csScript);
    iWriteAction(csScript);
    return EVERYTHING_IS_OK;
}

BaseControl *CNAnimation::Clone()
{
    CNAnimation *pCopy = new CNAnimation();
    CopyTo(pCopy);
    return pCopy;
}
