/*
 * Resolves functions of system libraries at run time and forwards calls to them. Each Dyn wrapper
 * keeps its function pointer in a local static, filled at the wrapper's first call through
 * Function and SystemLibraryFunction, which build a full path with SystemLibraryPath before
 * loading. A failed lookup is remembered too, so that wrapper reports failure until the process
 * ends. bLoadSystemLibrary is separate: it keeps module handles in a table of its own and tries
 * again after a failure.
 */
#include "base/SystemLibrary.h"

namespace
{
// The file names, in SystemLibraryId order.
const char *const kLibraryFiles[SYSTEM_LIBRARY_COUNT] = {
    "msimg32.dll",
    "Mapi32.dll",
    "setupapi.dll",
    "RichEd20.Dll",
    "winmm.dll",
};

typedef BOOL(WINAPI *PFN_GRADIENT_FILL)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
typedef INT(WINAPI *PFN_SETUP_PROMPT_REBOOT)(void *, HWND, BOOL);
typedef BOOL(WINAPI *PFN_TRANSPARENT_BLT)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
typedef BOOL(WINAPI *PFN_PLAY_SOUND)(LPCSTR, HMODULE, DWORD);

// The function of the library, looked up at the first call of the wrapper
// that holds the static.
template <typename PFN>
PFN Function(SystemLibraryId id, const char *szFunction)
{
    return reinterpret_cast<PFN>(SystemLibraryFunction(id, szFunction));
}
}

CNString SystemLibraryPath(const char *szLibrary)
{
    char szFolder[MAX_PATH];
    UINT uLength = GetSystemDirectoryA(szFolder, sizeof(szFolder));
    CNString csPath("");
    // On success the length excludes the terminator; when the buffer is too small it is the size
    // needed, so a value of MAX_PATH or more means the folder was not stored.
    if (uLength == 0 || uLength >= sizeof(szFolder))
        return csPath;
    csPath = szFolder;
    csPath.Concat("\\");
    csPath.Concat(szLibrary);
    return csPath;
}

void *SystemLibraryFunction(SystemLibraryId id, const char *szFunction)
{
    // The id indexes the table unchecked, so callers must pass a real library id, not
    // SYSTEM_LIBRARY_COUNT.
    CNString csPath = SystemLibraryPath(kLibraryFiles[id]);
    if (!csPath.Length())
        return NULL;
    // Each looked-up function keeps its own reference to the library.
    HMODULE hLibrary = LoadLibraryA(csPath.Ptr());
    if (!hLibrary)
        return NULL;
    void *pFunction = reinterpret_cast<void *>(GetProcAddress(hLibrary, szFunction));
    // Without a function nobody needs the library, so the reference just taken is given back.
    if (!pFunction)
        FreeLibrary(hLibrary);
    return pFunction;
}

bool bLoadSystemLibrary(SystemLibraryId id)
{
    static HMODULE s_ahLoaded[SYSTEM_LIBRARY_COUNT];
    if (id < 0 || id >= SYSTEM_LIBRARY_COUNT)
        return false;
    // A failed load leaves the slot NULL, so the next call tries again; a loaded library is not
    // loaded a second time.
    if (!s_ahLoaded[id])
    {
        CNString csPath = SystemLibraryPath(kLibraryFiles[id]);
        if (!csPath.Length())
            return false;
        s_ahLoaded[id] = LoadLibraryA(csPath.Ptr());
    }
    return s_ahLoaded[id] != NULL;
}

BOOL DynGradientFill(HDC hDC, TRIVERTEX *pVertex, ULONG nVertex, void *pMesh, ULONG nMesh, ULONG ulMode)
{
    static const PFN_GRADIENT_FILL pfn = Function<PFN_GRADIENT_FILL>(SYSTEM_LIBRARY_MSIMG32, "GradientFill");
    return pfn ? pfn(hDC, pVertex, nVertex, pMesh, nMesh, ulMode) : FALSE;
}

BOOL DynTransparentBlt(HDC hDest, int xDest, int yDest, int iDestWidth, int iDestHeight, HDC hSource, int xSource,
                       int ySource, int iSourceWidth, int iSourceHeight, UINT crTransparent)
{
    static const PFN_TRANSPARENT_BLT pfn = Function<PFN_TRANSPARENT_BLT>(SYSTEM_LIBRARY_MSIMG32, "TransparentBlt");
    return pfn ? pfn(hDest, xDest, yDest, iDestWidth, iDestHeight, hSource, xSource, ySource, iSourceWidth,
                     iSourceHeight, crTransparent)
               : FALSE;
}

BOOL DynPlaySound(const char *szSound, DWORD dwFlags)
{
    static const PFN_PLAY_SOUND pfn = Function<PFN_PLAY_SOUND>(SYSTEM_LIBRARY_WINMM, "PlaySoundA");
    return pfn ? pfn(szSound, NULL, dwFlags) : FALSE;
}

bool bDynMapiSendMail(lpMapiMessage pMessage, FLAGS flFlags, ULONG &ulResult)
{
    static const LPMAPISENDMAIL pfn = Function<LPMAPISENDMAIL>(SYSTEM_LIBRARY_MAPI32, "MAPISendMail");
    if (!pfn)
        return false;
    // Both the session and the parent window are passed as zero. ulResult is written on this path
    // alone, so callers must check the returned bool first.
    ulResult = pfn(0, 0, pMessage, flFlags, 0);
    return true;
}

void DynSetupPromptReboot(HWND hOwner)
{
    static const PFN_SETUP_PROMPT_REBOOT pfn =
        Function<PFN_SETUP_PROMPT_REBOOT>(SYSTEM_LIBRARY_SETUPAPI, "SetupPromptReboot");
    if (pfn)
        pfn(NULL, hOwner, FALSE);
}
