/*
 * Holds heap copies of strings in a pointer table that grows by one slot per addition. Set cuts a
 * text into pieces and feeds them to Add, with Has filtering out repeats on request. One ownership
 * flag covers the whole array: the latest successful Add sets it, and RemoveAll applies it to all
 * elements.
 */
#include "CNCharArray.h"

#include "Log.h"

#include <stdlib.h>
#include <string.h>

CNCharArray::CNCharArray() : m_pArrayElements(NULL), m_nArrayEl(0), m_bOwnsElements(true)
{
}

CNCharArray::~CNCharArray()
{
    RemoveAll();
}

void CNCharArray::Add(const char *szString, bool bOwnsElements)
{
    if (!szString)
    {
        iLogMessage("ERROR: CNCharArray::Add -> !string -> return");
        return;
    }
    size_t nSize = strlen(szString) + 1;
    char *szCopy = static_cast<char *>(malloc(nSize));
    // The result goes into pNew first, so a failed realloc leaves the old table and its strings
    // usable.
    char **pNew = szCopy ? static_cast<char **>(realloc(m_pArrayElements, sizeof(char *) * (m_nArrayEl + 1)))
                         : NULL;
    if (!pNew)
    {
        free(szCopy);
        iLogMessage("ERROR: CNCharArray::Add -> !m_pArrayElements -> return");
        return;
    }
    memcpy(szCopy, szString, nSize);
    m_pArrayElements = pNew;
    m_pArrayElements[m_nArrayEl++] = szCopy;
    m_bOwnsElements = bOwnsElements;
}

char *CNCharArray::operator[](int n) const
{
    // A negative index counts as too large, as it would as an unsigned count.
    if (n < 0 || n >= m_nArrayEl)
        return LogReturn<char *>(NULL, "ERROR: CNCharArray::operator[] -> n>=m_nArrayEl -> return NULL");
    return m_pArrayElements[n];
}

void CNCharArray::Set(char *szString, const char *szSeparator, bool bUnique)
{
    if (!szString)
    {
        iLogMessage("ERROR: CNCharArray::Set -> !string -> return -1");
        return;
    }
    char *szPiece = szString;
    // An empty separator would match without advancing and the loop would not end, so the whole
    // text is then taken as one piece.
    if (szSeparator && *szSeparator)
    {
        size_t nSeparator = strlen(szSeparator);
        for (char *p; (p = strstr(szPiece, szSeparator)) != NULL; szPiece = p + nSeparator)
        {
            *p = 0;
            if (!bUnique || !Has(szPiece))
                Add(szPiece, true);
        }
    }
    // Only the last piece is dropped when empty: "a;;b;" split at ";" gives "a", "" and "b".
    if (*szPiece && (!bUnique || !Has(szPiece)))
        Add(szPiece, true);
}

void CNCharArray::RemoveAll()
{
    if (m_bOwnsElements)
        for (int i = 0; i < m_nArrayEl; ++i)
            free(m_pArrayElements[i]);
    free(m_pArrayElements);
    m_pArrayElements = NULL;
    m_nArrayEl = 0;
}

bool CNCharArray::Has(const char *szString) const
{
    for (int i = 0; i < m_nArrayEl; ++i)
        if (strcmp(m_pArrayElements[i], szString) == 0)
            return true;
    return false;
}
