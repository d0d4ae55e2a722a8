// The script check's look at statements: the flow and action blocks, the
// commands of menu entries, accelerators and click events, and the calls,
// jumps and message boxes they name.
#include "wizard/CNScriptChecker.h"

#include "controls/CNButton.h"
#include "controls/CNCheckBox.h"
#include "controls/CNKeyAccelerators.h"
#include "controls/CNMenu.h"
#include "controls/CNMenuItem.h"
#include "controls/CNRightMenu.h"
#include "controls/CNStatic.h"
#include "controls/CNTreeView.h"
#include "controls/DialogInfo.h"
#include "wizard/CQuelmWizard.h"

#include <string.h>

#include <algorithm>

namespace
{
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

// Menu entries, accelerators and tree items carry whole statements as their
// commands.
void CNScriptChecker::CheckCommands(DialogInfo *pDialog, const DialogRange &range)
{
    for (int i = 0; i < pDialog->m_arTreeViews.GetSize(); ++i)
    {
        const CNTreeView *pTree = pDialog->m_arTreeViews[i];
        for (int j = 0; j < pTree->m_arItems.GetSize(); ++j)
        {
            const TreeViewItem *pItem = pTree->m_arItems[j];
            if (pItem->csCommand.Length() > 0 && pItem->csText.Ptr())
            {
                // The item's line is the first after the tree's that holds its text.
                size_t nTree = ControlOffset(range, pTree->m_csName.Ptr() ? pTree->m_csName.Ptr() : "");
                size_t nItem = m_text.find(std::string("\"") + pItem->csText.Ptr() + "\"", nTree);
                CheckStatement(pDialog, pItem->csCommand.Ptr(), nItem < range.nEnd ? nItem : nTree);
            }
        }
    }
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

