// What the message-box component asks of the macro recorder, the macro
// player and the random GUI tester: whether boxes are answered without being
// shown, the random source those answers are drawn from, and where answers
// are recorded. Nothing is installed by default: every box is shown and no
// answer is recorded.
#pragma once

class CNBoxAutomation
{
public:
    virtual ~CNBoxAutomation() {}

    // True while a macro is played back or the random GUI tester runs: boxes
    // are not displayed, their answers are drawn at random.
    virtual bool bAnswersAtRandom() = 0;
    // The next number of the seeded random source, from 0 to iCount - 1.
    virtual int iRandom(int iCount) = 0;
    // True while the macro recorder records.
    virtual bool bRecording() = 0;
    // Records the answer to a box: the button id and, for an answer drawn at
    // random, the button's name ("OK", "Cancel", ...; else an empty text).
    virtual void RecordMessageBox(int iButton, const char *szButtonName) = 0;
};

// The automation the message boxes consult, or NULL.
CNBoxAutomation *GetBoxAutomation();
// Installs an automation (NULL: none) and returns the previous one.
CNBoxAutomation *SetBoxAutomation(CNBoxAutomation *pAutomation);
