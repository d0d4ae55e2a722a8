// What the engine's RecordMacro and PlayMacro commands ask of the macro
// object. The macro recorder and player install themselves here; without
// them (the default) the two commands do nothing.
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
};

// The process's macro object, or NULL.
CNMacroControl *GetMacroControl();
// Installs the macro object (NULL: none) and returns the previous one.
CNMacroControl *SetMacroControl(CNMacroControl *pMacro);
