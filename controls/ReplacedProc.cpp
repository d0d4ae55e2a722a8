/*
 * Swaps a window's procedure and chains messages to the former one, with a window property as the
 * link between the two functions.
 */
#include "controls/ReplacedProc.h"

namespace
{
// The property that holds the replaced procedure.
const char *const REPLACED_PROC_PROPERTY = "QuelmReplacedProc";
}

bool bReplaceWindowProc(HWND hWnd, WNDPROC pfnProc)
{
    // A second replacement would overwrite the stored procedure and break the chain.
    if (!hWnd || !pfnProc || GetPropA(hWnd, REPLACED_PROC_PROPERTY))
        return false;
    WNDPROC pfnOld = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    // The property is set before the swap, because the new procedure may need it from its first
    // message on.
    if (!pfnOld || !SetPropA(hWnd, REPLACED_PROC_PROPERTY, reinterpret_cast<HANDLE>(pfnOld)))
        return false;
    SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnProc));
    return true;
}

LRESULT CallReplacedProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC pfnOld = reinterpret_cast<WNDPROC>(GetPropA(hWnd, REPLACED_PROC_PROPERTY));
    if (!pfnOld)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_NCDESTROY)
    {
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
        RemovePropA(hWnd, REPLACED_PROC_PROPERTY);
    }
    // pfnOld was fetched before the property went, so WM_NCDESTROY still reaches it.
    return CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
}
