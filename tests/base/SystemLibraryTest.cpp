#include "base/SystemLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string ModuleFile(HMODULE hModule)
{
    char szPath[MAX_PATH] = "";
    GetModuleFileNameA(hModule, szPath, MAX_PATH);
    return szPath;
}

// msimg32 is not imported: the first gradient loads it, and from the system
// folder.
TEST(SystemLibraryTest, LoadsAtFirstUseFromTheSystemFolder)
{
    ASSERT_EQ(nullptr, GetModuleHandleA("msimg32.dll"));
    HDC hDC = CreateCompatibleDC(NULL);
    HBITMAP hBitmap = CreateBitmap(4, 4, 1, 32, NULL);
    HGDIOBJ hPrevious = SelectObject(hDC, hBitmap);
    TRIVERTEX aVertex[2] = {{0, 0, 0xFF00, 0, 0, 0}, {4, 4, 0xFF00, 0, 0, 0}};
    GRADIENT_RECT rect = {0, 1};
    EXPECT_TRUE(DynGradientFill(hDC, aVertex, 2, &rect, 1, GRADIENT_FILL_RECT_V));
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(hDC, 2, 2));
    SelectObject(hDC, hPrevious);
    DeleteObject(hBitmap);
    DeleteDC(hDC);

    HMODULE hLoaded = GetModuleHandleA("msimg32.dll");
    ASSERT_NE(nullptr, hLoaded);
    EXPECT_EQ(0, lstrcmpiA(SystemLibraryPath("msimg32.dll").Ptr(), ModuleFile(hLoaded).c_str()))
        << ModuleFile(hLoaded);
}

TEST(SystemLibraryTest, MissingFunctionGivesNull)
{
    EXPECT_EQ(nullptr, SystemLibraryFunction(SYSTEM_LIBRARY_MSIMG32, "NoSuchFunction"));
    EXPECT_NE(nullptr, SystemLibraryFunction(SYSTEM_LIBRARY_MAPI32, "MAPISendMail"));
}

// The rich-edit class comes with its library, which the program does not
// import: loading it registers the class, from the system folder.
TEST(SystemLibraryTest, TheRichEditLibraryComesFromTheSystemFolder)
{
    ASSERT_EQ(nullptr, GetModuleHandleA("riched20.dll"));
    ASSERT_TRUE(bLoadSystemLibrary(SYSTEM_LIBRARY_RICHED20));
    HMODULE hLoaded = GetModuleHandleA("riched20.dll");
    ASSERT_NE(nullptr, hLoaded);
    EXPECT_EQ(0, lstrcmpiA(SystemLibraryPath("riched20.dll").Ptr(), ModuleFile(hLoaded).c_str()))
        << ModuleFile(hLoaded);
    WNDCLASSA wc;
    EXPECT_TRUE(GetClassInfoA(NULL, "RichEdit20A", &wc));
}
}
