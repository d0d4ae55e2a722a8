// The preparation of a script's text and the reading of its INIT block.
#include "wizard/ScriptText.h"

#include "base/CNString.h"
#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/DialogInfo.h"
#include "controls/ScriptLine.h"
#include "wizard/CQuelmWizard.h"

#include <string.h>

void PrepareScriptText(char *szText)
{
    if (!szText)
        return;
    bool bQuoted = false;
    char *szOut = szText;
    for (const char *p = szText; *p; ++p)
    {
        char c = *p;
        if (c == '"' && (p == szText || p[-1] != '\\'))
            bQuoted = !bQuoted;
        else if (c == '\t' && !bQuoted)
            c = ' ';
        else if (c == '\r')
            continue;
        *szOut++ = c;
    }
    *szOut = 0;
}

namespace
{
bool IsVisible(char c)
{
    return static_cast<unsigned char>(c) > ' ';
}

// The closing double quote of a quoted part that starts after szOpen, on the
// same line; a double quote preceded by a backslash does not close it.
char *FindClosingQuote(char *szOpen, char *szLineEnd)
{
    for (char *p = szOpen + 1; p < szLineEnd; ++p)
        if (*p == '"' && p[-1] != '\\')
            return p;
    return NULL;
}

// Appends the quoted part [szFrom, szTo) with its escapes resolved:
// backslash-n, -r, -t and -quote give a line feed, a carriage return, a tab
// and a double quote; a backslash before any other character stays and that
// character is dropped. A dropped character is reported as a warning, with
// the text as written and as read, since it is most likely a path written
// with single backslashes.
void AppendUnescaped(CNString &csValue, const char *szFrom, const char *szTo)
{
    CNString csPart;
    csPart.SetLength(static_cast<long>(szTo - szFrom));
    char *szOut = csPart.Ptr();
    const char *szDropped = NULL;
    for (const char *p = szFrom; p < szTo; ++p)
    {
        if (*p != '\\' || p + 1 >= szTo)
        {
            *szOut++ = *p;
            continue;
        }
        ++p;
        switch (*p)
        {
        case 'n': *szOut++ = '\n'; break;
        case 'r': *szOut++ = '\r'; break;
        case 't': *szOut++ = '\t'; break;
        case '"': *szOut++ = '"'; break;
        default:
            *szOut++ = '\\';
            if (*p != '\\' && !szDropped)
                szDropped = p - 1;
            break;
        }
    }
    long lLength = static_cast<long>(szOut - csPart.Ptr());
    if (szDropped)
    {
        CNString csWritten;
        csWritten.Copy(szFrom, static_cast<long>(szTo - szFrom));
        CNString csRead;
        csRead.Copy(csPart.Ptr(), lLength);
        CNString csText;
        csText.Printf("AppendUnescaped", "csText",
                      "\"%s\" reads as %s: a backslash drops the character after it (write \\\\ for a backslash)",
                      csWritten.Ptr(), csRead.Ptr());
        DialogInfo::ReportScriptWarning(szDropped, csText.Ptr());
    }
    csValue.Concat(csPart.Ptr(), lLength);
}

int iInitSyntaxError(int iKind, const char *szPosition, const char *szName)
{
    DialogInfo::ReportSyntaxError(iKind, szPosition, szName);
    return LogReturn(FUNCTION_ERROR, "ERROR: CQuelmWizard::iLoadMainList -> return FUNCTION_ERROR");
}
}

int CQuelmWizard::iReadInitBlock(char *szBlock, char *szEnd)
{
    // Every line of the block must end in a double quote: the closing quote
    // of its value, or of the continued value it carries.
    for (char *szLine = szBlock; szLine < szEnd;)
    {
        char *szLineEnd = LineEnd(szLine, szEnd);
        char *p = szLineEnd;
        while (p > szLine && !IsVisible(p[-1]))
            --p;
        if (p > szLine && p[-1] != '"')
            return iInitSyntaxError(SYNTAX_MISSING_QUOTE, p - 1, NULL);
        szLine = szLineEnd + 1;
    }

    CNString csName;
    CNString csValue;
    for (char *szLine = szBlock; szLine < szEnd;)
    {
        char *szLineEnd = LineEnd(szLine, szEnd);
        char *p = SkipBlanks(szLine, szLineEnd);
        if (p == szLineEnd)
        {
            szLine = szLineEnd + 1;
            continue;
        }
        char *szName = p;
        while (p < szLineEnd && *p != ' ' && *p != '=')
            ++p;
        csName.Copy(szName, static_cast<long>(p - szName));
        p = SkipBlanks(p, szLineEnd);
        if (p == szLineEnd || *p != '=')
            return iInitSyntaxError(SYNTAX_MISSING_MARKER, p, "'='");
        p = SkipBlanks(p + 1, szLineEnd);
        if (p == szLineEnd || *p != '"')
            return iInitSyntaxError(SYNTAX_MISSING_QUOTE, p, NULL);
        char *szClose = FindClosingQuote(p, szLineEnd);
        if (!szClose)
            return iInitSyntaxError(SYNTAX_MISSING_QUOTE, p, NULL);
        csValue = "";
        AppendUnescaped(csValue, p + 1, szClose);

        // Continuation lines: ">" followed by a further quoted part.
        for (;;)
        {
            // The text is prepared: it holds no carriage returns.
            char *q = SkipSpace(szClose + 1, szEnd);
            if (q >= szEnd || *q != '>')
                break;
            char *szContinuationEnd = LineEnd(q, szEnd);
            char *szOpen = static_cast<char *>(memchr(q, '"', static_cast<size_t>(szContinuationEnd - q)));
            if (!szOpen)
                return iInitSyntaxError(SYNTAX_MISSING_QUOTE, q, NULL);
            szClose = FindClosingQuote(szOpen, szContinuationEnd);
            if (!szClose)
                return iInitSyntaxError(SYNTAX_MISSING_QUOTE, szOpen, NULL);
            AppendUnescaped(csValue, szOpen + 1, szClose);
        }
        iSetVariable(csName.Ptr(), csValue.Ptr());
        szLine = LineEnd(szClose, szEnd) + 1;
    }
    return EVERYTHING_IS_OK;
}
