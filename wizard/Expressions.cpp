// Conditions of IF and SWITCH, evaluated by rewriting the innermost
// parenthesised group into _TRUE or _FALSE until none is left, and the values
// of assignments: literals, variables and command results joined by + and -.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/ScriptLine.h"

#include <string.h>

namespace
{
const char *const TRUE_WORD = "_TRUE";
const char *const FALSE_WORD = "_FALSE";
// What a comparison looks at: whether the two values are equal, the values
// read as numbers, and whether each operand as written (where inner groups
// stand as _TRUE and _FALSE) contains TRUE.
struct OperandFacts
{
    bool bEqual;
    long long llValue1;
    long long llValue2;
    bool bTrue1;
    bool bTrue2;
};

// The operators of a group, tested in this order against the text after the
// first operand: two-character operators first, so that ">=" is not read as
// ">".
struct ConditionOperator
{
    const char *szWord;
    bool (*pfnHolds)(const OperandFacts &facts);
};

const ConditionOperator g_aOperators[] = {
    {"==", [](const OperandFacts &f) { return f.bEqual; }},
    {"!=", [](const OperandFacts &f) { return !f.bEqual; }},
    {">=", [](const OperandFacts &f) { return f.llValue1 >= f.llValue2; }},
    {"<=", [](const OperandFacts &f) { return f.llValue1 <= f.llValue2; }},
    {"&&", [](const OperandFacts &f) { return f.bTrue1 && f.bTrue2; }},
    {"||", [](const OperandFacts &f) { return f.bTrue1 || f.bTrue2; }},
    {">", [](const OperandFacts &f) { return f.llValue1 > f.llValue2; }},
    {"<", [](const OperandFacts &f) { return f.llValue1 < f.llValue2; }},
};

// The first operator of the table that the text from p (before szEnd)
// begins with, or NULL.
const ConditionOperator *MatchOperator(const char *p, const char *szEnd)
{
    for (const ConditionOperator &op : g_aOperators)
        if (StartsWith(p, szEnd, op.szWord))
            return &op;
    return NULL;
}

// The characters that end a variable name inside a condition.
const char *const NAME_STOPS = "!=<>[]()&|";
// Numbers are read up to this magnitude; longer digit runs compare as equal.
const long long NUMBER_LIMIT = 1000000000000000LL;

const char *Str(const CNString &csText)
{
    return csText.Ptr() ? csText.Ptr() : "";
}

// The "]" that closes the "[" at szOpen, or szEnd when there is none before it.
const char *ClosingBracket(const char *szOpen, const char *szEnd)
{
    int iDepth = 0;
    for (const char *p = szOpen; p < szEnd; ++p)
        if (*p == '[')
            ++iDepth;
        else if (*p == ']' && --iDepth == 0)
            return p;
    return szEnd;
}

// Reads one operand of a group from p (before szEnd) and returns the position
// after it: a literal in double quotes keeps its quotes as a mark and loses an
// asterisk right after the opening quote; a text in brackets is taken without
// them; anything else is a run of visible characters up to NAME_STOPS.
const char *ReadOperand(const char *p, const char *szEnd, CNString &csOperand)
{
    csOperand = "";
    if (p >= szEnd)
        return p;
    if (*p == '"')
    {
        const char *szText = p + 1;
        if (szText < szEnd && *szText == '*')
            ++szText;
        const char *szClose = static_cast<const char *>(memchr(szText, '"', static_cast<size_t>(szEnd - szText)));
        if (!szClose)
            szClose = szEnd;
        csOperand = "\"";
        csOperand.Concat(szText, static_cast<long>(szClose - szText));
        csOperand.Concat("\"");
        return szClose < szEnd ? szClose + 1 : szEnd;
    }
    if (*p == '[')
    {
        const char *szClose = ClosingBracket(p, szEnd);
        csOperand.Copy(p + 1, static_cast<long>(szClose - p - 1));
        return szClose < szEnd ? szClose + 1 : szEnd;
    }
    const char *q = p;
    while (q < szEnd && static_cast<unsigned char>(*q) > ' ' && !strchr(NAME_STOPS, *q))
        ++q;
    csOperand.Copy(p, static_cast<long>(q - p));
    return q;
}

// Parses the inside of an innermost group, [szInner, szEnd). False when the
// group is empty or holds no operator: then it is only a pair of parentheses
// (for instance those of a call) and is not evaluated.
bool bParseGroup(const char *szInner, const char *szEnd, CNString &csOperand1, const char *&szOperator,
                 CNString &csOperand2)
{
    const char *p = SkipBlanks(szInner, szEnd);
    if (p >= szEnd)
        return false;
    p = SkipBlanks(ReadOperand(p, szEnd, csOperand1), szEnd);
    if (p < szEnd && *p == '[')
    {
        const char *szClose = ClosingBracket(p, szEnd);
        szOperator = NULL;
        csOperand2.Copy(p + 1, static_cast<long>(szClose - p - 1));
        return true;
    }
    const ConditionOperator *pOperator = MatchOperator(p, szEnd);
    if (!pOperator)
        return false;
    szOperator = pOperator->szWord;
    ReadOperand(SkipBlanks(p + strlen(szOperator), szEnd), szEnd, csOperand2);
    return true;
}

// A text read as a decimal integer: blanks, a sign and digits; a text that is
// not a number reads as 0.
long long ReadNumber(const char *p)
{
    while (IsBlank(*p))
        ++p;
    bool bNegative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long llValue = 0;
    for (; IsDigit(*p); ++p)
        if (llValue < NUMBER_LIMIT)
            llValue = llValue * 10 + (*p - '0');
    return bNegative ? -llValue : llValue;
}

// The THEN after a condition on [szText, szLineEnd): the search starts behind
// the ")" that closes the condition's first "(", so that a THEN inside a
// literal or a variable name of the condition is not taken. NULL without one.
const char *FindThen(const char *szText, const char *szLineEnd)
{
    const char *szFrom = szText;
    int iDepth = 0;
    for (const char *p = szText; p < szLineEnd; ++p)
        if (*p == '(')
            ++iDepth;
        else if (*p == ')' && iDepth > 0 && --iDepth == 0)
        {
            szFrom = p + 1;
            break;
        }
    for (const char *p = szFrom; szLineEnd - p >= 4; ++p)
        if (strncmp(p, "THEN", 4) == 0)
            return p;
    return NULL;
}

// Appends lCount bytes to a value of lLength characters that may grow to lMax
// characters; what does not fit is cut.
void AppendCut(char *szValue, long &lLength, long lMax, const char *p, long lCount)
{
    if (lCount > lMax - lLength)
        lCount = lMax - lLength;
    if (lCount > 0)
        memcpy(szValue + lLength, p, static_cast<size_t>(lCount));
    lLength += lCount > 0 ? lCount : 0;
    szValue[lLength] = 0;
}
}

int CQuelmWizard::iEvaluateExpression(const char *szText, int &iExpLength, int &iValue)
{
    iExpLength = -1;
    iValue = ACTION_FAILED;
    if (!szText)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iEvaluateExpression -> !szText -> return PRECONDITIONS_NOT_VALID");
    const char *szLineEnd = strchr(szText, '\n');
    if (!szLineEnd)
        szLineEnd = szText + strlen(szText);
    const char *szThen = FindThen(szText, szLineEnd);
    const char *szConditionEnd = szThen ? szThen : szLineEnd;
    int iResult = iEvaluateCondition(szText, static_cast<long>(szConditionEnd - szText), iValue);
    if (iResult != EVERYTHING_IS_OK)
    {
        iValue = ACTION_FAILED;
        return iResult;
    }
    if (!szThen)
    {
        iValue = ACTION_FAILED;
        return LogReturn(FUNCTION_ERROR,
                         "ERROR: CQuelmWizard::iEvaluateExpression -> (*iExpLength==-1) -> return FUNCTION_ERROR");
    }
    iExpLength = static_cast<int>(szThen - szText);
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iEvaluateCondition(const char *szText, long lLength, int &iValue)
{
    iValue = 0;
    int iDepth = 0;
    for (long i = 0; i < lLength && iDepth >= 0; ++i)
        if (szText[i] == '(')
            ++iDepth;
        else if (szText[i] == ')')
            --iDepth;
    if (iDepth != 0)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iEvaluateExpression -> !szText -> return PRECONDITIONS_NOT_VALID");

    // Every round takes one ")" out of the line, so the loop ends.
    CNString csLine;
    csLine.Copy(szText, lLength);
    CNString csOperand1;
    CNString csOperand2;
    for (;;)
    {
        char *szLine = csLine.Ptr();
        char *szClose = strchr(szLine, ')');
        if (!szClose)
            break;
        char *szOpen = szClose;
        while (szOpen > szLine && *szOpen != '(')
            --szOpen;
        if (*szOpen != '(')
            break;
        const char *szOperator = NULL;
        if (!bParseGroup(szOpen + 1, szClose, csOperand1, szOperator, csOperand2))
        {
            *szOpen = '[';
            *szClose = ']';
            continue;
        }
        iEvaluateAtom(csOperand1, szOperator, csOperand2, iValue);
        CNString csRewritten;
        csRewritten.Copy(szLine, static_cast<long>(szOpen - szLine));
        csRewritten.Concat(iValue != 0 ? TRUE_WORD : FALSE_WORD);
        csRewritten.Concat(szClose + 1);
        csLine = csRewritten;
    }
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iEvaluateAtom(const CNString &csOperand1, const char *szOperator, const CNString &csOperand2,
                                int &iValue)
{
    if (!szOperator)
    {
        // A call: the command's outcome is the group's value.
        iValue = ACTION_FAILED;
        iExecuteFunction(Str(csOperand1), Str(csOperand2), NULL, iValue, NULL);
        return EVERYTHING_IS_OK;
    }

    CNString csValue1;
    CNString csValue2;
    bool bHas1 = bOperandValue(csOperand1, csValue1);
    bool bHas2 = bOperandValue(csOperand2, csValue2);
    if (!bHas1 && !bHas2)
    {
        iValue = -1;
        return LogReturn(EVERYTHING_IS_OK,
            "EXIT: CQuelmWizard::iEvaluateAtom -> !csValue1.Ptr() || !csValue2.Ptr() -> return EVERYTHING_IS_OK");
    }
    OperandFacts facts;
    facts.bEqual = bHas1 && bHas2 && strcmp(Str(csValue1), Str(csValue2)) == 0;
    facts.llValue1 = ReadNumber(Str(csValue1));
    facts.llValue2 = ReadNumber(Str(csValue2));
    facts.bTrue1 = strstr(Str(csOperand1), "TRUE") != NULL;
    facts.bTrue2 = strstr(Str(csOperand2), "TRUE") != NULL;
    // The operator is a word of the table, as the group's parse found it.
    const ConditionOperator *pOperator = MatchOperator(szOperator, szOperator + strlen(szOperator));
    iValue = pOperator && pOperator->pfnHolds(facts) ? 1 : 0;
    return EVERYTHING_IS_OK;
}

bool CQuelmWizard::bOperandValue(const CNString &csOperand, CNString &csValue)
{
    const char *szOperand = Str(csOperand);
    if (*szOperand == '"')
    {
        // A literal loses its quotes; brackets in it stand for parentheses,
        // which a condition's text cannot hold inside a literal.
        long lLength = csOperand.Length() - 1;
        if (lLength > 0 && szOperand[lLength] == '"')
            --lLength;
        csValue.Copy(szOperand + 1, lLength);
        for (char *p = csValue.Ptr(); *p; ++p)
            if (*p == '[')
                *p = '(';
            else if (*p == ']')
                *p = ')';
        return true;
    }
    if (strcmp(szOperand, TRUE_WORD) == 0 || strcmp(szOperand, FALSE_WORD) == 0)
    {
        csValue = szOperand;
        return true;
    }
    csValue = "";
    VarInfo *pVar = *szOperand ? FindVariable(szOperand) : NULL;
    if (!pVar || !pVar->csValue.Ptr())
        return false;
    csValue = pVar->csValue;
    return true;
}

int CQuelmWizard::iCalculateValue(const char *szText, char *szValue, int &iAction)
{
    iAction = ACTION_FAILED;
    if (!szText)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iCalculateValue -> !szText -> return PRECONDITIONS_NOT_VALID");
    if (!*szText)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iCalculateValue -> !*szText  -> return PRECONDITIONS_NOT_VALID");
    if (!szValue)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iCalculateValue -> !szValue -> return PRECONDITIONS_NOT_VALID");

    const long lMax = ASSIGNMENT_VALUE_SIZE - 1;
    long lLength = 0;
    szValue[0] = 0;
    bool bRemove = false;  // the term follows a "-"
    const char *p = szText;
    const char *szTextEnd = szText + strlen(szText);
    for (;;)
    {
        p = SkipSpace(p, szTextEnd);
        if (!*p)
            break;
        if (*p == '"')
        {
            const char *szLiteral = p + 1;
            const char *szClose = strchr(szLiteral, '"');
            if (!szClose)
                szClose = szLiteral + strlen(szLiteral);
            long lLiteral = static_cast<long>(szClose - szLiteral);
            if (bRemove)
            {
                // After "-" the literal's first character, a digit, counts the
                // characters taken off the end; the text never becomes empty
                // this way.
                long lCount = lLiteral > 0 && IsDigit(*szLiteral) ? *szLiteral - '0' : 0;
                if (lCount < lLength)
                {
                    lLength -= lCount;
                    szValue[lLength] = 0;
                }
            }
            else if (!(lLiteral == 2 && strncmp(szLiteral, "__", 2) == 0))
                AppendCut(szValue, lLength, lMax, szLiteral, lLiteral);
            p = *szClose ? szClose + 1 : szClose;
        }
        else
        {
            const char *szNameEnd = p;
            while (*szNameEnd && !IsSpace(*szNameEnd) && *szNameEnd != '(')
                ++szNameEnd;
            const char *szOpen = SkipBlanks(szNameEnd, szTextEnd);
            const char *szClose = *szOpen == '(' ? strchr(szOpen, ')') : NULL;
            CNString csName;
            if (szClose)
            {
                // A call: its text result replaces everything computed so far.
                csName.Copy(p, static_cast<long>(szNameEnd - p));
                CNString csParam;
                csParam.Copy(szOpen + 1, static_cast<long>(szClose - szOpen - 1));
                char szResult[FUNCTION_RESULT_SIZE];
                szResult[0] = 0;
                int iFunctionAction = ACTION_FAILED;
                if (iExecuteFunction(csName.Ptr(), csParam.Ptr(), NULL, iFunctionAction, szResult) != EVERYTHING_IS_OK)
                    return LogReturn(FUNCTION_ERROR,
                                     "ERROR: CQuelmWizard::iCalculateValue -> iExecuteFunction -> return FUNCTION_ERROR");
                szResult[FUNCTION_RESULT_SIZE - 1] = 0;
                lLength = 0;
                AppendCut(szValue, lLength, lMax, szResult, static_cast<long>(strlen(szResult)));
                p = szClose + 1;
            }
            else
            {
                while (*szNameEnd && !IsSpace(*szNameEnd))
                    ++szNameEnd;
                csName.Copy(p, static_cast<long>(szNameEnd - p));
                CNString csVariable;
                iGetVariableText(csName.Ptr(), csVariable);
                AppendCut(szValue, lLength, lMax, Str(csVariable), csVariable.Length());
                p = szNameEnd;
            }
        }
        p = SkipSpace(p, szTextEnd);
        bRemove = *p == '-';
        if (*p == '+' || *p == '-')
            ++p;
    }
    iAction = ACTION_ASSIGNED;
    return EVERYTHING_IS_OK;
}
