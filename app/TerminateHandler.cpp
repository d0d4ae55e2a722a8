// What setup.exe does when an exception is not caught: it ends at once, as
// the C++ library's own handler would. That handler first writes the
// exception's type to standard error, which a window program does not have,
// and for that it links the library's name demangler, some 45 KB of the
// program. Defining the handler here keeps the library's out of the link.
#include <stdlib.h>

namespace __gnu_cxx
{
void __verbose_terminate_handler()
{
    abort();
}
}
