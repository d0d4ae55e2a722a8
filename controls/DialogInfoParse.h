// The keyword table of the dialog body and the state the body parse shares
// between dialogs.
#pragma once

#include "base/CNRefArray.h"

class BaseControl;
class CNCheckBox;
class IControlHost;
class DialogInfo;
struct BodyKeyword;
struct VarInfo;

// One body line on its way to its reader.
struct BodyLine
{
    char *szLine;          // the line, cut at its end, leading blanks skipped
    char **pszNextLine;    // the start of the next line
    int *piNewIDNum;       // the parse-time id counter
    int *pbGroupCheck;     // the radio-group flag
    DialogInfo *pDialog;   // the panel being filled
    IControlHost *pEngine;
};

typedef int (*PFN_BODY_READER)(const BodyLine &line, const BodyKeyword &keyword);

// A row of the keyword table: a line whose first iCompared characters equal
// those of szKeyword is read by pfnReader. iKind is the kind code of the
// control the line declares (-1 for statements); szClosing the keyword that
// closes its block (NULL for a single line).
struct BodyKeyword
{
    const char *szKeyword;
    int iCompared;
    int iKind;
    const char *szClosing;
    PFN_BODY_READER pfnReader;
};

// The first row of the keyword table that the line matches, or NULL.
const BodyKeyword *FindBodyKeyword(const char *szLine);

// The check boxes read since GROUP: one group shared by the whole parse,
// from dialog to dialog, until END_GROUP empties it.
CNRefArray<CNCheckBox> &CurrentRadioGroup();

// A value control is bound to the variable of its name: a new record of
// that name goes to the engine, which adopts it, or discards it and hands
// back the record of that name it holds already.
VarInfo *BindVariable(const BaseControl *pControl, IControlHost *pEngine);
