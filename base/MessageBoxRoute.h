// The one route by which the program shows a modal message box. Tests install
// an answerer that chooses the answer instead of displaying the box, so
// nothing ever waits for a click that will not come. Above it, a presenter
// (the message-box component) decides whether a box is displayed at all.
#pragma once

// Message-box type flags and button ids, with the values Win32 gives them, so
// that portable code can ask for a box without a system header.
const unsigned int BOX_OK = 0x00000000;
const unsigned int BOX_OKCANCEL = 0x00000001;
const unsigned int BOX_YESNO = 0x00000004;
const unsigned int BOX_ICONERROR = 0x00000010;
const unsigned int BOX_ICONQUESTION = 0x00000020;
const unsigned int BOX_ICONWARNING = 0x00000030;
const unsigned int BOX_ICONINFORMATION = 0x00000040;
const int BOX_ANSWER_OK = 1;

// Chooses the answer to a box in place of the user; returns a button id.
typedef int (*PFN_MESSAGE_BOX_ANSWERER)(void *hParent, const char *szText,
                                        const char *szCaption, unsigned int uType);

// Installs an answerer (NULL restores the display) and returns the previous one.
PFN_MESSAGE_BOX_ANSWERER SetMessageBoxAnswerer(PFN_MESSAGE_BOX_ANSWERER pfnAnswerer);

// Shows the box, or lets the installed answerer answer it; returns the id of
// the chosen button. A NULL caption gives the system's default caption.
int iShowMessageBox(void *hParent, const char *szText, const char *szCaption, unsigned int uType);

// Presents a box the way the program's message-box component does (variable
// texts, answers during macro playback and random testing, recording); it
// ends in iShowMessageBox when the box is to be displayed.
typedef int (*PFN_MESSAGE_BOX_PRESENTER)(void *hParent, const char *szText,
                                         const char *szCaption, unsigned int uType);

// Installs the presenter (NULL restores the plain route) and returns the
// previous one. The engine and the program entry install the message-box
// component, which the portable code cannot name itself.
PFN_MESSAGE_BOX_PRESENTER SetMessageBoxPresenter(PFN_MESSAGE_BOX_PRESENTER pfnPresenter);

// Hands the box to the installed presenter, or without one to iShowMessageBox.
int iPresentMessageBox(void *hParent, const char *szText, const char *szCaption, unsigned int uType);

// Shows the system's message for the calling thread's last error code, with a
// newline and szText behind it when one is given; caption "Error". The box
// goes through the presenter.
void ShowLastSystemError(const char *szText = 0);
