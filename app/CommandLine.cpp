/*
 * Cuts the program token off a command line and returns the rest as one argument.
 */
#include "app/CommandLine.h"

#include <windows.h>
#include <shlwapi.h>

#include <string.h>

CNString GetContainerArgument(const char *szCommandLine)
{
    CNString csArgument("");
    if (!szCommandLine)
        return csArgument;

    // A quoted token may contain blanks, so its end is sought behind the opening quote.
    const char *szEnd = szCommandLine[0] == '"' ? strchr(szCommandLine + 1, '"')
                                                : strchr(szCommandLine, ' ');
    if (!szEnd)
        return csArgument;
    const char *szRest = szEnd + 1;
    while (*szRest == ' ' || *szRest == '\t')
        ++szRest;
    if (!*szRest)
        return csArgument;

    csArgument = szRest;
    PathUnquoteSpacesA(csArgument.Ptr());
    // Unquoting shortens the text in place; the length must follow.
    csArgument.SetLength(static_cast<long>(strlen(csArgument.Ptr())));
    return csArgument;
}
