#include "controls/CNBoxAutomation.h"

#include <atomic>

namespace
{
// Boxes are shown by worker threads too, so the pointer is read atomically.
std::atomic<CNBoxAutomation *> g_pAutomation(nullptr);
}

CNBoxAutomation *GetBoxAutomation()
{
    return g_pAutomation.load();
}

CNBoxAutomation *SetBoxAutomation(CNBoxAutomation *pAutomation)
{
    return g_pAutomation.exchange(pAutomation);
}
