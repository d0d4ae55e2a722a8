/*
 * Holds a context menu as a list of entries and turns it into a Windows popup. Reading fills the
 * entries from a script block, creation builds the popup from them, and tracking shows it.
 * Creation must therefore come before tracking, which refuses to run without a menu handle.
 */
#include "controls/CNRightMenu.h"

#include "base/Log.h"
#include "base/ResultCodes.h"

CNRightMenu::CNRightMenu()
{
    m_iKind = KIND_RIGHTMENU;
}

int CNRightMenu::iReadScript(char *szLine, char *&szNextLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNRightMenu::iReadScript -> !szLine -> return PRECONDITIONS_NOT_VALID");
    if (!szNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNRightMenu::iReadScript -> !szNextLine -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szLine;
    iAddControlVariable(szSave);
    if (iReadBlock(szLine, szNextLine, "END_RIGHT_CLICK_MENU", false) != EVERYTHING_IS_OK)
        return LogReturn(FUNCTION_ERROR, "EXIT: CNRightMenu::iReadScript -> return FUNCTION_ERROR");
    return EVERYTHING_IS_OK;
}

int CNRightMenu::iWriteScript(CNString &csScript)
{
    // The block is the name line, the entries indented by one tab, and the end word without a line
    // break after it.
    iWriteLine(csScript, "RIGHT_CLICK_MENU", LINE_NAME);
    csScript.Concat("\n");
    WriteItems(csScript, m_arItems, CNString("\t"));
    csScript.Concat("END_RIGHT_CLICK_MENU");
    return EVERYTHING_IS_OK;
}

BaseControl *CNRightMenu::Clone()
{
    CNRightMenu *pCopy = NewCopy<CNRightMenu>();
    CopyItemsTo(pCopy);
    return pCopy;
}

int CNRightMenu::iCreate(int &iNewIDNum)
{
    // The popup of an earlier call goes first, so calling this again replaces the menu instead of
    // adding its entries twice.
    Destroy(NULL);
    HMENU hPopup = CreatePopupMenu();
    if (!hPopup)
        return LogReturn(FUNCTION_ERROR, "ERROR: CNRightMenu::iCreate -> !CreatePopupMenu -> return FUNCTION_ERROR");
    Adopt(hPopup, NULL);
    // The counter is passed from entry to entry, so ids follow the order of the list.
    for (int i = 0; i < m_arItems.GetSize(); ++i)
        m_arItems[i]->Append(hPopup, iNewIDNum);
    return EVERYTHING_IS_OK;
}

int CNRightMenu::iTrack(HWND hOwner, int x, int y)
{
    if (!hOwner || !Handle())
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNRightMenu::iTrack -> !hOwner || !hMenu -> return PRECONDITIONS_NOT_VALID");
    // The popup's owner must be in front for the popup to close when the
    // user clicks elsewhere.
    SetForegroundWindow(GetAncestor(hOwner, GA_ROOT));
    // Without TPM_RETURNCMD the choice reaches hOwner as a WM_COMMAND message, and closing the
    // menu without a choice also ends in EVERYTHING_IS_OK.
    TrackPopupMenu(Handle(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, x, y, 0, hOwner, NULL);
    return EVERYTHING_IS_OK;
}
