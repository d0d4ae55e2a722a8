// The events that controls raise through their parent's command
// notifications: one row per kind and notification code.
#include "controls/BaseControl.h"

namespace
{
struct EventSuffix
{
    int iKind;
    int iNotification;
    const char *szSuffix;
};

// The key is the pair, not the code alone: code 1 exists for both combos and list boxes, and code
// 0 for three kinds. Pairs must stay unique, as the first matching row wins.
const EventSuffix g_aEventSuffixes[] = {
    {KIND_BUTTON, 0, "_OnClick"},
    {KIND_STATIC, 0, "_OnClick"},
    {KIND_CHECKBOX, 0, "_OnClick"},
    {KIND_EDIT, 256, "_OnSetFocus"},
    {KIND_RTF, 256, "_OnSetFocus"},
    {KIND_EDIT, 512, "_OnKillFocus"},
    {KIND_RTF, 512, "_OnKillFocus"},
    {KIND_COMBO, 1, "_OnSelChange"},
    {KIND_COMBO, 5, "_OnEditChange"},
    {KIND_COMBO, 6, "_OnEditUpdate"},
    {KIND_COMBO, 7, "_OnDropDown"},
    {KIND_COMBO, 8, "_OnDropUp"},
    {KIND_LISTBOX, 1, "_OnSelChange"},
    {KIND_LISTBOX, 2, "_OnDoubleClick"},
    {KIND_IMAGE, 100, "_OnMouseIn"},
    {KIND_IMAGE, 101, "_OnMouseOut"},
    {KIND_IMAGE, 102, "_OnMouseUp"},
    {KIND_IMAGE, 103, "_OnMouseDown"},
};
}

// Scans the table in order: KIND_LISTBOX with 2 gives "_OnDoubleClick", while KIND_COMBO with 2
// has no row and gives NULL. The result is a string literal, so callers must not free it.
const char *GetEventSuffix(int iKind, int iNotification)
{
    for (const EventSuffix &row : g_aEventSuffixes)
    {
        if (row.iKind == iKind && row.iNotification == iNotification)
            return row.szSuffix;
    }
    return NULL;
}
