// One variable of a wizard: a name and a text value, both owned. A record
// without value text reads as the empty text.
#pragma once

#include "base/CNString.h"

struct VarInfo
{
    CNString csName;
    CNString csValue;
};
