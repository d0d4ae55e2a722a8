// The script check: loads a wizard script with a wizard's own loader and
// dialog parser, with the readers' reports taken instead of shown, and then
// looks through what was loaded for names that lead nowhere: jumps to
// dialogs that do not exist, <%name%> texts that nothing sets, commands the
// wizard's command set does not know, message boxes a command shows that
// its dialog does not declare.
#pragma once

#include "base/CNArray.h"
#include "controls/IScriptReport.h"

#include <set>
#include <string>
#include <vector>

class CNMenuItem;
class CQuelmWizard;
class DialogInfo;

struct ScriptFinding
{
    int iLine;         // 1-based line of the script, 0 for the file as a whole
    bool bError;       // an error; otherwise a warning
    std::string text;  // what is wrong
};

class CNScriptChecker : public IScriptReport
{
public:
    // The wizard's loader reads the script and its command set answers
    // which commands, variables and boxes it knows.
    explicit CNScriptChecker(CQuelmWizard &wizard);

    // Loads the script (a file name, or a script text when it holds a line
    // break, as the loader takes it) and checks it. The findings, in line
    // order, replace those of an earlier check.
    void Check(const char *szScript);
    const std::vector<ScriptFinding> &Findings() const { return m_findings; }
    bool bHasErrors() const;

    void OnError(int iLine, const char *szEnglish, const char *szBoxText) override;
    void OnWarning(int iLine, const char *szText) override;

private:
    static constexpr const char *DIALOG_WORD = "DIALOG";

    // One dialog of the script: where its text lies in the prepared text.
    struct DialogRange
    {
        size_t nStart;  // its DIALOG
        size_t nEnd;    // after its END_DIALOG
    };

    void Warn(size_t nOffset, const std::string &text);
    int iLineAt(size_t nOffset) const;
    void FindDialogRanges();
    void CheckDialog(DialogInfo *pDialog, const DialogRange &range);
    // A statement list (flow or action block) that is a piece of the
    // prepared text; szBlock as the dialog keeps it.
    void CheckBlock(DialogInfo *pDialog, const DialogRange &range, const char *szBlock, bool bFlow);
    void CheckStatement(DialogInfo *pDialog, const std::string &statement, size_t nOffset);
    void CheckCall(DialogInfo *pDialog, const std::string &name, const std::string &param, size_t nOffset);
    void CheckCondition(DialogInfo *pDialog, const std::string &condition, size_t nOffset);
    void CheckJump(const std::string &text, size_t nOffset);
    void CheckEvents(DialogInfo *pDialog, const DialogRange &range);
    void CheckCommands(DialogInfo *pDialog, const DialogRange &range);
    void CheckMenuItems(DialogInfo *pDialog, const DialogRange &range, const CNArray<CNMenuItem> &arItems);
    void CheckReferences();
    // The offset of the line in the dialog that declares the control.
    size_t ControlOffset(const DialogRange &range, const char *szName) const;

    CQuelmWizard &m_wizard;
    std::string m_text;                  // the script text as the loader prepares it
    std::vector<DialogRange> m_dialogs;
    std::set<std::string> m_assigned;    // names that statements assign
    std::vector<ScriptFinding> m_findings;
};
