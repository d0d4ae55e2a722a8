// Static file-system helpers: copying and deleting folder trees, creating a
// chain of folders, listing folders, measuring sizes, and small path helpers.
// Paths may use either separator; each operation says which one it puts in
// when it composes a path. The helpers keep no state and may run on any
// thread; they change the file system without locking.
#pragma once

class CNString;
class CNStringArray;

class CNSystem
{
public:
    // Copies the content of SrcDir into the existing folder DstDir, folders
    // recursively. 1 once the source was enumerated, else 0.
    static int CopyAll(const char *SrcDir, const char *DstDir);
    // Byte copy of one file; 1 after a complete copy, else 0.
    static int CopyFile(const char *SrcFile, const char *DestFile);
    // Creates the destination folder chain, then copies the source folder's
    // content into it.
    static int CopyFolder(const char *szSrcFolder, const char *szDstFolder);
    // Creates every folder of the path in the caller's buffer, which ends up
    // with "/" separators and without "folder/../" steps. A last component
    // without a trailing separator is taken for a file name and not created.
    static int MakeDirectoryPath(char *szPath);
    // Deletes the folder with everything in it, read-only entries included.
    static int iDeleteFolderAndSubFolders(const char *szPath);

    // The folder of the running executable, ending in a backslash.
    static int GetCurrentApplicationDir(CNString &csPath);
    // The process's current folder followed by "/".
    static int GetCurrentDir(CNString *pcsPath);
    // True when the path exists, as a file or a folder.
    static bool bExistFile(const char *szPath);
    // The part after the last backslash or slash (all of it without one).
    static int GetFileNameFromPath(const char *szFullPath, CNString &csFileName);
    // Replaces every backslash by a slash in place.
    static int SwapBackSlashToSlash(char *szString);

    // Appends the names of the entries matching szPath + "/*" + szMask,
    // "." and ".." included, in the order the system lists them.
    static int ListFilesAndFolders(const char *szPath, CNStringArray *parcsFileNames,
                                   const char *szMask);
    // Appends the names of the folders matching szPath + "/" + szMask,
    // without "." and "..".
    static int ListFolders(const char *szPath, CNStringArray *parcsFolderNames,
                           const char *szMask);
    // Sets the value to a file's size, or adds the total size of the files
    // below a folder to it. A path that cannot be measured is reported in a
    // message box and leaves the value unchanged.
    static int GetSize(const char *szPath, unsigned long long *i64Size);
};
