// Where the script readers' reports go while a script is checked instead of
// shown: each report carries the 1-based line of the registered script text
// it concerns (0 when it concerns no line), so that a checker can name it
// without a box being shown.
#pragma once

class IScriptReport
{
public:
    virtual ~IScriptReport() {}
    // An error: szEnglish says what is wrong, szBoxText is the text of the
    // box the readers would show, NULL when they pass the error over.
    virtual void OnError(int iLine, const char *szEnglish, const char *szBoxText) = 0;
    // Something the readers pass over in silence but a checker points out.
    virtual void OnWarning(int iLine, const char *szText) = 0;
};
