/*
 * Keeps the macro object's address in one atomic, swapped whole and never deleted here.
 */
#include "wizard/CNMacroControl.h"

#include <atomic>

namespace
{
std::atomic<CNMacroControl *> g_pMacro(nullptr);
}

CNMacroControl *GetMacroControl()
{
    return g_pMacro.load();
}

CNMacroControl *SetMacroControl(CNMacroControl *pMacro)
{
    return g_pMacro.exchange(pMacro);
}
