/*
 * Copies, deletes, lists and measures files and folder trees through the Platform functions, and
 * edits path texts. The tree operations call themselves for each subfolder, with paths composed by
 * JoinPath, and skip "." and "..". Copying and deleting act while they enumerate, whereas listing
 * and measuring first collect the names through bListEntries. CopyAll and CopyFile report success
 * as 1 and failure as 0, unlike the operations that return codes such as EVERYTHING_IS_OK. Refused
 * arguments are logged through LogReturn.
 */
#include "CNSystem.h"

#include "CNString.h"
#include "CNStringArray.h"
#include "Log.h"
#include "MessageBoxRoute.h"
#include "Platform.h"
#include "ResultCodes.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// Chunk size of a file copy.
const size_t COPY_CHUNK_SIZE = 100000;
// Buffer size for the executable's and the current folder's path.
const int FOLDER_BUFFER_SIZE = 2048;

// These entries stand for the folder itself and its parent; following them in a recursion would
// loop or leave the tree. The whole name is compared, so ".git" is an ordinary entry.
bool IsDots(const char *szName)
{
    return strcmp(szName, ".") == 0 || strcmp(szName, "..") == 0;
}

// szFolder, the separator and szName.
CNString JoinPath(const char *szFolder, const char *szSeparator, const char *szName)
{
    CNString csPath(szFolder);
    csPath.Concat(szSeparator);
    csPath.Concat(szName);
    return csPath;
}

// The last backslash or slash of a path, or NULL.
const char *LastSeparator(const char *szPath)
{
    const char *szBackSlash = strrchr(szPath, '\\');
    const char *szSlash = strrchr(szPath, '/');
    // Both pointers lie in the same text, so the larger one is the later separator: "C:\dir/file"
    // gives the slash.
    return szBackSlash > szSlash ? szBackSlash : szSlash;
}

// Appends the names of the entries matching the pattern, only the folders
// other than "." and ".." when bFoldersOnly. False when the enumeration broke
// off with an error, whose code is then in dwError.
bool bListEntries(const char *szPattern, CNStringArray *pNames, bool bFoldersOnly,
                  unsigned long &dwError)
{
    PlatformFindData data;
    void *hFind = PlatformFindFirst(szPattern, &data);
    // No first match counts as an empty listing, not as an error; dwError is left alone.
    if (!hFind)
        return true;
    PlatformFindResult result;
    do
    {
        // PlatformFindFirst has already filled in the first entry, so it is handled before
        // PlatformFindNext is asked for another.
        if (!bFoldersOnly || (data.bFolder && !IsDots(data.szName)))
            pNames->Add(data.szName, true);
    } while ((result = PlatformFindNext(hFind, &data)) == PLATFORM_FIND_ENTRY);
    // The code is fetched before the handle is closed, because a later system call may replace it.
    // It has a meaning only when the function returns false.
    dwError = PlatformLastError();
    PlatformFindClose(hFind);
    return result == PLATFORM_FIND_END;
}

// Deletes a file, also a read-only one, and a program module that this
// process still has loaded.
void DeleteFileOfFolder(const char *szPath, const char *szName)
{
    // Windows refuses to delete a file that is marked read-only, so the attributes are reset
    // first.
    PlatformSetAttributesNormal(szPath);
    if (PlatformDeleteFile(szPath))
        return;
    // Has is case-sensitive, so the name is lowered to let "PLUGIN.DLL" match too. The second
    // attempt to delete is made only once the module was released.
    CNString csName(szName);
    csName.ToLower();
    if ((csName.Has(".dll") || csName.Has(".exe")) && PlatformReleaseModule(szPath))
        PlatformDeleteFile(szPath);
}
}

int CNSystem::CopyAll(const char *SrcDir, const char *DstDir)
{
    if (!SrcDir || !*SrcDir)
        return LogReturn(0, "ENTER: CNSystem::CopyAll -> !SrcDir || !*SrcDir -> return 0");
    if (!DstDir || !*DstDir)
        return LogReturn(0, "ENTER: CNSystem::CopyAll -> !DstDir || !*DstDir -> return 0");

    CNString csPattern = JoinPath(SrcDir, "/", "*");
    PlatformFindData data;
    void *hFind = PlatformFindFirst(csPattern.Ptr(), &data);
    if (!hFind)
        return LogReturn(0, "ERROR: CNSystem::CopyAll -> _findfirst()==-1, SrcDir=%s -> return -1", SrcDir);
    do
    {
        // In a do-while loop, continue jumps to the condition, so the next entry is still fetched.
        if (IsDots(data.szName))
            continue;
        CNString csSource = JoinPath(SrcDir, "\\", data.szName);
        CNString csDestination = JoinPath(DstDir, "\\", data.szName);
        if (data.bFolder)
        {
            // The folder must exist before the recursion, since CopyFile creates files but no
            // folders. A failure inside the subfolder does not stop the loop, and the remaining
            // entries are still copied.
            PlatformCreateFolder(csDestination.Ptr());
            CopyAll(csSource.Ptr(), csDestination.Ptr());
        }
        else
            CopyFile(csSource.Ptr(), csDestination.Ptr());
    } while (PlatformFindNext(hFind, &data) == PLATFORM_FIND_ENTRY);
    // Each level of the recursion holds its own find handle open until its loop ends, so every
    // path out of the loop has to pass here.
    PlatformFindClose(hFind);
    return 1;
}

int CNSystem::CopyFile(const char *SrcFile, const char *DestFile)
{
    if (!SrcFile || !*SrcFile)
        return LogReturn(0, "ERROR: CNSystem::CopyFile -> !SrcFile || !*SrcFile -> return 0");
    if (!DestFile || !*DestFile)
        return LogReturn(0, "ERROR: CNSystem::CopyFile -> !DestFile || !*DestFile -> return 0");

    // The destination is only truncated once the source is known to open.
    FILE *f = PlatformFileOpen(SrcFile, "rb");
    FILE *g = f ? PlatformFileOpen(DestFile, "wb+") : NULL;
    if (!f || !g)
    {
        // The destination is opened only after the source, so on this path the source is the only
        // file that can be open.
        if (f)
            fclose(f);
        return LogReturn(0, "ERROR: CNSystem::CopyFile -> f==-1 || g==-1 -> return 0");
    }
    char *pChunk = static_cast<char *>(malloc(COPY_CHUNK_SIZE));
    if (!pChunk)
    {
        fclose(f);
        fclose(g);
        return LogReturn(0, "ERROR: CNSystem::CopyFile -> !pChunk -> return 0");
    }
    size_t nRead;
    bool bComplete = true;
    // A file of 250000 bytes is read as 100000, 100000 and 50000, then 0 ends the loop. A short
    // write ends it as well.
    while (bComplete && (nRead = fread(pChunk, 1, COPY_CHUNK_SIZE, f)) > 0)
        bComplete = fwrite(pChunk, 1, nRead, g) == nRead;
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
    bComplete = bComplete && !ferror(f);
    free(pChunk);
    fclose(f);
    // Closing writes what is still buffered, and may fail like a write.
    bComplete = fclose(g) == 0 && bComplete;
    // The destination is not removed here, so a partly written file can remain after a result of
    // 0.
    if (!bComplete)
        return LogReturn(0, "ERROR: CNSystem::CopyFile -> lWritten!=lRead -> return 0");
    return 1;
}

int CNSystem::CopyFolder(const char *szSrcFolder, const char *szDstFolder)
{
    // An empty name would stand for the root folder once a separator is added.
    if (!szSrcFolder || !*szSrcFolder)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "EXIT: CNSystem::CopyFolder-> (!szSrcFolder || !*szSrcFolder) -> return PRECONDITIONS_NOT_VALID");
    if (!szDstFolder || !*szDstFolder)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "EXIT: CNSystem::CopyFolder-> (!szDstFolder || !*szDstFolder) -> return PRECONDITIONS_NOT_VALID");

    // Own copies are needed because separators are appended and MakeDirectoryPath edits its
    // buffer.
    CNString csSource(szSrcFolder);
    CNString csDestination(szDstFolder);
    if (!csSource.EndsWith("\\") && !csSource.EndsWith("/"))
        csSource.Concat("/");
    // Without a trailing separator MakeDirectoryPath would take the last folder for a file name:
    // "D:/a/b" would create only "D:/a".
    if (!csDestination.EndsWith("\\") && !csDestination.EndsWith("/"))
        csDestination.Concat("/");
    // Removed "name/../" steps can leave the text shorter than Length() says, so the destination
    // is used only through Ptr() from here on.
    MakeDirectoryPath(csDestination.Ptr());
    CopyAll(csSource.Ptr(), csDestination.Ptr());
    return 0;
}

int CNSystem::MakeDirectoryPath(char *szPath)
{
    if (!szPath)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "EXIT: CNSystem::MakeDirectoryPath-> (!szPath) -> return PRECONDITIONS_NOT_VALID");

    // The steps below look for "/" only, so this must come first. An empty path is refused and
    // logged there, and the loops below then find nothing to do.
    SwapBackSlashToSlash(szPath);
    char *szStart = szPath;
    while (strncmp(szStart, "/../", 4) == 0 || strncmp(szStart, "../", 3) == 0)
        szStart += 3;
    // "name/../" steps cancel out; each removal shortens the text.
    char *szUp;
    // The search restarts from the front after each removal, so nested steps cancel too:
    // "a/b/../../c/" becomes "a/../c/" and then "c/".
    while ((szUp = strstr(szStart, "/../")) != NULL)
    {
        // Goes back to the start of the name in front of the step. In "a/b/../c/" that is "b", and
        // moving "c/" over it gives "a/c/".
        char *szName = szUp;
        while (szName > szStart && szName[-1] != '/')
            --szName;
        // Source and target overlap, which memmove allows and memcpy does not. The extra byte
        // carries the terminator along.
        memmove(szName, szUp + 4, strlen(szUp + 4) + 1);
    }
    // The drive ("C:/") is there already.
    char *szScan = szStart;
    // Skips three characters for "C:/" but two for a bare "C:", so that the scan never starts
    // behind the terminator.
    if (szScan[0] && szScan[1] == ':')
        szScan += szScan[2] ? 3 : 2;
    for (; *szScan; ++szScan)
    {
        if (*szScan != '/')
            continue;
        *szScan = 0;
        // The text is cut at the separator for the call and restored afterwards, so parents come
        // before children: "C:/a/b/" creates "C:/a", then "C:/a/b". The result is not tested,
        // since a folder may be there already.
        PlatformCreateFolder(szStart);
        *szScan = '/';
    }
    return EVERYTHING_IS_OK;
}

int CNSystem::iDeleteFolderAndSubFolders(const char *szPath)
{
    // One trailing backslash goes. An empty path, also one that was only a
    // backslash, would name the root folder of the drive.
    size_t nLength = szPath ? strlen(szPath) : 0;
    if (nLength && szPath[nLength - 1] == '\\')
        --nLength;
    if (!nLength)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "EXIT: CNSystem::iDeleteFolderAndSubFolders-> (!szPath || !*szPath) -> return PRECONDITIONS_NOT_VALID");
    CNString csFolder;
    // The count leaves out the trailing backslash, which the caller's constant text still holds.
    csFolder.Copy(szPath, static_cast<long>(nLength));

    // On Windows "*.*" matches names without a dot as well.
    CNString csPattern = JoinPath(csFolder.Ptr(), "\\", "*.*");
    PlatformFindData data;
    void *hFind = PlatformFindFirst(csPattern.Ptr(), &data);
    if (hFind)
    {
        do
        {
            if (IsDots(data.szName))
                continue;
            CNString csEntry = JoinPath(csFolder.Ptr(), "\\", data.szName);
            if (data.bFolder)
            {
                // The subfolder has to be emptied first, because a folder can be removed only when
                // nothing is left in it.
                iDeleteFolderAndSubFolders(csEntry.Ptr());
                PlatformSetAttributesNormal(csEntry.Ptr());
                PlatformRemoveFolder(csEntry.Ptr());
            }
            else
                DeleteFileOfFolder(csEntry.Ptr(), data.szName);
        } while (PlatformFindNext(hFind, &data) == PLATFORM_FIND_ENTRY);
        // On Windows an open search handle keeps the folder in use, so it is closed before the
        // folder is removed below.
        PlatformFindClose(hFind);
    }
    PlatformSetAttributesNormal(csFolder.Ptr());
    PlatformRemoveFolder(csFolder.Ptr());
    return EVERYTHING_IS_OK;
}

int CNSystem::GetCurrentApplicationDir(CNString &csPath)
{
    char szPath[FOLDER_BUFFER_SIZE];
    if (!PlatformExecutablePath(szPath, FOLDER_BUFFER_SIZE))
        return LogReturn(FUNCTION_ERROR, "EXIT: CNSystem::GetCurrentApplicationDir-> return FUNCTION_ERROR");
    // The path is cut in front of the file name, as CNString::Trim cuts it;
    // a native build's path has slashes.
    const char *szSeparator = LastSeparator(szPath);
    // The pointer difference is the number of bytes in front of the separator. "C:\dir\app.exe"
    // gives "C:\dir", to which the backslash is then added; without any separator the result is
    // just a backslash.
    csPath.Copy(szPath, szSeparator ? static_cast<long>(szSeparator - szPath) : 0);
    csPath.Concat("\\");
    return EVERYTHING_IS_OK;
}

int CNSystem::GetCurrentDir(CNString *pcsPath)
{
    if (!pcsPath)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "EXIT: CNSystem::GetCurrentDir-> (!pcsPath) -> return PRECONDITIONS_NOT_VALID");
    char szPath[FOLDER_BUFFER_SIZE];
    // The caller's string is assigned only after this succeeds, so a failure leaves it as it was.
    if (!PlatformCurrentFolder(szPath, FOLDER_BUFFER_SIZE))
        return LogReturn(FUNCTION_ERROR, "EXIT: CNSystem::GetCurrentDir-> return FUNCTION_ERROR");
    *pcsPath = szPath;
    pcsPath->Concat("/");
    return EVERYTHING_IS_OK;
}

bool CNSystem::bExistFile(const char *szPath)
{
    if (!szPath || !*szPath)
        return LogReturn(false, "EXIT: CNSystem::bExistFile-> (!szPath || !*szPath) -> return FALSE");
    return PlatformFileAttributes(szPath, NULL);
}

int CNSystem::GetFileNameFromPath(const char *szFullPath, CNString &csFileName)
{
    if (!szFullPath || !*szFullPath)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "EXIT: CNSystem::GetFileNameFromPath-> (!szFullPath || !*szFullPath) -> return PRECONDITIONS_NOT_VALID");
    const char *szSeparator = LastSeparator(szFullPath);
    // A path that ends in a separator gives an empty name: "C:\dir\" has nothing behind the last
    // backslash.
    csFileName = szSeparator ? szSeparator + 1 : szFullPath;
    return EVERYTHING_IS_OK;
}

int CNSystem::SwapBackSlashToSlash(char *szString)
{
    if (!szString || !*szString)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "EXIT: CNSystem::SwapBackSlashToSlash-> (!szString || !*szString) -> return PRECONDITIONS_NOT_VALID");
    // One byte replaces one byte, so the length stays the same and the caller's buffer is always
    // large enough.
    for (char *p = szString; *p; ++p)
        if (*p == '\\')
            *p = '/';
    return EVERYTHING_IS_OK;
}

int CNSystem::ListFilesAndFolders(const char *szPath, CNStringArray *parcsFileNames,
                                  const char *szMask)
{
    if (!szPath || !*szPath)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "EXIT: CNSystem::ListFListFilesAndFoldersiles-> (!szPath || !*szPath) -> return PRECONDITIONS_NOT_VALID");
    if (!parcsFileNames)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "EXIT: CNSystem::ListFilesAndFolders-> (!parcsFileNames) -> return PRECONDITIONS_NOT_VALID");
    CNString csPattern = JoinPath(szPath, "/*", szMask);
    unsigned long dwError = 0;
    // Names found before the enumeration broke off stay in the caller's array.
    if (!bListEntries(csPattern.Ptr(), parcsFileNames, false, dwError))
        return LogReturn(FUNCTION_ERROR, "ERROR CNSystem::ListFilesAndFolders dwError= %u",
                         static_cast<unsigned int>(dwError));
    return EVERYTHING_IS_OK;
}

int CNSystem::ListFolders(const char *szPath, CNStringArray *parcsFolderNames, const char *szMask)
{
    if (!szPath || !*szPath)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "EXIT: CNSystem::ListFolders-> (!szPath || !*szPath) -> return PRECONDITIONS_NOT_VALID");
    if (!parcsFolderNames)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "EXIT: CNSystem::ListFolders-> (!parcsFolderNames) -> return PRECONDITIONS_NOT_VALID");
    // No star is put in here, unlike in ListFilesAndFolders, so the mask must bring its own
    // wildcards: "*" lists every folder.
    CNString csPattern = JoinPath(szPath, "/", szMask);
    unsigned long dwError = 0;
    if (!bListEntries(csPattern.Ptr(), parcsFolderNames, true, dwError))
        return LogReturn(FUNCTION_ERROR, "ERROR CNSystem::ListFolders dwError= %u",
                         static_cast<unsigned int>(dwError));
    return EVERYTHING_IS_OK;
}

int CNSystem::GetSize(const char *szPath, unsigned long long *i64Size)
{
    if (!szPath)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "EXIT: CNSystem::GetSize-> (!szPath) -> return PRECONDITIONS_NOT_VALID");
    if (!i64Size)
        return LogReturn(PRECONDITIONS_NOT_VALID,
            "EXIT: CNSystem::GetSize-> (!i64Size) -> return PRECONDITIONS_NOT_VALID");

    bool bFolder = false;
    if (!PlatformFileAttributes(szPath, &bFolder))
    {
        ShowLastSystemError("CNSystem::GetSize -> GetFileAttributes");
        return EVERYTHING_IS_OK;
    }
    if (!bFolder)
    {
        // The size goes into a local first, so that a failed query cannot touch the caller's
        // value.
        unsigned long long i64FileSize = 0;
        if (!PlatformFileSize(szPath, &i64FileSize))
        {
            ShowLastSystemError("CNSystem::GetSize -> CreateFile");
            return EVERYTHING_IS_OK;
        }
        *i64Size = i64FileSize;
        return EVERYTHING_IS_OK;
    }

    // From here on sizes are added to the caller's value, which must therefore be set beforehand,
    // to 0 for a plain total. Collecting the names first also means that no find handle stays open
    // during the recursion.
    CNStringArray arcsNames;
    ListFilesAndFolders(szPath, &arcsNames, "*");
    for (int i = 0; i < arcsNames.GetSize(); ++i)
    {
        // ListFilesAndFolders returns "." and ".." too; measuring "." would recurse into this same
        // folder without end.
        if (IsDots(arcsNames[i]->Ptr()))
            continue;
        CNString csEntry = JoinPath(szPath, "/", arcsNames[i]->Ptr());
        // A fresh 0 is needed for each entry, because the call sets the value for a file but adds
        // to it for a folder. Passing i64Size itself would let a file overwrite the running sum.
        // With 10 in the caller's value, a file of 5 and a subfolder of 7 give 22; an entry that
        // cannot be measured counts as 0.
        unsigned long long i64EntrySize = 0;
        GetSize(csEntry.Ptr(), &i64EntrySize);
        *i64Size += i64EntrySize;
    }
    return EVERYTHING_IS_OK;
}
