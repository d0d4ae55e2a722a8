// Taking the container path from the program's command line.
#pragma once

#include "base/CNString.h"

// The argument behind the program token: a quoted program token ends at the
// next double quote, an unquoted one at the first blank; the blanks behind it
// are skipped and the rest of the line is the argument, blanks included, with
// one pair of enclosing double quotes removed. Empty when there is none.
CNString GetContainerArgument(const char *szCommandLine);
