// Shortcut files through the shell's link object: saving one, and reading
// the target or the description of one back.
#include "install/CNInstallWizard.h"

#include "base/Log.h"
#include "base/ResultCodes.h"
#include "base/ScopeHolders.h"

#include <shlobj.h>
#include <string.h>

#include <string>

namespace
{
// The link file's name as the persistence interface takes it: UTF-16 of the
// ANSI text, at most MAX_PATH characters.
void WideLinkName(const char *szLink, WCHAR (&wszLink)[MAX_PATH])
{
    wszLink[0] = 0;
    // The count of -1 converts the closing zero as well, so at most 259 characters fit. A longer
    // name makes the call fail and leaves an empty name, not a cut one that would point to another
    // file.
    if (!MultiByteToWideChar(CP_ACP, 0, szLink, -1, wszLink, MAX_PATH))
        wszLink[0] = 0;
    wszLink[MAX_PATH - 1] = 0;
}
}

int CNInstallWizard::iCreateLink(const char *szTarget, const char *szLink, const char *szDescription,
                                 const char *szArguments)
{
    // Declared before the interface pointers and therefore destroyed after them: interfaces have
    // to be released while COM is still initialised.
    CNComScope com;
    CNComPtr<IShellLinkA> link;
    // hres carries the first failure through the whole chain; each later step is skipped once it
    // is set, and a single test at the end reports it.
    HRESULT hres = CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.Receive());
    std::string target = szTarget ? szTarget : "";
    size_t nSlash = target.find_last_of('\\');
    // The program starts in its own folder: C:\Apps\Foo.exe gives C:\Apps. A target without a
    // backslash gets an empty working directory.
    std::string folder = nSlash == std::string::npos ? "" : target.substr(0, nSlash);
    if (SUCCEEDED(hres))
        hres = link->SetPath(target.c_str());
    if (SUCCEEDED(hres))
        hres = link->SetDescription(szDescription ? szDescription : "");
    if (SUCCEEDED(hres))
        hres = link->SetWorkingDirectory(folder.c_str());
    if (SUCCEEDED(hres) && szArguments && *szArguments)
        hres = link->SetArguments(szArguments);
    CNComPtr<IPersistFile> file;
    if (SUCCEEDED(hres))
        hres = link->QueryInterface(IID_IPersistFile, file.Receive());
    if (SUCCEEDED(hres))
    {
        WCHAR wszLink[MAX_PATH];
        WideLinkName(szLink ? szLink : "", wszLink);
        hres = file->Save(wszLink, TRUE);
    }
    if (!SUCCEEDED(hres))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNInstallWizard::iCreateLink -> !SUCCEEDED(hres) -> return FUNCTION_ERROR");
    return EVERYTHING_IS_OK;
}

// szText is written only after a successful read and needs room for MAX_PATH characters. A link
// that cannot be loaded or resolved returns 0 with szText untouched, so a caller should empty the
// buffer beforehand to recognise that case.
int CNInstallWizard::iResolveIt(HWND hOwner, const char *szLink, char *szText, int iMode)
{
    CNComScope com;
    CNComPtr<IShellLinkA> link;
    CNComPtr<IPersistFile> file;
    if (!SUCCEEDED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.Receive())) ||
        !SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.Receive())))
        return 0;
    WCHAR wszLink[MAX_PATH];
    WideLinkName(szLink ? szLink : "", wszLink);
    // Resolving comes before reading, so that a target that was moved is found and its present
    // path returned. The shell may show its search dialog over hOwner.
    if (!SUCCEEDED(file->Load(wszLink, STGM_READ)) || !SUCCEEDED(link->Resolve(hOwner, SLR_ANY_MATCH)))
        return 0;
    char szRead[MAX_PATH] = "";
    HRESULT hRes = S_OK;
    // Mode 0 reads the target's path and mode 1 the description; another mode leaves szText as it
    // was.
    if (iMode == 0)
    {
        WIN32_FIND_DATAA data;
        hRes = link->GetPath(szRead, MAX_PATH, &data, SLGP_UNCPRIORITY);
    }
    else if (iMode == 1)
        hRes = link->GetDescription(szRead, MAX_PATH);
    else
        return 0;
    if (!SUCCEEDED(hRes))
        return LogReturn(FUNCTION_ERROR, "ERROR: CNInstallWizard::iResolveIt -> !SUCCEEDED(hRes) -> return FUNCTION_ERROR");
    szRead[MAX_PATH - 1] = 0;
    if (szText)
        strcpy(szText, szRead);
    return 0;
}
