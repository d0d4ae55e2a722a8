// A table of pointers to T that only refers to its elements, which belong to
// someone else: removing an element and clearing or destroying the array drop
// the pointers and never destroy the objects. The table behaves as CNArray's
// (one slot per element, found by identity, NULL outside the bounds).
#pragma once

#include "CNArray.h"

template <class T>
class CNRefArray : private CNArray<T>
{
public:
    CNRefArray() { CNArray<T>::SetOwnsElements(false); }

    using CNArray<T>::GetSize;
    void Add(T *el) { CNArray<T>::Add(el); }
    // Appends the pointers of another array, in order.
    void Add(const CNRefArray<T> *pArray) { CNArray<T>::Add(pArray); }
    using CNArray<T>::Insert;
    using CNArray<T>::Remove;
    using CNArray<T>::Find;
    using CNArray<T>::operator[];
    using CNArray<T>::RemoveAll;
};
