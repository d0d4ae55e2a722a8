/*
 * Shortens a path within its own buffer, then sets the string's length to match the remaining
 * text.
 */
#include "install/ArchiveFolderPath.h"

#include <string.h>

void ArchiveNormaliseFolderPath(CNString &csPath)
{
    char *szPath = csPath.Ptr();
    if (!szPath)
        return;
    // Done first, since the later steps look for forward slashes only.
    for (char *p = szPath; *p; ++p)
        if (*p == '\\')
            *p = '/';
    // Every step shortens the text in place.
    for (;;)
    {
        size_t nCut = !strncmp(szPath, "/../", 4) ? 4 : !strncmp(szPath, "../", 3) ? 3 : 0;
        if (!nCut)
            break;
        memmove(szPath, szPath + nCut, strlen(szPath + nCut) + 1);
    }
    char *szUp;
    // Each pass searches from the front again: a/b/../c matches after b, loses b/../ and becomes
    // a/c.
    while ((szUp = strstr(szPath, "/../")) != NULL)
    {
        char *szComponent = szUp;
        while (szComponent > szPath && szComponent[-1] != '/')
            --szComponent;
        memmove(szComponent, szUp + 4, strlen(szUp + 4) + 1);
    }
    char *szDouble;
    while ((szDouble = strstr(szPath, "//")) != NULL)
        memmove(szDouble, szDouble + 1, strlen(szDouble + 1) + 1);
    csPath.SetLength(static_cast<long>(strlen(szPath)));
}

long ArchiveFolderPathStart(const CNString &csPath)
{
    const char *szPath = csPath.Ptr();
    if (!szPath || !szPath[0] || szPath[1] != ':')
        return 0;
    // For C: alone, 2 is the terminating zero; 3 would lie beyond it.
    return szPath[2] ? 3 : 2;
}
