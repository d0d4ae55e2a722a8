/*
 * Keeps texts as heap-allocated CNString copies in the pointer array of the base class CNArray.
 * Each addition builds a new CNString, hands it to the base Add and then sets the array's
 * ownership flag. Find compares by content, and Remove, AddUnique and the splitting with bUnique
 * build on it. Set cuts the caller's own buffer into pieces and passes each one through AddPiece.
 */
#include "CNStringArray.h"

#include "Log.h"

#include <string.h>

void CNStringArray::Add(const CNString &csString, bool bOwnsElements)
{
    // The length decides, so a CNString of length 0 is refused here, while the C string overload
    // accepts "".
    if (!csString.Length())
    {
        iLogMessage("ERROR: CNStringArray::Add -> !string.Length() -> return");
        return;
    }
    CNArray<CNString>::Add(new CNString(csString));
    // There is one flag for the whole array, so the latest addition decides it for the earlier
    // elements too.
    m_bOwnsElements = bOwnsElements;
}

void CNStringArray::Add(const char *szString, bool bOwnsElements)
{
    if (!szString)
    {
        iLogMessage("ERROR: CNStringArray::Add -> !string -> return");
        return;
    }
    CNArray<CNString>::Add(new CNString(szString));
    m_bOwnsElements = bOwnsElements;
}

void CNStringArray::Add(const CNStringArray &saStrings, bool bOwnsElements)
{
    // The count is taken first so that adding an array to itself terminates.
    // Each element is copied as it stands, an empty one too.
    int nCount = saStrings.m_nArrayEl;
    for (int i = 0; i < nCount; ++i)
        CNArray<CNString>::Add(new CNString(*saStrings.m_pArrayElements[i]));
    m_bOwnsElements = bOwnsElements;
}

void CNStringArray::AddUnique(const char *szString, bool bOwnsElements)
{
    if (!szString)
    {
        iLogMessage("ERROR: CNStringArray::Add -> !string -> return");
        return;
    }
    // When the text is found, Add is not reached and the ownership flag keeps its value.
    if (Find(szString) == -1)
        Add(szString, bOwnsElements);
}

void CNStringArray::Remove(const char *szString)
{
    if (!szString)
    {
        iLogMessage("ERROR: CNStringArray::Remove -> !string -> return");
        return;
    }
    int i = Find(szString);
    if (i == -1)
    {
        iLogMessage("ERROR: CNStringArray::Remove -> (i=Find(string))==-1 -> return");
        return;
    }
    // The base class removes by element pointer, so the index from Find is turned into the stored
    // object. Later duplicates stay.
    CNArray<CNString>::Remove(m_pArrayElements[i]);
}

int CNStringArray::Find(const char *szString) const
{
    if (!szString)
        return LogReturn(-1, "ERROR: CNStringArray::Find -> !string -> return -1");
    for (int i = 0; i < m_nArrayEl; ++i)
        if (*m_pArrayElements[i] == szString)
            return i;
    return -1;
}

void CNStringArray::Set(char *szString, char cSeparator, bool bUnique)
{
    // A separator of 0 makes an empty string here, which leaves the text unsplit.
    char szSeparator[2] = {cSeparator, 0};
    Set(szString, szSeparator, bUnique);
}

void CNStringArray::Set(char *szString, const char *szSeparator, bool bUnique)
{
    if (!szString)
    {
        iLogMessage("ERROR: CNStringArray::Set -> !string -> return -1");
        return;
    }
    char *szPiece = szString;
    if (szSeparator && *szSeparator)
    {
        size_t nSeparator = strlen(szSeparator);
        // Each separator's first byte is overwritten with zero to end the piece, so the buffer
        // must be writable. "a;;b" with ";" yields "a" and "" here and leaves "b" for the step
        // after the loop.
        for (char *p; (p = strstr(szPiece, szSeparator)) != NULL; szPiece = p + nSeparator)
        {
            *p = 0;
            AddPiece(szPiece, bUnique);
        }
    }
    if (*szPiece)
        AddPiece(szPiece, bUnique);
}

void CNStringArray::AddPiece(const char *szPiece, bool bUnique)
{
    // Duplicates are looked for in the whole array, including elements added before this split.
    if (!bUnique || Find(szPiece) == -1)
        Add(szPiece, true);
}
