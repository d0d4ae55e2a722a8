/*
 * Reads, writes and copies one toolbar entry and switches the state of a live button. An entry's
 * type decides which data counts: a button uses one of two image indexes, a combo slot hands its
 * work to the combo it owns, and a separator has nothing more. Enabling and disabling go as
 * messages to the toolbar, addressed by command id, so they have an effect only after the toolbar
 * has set m_hParent and m_uId.
 */
#include "controls/CNToolbarItem.h"

#include "base/Log.h"
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "controls/CNCombo.h"
#include "controls/DialogInfo.h"
#include "controls/ScriptLine.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

namespace
{
// The standard images in the order of the standard strips.
const char *const g_aszStandardImages[CNToolbarItem::STANDARD_IMAGES] = {
    "STD_CUT",      "STD_COPY",      "STD_PASTE",     "STD_UNDO",       "STD_REDOW",
    "STD_DELETE",   "STD_FILENEW",   "STD_FILEOPEN",  "STD_FILESAVE",   "STD_PRINTPRE",
    "STD_PROPERTIES", "STD_HELP",    "STD_FIND",      "STD_REPLACE",    "STD_PRINT",
};

bool IsWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_';
}
}

CNToolbarItem::CNToolbarItem() : m_eType(ITEM_BUTTON), m_iStdImage(-1), m_iCustomImage(-1)
{
    m_iKind = KIND_TOOLBAR_ITEM;
}

CNToolbarItem::~CNToolbarItem() = default;

// The lengths must agree as well as the letters. Comparing only the 9 letters of STD_PRINT would
// stop at STD_PRINTPRE, index 9, instead of index 14.
int CNToolbarItem::iStandardImage(const char *szWord, const char *szEnd)
{
    const char *p = szWord;
    while (p < szEnd && IsWordChar(*p))
        ++p;
    size_t nLength = static_cast<size_t>(p - szWord);
    for (int i = 0; i < STANDARD_IMAGES; ++i)
        if (strlen(g_aszStandardImages[i]) == nLength && strncmp(szWord, g_aszStandardImages[i], nLength) == 0)
            return i;
    return -1;
}

int CNToolbarItem::iReadScript(char *szLine)
{
    if (!szLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNToolbarItem::iReadScript -> !szLine -> return PRECONDITIONS_NOT_VALID");
    char *szEnd = LineEnd(szLine);
    char *p = SkipBlanks(szLine, szEnd);
    if (StartsWith(p, szEnd, "CSM"))
    {
        const char *szNumber = p + 3;
        int iImage = -1;
        // A missing or negative number leaves the image at -1, and the button is kept without one.
        if (bReadLineInt(szNumber, szEnd, iImage) && iImage >= 0)
            m_iCustomImage = iImage;
    }
    else
        m_iStdImage = iStandardImage(p, szEnd);
    // The name opens with the line's first apostrophe; without the closing
    // one the item cannot be read.
    char *szOpen = FindCharInLine(p, '\'');
    if (szOpen && !FindCharInLine(szOpen + 1, '\''))
    {
        // The box shows the script position, and the toolbar's reader then drops this item and
        // goes on with the next line.
        DialogInfo::bReportScriptError(szOpen, "a toolbar item without the closing apostrophe of its name",
                                       "Missing ' in Toolbar Item", "Syntax Error", BOX_OK);
        return SYNTAX_ERROR;
    }
    // The name reader starts at the blank after the image word.
    char *szSave = p;
    // The calls follow the order of the parts on the line, as they all work on the same szSave.
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);
    iAddToolTip(szSave);
    iAddStyle(szSave);
    iAddSingleLineAction(szSave);
    return EVERYTHING_IS_OK;
}

int CNToolbarItem::iWriteScript(CNString &csScript)
{
    if (m_eType == ITEM_SEPARATOR)
    {
        csScript = "SEPARATOR";
        return EVERYTHING_IS_OK;
    }
    // A combo writes its whole line itself; a slot without a combo leaves csScript as it was.
    if (m_eType == ITEM_COMBO)
        return m_pCombo ? m_pCombo->iWriteScript(csScript) : EVERYTHING_IS_OK;
    char szImage[32];
    // The standard image wins if it is set. A button with neither is written as CSM-1, which reads
    // back as no image.
    if (m_iStdImage >= 0)
        snprintf(szImage, sizeof(szImage), "%s", g_aszStandardImages[m_iStdImage]);
    else
        snprintf(szImage, sizeof(szImage), "CSM%d", m_iCustomImage);
    iWriteLine(csScript, szImage, LINE_NAME | LINE_CAPTION | LINE_TOOLTIP | LINE_STYLE | LINE_ACTION);
    return EVERYTHING_IS_OK;
}

BaseControl *CNToolbarItem::Clone()
{
    CNToolbarItem *pCopy = NewCopy<CNToolbarItem>();
    pCopy->m_eType = m_eType;
    pCopy->m_iStdImage = m_iStdImage;
    pCopy->m_iCustomImage = m_iCustomImage;
    // The copy gets a combo of its own, as each item deletes the one it holds.
    if (m_pCombo)
        pCopy->m_pCombo.reset(static_cast<CNCombo *>(m_pCombo->Clone()));
    return pCopy;
}

void CNToolbarItem::SetEnabledState(bool bEnabled)
{
    // Before the toolbar is created there is no parent or id, and the call does nothing. The
    // DISABLE style is what sets the state at creation.
    if (m_hParent && m_uId)
        SendMessageA(m_hParent, TB_ENABLEBUTTON, m_uId, MAKELPARAM(bEnabled ? TRUE : FALSE, 0));
}

void CNToolbarItem::Disable()
{
    SetEnabledState(false);
}

void CNToolbarItem::Enable()
{
    SetEnabledState(true);
}

BOOL CNToolbarItem::IsEnabled()
{
    // A button that is not yet in a toolbar counts as disabled.
    if (!m_hParent || !m_uId)
        return FALSE;
    return SendMessageA(m_hParent, TB_ISBUTTONENABLED, m_uId, 0) ? TRUE : FALSE;
}
