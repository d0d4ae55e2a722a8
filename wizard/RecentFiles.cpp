// The recent-files list of the settings file: FileNo and File0, File1, ...
#include "wizard/CQuelmWizard.h"

#include "base/CNConfigFile.h"
#include "base/CNStringArray.h"
#include "base/CNSystem.h"
#include "base/ResultCodes.h"

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>

namespace
{
void FileKey(int iNumber, char (&szKey)[32])
{
    snprintf(szKey, sizeof(szKey), "File%d", iNumber);
}
}

int CQuelmWizard::iFillRecentFiles(const char *szMenuItem, int &iAction)
{
    m_csRecentFilesMenu = szMenuItem;
    CNStringArray arFiles;
    iReadRecentFiles(arFiles);
    iAction = ACTION_NONE;
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iReadRecentFiles(CNStringArray &arFiles)
{
    CNConfigFile settings(m_csSettingsFile.Ptr());
    char szValue[CONFIG_VALUE_BUFFER_SIZE];
    int iResult = settings.iReadConfigString("FileNo", szValue);
    if (iResult != EVERYTHING_IS_OK)
        return iResult;
    // The file cannot hold more File keys than it has entries, whatever
    // FileNo says.
    int iFileNo = std::min(atoi(szValue), settings.iEntries());
    // Every key goes, those of missing files for good, the others to be
    // written again in order.
    char szKey[32];
    for (int i = 0; i < iFileNo; ++i)
    {
        FileKey(i, szKey);
        if (settings.iReadConfigString(szKey, szValue) == EVERYTHING_IS_OK && *szValue &&
            CNSystem::bExistFile(szValue))
            arFiles.Add(szValue);
        settings.iRemoveConfigString(szKey);
    }
    int iFiles = arFiles.GetSize();
    if (!iFiles)
        return settings.iRemoveConfigString("FileNo");

    snprintf(szValue, sizeof(szValue), "%d", iFiles);
    settings.iWriteConfigString("FileNo", szValue);
    for (int i = 0; i < iFiles; ++i)
    {
        FileKey(i, szKey);
        settings.iWriteConfigString(szKey, arFiles[i]->Ptr());
    }
    return EVERYTHING_IS_OK;
}

void CQuelmWizard::RecentFileAction(const char *szPath, CNString &csAction)
{
    csAction = "OpenRecentFile (";
    for (const char *p = szPath; p && *p; ++p)
    {
        if (*p == ')')
            csAction.Concat("\xA9" "1");
        else if (*p == '(')
            csAction.Concat("\xA9" "2");
        else
            csAction.Concat(p, 1);
    }
    csAction.Concat(")");
}
