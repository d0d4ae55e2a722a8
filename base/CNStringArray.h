// An array of owned CNString objects: every addition stores a copy of the
// text in a new CNString.
#pragma once

#include "CNArray.h"
#include "CNString.h"

class CNStringArray : public CNArray<CNString>
{
public:
    // Each addition also sets the owns-elements flag to bOwnsElements.
    // A CNString must hold text; a C string may be empty but not NULL.
    void Add(const CNString &csString, bool bOwnsElements = true);
    void Add(const char *szString, bool bOwnsElements = true);
    // Appends a copy of each element of the other array, in order, empty
    // elements included.
    void Add(const CNStringArray &saStrings, bool bOwnsElements = true);
    // As Add, but nothing happens when an equal text is present already.
    void AddUnique(const char *szString, bool bOwnsElements = true);

    // Removes the first element equal to the text (case-sensitive).
    void Remove(const char *szString);
    // Index of the first element equal to the text (case-sensitive), or -1.
    int Find(const char *szString) const;

    // Splits szString in place at each separator and appends the pieces. A
    // piece in front of a separator is appended even when empty, the last one
    // only when not; with bUnique pieces already present are skipped. A NULL
    // or empty separator leaves the whole text as one piece.
    void Set(char *szString, char cSeparator, bool bUnique = false);
    void Set(char *szString, const char *szSeparator, bool bUnique = false);

private:
    void AddPiece(const char *szPiece, bool bUnique);
};
