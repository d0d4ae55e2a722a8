/*
 * Maps the words for window kinds to styles through two constant tables, one for dialogs and one
 * for panels. MatchWindowKind compares by prefix and reports a miss as NULL, while FindWindowKind
 * wants the whole word and falls back to the table's DIALOG default. Both return entries of the
 * table itself, not copies.
 */
#include "controls/WindowKind.h"

#include <string.h>

namespace
{
// FLAT_BORDER has to precede FLAT: the prefix test would otherwise stop at FLAT and give WS_CHILD
// instead of WS_POPUP.
const WindowKind g_aDialogKinds[] = {
    {"WINDOW", WS_OVERLAPPEDWINDOW, 0},
    {"DIALOG_SYS", WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME},
    {"FLAT_BORDER", WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE},
    {"FLAT", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_THICKFRAME, 0},
    {"POPUP", WS_POPUP, 0},
    {"FLOAT", WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW},
};

// A panel is a child of its dialog unless it is a POPUP or NOT_CHILD is
// given; the panel adds that bit itself.
const WindowKind g_aFrameKinds[] = {
    {"WINDOW", WS_OVERLAPPEDWINDOW, 0},
    {"DIALOG_SYS", WS_CAPTION | WS_SYSMENU, 0},
    {"FLAT", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0},
    {"POPUP", WS_POPUP, 0},
    {"FLOATING", WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW},
};
}

const WindowKindTable g_DialogWindowKinds = {g_aDialogKinds, sizeof(g_aDialogKinds) / sizeof(g_aDialogKinds[0]),
                                             {"DIALOG", WS_CAPTION, 0}};
const WindowKindTable g_FrameWindowKinds = {g_aFrameKinds, sizeof(g_aFrameKinds) / sizeof(g_aFrameKinds[0]),
                                            {"DIALOG", WS_CAPTION, 0}};

const WindowKind *MatchWindowKind(const WindowKindTable &table, const char *szWord)
{
    for (size_t i = 0; i < table.nRows; ++i)
        if (strncmp(szWord, table.pRows[i].szWord, strlen(table.pRows[i].szWord)) == 0)
            return &table.pRows[i];
    // A plain DIALOG ends here too, having no row of its own.
    return NULL;
}

const WindowKind &FindWindowKind(const WindowKindTable &table, const CNString &csKind)
{
    for (size_t i = 0; i < table.nRows; ++i)
        if (csKind == table.pRows[i].szWord)
            return table.pRows[i];
    return table.defaultKind;
}
