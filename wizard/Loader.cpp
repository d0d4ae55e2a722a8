// The script loader: the file level of a wizard script (INIT block, the
// DIALOG ... END_DIALOG sequence), the dialog header, and the hand-over of
// each dialog's body to the body parser.
#include "wizard/CQuelmWizard.h"

#include "base/CNFile.h"
#include "base/Log.h"
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "controls/ScriptLine.h"
#include "controls/WindowKind.h"
#include "wizard/ScriptText.h"

#include <stdlib.h>
#include <string.h>
#include <windows.h>

namespace
{
const char *const INIT_LINE = "INIT\n";
const char *const END_INIT_LINE = "END_INIT\n";
const char *const DIALOG_WORD = "DIALOG";
const char *const END_DIALOG_WORD = "END_DIALOG";
const long END_DIALOG_LENGTH = 10;

// Caption heights the dialog heights are designed for: the normal caption,
// and the small caption of POPUP dialogs.
const int DESIGNED_CAPTION_HEIGHT = 19;
const int DESIGNED_SMALL_CAPTION_HEIGHT = 16;

// A script whose dialog structure is broken cannot be shown at all: the box
// tells the user why, and the process ends. A checker that takes the report
// instead ends only the load.
void ReportBrokenScript(const char *szPosition, const char *szEnglish, const CNString &csText)
{
    if (!DialogInfo::bReportScriptError(szPosition, szEnglish, csText.Ptr(), "Critcal Error!", BOX_OK | BOX_ICONERROR))
        exit(1);
}

char *FindOnLine(char *p, char *szLineEnd, char c)
{
    return static_cast<char *>(memchr(p, c, static_cast<size_t>(szLineEnd - p)));
}

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Reads up to iMax integers from [p, szLineEnd); characters between them are
// skipped. Returns how many were read.
int iReadLineIntegers(char *szStart, char *szLineEnd, int *aiValues, int iMax)
{
    char *p = szStart;
    int iCount = 0;
    while (iCount < iMax)
    {
        while (p < szLineEnd && !IsDigit(*p))
            ++p;
        if (p >= szLineEnd)
            break;
        bool bNegative = p > szStart && p[-1] == '-';
        long lValue = 0;
        for (; p < szLineEnd && IsDigit(*p); ++p)
            if (lValue < 100000000L)
                lValue = lValue * 10 + (*p - '0');
        aiValues[iCount++] = static_cast<int>(bNegative ? -lValue : lValue);
    }
    return iCount;
}

// The first occurrence of szLine (a keyword with its line break) that has
// nothing but blanks before it on its line, or NULL.
char *FindKeywordLine(char *szText, const char *szLine)
{
    for (char *p = strstr(szText, szLine); p; p = strstr(p + 1, szLine))
    {
        char *q = p;
        while (q > szText && q[-1] == ' ')
            --q;
        if (q == szText || q[-1] == '\n')
            return p;
    }
    return NULL;
}

// The body's END: the first "END" not followed by an underscore and without
// a letter directly before or after it.
char *FindBodyEnd(char *szBody)
{
    for (char *p = strstr(szBody, "END"); p; p = strstr(p + 1, "END"))
    {
        bool bLetterBefore = p > szBody && CNString::IsLetter(p[-1]);
        bool bAfterOk = p[3] != '_' && !CNString::IsLetter(p[3]);
        if (!bLetterBefore && bAfterOk)
            return p;
    }
    return NULL;
}
}

int CQuelmWizard::iGetDialogNumberByName(const char *szName)
{
    if (!szName || !*szName)
        return LogReturn(-1, "ERROR: CQuelmWizard::iGetDialogNumberByName -> !szName || !*szName -> return -1");
    std::unordered_map<std::string, int>::const_iterator it = m_DialogNumbers.find(szName);
    if (it != m_DialogNumbers.end())
        return it->second;
    return LogReturn(-1, "ERROR: CQuelmWizard::iGetDialogNumberByName -> no dialog '%s' -> return -1", szName);
}

int CQuelmWizard::iLoadMainList(const char *szFileName)
{
    if (!szFileName || !*szFileName)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CQuelmWizard::iLoadMainList -> !szFileName | !*szFileName -> return PRECONDITIONS_NOT_VALID");

    // The name table goes with the dialog list: its numbers are positions in
    // it. The dialog of global controls only refers to controls that the
    // dialogs own, so it is renewed with them.
    m_arDialogs.RemoveAll();
    m_arDialogNames.RemoveAll();
    m_DialogNumbers.clear();
    delete m_pGlobalDialog;
    m_pGlobalDialog = new DialogInfo;
    m_iDialogCounter = 0;

    // A script text has lines; a file name never holds a line break.
    bool bFromFile = !strchr(szFileName, '\n');
    CNString csScript;
    if (bFromFile)
    {
        CNFile file;
        // Read as bytes: text mode would end the script at a Ctrl-Z byte;
        // the preparation below drops the carriage returns.
        if (!file.Open(szFileName, "rb"))
        {
            CNString csText;
            csText.Printf("CQuelmWizard::iLoadMainList", "csText", "Error - could not open file! (%s)", szFileName);
            DialogInfo::bReportScriptError(NULL, "the file cannot be read", csText.Ptr(), "Error",
                                           BOX_OK | BOX_ICONWARNING);
            return FUNCTION_ERROR;
        }
        file.lRead(csScript);
        file.Close();
        if (!csScript.Ptr())
            csScript = "";
    }
    else
        csScript = szFileName;

    // The readers cut the prepared text in place, so syntax errors are
    // reported with the line numbers of this very text.
    char *szText = csScript.Ptr();
    PrepareScriptText(szText);
    DialogInfo::SetupForErrorReport(szText, bFromFile ? szFileName : NULL);

    char *szCursor = szText;
    char *ptrBeginInit = FindKeywordLine(szText, INIT_LINE);
    char *ptrEndInit = FindKeywordLine(szText, END_INIT_LINE);
    if (ptrBeginInit || ptrEndInit)
    {
        if (!ptrBeginInit || !ptrEndInit || ptrEndInit < ptrBeginInit)
        {
            DialogInfo::bReportScriptError(ptrBeginInit ? ptrBeginInit : ptrEndInit,
                                           ptrBeginInit && ptrEndInit ? "END_INIT before INIT" :
                                           ptrBeginInit ? "INIT without END_INIT" : "END_INIT without INIT",
                                           "missing INIT or END_INIT", "Syntax Error", BOX_OK);
            return LogReturn(FUNCTION_ERROR,
                "ERROR: CQuelmWizard::iLoadMainList -> !ptrBeginInit || !ptrEndInit -> return FUNCTION_ERROR");
        }
        int iResult = iReadInitBlock(ptrBeginInit + strlen(INIT_LINE), ptrEndInit);
        if (iResult != EVERYTHING_IS_OK)
            return iResult;
        szCursor = ptrEndInit + strlen(END_INIT_LINE);
    }
    NewVariableGroup();

    char *szTextEnd = szText + strlen(szText);
    for (;;)
    {
        char *ptrDialog = strstr(szCursor, DIALOG_WORD);
        char *ptrEndDialog = strstr(szCursor, END_DIALOG_WORD);
        if (!ptrDialog && !ptrEndDialog)
            break;
        if (!ptrEndDialog || ptrEndDialog < ptrDialog)
        {
            CNString csText;
            csText.Printf("CQuelmWizard::iLoadMainList", "csText",
                          "END_DIALOG and DIALOG mismatch in dialog number %d.\nProgram will exit.",
                          m_iDialogCounter + 2);
            if (ptrEndDialog)
                ReportBrokenScript(ptrEndDialog, "END_DIALOG without its DIALOG", csText);
            else
                ReportBrokenScript(ptrDialog, "DIALOG without END_DIALOG", csText);
            break;
        }
        char *szDialogEnd = ptrEndDialog + END_DIALOG_LENGTH;
        bool bMore = *szDialogEnd != 0;
        *szDialogEnd = 0;

        DialogInfo *pDialog = new DialogInfo;
        m_pLoadingDialog = pDialog;
        iLoadMainListBuffer(ptrDialog);
        AddDialogName(pDialog->m_csName, m_iDialogCounter + 1);
        m_arDialogs.Add(pDialog);
        ++m_iDialogCounter;

        szCursor = bMore ? szDialogEnd + 1 : szTextEnd;
    }

    m_pLoadingDialog = NULL;
    return m_iDialogCounter > 0 ? EVERYTHING_IS_OK : SYNTAX_ERROR;
}

void CQuelmWizard::AddDialogName(const CNString &csName, int iNumber)
{
    DialogName *pName = new DialogName;
    pName->csName = csName;
    pName->iNumber = iNumber;
    m_arDialogNames.Add(pName);
    // The first dialog of a name keeps it.
    m_DialogNumbers.insert(std::make_pair(std::string(csName.Ptr() ? csName.Ptr() : ""), iNumber));
}

char *CQuelmWizard::ReadDialogHeader(DialogInfo *pDialog, char *szHeader)
{
    char *szLineEnd = LineEnd(szHeader);
    char *szAfter = szHeader + strlen(DIALOG_WORD);
    while (szAfter < szLineEnd && *szAfter != ' ')
        ++szAfter;

    // The window kind: the first word after DIALOG that begins with a letter
    // (when the kind is left out, that is the name or the caption).
    pDialog->m_csWindowKind = g_DialogWindowKinds.defaultKind.szWord;
    char *szWord = szHeader + strlen(DIALOG_WORD);
    while (szWord < szLineEnd && !IsAsciiLetter(*szWord))
        ++szWord;
    const WindowKind *pKind = szWord < szLineEnd ? MatchWindowKind(g_DialogWindowKinds, szWord) : NULL;
    if (pKind)
    {
        pDialog->m_csWindowKind = pKind->szWord;
        szAfter = szWord + strlen(pKind->szWord);
    }

    // The name stands before the caption, whose text may hold apostrophes.
    char *szQuote = FindOnLine(szHeader, szLineEnd, '"');
    char *szNameEnd = szQuote ? szQuote : szLineEnd;
    char *szApostrophe = FindOnLine(szHeader, szNameEnd, '\'');
    if (szApostrophe)
    {
        char *szClose = FindOnLine(szApostrophe + 1, szNameEnd, '\'');
        if (szClose)
        {
            pDialog->m_csName.Copy(szApostrophe + 1, static_cast<long>(szClose - szApostrophe - 1));
            if (m_DialogNumbers.count(pDialog->m_csName.Ptr()))
                iLogMessage("ERROR: CQuelmWizard::iLoadMainListBuffer -> Same names for dialog variable name '%s'",
                            pDialog->m_csName.Ptr());
            szAfter = szClose + 1;
        }
        else
        {
            DialogInfo::ReportSyntaxError(SYNTAX_MISSING_APOSTROPHE, szApostrophe + 1, NULL);
            szAfter = szApostrophe + 1;
        }
    }

    pDialog->m_csCaption = "";
    if (szQuote)
    {
        char *szClose = FindOnLine(szQuote + 1, szLineEnd, '"');
        if (szClose)
        {
            pDialog->m_csCaption.Copy(szQuote + 1, static_cast<long>(szClose - szQuote - 1));
            szAfter = szClose + 1;
        }
        else
        {
            DialogInfo::ReportSyntaxError(SYNTAX_MISSING_QUOTE, szQuote + 1, NULL);
            pDialog->m_csCaption.Copy(szQuote + 1, static_cast<long>(szLineEnd - szQuote - 1));
            szAfter = szLineEnd;
        }
    }

    // The flags: everything after the first comma behind the caption.
    char *szComma = FindOnLine(szAfter, szLineEnd, ',');
    pDialog->m_csFlags = "";
    if (szComma)
        pDialog->m_csFlags.Copy(szComma + 1, static_cast<long>(szLineEnd - szComma - 1));
    if (pDialog->m_csFlags.Has("MODELESS"))
        m_bModeless = 1;

    char *szSize = szAfter;
    pDialog->iAddSize(szSize);
    if (!pDialog->m_Size)
        pDialog->m_Size.emplace();

    // The heights are designed for a caption of 19 pixels (16 for the small
    // caption of POPUP dialogs); the system's caption may be higher or lower.
    bool bPopup = pDialog->m_csWindowKind == "POPUP";
    int iDesigned = bPopup ? DESIGNED_SMALL_CAPTION_HEIGHT : DESIGNED_CAPTION_HEIGHT;
    int iDifference = GetSystemMetrics(bPopup ? SM_CYSMCAPTION : SM_CYCAPTION) - iDesigned;
    pDialog->m_bCaptionAdjusted = iDifference != 0;
    pDialog->m_iCaptionDifference = iDifference;
    pDialog->m_Size->aiValue[ControlGeometry::HEIGHT] += iDifference;

    return NextLine(szHeader);
}

char *CQuelmWizard::ReadDialogFont(DialogInfo *pDialog, char *szFontLine)
{
    char *szLineEnd = LineEnd(szFontLine);
    pDialog->m_iFontSize = 0;
    pDialog->m_iFontWeight = 0;
    pDialog->m_iCharSet = EASTEUROPE_CHARSET;

    char *p = szFontLine;
    while (p < szLineEnd && *p == ' ')
        ++p;
    if (p < szLineEnd && *p == '"')
    {
        char *szClose = FindOnLine(p + 1, szLineEnd, '"');
        if (!szClose)
        {
            DialogInfo::ReportSyntaxError(SYNTAX_MISSING_QUOTE, p + 1, NULL);
            szClose = szLineEnd;
        }
        pDialog->m_csFontName.Copy(p + 1, static_cast<long>(szClose - p - 1));
        int aiValues[3] = {0, 0, EASTEUROPE_CHARSET};
        if (szClose < szLineEnd)
            iReadLineIntegers(szClose + 1, szLineEnd, aiValues, 3);
        pDialog->m_iFontSize = aiValues[0];
        pDialog->m_iFontWeight = aiValues[1];
        pDialog->m_iCharSet = aiValues[2];
    }
    else
        pDialog->m_csFontName.Copy(szFontLine, static_cast<long>(szLineEnd - szFontLine));

    if (m_WizardFont.csFaceName.Length() > 0)
    {
        pDialog->m_csFontName = m_WizardFont.csFaceName;
        pDialog->m_iFontSize = m_WizardFont.iHeight;
        pDialog->m_iFontWeight = m_WizardFont.iWeight;
        pDialog->m_iCharSet = m_WizardFont.iCharSet;
    }
    return NextLine(szFontLine);
}

int CQuelmWizard::iLoadMainListBuffer(char *szDialog)
{
    if (!szDialog)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iLoadMainListBuffer -> !szDialog -> return PRECONDITIONS_NOT_VALID");
    DialogInfo *pDialog = m_pLoadingDialog;
    if (!pDialog)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iLoadMainListBuffer -> !m_pLoadingDialog -> return PRECONDITIONS_NOT_VALID");

    pDialog->m_iKind = KIND_DIALOG;
    char *szFontLine = ReadDialogHeader(pDialog, szDialog);
    char *szRest = ReadDialogFont(pDialog, szFontLine);

    pDialog->m_iToolTipTime = -1;
    char *szToolTip = strstr(szRest, "TOOLTIP_TIME");
    if (szToolTip)
    {
        char *szOpen = strchr(szToolTip, '\'');
        char *szClose = szOpen ? strchr(szOpen + 1, '\'') : NULL;
        if (szClose)
        {
            int iTime = 0;
            iReadLineIntegers(szOpen + 1, szClose, &iTime, 1);
            pDialog->m_iToolTipTime = iTime;
        }
    }

    char *szBegin = strstr(szRest, "BEGIN");
    if (!szBegin)
    {
        CNString csText;
        csText.Printf("CQuelmWizard::iLoadMainListBuffer", "csText",
                      "Missing BEGIN in dialog number %d.\nProgram will exit.", m_arDialogs.GetSize() + 2);
        ReportBrokenScript(szDialog, "dialog without BEGIN", csText);
        return FUNCTION_ERROR;
    }
    char *szBody = NextLine(szBegin);

    char *szEnd = FindBodyEnd(szBody);
    if (!szEnd)
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_END, szBody, "END");
        pDialog->m_csFlowText = "";
    }
    else
    {
        pDialog->m_csFlowText = NextLine(szEnd);
        *szEnd = 0;
    }

    int iNewIDNum = FIRST_CONTROL_ID;
    int bGroupCheck = 0;
    return pDialog->iReadBody(szBody, this, iNewIDNum, bGroupCheck);
}
