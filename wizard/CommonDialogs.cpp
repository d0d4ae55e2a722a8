// The system's folder browser, asking for a folder or a file. It is shown
// through its seam (ExternalEffects.h), so that tests answer it.
#include "wizard/CQuelmWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "wizard/ExternalEffects.h"

#include <shlobj.h>

namespace
{
// The browser's options of iGetDirectoryDialog's modes.
UINT DirectoryOptions(int iMode)
{
    switch (iMode)
    {
    // The new dialog style needs COM initialised on the calling thread.
    case 1:
        return BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    // Files are listed beside folders here, so the path picked in this mode can name a file.
    case 2:
        return BIF_RETURNONLYFSDIRS | BIF_BROWSEINCLUDEFILES;
    // A mode other than 1 and 2, such as 0 or a negative one, gets the plain folder browser.
    default:
        return BIF_RETURNONLYFSDIRS;
    }
}

// Folders stay selectable with these options, so a caller that needs a file has to check what the
// path names.
const UINT FILE_OPTIONS = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_BROWSEINCLUDEFILES;
}

// EVERYTHING_IS_OK says only that the arguments were valid and the browser was called; whether a
// path was chosen has to be read from szDir, which is emptied before the call.
int CQuelmWizard::iGetDirectoryDialog(HWND hWnd, const char *szTitle, char *szDir, int iMode)
{
    if (!hWnd)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iGetDirectoryDialog -> !hWnd -> return PRECONDITIONS_NOT_VALID");
    if (!szTitle || !*szTitle)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CQuelmWizard::iGetDirectoryDialog -> !szTitle || !*szTitle -> return PRECONDITIONS_NOT_VALID");
    if (!szDir)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iGetDirectoryDialog -> !szDir -> return PRECONDITIONS_NOT_VALID");
    *szDir = 0;
    // The bool result is dropped here, so the caller doesn't see it.
    bBrowseForFolder(hWnd, szTitle, DirectoryOptions(iMode), szDir);
    return EVERYTHING_IS_OK;
}

int CQuelmWizard::iGetFileDialog(HWND hWnd, const char *szTitle, char *szFile)
{
    if (!hWnd)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iGetFileDialog -> !hWnd -> return PRECONDITIONS_NOT_VALID");
    if (!szTitle || !*szTitle)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "ERROR: CQuelmWizard::iGetFileDialog -> !szTitle || !*szTitle -> return PRECONDITIONS_NOT_VALID");
    if (!szFile)
        return LogReturn(PRECONDITIONS_NOT_VALID,
                         "ERROR: CQuelmWizard::iGetFileDialog -> !szFile -> return PRECONDITIONS_NOT_VALID");
    *szFile = 0;
    // As with folders, the result is not passed on, and szFile starts out empty.
    bBrowseForFolder(hWnd, szTitle, FILE_OPTIONS, szFile);
    return EVERYTHING_IS_OK;
}
