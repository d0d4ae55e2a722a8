// The flow interpreter: runs a dialog's flow block, its action blocks and the
// command texts of events as statement lists (IF, SWITCH, CONTINUE,
// END_DIALOG, FINISH_ACTION and single statements), moves the target dialog
// number and keeps the history of visited dialogs.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "controls/ScriptLine.h"

#include <string.h>

// One run of a statement list. The text runs up to szLimit; inside the brace
// block of a SWITCH the limit is the closing brace, which ends the run as
// END_DIALOG does (bBlock). iResult and iAction hold the run's result once a
// statement has ended it.
struct CQuelmWizard::FlowRun
{
    int iDialogNum;
    FlowMode eMode;
    BaseControl *pControl;
    const char *szLimit;
    bool bBlock;
    int iResult;
    int iAction;
};

namespace
{
CNString Text(const char *p, const char *szEnd)
{
    CNString csText;
    csText.Copy(p, static_cast<long>(szEnd - p));
    return csText;
}

// The operand of a SWITCH or CASE line: the text between the first "(" and
// the next ")", or the empty text.
CNString ParenthesisedOperand(const char *p, const char *szLineEnd)
{
    const char *szOpen = static_cast<const char *>(memchr(p, '(', static_cast<size_t>(szLineEnd - p)));
    if (!szOpen)
        return Text(p, p);
    const char *szClose = static_cast<const char *>(
        memchr(szOpen + 1, ')', static_cast<size_t>(szLineEnd - szOpen - 1)));
    return Text(szOpen + 1, szClose ? szClose : szOpen + 1);
}

// The "}" that closes the "{" at szOpen, or NULL. Braces inside a double-quoted
// text do not count; a quoted text ends at the latest with its line.
const char *MatchingBrace(const char *szOpen, const char *szLimit)
{
    int iDepth = 0;
    bool bQuoted = false;
    for (const char *p = szOpen; p < szLimit; ++p)
    {
        if (*p == '\n')
            bQuoted = false;
        else if (*p == '"')
            bQuoted = !bQuoted;
        else if (bQuoted)
            continue;
        else if (*p == '{')
            ++iDepth;
        else if (*p == '}' && --iDepth == 0)
            return p;
    }
    return NULL;
}
}

int CQuelmWizard::iDecideNextDialog(int iDialogNum, FlowMode eMode, const char *szCommand,
                                    BaseControl *pControl, int &iAction)
{
    iAction = ACTION_FAILED;
    if (iDialogNum == 0)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iDecideNextDialog -> !szFileName -> return PRECONDITIONS_NOT_VALID");

    // The run works on its own copy: a command may reload the script and so
    // destroy the dialog whose text is running.
    CNString csText;
    if (eMode == FLOW_EVENT)
        csText = szCommand;
    else
    {
        DialogInfo *pDialog = m_arDialogs[iDialogNum - 1];
        if (!pDialog)
            return LogReturn(FUNCTION_ERROR,
                             "ERROR: CQuelmWizard::iDecideNextDialog -> !pDialogInfo -> return FUNCTION_ERROR");
        if (eMode == FLOW_LEAVE)
            csText = pDialog->m_csFlowText;
        else if (eMode == FLOW_BEFORE_DRAWING)
            csText = pDialog->m_csBeforeDrawing;
        else
            csText = pDialog->m_csAfterDrawing;
    }

    if (eMode == FLOW_LEAVE)
    {
        // A leave run starts from the dialog being left: a CONTINUE in its
        // action blocks has moved the target already and must not make Next
        // skip a dialog.
        m_iTargetDialog = iDialogNum;
        PushDialogHistory(iDialogNum);
    }

    iAction = ACTION_NONE;
    if (!csText.Ptr() || !*csText.Ptr())
        return EVERYTHING_IS_OK;
    FlowRun run = {iDialogNum, eMode, pControl, csText.Ptr() + csText.Length(), false, EVERYTHING_IS_OK, ACTION_NONE};
    int iResult = iRunStatements(run, csText.Ptr());
    iAction = run.iAction;
    return iResult;
}

int CQuelmWizard::iRunStatements(FlowRun &run, const char *p)
{
    for (;;)
    {
        p = SkipSpace(p, run.szLimit);
        if (p >= run.szLimit)
        {
            if (run.bBlock)
                m_iTargetDialog = -1;
            run.iAction = ACTION_NONE;
            return EVERYTHING_IS_OK;
        }
        const char *szLineEnd = LineEnd(p, run.szLimit);
        bool bEnds;
        if (bKeywordEndsRun(run, p, szLineEnd))
            bEnds = true;
        else if (StartsWith(p, szLineEnd, "SWITCH"))
            bEnds = bEnterSwitch(run, p);
        else if (StartsWith(p, szLineEnd, "IF"))
            bEnds = bRunIf(run, p);
        else
        {
            CNString csStatement = Text(p, szLineEnd);
            int iStatementAction = ACTION_FAILED;
            if (iExecuteCommand(csStatement.Ptr(), run.pControl, iStatementAction) != EVERYTHING_IS_OK)
            {
                run.iAction = ACTION_FAILED;
                return LogReturn(FUNCTION_ERROR,
                                 "ERROR: CQuelmWizard::iDecideNextDialog -> iExecuteCommand(IF) -> return FUNCTION_ERROR");
            }
            bEnds = bOutcomeEndsRun(run, iStatementAction, false);
            p = NextLine(szLineEnd, run.szLimit);
        }
        if (bEnds)
            return run.iResult;
    }
}

bool CQuelmWizard::bKeywordEndsRun(FlowRun &run, const char *p, const char *szEnd)
{
    run.iResult = EVERYTHING_IS_OK;
    run.iAction = ACTION_NONE;
    if (StartsWith(p, szEnd, "END_DIALOG"))
    {
        m_iTargetDialog = -1;
        return true;
    }
    if (StartsWith(p, szEnd, "FINISH_ACTION"))
        return true;
    if (StartsWith(p, szEnd, "CONTINUE"))
    {
        ++m_iTargetDialog;
        // An action block that continues leaves its dialog: the caller goes
        // on as after Next.
        if (run.eMode == FLOW_BEFORE_DRAWING || run.eMode == FLOW_AFTER_DRAWING)
            run.iAction = ACTION_CONTINUE;
        return true;
    }
    return false;
}

bool CQuelmWizard::bOutcomeEndsRun(FlowRun &run, int iStatementAction, bool bBranch)
{
    switch (iStatementAction)
    {
    case ACTION_EXIT:
        PopDialogHistory();
        run.iAction = ACTION_EXIT;
        break;
    case ACTION_FAILED:
        run.iAction = ACTION_FAILED;
        if (bBranch)
            run.iResult = LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iDecideNextDialog -> return FUNCTION_ERROR");
        else
            run.iResult = LogReturn(FUNCTION_ERROR,
                                    "ERROR: CQuelmWizard::iDecideNextDialog -> iExecuteCommand -> return FUNCTION_ERROR");
        return true;
    case ACTION_NEXT:
    case ACTION_CONTINUE:
        run.iAction = ACTION_CONTINUE;
        break;
    case ACTION_BACK:
        run.iAction = ACTION_BACK;
        break;
    case ACTION_GOTO_DIALOG:
        // An event that jumps leaves the dialog it was raised in.
        if (run.eMode == FLOW_EVENT)
            PushDialogHistory(run.iDialogNum);
        run.iAction = ACTION_GOTO_DIALOG;
        break;
    case ACTION_BREAK:
        if (!bBranch)
            return false;
        run.iAction = ACTION_NONE;
        break;
    default:
        return false;
    }
    run.iResult = EVERYTHING_IS_OK;
    return true;
}

bool CQuelmWizard::bRunBranch(FlowRun &run, const char *szStatement, const char *szEnd)
{
    if (bKeywordEndsRun(run, szStatement, szEnd))
        return true;
    CNString csStatement = Text(szStatement, szEnd);
    int iStatementAction = ACTION_FAILED;
    if (iExecuteCommand(csStatement.Ptr(), run.pControl, iStatementAction) != EVERYTHING_IS_OK)
    {
        run.iAction = ACTION_FAILED;
        run.iResult = LogReturn(FUNCTION_ERROR,
                                "ERROR: CQuelmWizard::iDecideNextDialog -> iExecuteCommand -> return FUNCTION_ERROR");
        return true;
    }
    return bOutcomeEndsRun(run, iStatementAction, true);
}

bool CQuelmWizard::bRunIf(FlowRun &run, const char *&p)
{
    const char *szLimit = run.szLimit;
    const char *szLineEnd = LineEnd(p, szLimit);
    const char *szCondition = p + strlen("IF");
    CNString csLine = Text(szCondition, szLineEnd);
    int iExpLength = -1;
    int iValue = 0;
    int iResult = iEvaluateExpression(csLine.Ptr(), iExpLength, iValue);
    // The evaluation fails with FUNCTION_ERROR only when no THEN follows the
    // condition; malformed parentheses give PRECONDITIONS_NOT_VALID.
    if (iResult == FUNCTION_ERROR)
    {
        run.iAction = SYNTAX_ERROR;
        run.iResult = LogReturn(SYNTAX_ERROR, "ERROR: CQuelmWizard::iDecideNextDialog -> Missing THEN -> return SYNTAX_ERROR");
        return true;
    }
    if (iResult != EVERYTHING_IS_OK)
    {
        run.iAction = ACTION_FAILED;
        run.iResult = LogReturn(FUNCTION_ERROR,
                                "ERROR: CQuelmWizard::iDecideNextDialog -> iEvaluateExpression -> return FUNCTION_ERROR");
        return true;
    }

    // The branch: the text after THEN on its line, or else the next line.
    const char *szBranch = SkipBlanks(szCondition + iExpLength + strlen("THEN"), szLineEnd);
    if (szBranch >= szLineEnd)
        szBranch = SkipSpace(szLineEnd, szLimit);
    const char *szBranchEnd = LineEnd(szBranch, szLimit);
    const char *szAfter = NextLine(szBranchEnd, szLimit);

    // An ELSE line directly after the branch, and the else statement: the
    // text after ELSE on its line, or else the next line.
    const char *szElse = NULL;
    const char *szElseEnd = NULL;
    const char *szElseLine = SkipSpace(szAfter, szLimit);
    const char *szElseLineEnd = LineEnd(szElseLine, szLimit);
    if (StartsWith(szElseLine, szElseLineEnd, "ELSE"))
    {
        szElse = SkipBlanks(szElseLine + strlen("ELSE"), szElseLineEnd);
        if (szElse >= szElseLineEnd)
            szElse = SkipSpace(szElseLineEnd, szLimit);
        szElseEnd = LineEnd(szElse, szLimit);
        szAfter = NextLine(szElseEnd, szLimit);
    }

    // A value other than 1 and 0 (a command's failure, two missing
    // variables) runs neither statement.
    if (iValue == 1 && bRunBranch(run, szBranch, szBranchEnd))
        return true;
    if (iValue == 0 && szElse && bRunBranch(run, szElse, szElseEnd))
        return true;
    p = szAfter;
    return false;
}

bool CQuelmWizard::bEnterSwitch(FlowRun &run, const char *&p)
{
    const char *szLimit = run.szLimit;
    const char *szLineEnd = LineEnd(p, szLimit);
    CNString csOperand = ParenthesisedOperand(p + strlen("SWITCH"), szLineEnd);

    // The first CASE whose condition is not 0, else the first DEFAULT,
    // wherever it stands among the CASEs. The list ends at a line that cannot
    // belong to this SWITCH.
    const char *szBranch = NULL;
    const char *szDefault = NULL;
    for (const char *q = SkipSpace(NextLine(szLineEnd, szLimit), szLimit); q < szLimit && !szBranch;
         q = SkipSpace(q, szLimit))
    {
        const char *szEnd = LineEnd(q, szLimit);
        if (*q == '{')
        {
            // The block of an earlier branch: its lines are no CASE of this SWITCH.
            const char *szClose = MatchingBrace(q, szLimit);
            if (!szClose)
                break;
            q = szClose + 1;
            continue;
        }
        if (StartsWith(q, szEnd, "CASE"))
        {
            CNString csCondition("(");
            csCondition.Concat(ParenthesisedOperand(q + strlen("CASE"), szEnd).Ptr());
            csCondition.Concat(" == ");
            csCondition.Concat(csOperand.Ptr());
            csCondition.Concat(" )");
            int iValue = 0;
            if (iEvaluateCondition(csCondition.Ptr(), csCondition.Length(), iValue) != EVERYTHING_IS_OK)
            {
                run.iAction = ACTION_FAILED;
                run.iResult = LogReturn(FUNCTION_ERROR,
                    "ERROR: CQuelmWizard::iDecideNextDialog -> iEvaluateExpression -> return FUNCTION_ERROR");
                return true;
            }
            if (iValue != 0)
                szBranch = NextLine(szEnd, szLimit);
        }
        else if (StartsWith(q, szEnd, "DEFAULT"))
        {
            if (!szDefault)
                szDefault = NextLine(szEnd, szLimit);
        }
        else if (StartsWith(q, szEnd, "SWITCH") || StartsWith(q, szEnd, "END_DIALOG") ||
                 StartsWith(q, szEnd, "FINISH_ACTION"))
            break;
        q = NextLine(szEnd, szLimit);
    }
    if (!szBranch)
        szBranch = szDefault;
    if (!szBranch)
    {
        run.iAction = ACTION_FAILED;
        run.iResult = FUNCTION_ERROR;
        return true;
    }

    // A branch in braces runs up to its closing brace, which ends the run;
    // any other branch runs on through the lines that follow it.
    szBranch = SkipSpace(szBranch, szLimit);
    if (szBranch < szLimit && *szBranch == '{')
    {
        const char *szClose = MatchingBrace(szBranch, szLimit);
        if (!szClose)
        {
            run.iAction = SYNTAX_ERROR;
            run.iResult = LogReturn(SYNTAX_ERROR, "ERROR: CQuelmWizard::iDecideNextDialog -> Missing } -> return SYNTAX_ERROR");
            return true;
        }
        run.szLimit = szClose;
        run.bBlock = true;
        p = szBranch + 1;
    }
    else
        p = szBranch;
    return false;
}

void CQuelmWizard::PushDialogHistory(int iDialogNum)
{
    if (m_iNumLastDialog >= DIALOG_HISTORY_SIZE)
    {
        // A full history forgets its oldest entry, so that Back still leads
        // along the newest DIALOG_HISTORY_SIZE dialogs.
        memmove(m_aiDialogHistory, m_aiDialogHistory + 1, sizeof(int) * (DIALOG_HISTORY_SIZE - 1));
        m_iNumLastDialog = DIALOG_HISTORY_SIZE - 1;
    }
    m_aiDialogHistory[m_iNumLastDialog++] = iDialogNum;
}

int CQuelmWizard::PopDialogHistory()
{
    if (m_iNumLastDialog <= 0)
        return 0;
    return m_aiDialogHistory[--m_iNumLastDialog];
}
