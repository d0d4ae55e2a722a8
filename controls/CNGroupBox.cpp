#include "controls/CNGroupBox.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"

CNGroupBox::CNGroupBox() : m_pInnerPanel(NULL)
{
    m_iKind = KIND_GROUPBOX;
}

CNGroupBox::~CNGroupBox()
{
    delete m_pInnerPanel;
}

int CNGroupBox::iReadScript(char *szLines)
{
    if (!szLines)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNGroupBox -> !szLines-> return PRECONDITIONS_NOT_VALID");
    char *szSave = szLines;
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);
    iAddSize(szSave);
    iAddStyle(szSave);
    return iProcessStyle(szSave);
}

// HIDE hides the group box after its inner controls have been created, so
// the window style keeps the visible bit.
int CNGroupBox::iProcessStyle(char *&szSave)
{
    BaseControl::iProcessStyle(szSave);
    m_dwStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
    return EVERYTHING_IS_OK;
}

// The GROUP_BOX line; the inner lines belong to the inner panel.
int CNGroupBox::iWriteScript(CNString &csScript)
{
    csScript = "GROUP_BOX";
    iWriteControlVariable(csScript);
    iWriteControlCaption(csScript);
    iWriteSize(csScript);
    iWriteStyle(csScript);
    return EVERYTHING_IS_OK;
}

// The copy has no inner panel: a panel is filled from the body lines that
// follow the GROUP_BOX line, which only the dialog's adder reads.
BaseControl *CNGroupBox::Clone()
{
    CNGroupBox *pCopy = new CNGroupBox();
    CopyTo(pCopy);
    return pCopy;
}
