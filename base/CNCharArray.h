// An array of plain zero-terminated strings. Every addition stores a heap copy
// of the text; the copies are released with free() when the array owns its
// elements.
#pragma once

class CNCharArray
{
public:
    CNCharArray();
    ~CNCharArray();
    CNCharArray(const CNCharArray &) = delete;
    CNCharArray &operator=(const CNCharArray &) = delete;

    int GetSize() const { return m_nArrayEl; }

    // Appends a copy of the text and sets the owns-elements flag.
    void Add(const char *szString, bool bOwnsElements = true);
    // The n-th string, or NULL when n is not a valid index.
    char *operator[](int n) const;
    // Splits szString in place at each separator and appends the pieces, as
    // CNStringArray::Set does.
    void Set(char *szString, const char *szSeparator, bool bUnique = false);
    void RemoveAll();

private:
    bool Has(const char *szString) const;

    char **m_pArrayElements;
    int m_nArrayEl;
    bool m_bOwnsElements;
};
