#include "install/ContainerBrandingReader.h"

#include "app/ContainerFormat.h"
#include "base/ScopeHolders.h"

#include <string>

#include <windows.h>

namespace
{
// UTF-8 text in the ANSI code page; a character it lacks becomes the
// system's default character.
std::string AnsiOfUtf8(const std::string &utf8)
{
    if (utf8.empty())
        return utf8;
    int nWide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), NULL, 0);
    if (nWide <= 0)
        return "";
    std::wstring wide(static_cast<size_t>(nWide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], nWide);
    int nAnsi = WideCharToMultiByte(CP_ACP, 0, wide.data(), nWide, NULL, 0, NULL, NULL);
    if (nAnsi <= 0)
        return "";
    std::string ansi(static_cast<size_t>(nAnsi), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), nWide, &ansi[0], nAnsi, NULL, NULL);
    return ansi;
}
}

bool bReadContainerBranding(const char *szContainer, ContainerBranding *pBranding)
{
    *pBranding = ContainerBranding();
    if (!szContainer || !*szContainer)
        return false;
    // Loaded as data only: nothing of the container runs, and the libraries
    // it imports are not loaded.
    CNOwnedLibrary container;
    container.Reset(LoadLibraryExA(szContainer, NULL, LOAD_LIBRARY_AS_DATAFILE));
    if (!container.Get())
        return false;
    HRSRC hBlock = FindResourceA(container.Get(), MAKEINTRESOURCEA(CONTAINER_BRANDING_RESOURCE_ID),
                                 RT_RCDATA);
    HGLOBAL hData = hBlock ? LoadResource(container.Get(), hBlock) : NULL;
    const void *pData = hData ? LockResource(hData) : NULL;
    ContainerBranding read;
    if (!pData || !read.bDecode(static_cast<const unsigned char *>(pData), SizeofResource(container.Get(), hBlock)))
        return false;
    pBranding->publisher = AnsiOfUtf8(read.publisher);
    pBranding->productVersion = AnsiOfUtf8(read.productVersion);
    return true;
}
