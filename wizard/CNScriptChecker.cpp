#include "wizard/CNScriptChecker.h"

#include "base/CNFile.h"
#include "base/ResultCodes.h"
#include "controls/CNButton.h"
#include "controls/CNCheckBox.h"
#include "controls/CNKeyAccelerators.h"
#include "controls/CNMenu.h"
#include "controls/CNMenuItem.h"
#include "controls/CNRightMenu.h"
#include "controls/CNStatic.h"
#include "controls/DialogInfo.h"
#include "wizard/CQuelmWizard.h"
#include "wizard/ScriptText.h"

#include <string.h>

#include <algorithm>

namespace
{
const char *const DIALOG_WORD = "DIALOG";
const char *const END_DIALOG_WORD = "END_DIALOG";

// Statement lines that name nothing: the flow words and the block marks.
const char *const g_aszPlainStatements[] = {"CONTINUE", "FINISH_ACTION", "BREAK", "EXIT", "ELSE", "DEFAULT",
                                            "SWITCH", "CASE", "END_DIALOG", "{", "}"};

bool IsNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

bool StartsWith(const std::string &text, const char *szWord)
{
    return text.compare(0, strlen(szWord), szWord) == 0;
}

size_t SkipBlanks(const std::string &text, size_t n)
{
    while (n < text.size() && (text[n] == ' ' || text[n] == '\t'))
        ++n;
    return n;
}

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

// The name in double quotes after a DIALOG word, or false without one.
bool bQuotedName(const std::string &text, size_t nFrom, std::string &name)
{
    size_t nOpen = SkipBlanks(text, nFrom);
    if (nOpen >= text.size() || text[nOpen] != '"')
        return false;
    size_t nClose = text.find('"', nOpen + 1);
    if (nClose == std::string::npos)
        return false;
    name = text.substr(nOpen + 1, nClose - nOpen - 1);
    return true;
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
    int iLoaded = m_wizard.iLoadMainList(szScript ? szScript : "");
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

void CNScriptChecker::CheckDialog(DialogInfo *pDialog, const DialogRange &range)
{
    CheckBlock(pDialog, range, pDialog->m_csBeforeDrawing.Ptr(), false);
    CheckBlock(pDialog, range, pDialog->m_csAfterDrawing.Ptr(), false);
    CheckBlock(pDialog, range, pDialog->m_csFlowText.Ptr(), true);
    CheckEvents(pDialog, range);
    CheckCommands(pDialog, range);
    for (int i = 0; i < pDialog->m_arFrames.GetSize(); ++i)
    {
        CheckEvents(pDialog->m_arFrames[i], range);
        CheckCommands(pDialog->m_arFrames[i], range);
    }
}

// Menu entries and accelerators carry whole statements as their commands.
void CNScriptChecker::CheckCommands(DialogInfo *pDialog, const DialogRange &range)
{
    for (int i = 0; i < pDialog->m_arMenus.GetSize(); ++i)
        CheckMenuItems(pDialog, range, pDialog->m_arMenus[i]->m_arItems);
    for (int i = 0; i < pDialog->m_arRightMenus.GetSize(); ++i)
        CheckMenuItems(pDialog, range, pDialog->m_arRightMenus[i]->m_arItems);
    std::vector<CNKeyAccelerators *> tables = {pDialog->m_pAccelerators.get()};
    if (DialogInfo *pGlobal = m_wizard.GetGlobalDialog())
        tables.push_back(pGlobal->m_pGlobalAccelerators.get());
    for (CNKeyAccelerators *pTable : tables)
    {
        for (int i = 0; pTable && i < pTable->m_arEntries.GetSize(); ++i)
        {
            const AcceleratorEntry *pEntry = pTable->m_arEntries[i];
            std::string key = std::string("\"") + (pEntry->csKey.Ptr() ? pEntry->csKey.Ptr() : "") + "\"";
            size_t nKey = m_text.find(key, range.nStart);
            // A global accelerator is checked with the dialog that declares it.
            if (nKey == std::string::npos || nKey >= range.nEnd)
                continue;
            CheckStatement(pDialog, pEntry->csCommand.Ptr() ? pEntry->csCommand.Ptr() : "", nKey);
        }
    }
}

void CNScriptChecker::CheckMenuItems(DialogInfo *pDialog, const DialogRange &range,
                                     const CNArray<CNMenuItem> &arItems)
{
    for (int i = 0; i < arItems.GetSize(); ++i)
    {
        const CNMenuItem *pItem = arItems[i];
        if (pItem->m_csAction.Ptr() && pItem->m_csName.Ptr())
            CheckStatement(pDialog, pItem->m_csAction.Ptr(), ControlOffset(range, pItem->m_csName.Ptr()));
        CheckMenuItems(pDialog, range, pItem->m_arItems);
    }
}

void CNScriptChecker::CheckBlock(DialogInfo *pDialog, const DialogRange &range, const char *szBlock, bool bFlow)
{
    if (!szBlock || !*szBlock)
        return;
    // The flow block runs to the end of the dialog; an action block is a
    // piece of its body.
    std::string block = szBlock;
    size_t nStart = bFlow ? range.nEnd - std::min(block.size(), range.nEnd - range.nStart)
                          : m_text.find(block, range.nStart);
    if (nStart == std::string::npos || nStart < range.nStart || nStart >= range.nEnd)
        nStart = range.nStart;
    for (size_t nLine = 0; nLine < block.size();)
    {
        size_t nBreak = block.find('\n', nLine);
        if (nBreak == std::string::npos)
            nBreak = block.size();
        CheckStatement(pDialog, block.substr(nLine, nBreak - nLine), nStart + nLine);
        nLine = nBreak + 1;
    }
}

void CNScriptChecker::CheckStatement(DialogInfo *pDialog, const std::string &line, size_t nOffset)
{
    size_t nFirst = SkipBlanks(line, 0);
    std::string statement = line.substr(nFirst);
    nOffset += nFirst;
    if (statement.empty())
        return;
    for (const char *szWord : g_aszPlainStatements)
        if (StartsWith(statement, szWord))
            return;
    if (StartsWith(statement, "IF"))
    {
        size_t nThen = statement.find("THEN");
        CheckCondition(pDialog, statement.substr(2, nThen == std::string::npos ? std::string::npos : nThen - 2),
                       nOffset);
        if (nThen != std::string::npos)
            CheckStatement(pDialog, statement.substr(nThen + 4), nOffset + nThen + 4);
        return;
    }
    if (StartsWith(statement, DIALOG_WORD))
    {
        CheckJump(statement, nOffset);
        return;
    }
    size_t nNameEnd = statement.find_first_of(" \t");
    if (nNameEnd == std::string::npos)
        return;
    std::string name = statement.substr(0, nNameEnd);
    size_t nRest = SkipBlanks(statement, nNameEnd);
    if (nRest < statement.size() && statement[nRest] == '=' && statement.compare(nRest, 2, "==") != 0)
    {
        m_assigned.insert(name);
        // A term with parentheses is a function call whose result is the value.
        std::string value = statement.substr(SkipBlanks(statement, nRest + 1));
        size_t nOpen = value.find('(');
        if (value.compare(0, 1, "\"") != 0 && nOpen != std::string::npos && value.find(')', nOpen) != std::string::npos)
        {
            size_t nCallEnd = value.find_first_of(" \t(");
            size_t nClose = value.find(')', nOpen);
            CheckCall(pDialog, value.substr(0, nCallEnd), value.substr(nOpen + 1, nClose - nOpen - 1), nOffset);
        }
        return;
    }
    if (nRest < statement.size() && statement[nRest] == '(')
    {
        size_t nClose = statement.find(')', nRest);
        if (nClose != std::string::npos)
            CheckCall(pDialog, name, statement.substr(nRest + 1, nClose - nRest - 1), nOffset);
    }
}

void CNScriptChecker::CheckCall(DialogInfo *pDialog, const std::string &name, const std::string &param,
                                size_t nOffset)
{
    if (name.empty() || StartsWith(name, "MESSAGE_BO"))
        return;
    size_t nParam = SkipBlanks(param, 0);
    if (param.compare(nParam, strlen(DIALOG_WORD), DIALOG_WORD) == 0)
    {
        CheckJump(param.substr(nParam), nOffset);
        return;
    }
    if (!m_wizard.bKnowsCommand(name.c_str()))
    {
        Warn(nOffset, "the command set does not know the command " + name);
        return;
    }
    const char *const *pszBoxes = m_wizard.CommandBoxes(name.c_str());
    for (; pszBoxes && *pszBoxes; ++pszBoxes)
    {
        BaseControl *pBox = m_wizard.GetBaseControl(*pszBoxes, pDialog);
        if (!pBox || pBox->m_iKind != KIND_MESSAGEBOX)
            Warn(nOffset, name + " shows the message box " + *pszBoxes + ", which the dialog does not declare");
    }
}

// The calls of a condition: a name followed by parentheses.
void CNScriptChecker::CheckCondition(DialogInfo *pDialog, const std::string &condition, size_t nOffset)
{
    bool bQuoted = false;
    for (size_t n = 0; n < condition.size(); ++n)
    {
        if (condition[n] == '"')
            bQuoted = !bQuoted;
        if (bQuoted || condition[n] != '(')
            continue;
        size_t nNameEnd = n;
        while (nNameEnd > 0 && (condition[nNameEnd - 1] == ' ' || condition[nNameEnd - 1] == '\t'))
            --nNameEnd;
        size_t nName = nNameEnd;
        while (nName > 0 && IsNameChar(condition[nName - 1]))
            --nName;
        if (nName == nNameEnd)
            continue;
        size_t nClose = condition.find(')', n);
        std::string param = nClose == std::string::npos ? "" : condition.substr(n + 1, nClose - n - 1);
        CheckCall(pDialog, condition.substr(nName, nNameEnd - nName), param, nOffset);
    }
}

// text begins with the word DIALOG; the name after it must name a dialog.
void CNScriptChecker::CheckJump(const std::string &text, size_t nOffset)
{
    std::string name;
    if (!bQuotedName(text, strlen(DIALOG_WORD), name))
        return;
    if (m_wizard.iGetDialogNumberByName(name.c_str()) < 0)
        Warn(nOffset, "DIALOG \"" + name + "\": no dialog has that name");
}

// The click events of buttons, text fields and check boxes that carry an
// action: the control's name with _OnClick is a command, unless the action
// is a jump or the control shows its action as a message box.
void CNScriptChecker::CheckEvents(DialogInfo *pDialog, const DialogRange &range)
{
    std::vector<BaseControl *> controls;
    for (int i = 0; i < pDialog->m_arButtons.GetSize(); ++i)
        controls.push_back(pDialog->m_arButtons[i]);
    for (int i = 0; i < pDialog->m_arStatics.GetSize(); ++i)
        controls.push_back(pDialog->m_arStatics[i]);
    for (int i = 0; i < pDialog->m_arCheckBoxes.GetSize(); ++i)
        controls.push_back(pDialog->m_arCheckBoxes[i]);
    for (BaseControl *pControl : controls)
    {
        const char *szAction = pControl->m_csAction.Ptr();
        const char *szName = pControl->m_csName.Ptr();
        if (!szAction || !*szAction || !szName || !*szName)
            continue;
        std::string action = szAction;
        size_t nOpen = action.find('(');
        size_t nClose = action.rfind(')');
        std::string param = nOpen == std::string::npos ? "" :
                            action.substr(nOpen + 1, nClose == std::string::npos || nClose < nOpen ?
                                                         std::string::npos : nClose - nOpen - 1);
        CheckCall(pDialog, std::string(szName) + "_OnClick", param, ControlOffset(range, szName));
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
