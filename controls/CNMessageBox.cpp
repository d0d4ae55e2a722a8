#include "controls/CNMessageBox.h"

#include "base/Log.h"
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "controls/CNBoxAutomation.h"
#include "controls/DialogInfo.h"
#include "controls/IControlHost.h"
#include "controls/ScriptLine.h"

#include <string.h>

namespace
{
const char END_WORD[] = "END_MESSAGE_BOX";

// The buttons of each button set (the low four bits of the box type), among
// which an answer is drawn at random.
struct ButtonSet
{
    UINT uSet;
    int iCount;
    int aiButtons[3];
};

const ButtonSet g_aButtonSets[] = {
    {MB_OK, 1, {IDOK}},
    {MB_OKCANCEL, 2, {IDOK, IDCANCEL}},
    {MB_ABORTRETRYIGNORE, 3, {IDABORT, IDRETRY, IDIGNORE}},
    {MB_YESNOCANCEL, 3, {IDYES, IDNO, IDCANCEL}},
    {MB_YESNO, 2, {IDYES, IDNO}},
    {MB_RETRYCANCEL, 2, {IDRETRY, IDCANCEL}},
    {MB_CANCELTRYCONTINUE, 3, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}},
};

// The names under which an answer drawn at random is recorded.
struct ButtonName
{
    int iButton;
    const char *szName;
};

const ButtonName g_aButtonNames[] = {
    {IDOK, "OK"},
    {IDCANCEL, "Cancel"},
    {IDABORT, "Abort"},
    {IDRETRY, "Retry"},
    {IDIGNORE, "Ignore"},
    {IDYES, "Yes"},
    {IDNO, "No"},
    {IDTRYAGAIN, "Try"},
    {IDCONTINUE, "Continue"},
};

// An answer of the box's button set. A button set the system does not know
// gets no answer (0), as the system's box would not be shown either.
int iRandomAnswer(CNBoxAutomation &automation, UINT uType)
{
    UINT uSet = uType & MB_TYPEMASK;
    for (const ButtonSet &set : g_aButtonSets)
    {
        if (set.uSet != uSet)
            continue;
        int iIndex = automation.iRandom(set.iCount) % set.iCount;
        if (iIndex < 0)
            iIndex += set.iCount;
        return set.aiButtons[iIndex];
    }
    return 0;
}

const char *ButtonNameOf(int iButton)
{
    for (const ButtonName &name : g_aButtonNames)
        if (name.iButton == iButton)
            return name.szName;
    return "";
}
}

CNMessageBox::CNMessageBox() : m_pEngine(NULL)
{
    m_iKind = KIND_MESSAGEBOX;
}

CNMessageBox::CNMessageBox(IControlHost *pEngine) : m_pEngine(pEngine)
{
    m_iKind = KIND_MESSAGEBOX;
}

int CNMessageBox::ShowBox(HWND hParent, UINT uType)
{
    return Create(hParent, m_csText.Ptr(), m_csCaption.Ptr(), uType);
}

int CNMessageBox::Create(HWND hParent, const char *szText, const char *szCaption, UINT uType)
{
    CNBoxAutomation *pAutomation = GetBoxAutomation();
    int iAnswer;
    bool bDrawn = pAutomation && pAutomation->bAnswersAtRandom();
    if (bDrawn)
        iAnswer = iRandomAnswer(*pAutomation, uType);
    else
    {
        CNString csText(szText);
        SubstituteFirstToken(csText);
        iAnswer = iShowMessageBox(hParent, csText.Ptr(), szCaption, uType);
    }
    // A box without an answer pressed no button: there is nothing to replay.
    if (iAnswer && pAutomation && pAutomation->bRecording())
        pAutomation->RecordMessageBox(iAnswer, bDrawn ? ButtonNameOf(iAnswer) : "");
    return iAnswer;
}

int CNMessageBox::Present(void *hParent, const char *szText, const char *szCaption, unsigned int uType)
{
    CNMessageBox box;
    return box.Create(static_cast<HWND>(hParent), szText, szCaption, uType);
}

void CNMessageBox::SubstituteFirstToken(CNString &csText) const
{
    if (!m_pEngine || !csText.Ptr())
        return;
    const char *szOpen = strstr(csText.Ptr(), "<%");
    const char *szClose = szOpen ? strstr(szOpen + 2, "%>") : NULL;
    if (!szClose || szClose == szOpen + 2)
        return;
    CNString csName;
    csName.Copy(szOpen + 2, static_cast<long>(szClose - szOpen - 2));
    CNString csValue;
    m_pEngine->iGetVariableText(csName.Ptr(), csValue);
    if (!csValue.Length())
        return;
    CNString csToken;
    csToken.Copy(szOpen, static_cast<long>(szClose + 2 - szOpen));
    csText.SubstituteAll("CNMessageBox::Create", "csText", csToken.Ptr(), csValue.Ptr());
}

// The text lines are searched only inside the block, between the MESSAGE_BOX
// line and END_MESSAGE_BOX, so that a ">" of a later control is never taken.
int CNMessageBox::iReadScript(char *szClassLines, char *&szNextLine)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNMessageBox -> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    if (!szNextLine)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNMessageBox -> !*szNextLine -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);

    const char *szBlockEnd = strstr(szNextLine, END_WORD);
    if (!szBlockEnd)
    {
        DialogInfo::ReportSyntaxError(SYNTAX_MISSING_END, szClassLines, END_WORD);
        return LogReturn(FUNCTION_ERROR, "EXIT: CNMessageBox::iReadScript -> return FUNCTION_ERROR");
    }
    const char *p = szNextLine;
    szNextLine = NextLine(const_cast<char *>(szBlockEnd));

    m_csText = "";
    // A block without text lines is an empty box.
    p = SkipNonGraphic(p, szBlockEnd);
    if (p == szBlockEnd)
        return EVERYTHING_IS_OK;
    for (bool bFirst = true;; bFirst = false)
    {
        const char *szMarker = static_cast<const char *>(memchr(p, '>', static_cast<size_t>(szBlockEnd - p)));
        if (!szMarker)
        {
            DialogInfo::ReportSyntaxError(SYNTAX_MISSING_MARKER, p, "'>'");
            break;
        }
        if (!bFirst)
            m_csText.Concat("\n");
        const char *szLine = szMarker + 1;
        const char *szLineEnd = LineEnd(szLine);
        if (szLineEnd > szBlockEnd)
            szLineEnd = szBlockEnd;
        m_csText.Concat(szLine, static_cast<long>(szLineEnd - szLine));
        if (m_csText.Length() > MAX_TEXT_LENGTH)
            break;
        p = SkipNonGraphic(szLineEnd, szBlockEnd);
        if (p == szBlockEnd)
            break;
    }
    if (m_csText.Length() > MAX_TEXT_LENGTH)
        m_csText.SetLength(MAX_TEXT_LENGTH);
    return EVERYTHING_IS_OK;
}

// An empty box is written with END_MESSAGE_BOX on a line of its own too, so
// that reading it back finds its own end and not that of a later box.
int CNMessageBox::iWriteScript(CNString &csScript)
{
    iWriteLine(csScript, "MESSAGE_BOX", LINE_NAME | LINE_CAPTION | LINE_STYLE);
    csScript.Concat("\n");
    if (m_csText.Length() > 0)
    {
        for (const char *szLine = m_csText.Ptr();; ++szLine)
        {
            const char *szLineEnd = LineEnd(szLine);
            csScript.Concat(">");
            csScript.Concat(szLine, static_cast<long>(szLineEnd - szLine));
            csScript.Concat("\n");
            if (!*szLineEnd)
                break;
            szLine = szLineEnd;
        }
    }
    csScript.Concat(END_WORD);
    return EVERYTHING_IS_OK;
}

BaseControl *CNMessageBox::Clone()
{
    CNMessageBox *pCopy = NewCopy<CNMessageBox>();
    pCopy->m_csText = m_csText;
    pCopy->m_pEngine = m_pEngine;
    return pCopy;
}
