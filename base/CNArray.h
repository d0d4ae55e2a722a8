// A table of pointers to T. The table holds exactly as many slots as there are
// elements: it grows by one slot per addition and never shrinks on removal.
// While the array owns its elements (the state after construction), removing an
// element and clearing or destroying the array destroy the objects themselves.
#pragma once

#include "Log.h"

#include <stdlib.h>
#include <string.h>

template <class T>
class CNArray
{
public:
    CNArray() : m_pArrayElements(NULL), m_nArrayEl(0), m_bOwnsElements(true) {}
    virtual ~CNArray() { RemoveAll(); }
    CNArray(const CNArray &) = delete;
    CNArray &operator=(const CNArray &) = delete;

    int GetSize() const { return m_nArrayEl; }
    bool OwnsElements() const { return m_bOwnsElements; }
    void SetOwnsElements(bool bOwnsElements) { m_bOwnsElements = bOwnsElements; }

    void Add(T *el);
    // Appends the pointers of another array, in order.
    void Add(const CNArray<T> *pArray);
    // Puts el at iIndex (0 to GetSize()); the later elements move up one place.
    void Insert(T *el, int iIndex);
    // Takes the element, found by identity, out of the array.
    void Remove(T *el);
    int Find(const T *el) const;
    // The element at iIndex, or NULL outside 0 to GetSize() - 1.
    T *operator[](int iIndex) const;
    void RemoveAll();

protected:
    // Grows the table by one slot; false when it could not be re-allocated.
    bool Grow();

    T **m_pArrayElements;
    int m_nArrayEl;
    bool m_bOwnsElements;
};

template <class T>
bool CNArray<T>::Grow()
{
    T **pNew = static_cast<T **>(realloc(m_pArrayElements, sizeof(T *) * (m_nArrayEl + 1)));
    if (!pNew)
        return false;
    m_pArrayElements = pNew;
    return true;
}

template <class T>
void CNArray<T>::Add(T *el)
{
    if (!el)
    {
        iLogMessage("ERROR: CNArray::Add -> !el -> return");
        return;
    }
    if (!Grow())
    {
        iLogMessage("ERROR: CNArray::Add -> !m_pArrayElements -> return");
        return;
    }
    m_pArrayElements[m_nArrayEl++] = el;
}

template <class T>
void CNArray<T>::Add(const CNArray<T> *pArray)
{
    if (!pArray)
    {
        iLogMessage("ERROR: CNArray::Add -> !pArray -> return");
        return;
    }
    // The count is taken first so that adding an array to itself terminates.
    int nCount = pArray->m_nArrayEl;
    for (int i = 0; i < nCount; ++i)
        Add(pArray->m_pArrayElements[i]);
}

template <class T>
void CNArray<T>::Insert(T *el, int iIndex)
{
    if (!el)
    {
        iLogMessage("ERROR: CNArray::Insert -> !el -> return");
        return;
    }
    if (iIndex < 0 || iIndex > m_nArrayEl)
    {
        iLogMessage("ERROR: CNArray::Insert -> iIndex<0 || iIndex>=m_nArrayEl -> return");
        return;
    }
    if (!Grow())
    {
        iLogMessage("ERROR: CNArray::Insert -> !m_pArrayElements -> return");
        return;
    }
    memmove(m_pArrayElements + iIndex + 1, m_pArrayElements + iIndex,
            sizeof(T *) * (m_nArrayEl - iIndex));
    m_pArrayElements[iIndex] = el;
    ++m_nArrayEl;
}

template <class T>
void CNArray<T>::Remove(T *el)
{
    if (!el)
    {
        iLogMessage("ERROR: CNArray::Remove -> !el -> return");
        return;
    }
    int i = Find(el);
    if (i == -1)
    {
        iLogMessage("ERROR: CNArray::Remove -> (i=Find(el))==-1 -> return");
        return;
    }
    if (m_bOwnsElements)
        delete el;
    memmove(m_pArrayElements + i, m_pArrayElements + i + 1, sizeof(T *) * (m_nArrayEl - i - 1));
    --m_nArrayEl;
}

template <class T>
int CNArray<T>::Find(const T *el) const
{
    if (!el)
        return LogReturn(-1, "ERROR: CNArray::Find -> !el -> return -1");
    for (int i = 0; i < m_nArrayEl; ++i)
        if (m_pArrayElements[i] == el)
            return i;
    return -1;
}

template <class T>
T *CNArray<T>::operator[](int iIndex) const
{
    if (iIndex < 0 || iIndex >= m_nArrayEl)
        return NULL;
    return m_pArrayElements[iIndex];
}

template <class T>
void CNArray<T>::RemoveAll()
{
    if (m_bOwnsElements)
        for (int i = 0; i < m_nArrayEl; ++i)
            delete m_pArrayElements[i];
    free(m_pArrayElements);
    m_pArrayElements = NULL;
    m_nArrayEl = 0;
}
