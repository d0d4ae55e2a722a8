/*
 * Holds one plain global pointer, swapped without a lock and read by CNFile::Open.
 */
#include "CNFileCapture.h"

#include <stddef.h>

namespace
{
CNFileCapture *g_pCapture = NULL;
}

CNFileCapture *SetFileCapture(CNFileCapture *pCapture)
{
    CNFileCapture *pPrevious = g_pCapture;
    g_pCapture = pCapture;
    return pPrevious;
}

CNFileCapture *GetFileCapture()
{
    return g_pCapture;
}
