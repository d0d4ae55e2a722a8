// Window kinds: the words a dialog header and a FRAME line may name after
// their keyword, and the window styles each kind gives.
#pragma once

#include "base/CNString.h"

#include <stddef.h>
#include <windows.h>

struct WindowKind
{
    const char *szWord;
    DWORD dwStyle;
    DWORD dwExStyle;
};

// The kinds one sort of line may name: rows compared by prefix with the word
// of the line, in their order, so that a longer word stands before any word
// it begins with; a word that begins with none of them gives the default.
struct WindowKindTable
{
    const WindowKind *pRows;
    size_t nRows;
    WindowKind defaultKind;
};

// The kinds of a dialog header, whose styles the frame window takes.
extern const WindowKindTable g_DialogWindowKinds;
// The kinds of a FRAME line, whose styles the panel's window takes.
extern const WindowKindTable g_FrameWindowKinds;

// The first row whose word szWord begins with, or NULL.
const WindowKind *MatchWindowKind(const WindowKindTable &table, const char *szWord);
// The kind whose word is csKind, or the default.
const WindowKind &FindWindowKind(const WindowKindTable &table, const CNString &csKind);
