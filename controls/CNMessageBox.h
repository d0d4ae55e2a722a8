// MESSAGE_BOX: a named message box declared in a dialog body; its text
// lines follow the MESSAGE_BOX line, each after a ">", up to END_MESSAGE_BOX.
#pragma once

#include "controls/BaseControl.h"

class CQuelmWizard;

class CNMessageBox : public BaseControl
{
public:
    // The longest text a box keeps; longer texts are cut there.
    static constexpr int MAX_TEXT_LENGTH = 4095;

    CNMessageBox();

    // Reads the MESSAGE_BOX line (name, caption) and its text lines; moves
    // szNextLine past the END_MESSAGE_BOX line.
    int iReadScript(char *szClassLines, char *&szNextLine);
    int iWriteScript(CNString &csScript) override;
    BaseControl *Clone() override;

    CNString m_csText;         // the text lines joined with line breaks
    CQuelmWizard *m_pEngine;   // gives the variable values shown in the text
};
