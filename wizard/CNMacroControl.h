// What the engine asks of the macro object: the RecordMacro and PlayMacro
// commands, the keys its message loop routes (F9 starts a recording, F11
// pauses a playback), and the menu choices made while a recording runs. The
// macro recorder and player install themselves here; without them (the
// default) none of this happens.
#pragma once

class CNMacroControl
{
public:
    virtual ~CNMacroControl() {}

    // Starts a recording as the recorder's flags stand; EVERYTHING_IS_OK
    // when a recording has started.
    virtual int iStartRecord() = 0;
    // Starts a playback as the player's settings stand.
    virtual int iStartPlay() = 0;
    // Whether a macro is being played; whether a recording runs.
    virtual bool bPlaying() = 0;
    virtual bool bRecording() = 0;
    // F11 released during a playback: pauses it, or lets it go on.
    virtual void TogglePlayPause() = 0;
    // F9 released while nothing plays: starts a recording at once when the
    // recorder allows it.
    virtual int iStartRecordByKey() = 0;
    // A menu entry chosen while a recording runs: the kind word ("MENU" for
    // a menu bar, "RIGHTMENU" for a context menu), the entry's name and
    // command, and the index of the wizard in the program's list.
    virtual int iRecordMenu(const char *szKind, const char *szName, const char *szAction, int iWizardIndex) = 0;
};

// The process's macro object, or NULL.
CNMacroControl *GetMacroControl();
// Installs the macro object (NULL: none) and returns the previous one.
CNMacroControl *SetMacroControl(CNMacroControl *pMacro);
