// HOTKEY: a hot-key control; its first caption names the combinations that
// are not allowed, its second the modifiers added to such a combination.
// Commands read the chosen key with a message to its window.
#pragma once

#include "controls/BaseControl.h"

class IControlHost;

class CNHotKey : public BaseControl
{
public:
    CNHotKey();

    // Reads a HOTKEY line: name, the forbidden combinations and the default
    // modifiers (one quoted piece each), tooltip, geometry, style text,
    // action, style translation.
    int iReadScript(char *szClassLines);
    int iWriteScript(CNString &csScript) override;
    int iProcessStyle(char *&szSave) override;
    BaseControl *Clone() override;

    // Creates the hot-key window with the next id and sets its rules.
    int iCreate(int &iNewIDNum, HWND hParent, HWND hToolTip, CNFont *pFont, IControlHost *pEngine);

    // The rules of the two captions: the forbidden combinations (HKCOMB_...)
    // and the modifiers (HOTKEYF_...).
    WPARAM GetForbidden() const;
    LPARAM GetModifiers() const;

    CNString m_csModifiers;   // the second caption
};
