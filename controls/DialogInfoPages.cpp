// Reading the blocks of pages of tab controls and property sheets: the page
// lines, each page's own lines and its table.
#include "controls/DialogInfo.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/ScriptLine.h"

#include <string.h>

// Returns true with szNextLine just after the end line, or false, with the error reported at
// szBlockLine, when the text runs out first. Pages share the caller's id counter and group flag,
// so numbering runs on from page to page.
bool DialogInfo::bReadPageBlock(char *szBlockLine, char *&szNextLine, const PageBlock &block,
                                const std::function<DialogInfo *(char *szPageLine)> &newPage,
                                IControlHost *pEngine, int *piNewIDNum, int *pbGroupCheck)
{
    char *szNext = szNextLine;
    char *szEnd = szNext + strlen(szNext);
    while (szNext < szEnd)
    {
        char *szLine = szNext;
        char *szBreak = LineEnd(szLine, szEnd);
        szNext = szBreak < szEnd ? szBreak + 1 : szEnd;
        *szBreak = 0;
        szLine = SkipBlanks(szLine, szBreak);
        if (strncmp(szLine, block.szEndBlock, strlen(block.szEndBlock)) == 0)
        {
            szNextLine = szNext;
            return true;
        }
        if (!block.bIsPageLine(szLine))
            continue;
        DialogInfo *pPage = newPage(szLine);
        // Moves szNext past the page's lines, so the loop resumes after them. At MAX_PANEL_DEPTH
        // it returns false without moving szNext, and this loop then steps through those lines
        // itself.
        if (!bReadLines(szNext, szEnd, block.szEndPage, NULL, pPage, pEngine, piNewIDNum, pbGroupCheck))
            LogReturn(FUNCTION_ERROR, block.szTooDeepLine);
        pPage->iParseTable();
    }
    szNextLine = szEnd;
    ReportSyntaxError(SYNTAX_UNEXPECTED_END, szBlockLine, NULL);
    return false;
}
