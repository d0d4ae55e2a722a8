// The table layout of a panel. These entry points keep the panel as its
// controls' own geometry places it: no table is built from the table text.
#include "controls/DialogInfo.h"

#include "base/ResultCodes.h"

int DialogInfo::iParseTable()
{
    return EVERYTHING_IS_OK;
}

int DialogInfo::iBindTable()
{
    return EVERYTHING_IS_OK;
}

bool DialogInfo::bHasTable() const
{
    return false;
}

int DialogInfo::iLayoutTable(int, int, int, int)
{
    return EVERYTHING_IS_OK;
}
