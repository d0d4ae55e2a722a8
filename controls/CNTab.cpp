// Reading a TAB_CONTROL block into its pages, and writing its line back.
#include "controls/CNTab.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "controls/ScriptLine.h"
#include "controls/StyleWord.h"

#include <stdio.h>
#include <string.h>

namespace
{
const char *const END_BLOCK = "END_TAB_CONTROL";
const char *const END_PAGE = "END_TAB";

// A page line begins with TAB as a word of its own.
bool bIsPageLine(const char *szLine)
{
    return strncmp(szLine, "TAB", 3) == 0 && (szLine[3] == ' ' || szLine[3] == '\'' || szLine[3] == 0);
}

// Reads the integer in apostrophes at the cursor, when one opens there.
// False, with the missing apostrophe reported, when it is not closed.
bool bReadApostrophedInt(char *&szSave, int &iValue)
{
    char *szEnd = LineEnd(szSave);
    char *p = SkipBlanks(szSave, szEnd);
    if (p >= szEnd || *p != '\'')
        return true;
    char *szClose = FindCharInLine(p + 1, '\'');
    if (!szClose)
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_APOSTROPHE, p + 1, NULL);
        return false;
    }
    const char *szValue = p + 1;
    bReadLineInt(szValue, szClose, iValue);
    szSave = szClose + 1;
    return true;
}

int iReadFailed()
{
    return LogReturn(FUNCTION_ERROR, "EXIT: CNTab::iReadScript -> return FUNCTION_ERROR");
}
}

CNTab::CNTab() : m_iImageSize(0), m_iImageCount(0), m_hImageList(NULL), m_iPreviousTab(0)
{
    m_iKind = KIND_TAB;
}

CNTab::~CNTab()
{
    ReleaseImageList();
}

int CNTab::iReadScript(char *szClassLines, char *&szNextLine, int *piNewIDNum, int *pbGroupCheck,
                       IControlHost *pEngine)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNTab-> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    if (!szNextLine || !piNewIDNum || !pbGroupCheck)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNTab::iReadScript -> !szNextLine || !piNewIDNum || !pbGroupCheck -> return PRECONDITIONS_NOT_VALID");
    iAddControlCaption(szSave);
    if (m_csCaption.Length() > 0)
    {
        m_csCaption = PictFolderPath(m_csCaption.Ptr());
        if (!bReadApostrophedInt(szSave, m_iImageSize) || !bReadApostrophedInt(szSave, m_iImageCount))
            return iReadFailed();
    }
    iAddSize(szSave);
    iAddStyle(szSave);
    iProcessStyle(szSave);

    static const DialogInfo::PageBlock block = {
        END_BLOCK, END_PAGE, bIsPageLine,
        "ERROR: CNTab::iReadScript -> panels nested deeper than MAX_PANEL_DEPTH -> return FUNCTION_ERROR"};
    if (!DialogInfo::bReadPageBlock(szClassLines, szNextLine, block,
                                    [this](char *szLine) { return NewPage(szLine); }, pEngine, piNewIDNum,
                                    pbGroupCheck))
        return iReadFailed();
    return EVERYTHING_IS_OK;
}

// TAB 'name' "label" [image index] style list: a new page.
DialogInfo *CNTab::NewPage(char *szLine)
{
    DialogInfo *pPage = new DialogInfo();
    m_arPages.Add(pPage);
    char *szSave = szLine + 3;
    pPage->iAddControlVariable(szSave);
    pPage->iAddControlCaption(szSave);
    char *szLineEnd = LineEnd(szSave);
    int iImage = -1;
    const char *szImage = SkipBlanks(szSave, szLineEnd);
    if (szImage < szLineEnd && IsDigit(*szImage) && bReadLineInt(szImage, szLineEnd, iImage))
        szSave += szImage - szSave;
    m_aiPageImage.push_back(iImage);
    char *szStyle = SkipBlanks(szSave, szLineEnd);
    if (szStyle < szLineEnd)
        pPage->m_csStyle.Copy(szStyle, static_cast<long>(szLineEnd - szStyle));
    pPage->iProcessStyle(szSave);
    return pPage;
}

int CNTab::iProcessStyle(char *&szSave)
{
    static const StyleWord<CNTab> s_aWords[] = {
        {"BUTTON", STYLE_SET, TCS_BUTTONS},
        {"HIDE", STYLE_CLEAR, WS_VISIBLE},
    };
    BaseControl::iProcessStyle(szSave);
    m_dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS;
    ApplyStyleWords(*this, s_aWords, szSave);
    if (HasStyle("BACKGROUND") || HasStyle("TEXT_COLOR"))
        m_dwStyle |= TCS_OWNERDRAWFIXED;
    return EVERYTHING_IS_OK;
}

int CNTab::iWriteScript(CNString &csScript)
{
    int iResult = iWriteLine(csScript, "TAB_CONTROL", LINE_NAME | LINE_FILE_NAME);
    if (m_csCaption.Length() > 0)
    {
        char szNumbers[48];
        snprintf(szNumbers, sizeof(szNumbers), " '%d' '%d'", m_iImageSize, m_iImageCount);
        csScript.Concat(szNumbers);
    }
    WriteElements(csScript, LINE_SIZE | LINE_STYLE);
    return iResult;
}

BaseControl *CNTab::Clone()
{
    CNTab *pCopy = NewCopy<CNTab>();
    pCopy->m_iImageSize = m_iImageSize;
    pCopy->m_iImageCount = m_iImageCount;
    return pCopy;
}

DialogInfo *CNTab::Page(int iPage) const
{
    return iPage >= 0 && iPage < m_arPages.GetSize() ? m_arPages[iPage] : NULL;
}
