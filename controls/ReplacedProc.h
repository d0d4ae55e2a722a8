// Replacing the window procedure of a standard control window: the replaced
// procedure is kept in a property of the window itself, so that every
// window gives its messages on to its own class's procedure, and the window
// gets it back when it is destroyed.
#pragma once

#include <windows.h>

// Replaces the window's procedure by pfnProc; false when the window has
// been replaced already or the replacement fails.
bool bReplaceWindowProc(HWND hWnd, WNDPROC pfnProc);

// Passes a message on to the procedure that bReplaceWindowProc replaced
// (the default procedure when there is none). At WM_NCDESTROY the window
// gets its own procedure back before the message goes on.
LRESULT CallReplacedProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
