// What the engine asks of the random GUI tester, which runs on a thread of
// its own: whether it runs, and, when the user releases the Pause key, that
// it stop. The tester installs itself here; without it (the default) the
// key does nothing.
#pragma once

class CNTesterControl
{
public:
    virtual ~CNTesterControl() {}

    virtual bool bRunning() = 0;
    // Asks the tester's thread to end after its current step; returns at
    // once. The thread is never ended from outside, which could leave a
    // lock it holds (the log's, the heap's) taken for good.
    virtual void RequestStop() = 0;
};

// The process's tester, or NULL.
CNTesterControl *GetTesterControl();
// Installs the tester (NULL: none) and returns the previous one.
CNTesterControl *SetTesterControl(CNTesterControl *pTester);
