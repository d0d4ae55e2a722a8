// The script check's load, with the readers' reports taken as findings, the
// dialogs found in the prepared text, and the <%name%> references.
#include "wizard/CNScriptChecker.h"

#include "base/CNFile.h"
#include "base/MessageBoxRoute.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "wizard/CQuelmWizard.h"
#include "wizard/ScriptText.h"

#include <string.h>

#include <algorithm>

namespace
{
const char *const END_DIALOG_WORD = "END_DIALOG";

// The first occurrence of szLine (a keyword with its line break) with only
// blanks before it on its line, as the loader finds INIT and END_INIT.
size_t FindKeywordLine(const std::string &text, const char *szLine)
{
    for (size_t n = text.find(szLine); n != std::string::npos; n = text.find(szLine, n + 1))
    {
        size_t q = n;
        while (q > 0 && text[q - 1] == ' ')
            --q;
        if (q == 0 || text[q - 1] == '\n')
            return n;
    }
    return std::string::npos;
}

// The check running now, which takes the boxes a reader shows on its own.
CNScriptChecker *g_pRunningCheck = NULL;

// A box that a reader shows without going through the report: a check shows
// no window, so the box becomes an error of the script as a whole.
int iTakeBox(void *, const char *szText, const char *szCaption, unsigned int)
{
    std::string english = std::string("the readers show a box titled \"") + (szCaption ? szCaption : "") + "\"";
    if (g_pRunningCheck)
        g_pRunningCheck->OnError(0, english.c_str(), szText ? szText : "");
    return BOX_ANSWER_OK;
}
}

CNScriptChecker::CNScriptChecker(CQuelmWizard &wizard) : m_wizard(wizard)
{
}

bool CNScriptChecker::bHasErrors() const
{
    for (const ScriptFinding &finding : m_findings)
        if (finding.bError)
            return true;
    return false;
}

void CNScriptChecker::OnError(int iLine, const char *szEnglish, const char *szBoxText)
{
    std::string text = szEnglish ? szEnglish : "";
    if (szBoxText)
        text += std::string(" (") + szBoxText + ")";
    // A finding is one line: the line breaks of a box text become blanks.
    std::replace(text.begin(), text.end(), '\n', ' ');
    m_findings.push_back(ScriptFinding{iLine, true, text});
}

void CNScriptChecker::OnWarning(int iLine, const char *szText)
{
    m_findings.push_back(ScriptFinding{iLine, false, szText ? szText : ""});
}

void CNScriptChecker::Warn(size_t nOffset, const std::string &text)
{
    m_findings.push_back(ScriptFinding{iLineAt(nOffset), false, text});
}

int CNScriptChecker::iLineAt(size_t nOffset) const
{
    nOffset = std::min(nOffset, m_text.size());
    return 1 + static_cast<int>(std::count(m_text.begin(), m_text.begin() + static_cast<long>(nOffset), '\n'));
}

void CNScriptChecker::Check(const char *szScript)
{
    m_findings.clear();
    m_dialogs.clear();
    m_assigned.clear();
    m_text.clear();

    // The text the loader will read, prepared as it prepares it, so that
    // offsets in it give the lines of the readers' reports.
    bool bFromFile = szScript && !strchr(szScript, '\n');
    if (bFromFile)
    {
        CNFile file;
        CNString csScript;
        if (file.Open(szScript, "rb"))
        {
            file.lRead(csScript);
            file.Close();
        }
        m_text = csScript.Ptr() ? csScript.Ptr() : "";
    }
    else if (szScript)
        m_text = szScript;
    std::vector<char> prepared(m_text.begin(), m_text.end());
    prepared.push_back(0);
    PrepareScriptText(prepared.data());
    m_text = prepared.data();

    IScriptReport *pPrevious = DialogInfo::SetScriptReport(this);
    CNScriptChecker *pPreviousCheck = g_pRunningCheck;
    g_pRunningCheck = this;
    PFN_MESSAGE_BOX_ANSWERER pfnPreviousAnswerer = SetMessageBoxAnswerer(iTakeBox);
    int iLoaded = m_wizard.iLoadMainList(szScript ? szScript : "");
    SetMessageBoxAnswerer(pfnPreviousAnswerer);
    g_pRunningCheck = pPreviousCheck;
    DialogInfo::SetScriptReport(pPrevious);

    // A load that ran to its end (syntax errors inside lines included) has
    // the dialogs to look through.
    if (iLoaded == EVERYTHING_IS_OK)
    {
        FindDialogRanges();
        for (size_t i = 0; i < m_dialogs.size() && static_cast<int>(i) < m_wizard.m_arDialogs.GetSize(); ++i)
            CheckDialog(m_wizard.m_arDialogs[static_cast<int>(i)], m_dialogs[i]);
        CheckReferences();
    }
    else if (iLoaded == SYNTAX_ERROR && !bHasErrors())
        m_findings.push_back(ScriptFinding{0, true, "the script holds no dialog"});
    std::stable_sort(m_findings.begin(), m_findings.end(),
                     [](const ScriptFinding &a, const ScriptFinding &b) { return a.iLine < b.iLine; });
}

// The dialogs as the loader finds them: from a DIALOG to the END_DIALOG
// after it, after the INIT block.
void CNScriptChecker::FindDialogRanges()
{
    size_t nCursor = 0;
    size_t nEndInit = FindKeywordLine(m_text, "END_INIT\n");
    if (nEndInit != std::string::npos)
        nCursor = nEndInit + strlen("END_INIT\n");
    for (;;)
    {
        size_t nDialog = m_text.find(DIALOG_WORD, nCursor);
        size_t nEndDialog = m_text.find(END_DIALOG_WORD, nCursor);
        if (nDialog == std::string::npos || nEndDialog == std::string::npos || nEndDialog < nDialog)
            return;
        size_t nEnd = nEndDialog + strlen(END_DIALOG_WORD);
        m_dialogs.push_back(DialogRange{nDialog, nEnd});
        nCursor = std::min(nEnd + 1, m_text.size());
    }
}

size_t CNScriptChecker::ControlOffset(const DialogRange &range, const char *szName) const
{
    size_t nFound = m_text.find(std::string("'") + szName + "'", range.nStart);
    if (nFound == std::string::npos || nFound >= range.nEnd)
        return range.nStart;
    return nFound;
}

// Every <%name%> of the text must name a variable that the INIT block, a
// value control, an assignment or a command of the set gives a value.
void CNScriptChecker::CheckReferences()
{
    for (size_t n = m_text.find("<%"); n != std::string::npos; n = m_text.find("<%", n + 2))
    {
        // The name runs to the next "%", as the substitution reads it.
        size_t nClose = m_text.find("%>", n + 2);
        size_t nPercent = m_text.find('%', n + 2);
        if (nClose == std::string::npos || nPercent != nClose)
            continue;
        std::string name = m_text.substr(n + 2, nClose - n - 2);
        if (name.empty() || name.find('\n') != std::string::npos)
            continue;
        if (m_wizard.bHasVariable(name.c_str()) || m_assigned.count(name) || m_wizard.bCommandSetsVariable(name.c_str()))
            continue;
        Warn(n, "<%" + name + "%>: no INIT entry, control, assignment or command sets this variable");
    }
}
