// The macro recorder's view of the files the program writes. While a macro is
// recorded, every file about to be opened for writing or appending is handed
// over first, so that the recorder can save its current state and playback
// can restore it before the macro runs again.
#pragma once

class CNFileCapture
{
public:
    virtual ~CNFileCapture() {}

    // True while a macro is being recorded.
    virtual bool bRecording() = 0;
    // Saves the state of the file as it is before the program changes it.
    // Called under the lock of the CNFile being opened, which the recorder
    // must therefore not use itself.
    virtual void CaptureInitialFile(const char *szFileName) = 0;
};

// Installs the process's recorder (NULL for none, the initial state) and
// returns the previous one. Set it before files are opened on other threads.
CNFileCapture *SetFileCapture(CNFileCapture *pCapture);
CNFileCapture *GetFileCapture();
