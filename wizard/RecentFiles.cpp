// The recent-files list of the settings file: FileNo and File0, File1, ...,
// and the menu entry that offers it as a submenu.
#include "wizard/CQuelmWizard.h"

#include "base/CNConfigFile.h"
#include "base/CNStringArray.h"
#include "base/CNSystem.h"
#include "base/ResultCodes.h"
#include "controls/CNBaseMenu.h"
#include "controls/DialogInfo.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

namespace
{
// The id of the first recent file's menu entry; the others follow it.
const int FIRST_RECENT_FILE_ID = 1000;

void FileKey(int iNumber, char (&szKey)[32])
{
    snprintf(szKey, sizeof(szKey), "File%d", iNumber);
}

// The recent file at iPosition as a menu entry: id 1000 + the position,
// the position as its access key, the file's name, and its command.
CNMenuItem *RecentFileItem(int iPosition, const char *szPath)
{
    CNMenuItem *pItem = new CNMenuItem;
    pItem->m_uId = static_cast<UINT>(FIRST_RECENT_FILE_ID + iPosition);
    pItem->m_csCaption.Printf("CQuelmWizard::iFillRecentFiles", "csCaption", "&%d %s", iPosition, szPath);
    const char *szName = strrchr(szPath, '\\');
    pItem->m_csName = szName ? szName + 1 : szPath;
    CQuelmWizard::RecentFileAction(szPath, pItem->m_csAction);
    return pItem;
}
}

int CQuelmWizard::iFillRecentFiles(const char *szMenuItem, int &iAction)
{
    m_csRecentFilesMenu = szMenuItem;
    iAction = ACTION_NONE;
    CNMenuItem *pItem = NULL;
    if (m_pCurrentDialog && szMenuItem)
        m_pCurrentDialog->FindMenu([szMenuItem, &pItem](CNBaseMenu *pMenu) {
            pItem = pMenu->FindItem([szMenuItem](const BaseControl *p) { return p->m_csName == szMenuItem; });
            return pItem != NULL;
        });
    // An entry that holds a submenu already keeps it.
    if (pItem && pItem->m_arItems.GetSize() > 0)
        return EVERYTHING_IS_OK;
    CNStringArray arFiles;
    iReadRecentFiles(arFiles);
    if (!pItem)
        return EVERYTHING_IS_OK;
    if (arFiles.GetSize() == 0)
    {
        // Before its menu is built the entry is greyed when it is built.
        if (pItem->m_hMenu)
            pItem->Disable();
        else
            pItem->m_uFlags |= MF_GRAYED;
        return EVERYTHING_IS_OK;
    }
    for (int i = 0; i < arFiles.GetSize(); ++i)
        pItem->m_arItems.Add(RecentFileItem(i, arFiles[i]->Ptr()));
    pItem->AttachSubItems();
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
