// A library that FolderLibraryDll.cpp imports: it sits in the same folder,
// and only a load that searches that folder finds it.
extern "C" __declspec(dllexport) int FolderSibling()
{
    return 7;
}
