/*
 * Lets threads fetch or swap the tester's address atomically; replacing it deletes nothing.
 */
#include "wizard/CNTesterControl.h"

#include <atomic>

namespace
{
std::atomic<CNTesterControl *> g_pTester(nullptr);
}

CNTesterControl *GetTesterControl()
{
    return g_pTester.load();
}

CNTesterControl *SetTesterControl(CNTesterControl *pTester)
{
    return g_pTester.exchange(pTester);
}
