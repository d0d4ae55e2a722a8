// A library loaded from a folder of its own; it imports its sibling, so it
// loads only when the loader searches the library's folder for its imports.
extern "C" __declspec(dllimport) int FolderSibling();

// The sibling's answer, which proves the import was bound.
extern "C" __declspec(dllexport) int FolderLibrary()
{
    return FolderSibling() * 6;
}
