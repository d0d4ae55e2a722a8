// ACCELERATOR and GLOBAL_ACCELERATOR lines: keyboard shortcuts, each naming
// the command it runs. A dialog keeps one table of its ACCELERATOR lines,
// the engine one of the GLOBAL_ACCELERATOR lines of all dialogs.
#pragma once

#include "base/CNArray.h"
#include "base/ScopeHolders.h"
#include "controls/BaseControl.h"

// One shortcut: the modifier flags (FVIRTKEY with FCONTROL, FALT, FSHIFT),
// the key code, the command id the table gives it, and its command text.
struct AcceleratorEntry
{
    BYTE bFlags;
    WORD wKey;
    WORD wId;
    CNString csKey;       // the key description as written
    CNString csCommand;
};

class CNKeyAccelerators : public BaseControl
{
public:
    // bGlobal: the engine's table of GLOBAL_ACCELERATOR lines.
    explicit CNKeyAccelerators(bool bGlobal = false);

    // Reads one line (the key description in double quotes, ACTION: and the
    // command) and appends its entry. A description without "VK_" is
    // reported (syntax error kind 7) and its entry gets the key code 0.
    int iReadScript(char *szClassLines);
    // The lines of all entries, one per line.
    int iWriteScript(CNString &csScript) override;
    BaseControl *Clone() override;

    // The flags and key code a key description gives: "Ctr", "Alt" and
    // "Shift" anywhere add their modifiers; after "VK_" one character, or
    // more than three, give the code of the first; two or three are F1 to
    // F12 (codes 112 to 123) or else code 0. False without "VK_".
    static bool bParseKey(const char *szKey, BYTE &bFlags, WORD &wKey);

    // Builds the table anew, each entry taking the next id of the counter.
    int iCreate(int &iNewIDNum);
    HACCEL Handle() const { return m_Table.Get(); }
    // The entry with that id, or NULL.
    const AcceleratorEntry *Find(UINT uId) const;

    CNArray<AcceleratorEntry> m_arEntries;
    bool m_bGlobal;

private:
    CNOwnedAccelerators m_Table;
};
