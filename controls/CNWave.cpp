/*
 * Turns a WAVE line into a control whose caption holds the sound file's path, then starts the
 * sound at creation with flags taken from the style words, so iReadScript has to run before
 * iCreate.
 */
#include "controls/CNWave.h"

#include "base/CNSystem.h"
#include "base/Log.h"
#include "base/ResultCodes.h"
#include "controls/SoundPlayback.h"

#include <mmsystem.h>

CNWave::CNWave()
{
    m_iKind = KIND_WAVE;
}

int CNWave::iReadScript(char *szClassLines)
{
    if (!szClassLines)
        return LogReturn(PRECONDITIONS_NOT_VALID, "ERROR: CNWave-> !szClassLines -> return PRECONDITIONS_NOT_VALID");
    char *szSave = szClassLines;
    iAddControlVariable(szSave);
    iAddControlCaption(szSave);
    // An empty caption stays empty, which iCreate takes as nothing to play; with the folder put in
    // front it would no longer look empty.
    if (m_csCaption.Length() > 0)
        m_csCaption = PictFolderPath(m_csCaption.Ptr());
    iAddStyle(szSave);
    return EVERYTHING_IS_OK;
}

int CNWave::iWriteScript(CNString &csScript)
{
    return iWriteLine(csScript, "WAVE", LINE_NAME | LINE_FILE_NAME | LINE_STYLE);
}

BaseControl *CNWave::Clone()
{
    return NewCopy<CNWave>();
}

DWORD CNWave::GetPlayFlags() const
{
    const DWORD dwFile = SND_FILENAME | SND_ASYNC | SND_NODEFAULT;
    // PLAY is tested first, so a style holding both words plays once and does not loop.
    if (HasStyle("PLAY"))
        return dwFile;
    if (HasStyle("CONTINUOUS"))
        return dwFile | SND_LOOP;
    return 0;
}

int CNWave::iCreate(int &, HWND hParent, HWND, CNFont *, IControlHost *)
{
    m_hParent = hParent;
    DWORD dwFlags = GetPlayFlags();
    if (dwFlags && m_csCaption.Length() > 0 && CNSystem::bExistFile(m_csCaption.Ptr()))
        PlaySoundFile(m_csCaption.Ptr(), dwFlags);
    return EVERYTHING_IS_OK;
}
