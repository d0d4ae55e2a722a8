#include "controls/CNImage.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/ScriptLine.h"

#include <string.h>

CNImage::CNImage() : m_crTransparent(0), m_bVisible(1), m_bMouseInside(0)
{
    m_iKind = KIND_IMAGE;
}

int CNImage::iReadScript(char *szClassLines)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNImage -> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);
    ResolvePicturePath(m_csCaption);
    iAddToolTip(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    int iResult = iReadAction(szSave);
    iProcessStyle(szSave);
    return iResult;
}

// Images take no colours from the style text; CUSTOM and STRETCH are read
// when the image is created and painted.
int CNImage::iProcessStyle(char *&)
{
    m_dwStyle = WS_CHILD | WS_VISIBLE;
    const char *szTransparent = m_csStyle.Length() ? strstr(m_csStyle.Ptr(), "TRANSPARENT") : NULL;
    int aiColor[3];
    if (szTransparent && bReadRgbTriple(szTransparent + strlen("TRANSPARENT"),
                                        m_csStyle.Ptr() + m_csStyle.Length(), aiColor))
        m_crTransparent = RGB(aiColor[0] & 0xFF, aiColor[1] & 0xFF, aiColor[2] & 0xFF);
    if (HasStyle("HIDE"))
    {
        m_dwStyle &= ~WS_VISIBLE;
        m_bVisible = 0;
    }
    return EVERYTHING_IS_OK;
}

int CNImage::iWriteScript(CNString &csScript)
{
    csScript = "IMAGE";
    iWriteControlVariable(csScript);
    iWriteFileName(csScript);
    iWriteToolTip(csScript);
    iWriteSize(csScript);
    iWriteStyle(csScript);
    iWriteAction(csScript);
    return EVERYTHING_IS_OK;
}

BaseControl *CNImage::Clone()
{
    CNImage *pCopy = new CNImage();
    CopyTo(pCopy);
    pCopy->m_crTransparent = m_crTransparent;
    pCopy->m_bVisible = m_bVisible;
    pCopy->m_bMouseInside = m_bMouseInside;
    return pCopy;
}
