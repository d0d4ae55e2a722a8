/*
 * Builds, writes and copies a window's menu bar from a list of menu entries. Reading is left to
 * the inherited block reader, while iCreate makes an empty system menu and has each entry append
 * itself and its sub-items to it. The id counter is passed by reference through all of them, so
 * ids run on from one entry to the next.
 */
#include "controls/CNMenu.h"

#include "base/Log.h"
#include "base/ResultCodes.h"

CNMenu::CNMenu()
{
    m_iKind = KIND_MENU;
}

int CNMenu::iReadScript(char *szClassLines, char *&szNextLine)
{
    if (!szClassLines || !szNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNMenu-> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    return iReadBlock(szClassLines, szNextLine, "END_MENUBAR", true);
}

int CNMenu::iWriteScript(CNString &csScript)
{
    csScript = "MENU_BAR\n";
    for (int i = 0; i < m_arItems.GetSize(); ++i)
    {
        CNMenuItem *pMenu = m_arItems[i];
        CNString csLine;
        pMenu->iWriteItem(csLine, "MENU");
        csScript.Concat("\t");
        csScript.Concat(csLine.Ptr());
        csScript.Concat("\n");
        WriteItems(csScript, pMenu->m_arItems, CNString("\t\t"));
        // Written for a menu without entries too, which then has its END_MENU straight after its
        // own line.
        csScript.Concat("\tEND_MENU\n");
    }
    csScript.Concat("END_MENUBAR");
    return EVERYTHING_IS_OK;
}

BaseControl *CNMenu::Clone()
{
    CNMenu *pCopy = NewCopy<CNMenu>();
    CopyItemsTo(pCopy);
    return pCopy;
}

int CNMenu::iCreate(int &iNewIDNum, HWND hFrame)
{
    if (!hFrame)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNMenu::iCreate -> !hFrame -> return PRECONDITIONS_NOT_VALID");
    Destroy(hFrame);
    HMENU hBar = CreateMenu();
    if (!hBar)
        return LogReturn(FUNCTION_ERROR, "ERROR: CNMenu::iCreate -> !CreateMenu -> return FUNCTION_ERROR");
    Adopt(hBar, hFrame);
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        m_arItems[i]->Append(hBar, iNewIDNum);
    SetMenu(hFrame, hBar);
    DrawMenuBar(hFrame);
    return EVERYTHING_IS_OK;
}
