// MESSAGE_BOX: a named message box declared in a dialog body; its text
// lines follow the MESSAGE_BOX line, each after a ">", up to END_MESSAGE_BOX.
// Unnamed, the class also shows every other box of the program, so that all
// boxes behave alike during macro playback, random testing and recording.
#pragma once

#include "controls/BaseControl.h"

class IControlHost;

class CNMessageBox : public BaseControl
{
public:
    // The longest text a box keeps; longer texts are cut there.
    static constexpr int MAX_TEXT_LENGTH = 4095;

    CNMessageBox();
    // An unnamed box whose texts take variable values from the engine.
    explicit CNMessageBox(IControlHost *pEngine);

    // Shows the declared box: its text and caption (Create).
    int ShowBox(HWND hParent, UINT uType);
    // The one operation that shows a box. uType holds the message-box flags
    // (button set, icon, default button); the result is the id of the chosen
    // button, 0 when the box got no answer. While boxes are answered at
    // random, the answer is drawn among the buttons of the box's button set
    // and nothing is displayed; otherwise the text is shown after the
    // substitution of its first <%name%> token. While the recorder records,
    // the answer is recorded.
    int Create(HWND hParent, const char *szText, const char *szCaption, UINT uType);
    // A presenter for the message-box route (SetMessageBoxPresenter): shows
    // the box through an unnamed CNMessageBox without an engine.
    static int Present(void *hParent, const char *szText, const char *szCaption, unsigned int uType);

    // Reads the MESSAGE_BOX line (name, caption) and its text lines; moves
    // szNextLine past the END_MESSAGE_BOX line.
    int iReadScript(char *szClassLines, char *&szNextLine);
    int iWriteScript(CNString &csScript) override;
    BaseControl *Clone() override;

    CNString m_csText;         // the text lines joined with line breaks
    IControlHost *m_pEngine;   // gives the variable values shown in the text

private:
    // When the text holds a "<%" with a "%>" after it and the variable named
    // between them has a value, every occurrence of that whole token is
    // replaced by the value. Only the first token's variable is looked up.
    void SubstituteFirstToken(CNString &csText) const;
};
