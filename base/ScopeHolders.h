// Scope holders: a C stream, a system handle or a GDI object that a function
// opens, creates or selects is closed, released or selected back on every
// return. The C stream holder is portable; the holders of system handles and
// GDI objects exist in the Windows build only. Declare a device context
// before the objects selected into it, so that the selections end first.
#pragma once

#include <stdio.h>

#ifdef _WIN32
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#endif

// Closes a C stream at the end of the scope.
class CNScopedFile
{
public:
    explicit CNScopedFile(FILE *pFile) : m_pFile(pFile) {}
    ~CNScopedFile() { bClose(); }
    CNScopedFile(const CNScopedFile &) = delete;
    CNScopedFile &operator=(const CNScopedFile &) = delete;

    // The stream; NULL when the open failed or after bClose.
    FILE *Get() const { return m_pFile; }
    // Closes the stream held and holds pFile instead.
    void Reset(FILE *pFile)
    {
        bClose();
        m_pFile = pFile;
    }
    // Closes the stream now; false when closing failed, which for a stream
    // written to means the last writes did not reach the file.
    bool bClose()
    {
        if (!m_pFile)
            return true;
        bool bOk = fclose(m_pFile) == 0;
        m_pFile = NULL;
        return bOk;
    }

private:
    FILE *m_pFile;
};

#ifdef _WIN32

// Closes a system handle (file, process, thread) at the end of the scope.
// NULL and INVALID_HANDLE_VALUE, what the system's functions return when
// they fail, hold nothing.
class CNScopedHandle
{
public:
    explicit CNScopedHandle(HANDLE hHandle) : m_hHandle(hHandle) {}
    ~CNScopedHandle() { bClose(); }
    CNScopedHandle(const CNScopedHandle &) = delete;
    CNScopedHandle &operator=(const CNScopedHandle &) = delete;

    HANDLE Get() const { return m_hHandle; }
    bool Ok() const { return m_hHandle != NULL && m_hHandle != INVALID_HANDLE_VALUE; }
    // Closes the handle now; false when the system refused, which for a file
    // written to means the last writes may not have reached it.
    bool bClose()
    {
        if (!Ok())
            return true;
        bool bOk = CloseHandle(m_hHandle) != FALSE;
        m_hHandle = NULL;
        return bOk;
    }

private:
    HANDLE m_hHandle;
};

// Deletes a GDI object (bitmap, brush, font) at the end of the scope.
class CNGdiObject
{
public:
    explicit CNGdiObject(HGDIOBJ hObject) : m_hObject(hObject) {}
    ~CNGdiObject()
    {
        if (m_hObject)
            DeleteObject(m_hObject);
    }
    CNGdiObject(const CNGdiObject &) = delete;
    CNGdiObject &operator=(const CNGdiObject &) = delete;

    HGDIOBJ Get() const { return m_hObject; }

private:
    HGDIOBJ m_hObject;
};

// Closes an open registry key at the end of the scope.
class CNScopedRegKey
{
public:
    CNScopedRegKey() : m_hKey(NULL) {}
    ~CNScopedRegKey()
    {
        if (m_hKey)
            RegCloseKey(m_hKey);
    }
    CNScopedRegKey(const CNScopedRegKey &) = delete;
    CNScopedRegKey &operator=(const CNScopedRegKey &) = delete;

    // The place the system's open call writes the key to.
    HKEY *Receive() { return &m_hKey; }
    HKEY Get() const { return m_hKey; }

private:
    HKEY m_hKey;
};

// A cursor the program loaded itself, destroyed when another one replaces it
// and at the end of the holder's life.
class CNOwnedCursor
{
public:
    CNOwnedCursor() : m_hCursor(NULL) {}
    ~CNOwnedCursor() { Reset(NULL); }
    CNOwnedCursor(const CNOwnedCursor &) = delete;
    CNOwnedCursor &operator=(const CNOwnedCursor &) = delete;

    HCURSOR Get() const { return m_hCursor; }
    // Holds hCursor (or nothing) from now on; the cursor held until now is
    // destroyed.
    void Reset(HCURSOR hCursor)
    {
        if (m_hCursor && m_hCursor != hCursor)
            DestroyCursor(m_hCursor);
        m_hCursor = hCursor;
    }

private:
    HCURSOR m_hCursor;
};

// A memory device context compatible with another one (NULL: the screen),
// deleted at the end of the scope.
class CNMemoryDC
{
public:
    explicit CNMemoryDC(HDC hCompatible) : m_hDC(CreateCompatibleDC(hCompatible)) {}
    ~CNMemoryDC()
    {
        if (m_hDC)
            DeleteDC(m_hDC);
    }
    CNMemoryDC(const CNMemoryDC &) = delete;
    CNMemoryDC &operator=(const CNMemoryDC &) = delete;

    HDC Get() const { return m_hDC; }

private:
    HDC m_hDC;
};

// The screen's device context for the scope: what pictures of the screen's
// own colour depth are made compatible with.
class CNScreenDC
{
public:
    CNScreenDC() : m_hDC(GetDC(NULL)) {}
    ~CNScreenDC()
    {
        if (m_hDC)
            ReleaseDC(NULL, m_hDC);
    }
    CNScreenDC(const CNScreenDC &) = delete;
    CNScreenDC &operator=(const CNScreenDC &) = delete;

    HDC Get() const { return m_hDC; }

private:
    HDC m_hDC;
};

// Selects an object into a device context for the scope and selects the
// previous one back at its end. Ok() is false when the selection failed.
class CNSelection
{
public:
    CNSelection(HDC hDC, HGDIOBJ hObject) : m_hDC(hDC), m_hPrevious(NULL)
    {
        HGDIOBJ hPrevious = hDC && hObject ? SelectObject(hDC, hObject) : NULL;
        if (hPrevious != HGDI_ERROR)
            m_hPrevious = hPrevious;
    }
    ~CNSelection()
    {
        if (m_hPrevious)
            SelectObject(m_hDC, m_hPrevious);
    }
    CNSelection(const CNSelection &) = delete;
    CNSelection &operator=(const CNSelection &) = delete;

    bool Ok() const { return m_hPrevious != NULL; }

private:
    HDC m_hDC;
    HGDIOBJ m_hPrevious;
};

// Sets the text and background colours of a device context for the scope.
// Monochrome bitmaps take them as the colours of their 0 and 1 bits when they
// are copied to a colour context; colour pictures copied to a monochrome one
// become 1 where they have the background colour.
class CNColours
{
public:
    CNColours(HDC hDC, COLORREF crText, COLORREF crBack)
        : m_hDC(hDC), m_crText(SetTextColor(hDC, crText)), m_crBack(SetBkColor(hDC, crBack)) {}
    ~CNColours()
    {
        SetTextColor(m_hDC, m_crText);
        SetBkColor(m_hDC, m_crBack);
    }
    CNColours(const CNColours &) = delete;
    CNColours &operator=(const CNColours &) = delete;

private:
    HDC m_hDC;
    COLORREF m_crText;
    COLORREF m_crBack;
};

// Owns a common-controls image list (a tree view's pictures, a drag image)
// and destroys it when replaced and at the end of the scope.
class CNImageListHolder
{
public:
    CNImageListHolder() : m_hList(NULL) {}
    ~CNImageListHolder() { Reset(NULL); }
    CNImageListHolder(const CNImageListHolder &) = delete;
    CNImageListHolder &operator=(const CNImageListHolder &) = delete;

    HIMAGELIST Get() const { return m_hList; }
    // Hands the list over to the caller, who destroys it.
    HIMAGELIST Release()
    {
        HIMAGELIST hList = m_hList;
        m_hList = NULL;
        return hList;
    }
    void Reset(HIMAGELIST hList)
    {
        if (m_hList)
            ImageList_Destroy(m_hList);
        m_hList = hList;
    }

private:
    HIMAGELIST m_hList;
};

// Owns a menu or an accelerator table that outlives a scope, a member of the
// object that built it: destroyed when it is replaced and with its owner.
// The destroyer is a functor type, as the system functions are imported.
template <class Handle, class Destroyer>
class CNOwnedHandle
{
public:
    CNOwnedHandle() : m_hHandle(NULL) {}
    ~CNOwnedHandle() { Reset(NULL); }
    CNOwnedHandle(const CNOwnedHandle &) = delete;
    CNOwnedHandle &operator=(const CNOwnedHandle &) = delete;

    Handle Get() const { return m_hHandle; }
    // Destroys the held handle, if any, and holds hHandle.
    void Reset(Handle hHandle)
    {
        if (m_hHandle && m_hHandle != hHandle)
            Destroyer()(m_hHandle);
        m_hHandle = hHandle;
    }

private:
    Handle m_hHandle;
};

struct CNMenuDestroyer
{
    void operator()(HMENU hMenu) const { DestroyMenu(hMenu); }
};
struct CNAcceleratorDestroyer
{
    void operator()(HACCEL hAccel) const { DestroyAcceleratorTable(hAccel); }
};
// A menu, destroyed with the submenus it holds.
typedef CNOwnedHandle<HMENU, CNMenuDestroyer> CNOwnedMenu;
typedef CNOwnedHandle<HACCEL, CNAcceleratorDestroyer> CNOwnedAccelerators;
struct CNLibraryFreer
{
    void operator()(HMODULE hModule) const { FreeLibrary(hModule); }
};
// A library or a file loaded as one, freed with its holder.
typedef CNOwnedHandle<HMODULE, CNLibraryFreer> CNOwnedLibrary;

// Ends a file search (FindFirstFile) at the end of the scope.
class CNScopedFind
{
public:
    explicit CNScopedFind(HANDLE hFind) : m_hFind(hFind) {}
    ~CNScopedFind()
    {
        if (m_hFind != INVALID_HANDLE_VALUE)
            FindClose(m_hFind);
    }
    CNScopedFind(const CNScopedFind &) = delete;
    CNScopedFind &operator=(const CNScopedFind &) = delete;

    HANDLE Get() const { return m_hFind; }

private:
    HANDLE m_hFind;
};

// Releases a COM interface pointer at the end of the scope.
template <class T> class CNComPtr
{
public:
    CNComPtr() : m_p(NULL) {}
    ~CNComPtr()
    {
        if (m_p)
            m_p->Release();
    }
    CNComPtr(const CNComPtr &) = delete;
    CNComPtr &operator=(const CNComPtr &) = delete;

    // The place a creation or query call writes the pointer to.
    void **Receive() { return reinterpret_cast<void **>(&m_p); }
    T *operator->() const { return m_p; }
    T *Get() const { return m_p; }

private:
    T *m_p;
};

// Initialises COM for the thread and, when that succeeded, ends it again at
// the end of the scope.
class CNComScope
{
public:
    CNComScope() : m_hResult(CoInitialize(NULL)) {}
    ~CNComScope()
    {
        if (SUCCEEDED(m_hResult))
            CoUninitialize();
    }
    CNComScope(const CNComScope &) = delete;
    CNComScope &operator=(const CNComScope &) = delete;

private:
    HRESULT m_hResult;
};

#endif
