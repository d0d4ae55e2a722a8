// The style words of a control as a table: one row per word, in the order
// the words are tested, each saying what the word does to the window styles
// and, for words with parameters or words that set the control's own
// members, which reader it calls. One helper applies a table to a control.
#pragma once

#include "controls/BaseControl.h"

#include <stddef.h>

// What a style word that is found does to the window styles.
enum StyleOp
{
    STYLE_SET,       // sets the bits in the window style
    STYLE_CLEAR,     // clears the bits in the window style
    EX_STYLE_SET,    // sets the bits in the extended window style
    EX_STYLE_CLEAR,  // clears the bits in the extended window style
    BUTTON_TYPE,     // replaces the button type (the BS_TYPEMASK bits) by the bits
    STYLE_TOGGLE,    // turns the bits in the window style over
    STYLE_KEPT       // leaves the styles as they are; the reader does the rest
};

// One style word of a control of class T.
template <class T>
struct StyleWord
{
    // Tested as a case-sensitive substring of the style text, so that a
    // word is also found inside a longer one (CENTER inside ACENTER).
    const char *szWord;
    StyleOp eOp;
    DWORD dwBits;
    // Called after the bits are applied; szSave is the reading cursor, which
    // locates the syntax errors a reader reports.
    void (*pfnRead)(T &control, char *&szSave) = nullptr;
    // Found, the word ends the table: of a run of such rows at the end of a
    // table, the first word found decides and the others are not tested.
    bool bLast = false;
};

// Tests the rows in their order and applies each row whose word the style
// text of the control holds.
template <class T, size_t N>
void ApplyStyleWords(T &control, const StyleWord<T> (&aRows)[N], char *&szSave)
{
    for (const StyleWord<T> &row : aRows)
    {
        if (!control.HasStyle(row.szWord))
            continue;
        switch (row.eOp)
        {
        case STYLE_SET:
            control.m_dwStyle |= row.dwBits;
            break;
        case STYLE_CLEAR:
            control.m_dwStyle &= ~row.dwBits;
            break;
        case EX_STYLE_SET:
            control.m_dwExStyle |= row.dwBits;
            break;
        case EX_STYLE_CLEAR:
            control.m_dwExStyle &= ~row.dwBits;
            break;
        case BUTTON_TYPE:
            control.m_dwStyle = (control.m_dwStyle & ~static_cast<DWORD>(BS_TYPEMASK)) | row.dwBits;
            break;
        case STYLE_TOGGLE:
            control.m_dwStyle ^= row.dwBits;
            break;
        case STYLE_KEPT:
            break;
        }
        if (row.pfnRead)
            row.pfnRead(control, szSave);
        if (row.bLast)
            return;
    }
}
