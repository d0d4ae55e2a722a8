/*
 * Reads the name of a cursor file from a CURSOR line, turns it into a path in the "pict" folder
 * and loads the cursor when the dialog is created.
 */
#include "controls/CNCursor.h"

#include "base/Log.h"
#include "base/ResultCodes.h"

CNCursor::CNCursor()
{
    m_iKind = KIND_CURSOR;
}

int CNCursor::iReadScript(char *szClassLines)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CNCursor  -> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);
    // An empty name stays empty instead of becoming the bare folder path; iCreate takes the length
    // 0 as nothing to load.
    if (m_csCaption.Length() > 0)
        m_csCaption = PictFolderPath(m_csCaption.Ptr());
    return EVERYTHING_IS_OK;
}

int CNCursor::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "CURSOR", LINE_NAME | LINE_FILE_NAME);
}

BaseControl *CNCursor::Clone()
{
    return NewCopy<CNCursor>();
}

int CNCursor::iCreate(int &, HWND hParent, HWND, CNFont *, IControlHost *)
{
    m_hParent = hParent;
    m_Cursor.Reset(m_csCaption.Length() > 0 ? LoadCursorFromFileA(m_csCaption.Ptr()) : NULL);
    return EVERYTHING_IS_OK;
}
