// The launcher: the program part of a self-extracting container. Double-
// clicked, it reads its own file, writes the setup program stored in it
// (inflating it when it is stored as a zlib stream) into a new private
// folder in the temporary folder, runs it with the container's
// path as its one argument, waits for it, removes the folder and ends with
// the setup program's exit code. The folder admits only the current user,
// SYSTEM and the administrators, and the setup program stays open with
// writing and deleting refused to others until it runs, so that nothing is
// put beside it or in its place; the launcher itself imports only libraries
// that the system always loads from its own folder.
//
// Kept small and free of the C and C++ libraries beyond the start-up code:
// plain Win32 calls, static buffers, no allocation; zlib takes its memory
// from a static arena.
#include "app/ContainerFormat.h"
#include "app/SystemLibraries.h"
#include "base/PrivateFolder.h"
#include "base/ScopeHolders.h"

#include <windows.h>
#include <zlib.h>

namespace
{
const char *const kCaption = "Setup";

char g_szSelf[MAX_PATH];
char g_szFolder[MAX_PATH];
char g_szSetup[MAX_PATH];
// The settings file the setup program's wizards keep beside it.
char g_szSettings[MAX_PATH];
char g_szCommand[2 * MAX_PATH + 8];
char g_szMessage[3 * MAX_PATH];
unsigned char g_buffer[64 * 1024];
unsigned char g_stored[64 * 1024];
// What inflate asks for: its state (about 7 KB) and its 32 KB window.
alignas(16) unsigned char g_arena[64 * 1024];
size_t g_nArenaUsed;
// The private folder's security descriptor and what it refers to.
PrivateFolderSecurity g_folderSecurity;

typedef int(WINAPI *PFN_MESSAGE_BOX)(HWND, LPCSTR, LPCSTR, UINT);

// Shows the failure's box. The window library is loaded for it by full path
// from the system folder, after the search path is restricted: imported, it
// would be loaded before, and a library that it imports in turn would be
// looked for beside the container first.
int Fail(const char *szText, const char *szDetail)
{
    lstrcpynA(g_szMessage, szText, MAX_PATH);
    if (szDetail)
    {
        lstrcatA(g_szMessage, "\n\n");
        lstrcatA(g_szMessage, szDetail);
    }
    char szUser[MAX_PATH];
    UINT uLength = GetSystemDirectoryA(szUser, MAX_PATH);
    HMODULE hUser = uLength && uLength + 12 < MAX_PATH ? LoadLibraryA(lstrcatA(szUser, "\\user32.dll")) : NULL;
    PFN_MESSAGE_BOX pfnMessageBox =
        hUser ? reinterpret_cast<PFN_MESSAGE_BOX>(reinterpret_cast<void *>(GetProcAddress(hUser, "MessageBoxA")))
              : NULL;
    if (pfnMessageBox)
        pfnMessageBox(NULL, g_szMessage, kCaption, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return CONTAINER_LAUNCHER_FAILED;
}

// zlib's allocator: hands out the arena from its start; nothing is given
// back before the launcher ends.
voidpf ArenaAlloc(voidpf, uInt uItems, uInt uSize)
{
    if (uSize != 0 && uItems > sizeof(g_arena) / uSize)
        return Z_NULL;
    size_t nSize = (static_cast<size_t>(uItems) * uSize + 15) & ~static_cast<size_t>(15);
    if (nSize > sizeof(g_arena) - g_nArenaUsed)
        return Z_NULL;
    voidpf p = g_arena + g_nArenaUsed;
    g_nArenaUsed += nSize;
    return p;
}

void ArenaFree(voidpf, voidpf)
{
}

bool bReadAt(HANDLE hFile, DWORD dwOffset, void *pBuffer, DWORD dwSize)
{
    DWORD dwRead = 0;
    return SetFilePointer(hFile, static_cast<LONG>(dwOffset), NULL, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
           ReadFile(hFile, pBuffer, dwSize, &dwRead, NULL) && dwRead == dwSize;
}

// Creates a fresh private folder in the temporary folder. The name comes from the system's unique temporary file
// service; the file it creates is replaced by the folder, and creating the
// folder fails if anything took the name in between, so the folder is always
// one this process made.
bool bCreateFolder()
{
    char szTemp[MAX_PATH];
    DWORD dwLength = GetTempPathA(MAX_PATH, szTemp);
    if (dwLength == 0 || dwLength >= MAX_PATH || !bPreparePrivateFolderSecurity(&g_folderSecurity))
        return false;
    for (int iTry = 0; iTry < 16; ++iTry)
    {
        if (!GetTempFileNameA(szTemp, "stp", 0, g_szFolder))
            return false;
        DeleteFileA(g_szFolder);
        if (bCreatePrivateFolder(g_szFolder, &g_folderSecurity))
            return lstrlenA(g_szFolder) + 18 < MAX_PATH;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}

// Deletes the setup program, its settings file and the folder, waiting a
// little for the system to let go of a program that has just ended.
void RemoveFolder()
{
    for (int iTry = 0; iTry < 50; ++iTry)
    {
        bool bGone = (DeleteFileA(g_szSetup) || GetLastError() == ERROR_FILE_NOT_FOUND) &&
                     (DeleteFileA(g_szSettings) || GetLastError() == ERROR_FILE_NOT_FOUND) &&
                     RemoveDirectoryA(g_szFolder);
        if (bGone || GetFileAttributesA(g_szFolder) == INVALID_FILE_ATTRIBUTES)
            return;
        Sleep(100);
    }
}

bool bWriteAll(HANDLE hFile, const void *pData, DWORD dwSize)
{
    DWORD dwWritten = 0;
    return WriteFile(hFile, pData, dwSize, &dwWritten, NULL) && dwWritten == dwSize;
}

// Copies a setup program stored as it is.
bool bCopyStored(HANDLE hSelf, HANDLE hSetup, DWORD dwSize)
{
    bool bOk = true;
    for (DWORD dwLeft = dwSize; bOk && dwLeft > 0;)
    {
        DWORD dwWant = dwLeft < sizeof(g_buffer) ? dwLeft : sizeof(g_buffer);
        DWORD dwRead = 0;
        bOk = ReadFile(hSelf, g_buffer, dwWant, &dwRead, NULL) && dwRead == dwWant &&
              bWriteAll(hSetup, g_buffer, dwWant);
        dwLeft -= dwWant;
    }
    return bOk;
}

// Inflates a setup program stored as one zlib stream: the stream must fill
// the stored bytes exactly (one cut short ends in Z_BUF_ERROR) and give no
// more than the size the header records (hHoldSetup checks that it gives
// all of it).
bool bInflateStored(HANDLE hSelf, HANDLE hSetup, const ContainerHeader &header)
{
    z_stream stream = {};
    stream.zalloc = ArenaAlloc;
    stream.zfree = ArenaFree;
    g_nArenaUsed = 0;
    if (inflateInit(&stream) != Z_OK)
        return false;
    DWORD dwLeft = header.dwSetupSize;
    DWORD dwOut = 0;
    int iResult = Z_OK;
    bool bOk = true;
    while (bOk && iResult == Z_OK)
    {
        if (stream.avail_in == 0 && dwLeft > 0)
        {
            DWORD dwWant = dwLeft < sizeof(g_stored) ? dwLeft : sizeof(g_stored);
            DWORD dwRead = 0;
            bOk = ReadFile(hSelf, g_stored, dwWant, &dwRead, NULL) && dwRead == dwWant;
            stream.next_in = g_stored;
            stream.avail_in = dwWant;
            dwLeft -= dwWant;
        }
        stream.next_out = g_buffer;
        stream.avail_out = sizeof(g_buffer);
        iResult = inflate(&stream, Z_NO_FLUSH);
        DWORD dwProduced = sizeof(g_buffer) - stream.avail_out;
        dwOut += dwProduced;
        bOk = bOk && (iResult == Z_OK || iResult == Z_STREAM_END) && dwOut <= header.dwSetupInflatedSize &&
              bWriteAll(hSetup, g_buffer, dwProduced);
    }
    inflateEnd(&stream);
    return bOk && iResult == Z_STREAM_END && stream.avail_in == 0 && dwLeft == 0;
}

// Writes the stored setup program into the folder, refusing every other
// opener while it writes.
bool bWriteSetup(HANDLE hSelf, const ContainerHeader &header)
{
    CNScopedHandle setup(CreateFileA(g_szSetup, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL));
    if (!setup.Ok())
        return false;
    bool bOk = SetFilePointer(hSelf, static_cast<LONG>(header.dwSetupOffset), NULL, FILE_BEGIN) !=
               INVALID_SET_FILE_POINTER;
    if (bOk)
        bOk = header.dwSetupInflatedSize == 0 ? bCopyStored(hSelf, setup.Get(), header.dwSetupSize)
                                              : bInflateStored(hSelf, setup.Get(), header);
    return setup.bClose() && bOk;
}

// The size of the setup program as it runs.
DWORD SetupSize(const ContainerHeader &header)
{
    return header.dwSetupInflatedSize ? header.dwSetupInflatedSize : header.dwSetupSize;
}

// Opens the written setup program again for reading, with writing and
// deleting refused to every other opener (running it is still allowed), and
// checks its size and CRC-32 through that handle, so that what was checked
// is what runs. Returns the handle, to be held until the program has
// started; INVALID_HANDLE_VALUE when the copy cannot be opened or differs.
HANDLE hHoldSetup(const ContainerHeader &header)
{
    HANDLE hSetup = CreateFileA(g_szSetup, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (hSetup == INVALID_HANDLE_VALUE)
        return hSetup;
    DWORD dwSizeHigh = 0;
    bool bOk = GetFileSize(hSetup, &dwSizeHigh) == SetupSize(header) && dwSizeHigh == 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    for (DWORD dwLeft = SetupSize(header); bOk && dwLeft > 0;)
    {
        DWORD dwWant = dwLeft < sizeof(g_buffer) ? dwLeft : sizeof(g_buffer);
        DWORD dwRead = 0;
        bOk = ReadFile(hSetup, g_buffer, dwWant, &dwRead, NULL) && dwRead == dwWant;
        crc = crc32(crc, g_buffer, dwWant);
        dwLeft -= dwWant;
    }
    if (bOk && crc == header.dwSetupCrc)
        return hSetup;
    CloseHandle(hSetup);
    return INVALID_HANDLE_VALUE;
}

// Reads the container header from the launcher's own file and writes the
// stored setup program into a new folder. Returns NULL when it is written,
// with the handle that holds it in *phSetup; else the failure's message with
// what it names in *pszDetail (NULL for nothing). The own file is closed by
// then, before any box is shown.
const char *szUnpackSetup(const char **pszDetail, HANDLE *phSetup)
{
    *pszDetail = g_szSelf;
    *phSetup = INVALID_HANDLE_VALUE;
    CNScopedHandle self(CreateFileA(g_szSelf, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL));
    if (!self.Ok())
        return "Setup cannot read its own file:";
    unsigned char bytes[CONTAINER_HEADER_SIZE];
    DWORD dwSizeHigh = 0;
    DWORD dwSize = GetFileSize(self.Get(), &dwSizeHigh);
    uint64_t qwSize = static_cast<uint64_t>(dwSizeHigh) << 32 | dwSize;
    ContainerHeader header = {};
    if (dwSize != INVALID_FILE_SIZE && bReadAt(self.Get(), CONTAINER_HEADER_OFFSET, bytes, sizeof(bytes)))
        header = ContainerHeaderRead(bytes);
    if (header.dwMagic != CONTAINER_MAGIC || header.dwSetupSize == 0 || !ContainerSetupInBounds(header, qwSize) ||
        header.dwSetupInflatedSize > CONTAINER_SETUP_LIMIT)
        return "This setup file is damaged or incomplete. Please obtain it again.";

    if (!bCreateFolder())
    {
        *pszDetail = NULL;
        return "Setup cannot create a folder in the temporary folder.";
    }
    lstrcpyA(g_szSetup, g_szFolder);
    lstrcatA(g_szSetup, "\\setup.exe");
    lstrcpyA(g_szSettings, g_szFolder);
    lstrcatA(g_szSettings, "\\CQuelmWizard.ini");
    if (bWriteSetup(self.Get(), header))
        *phSetup = hHoldSetup(header);
    if (*phSetup == INVALID_HANDLE_VALUE)
    {
        RemoveFolder();
        return "This setup file is damaged or the setup program cannot be written to the temporary folder.";
    }
    return NULL;
}

#ifdef LAUNCHER_PAUSE_SEAM
// A test build of the launcher, never packed into a container, stops here
// with the setup program written and held, so that a test can try to change
// the folder before the program runs. The environment variable names the
// test's two events: "NAME-written", which the launcher sets, and
// "NAME-resume", which it waits for.
void PauseAfterWritingSetup()
{
    char szName[MAX_PATH];
    DWORD dwLength = GetEnvironmentVariableA("LAUNCHER_PAUSE", szName, MAX_PATH - 8);
    if (dwLength == 0 || dwLength >= MAX_PATH - 8)
        return;
    lstrcatA(szName, "-written");
    CNScopedHandle written(OpenEventA(EVENT_MODIFY_STATE, FALSE, szName));
    szName[dwLength] = 0;
    lstrcatA(szName, "-resume");
    CNScopedHandle resume(OpenEventA(SYNCHRONIZE, FALSE, szName));
    if (written.Ok() && resume.Ok() && SetEvent(written.Get()))
        WaitForSingleObject(resume.Get(), 60000);
}
#endif

int Launch()
{
    DWORD dwLength = GetModuleFileNameA(NULL, g_szSelf, MAX_PATH);
    if (dwLength == 0 || dwLength >= MAX_PATH)
        return Fail("Setup cannot find its own file.", NULL);
    const char *szDetail = NULL;
    HANDLE hSetup = INVALID_HANDLE_VALUE;
    if (const char *szFailure = szUnpackSetup(&szDetail, &hSetup))
        return Fail(szFailure, szDetail);

    lstrcpyA(g_szCommand, "\"");
    lstrcatA(g_szCommand, g_szSetup);
    lstrcatA(g_szCommand, "\" \"");
    lstrcatA(g_szCommand, g_szSelf);
    lstrcatA(g_szCommand, "\"");
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    bool bStarted;
    {
        CNScopedHandle setup(hSetup);  // held until the program has started
#ifdef LAUNCHER_PAUSE_SEAM
        PauseAfterWritingSetup();
#endif
        bStarted = CreateProcessA(g_szSetup, g_szCommand, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi) != FALSE;
    }
    if (!bStarted)
    {
        RemoveFolder();
        return Fail("Setup cannot start the setup program.", NULL);
    }
    DWORD dwExitCode = static_cast<DWORD>(CONTAINER_LAUNCHER_FAILED);
    {
        CNScopedHandle thread(pi.hThread);
        CNScopedHandle process(pi.hProcess);
        WaitForSingleObject(process.Get(), INFINITE);
        GetExitCodeProcess(process.Get(), &dwExitCode);
    }  // the setup program's file can go once nothing refers to its process
    RemoveFolder();
    return static_cast<int>(dwExitCode);
}
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Before anything can load a library: none comes from the container's
    // folder, where it may have been put beside the download.
    RestrictDllSearchPath();
    return Launch();
}
