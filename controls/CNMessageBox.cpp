#include "controls/CNMessageBox.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "controls/ScriptLine.h"

#include <string.h>

namespace
{
const char END_WORD[] = "END_MESSAGE_BOX";
}

CNMessageBox::CNMessageBox() : m_pEngine(NULL)
{
    m_iKind = KIND_MESSAGEBOX;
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
    csScript = "MESSAGE_BOX";
    iWriteControlVariable(csScript);
    iWriteControlCaption(csScript);
    iWriteStyle(csScript);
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
    CNMessageBox *pCopy = new CNMessageBox();
    CopyTo(pCopy);
    pCopy->m_csText = m_csText;
    pCopy->m_pEngine = m_pEngine;
    return pCopy;
}
