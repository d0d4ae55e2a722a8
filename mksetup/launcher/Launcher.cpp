// The launcher: the program part of a self-extracting container. Double-
// clicked, it reads its own file, writes the setup program stored in it into
// a new private folder in the temporary folder, runs it with the container's
// path as its one argument, waits for it, removes the folder and ends with
// the setup program's exit code.
//
// Kept small and free of the C and C++ libraries beyond the start-up code:
// plain Win32 calls, static buffers, no allocation.
#include "app/ContainerFormat.h"
#include "base/ScopeHolders.h"

#include <windows.h>

namespace
{
const char *const kCaption = "Setup";

char g_szSelf[MAX_PATH];
char g_szFolder[MAX_PATH];
char g_szSetup[MAX_PATH];
char g_szCommand[2 * MAX_PATH + 8];
char g_szMessage[3 * MAX_PATH];
unsigned char g_buffer[64 * 1024];
uint32_t g_crcTable[256];

int Fail(const char *szText, const char *szDetail)
{
    lstrcpynA(g_szMessage, szText, MAX_PATH);
    if (szDetail)
    {
        lstrcatA(g_szMessage, "\n\n");
        lstrcatA(g_szMessage, szDetail);
    }
    MessageBoxA(NULL, g_szMessage, kCaption, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return CONTAINER_LAUNCHER_FAILED;
}

// CRC-32 as zlib computes it (reflected polynomial 0xEDB88320).
void InitCrc()
{
    for (uint32_t n = 0; n < 256; ++n)
    {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        g_crcTable[n] = c;
    }
}

uint32_t UpdateCrc(uint32_t crc, const unsigned char *p, DWORD dwSize)
{
    crc = ~crc;
    for (DWORD i = 0; i < dwSize; ++i)
        crc = g_crcTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

bool bReadAt(HANDLE hFile, DWORD dwOffset, void *pBuffer, DWORD dwSize)
{
    DWORD dwRead = 0;
    return SetFilePointer(hFile, static_cast<LONG>(dwOffset), NULL, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
           ReadFile(hFile, pBuffer, dwSize, &dwRead, NULL) && dwRead == dwSize;
}

// Creates a fresh folder in the temporary folder. The name comes from the
// system's unique temporary file service; the file it creates is replaced
// by the folder, and creating the folder fails if anything took the name in
// between, so the folder is always one this process made (inside the user's
// own temporary folder, with its access rights).
bool bCreateFolder()
{
    char szTemp[MAX_PATH];
    DWORD dwLength = GetTempPathA(MAX_PATH, szTemp);
    if (dwLength == 0 || dwLength >= MAX_PATH)
        return false;
    for (int iTry = 0; iTry < 16; ++iTry)
    {
        if (!GetTempFileNameA(szTemp, "stp", 0, g_szFolder))
            return false;
        DeleteFileA(g_szFolder);
        if (CreateDirectoryA(g_szFolder, NULL))
            return lstrlenA(g_szFolder) + 11 < MAX_PATH;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}

// Deletes the setup program and the folder, waiting a little for the system
// to let go of a program that has just ended.
void RemoveFolder()
{
    for (int iTry = 0; iTry < 50; ++iTry)
    {
        bool bGone = (DeleteFileA(g_szSetup) || GetLastError() == ERROR_FILE_NOT_FOUND) &&
                     RemoveDirectoryA(g_szFolder);
        if (bGone || GetFileAttributesA(g_szFolder) == INVALID_FILE_ATTRIBUTES)
            return;
        Sleep(100);
    }
}

// Copies the stored setup program into the folder and checks its CRC-32.
bool bWriteSetup(HANDLE hSelf, const ContainerHeader &header)
{
    CNScopedHandle setup(CreateFileA(g_szSetup, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL));
    if (!setup.Ok())
        return false;
    bool bOk = SetFilePointer(hSelf, static_cast<LONG>(header.dwSetupOffset), NULL, FILE_BEGIN) !=
               INVALID_SET_FILE_POINTER;
    uint32_t crc = 0;
    for (DWORD dwLeft = header.dwSetupSize; bOk && dwLeft > 0;)
    {
        DWORD dwWant = dwLeft < sizeof(g_buffer) ? dwLeft : sizeof(g_buffer);
        DWORD dwRead = 0, dwWritten = 0;
        bOk = ReadFile(hSelf, g_buffer, dwWant, &dwRead, NULL) && dwRead == dwWant &&
              WriteFile(setup.Get(), g_buffer, dwWant, &dwWritten, NULL) && dwWritten == dwWant;
        crc = UpdateCrc(crc, g_buffer, dwWant);
        dwLeft -= dwWant;
    }
    return setup.bClose() && bOk && crc == header.dwSetupCrc;
}

// Reads the container header from the launcher's own file and writes the
// stored setup program into a new folder. Returns NULL when it is written,
// else the failure's message with what it names in *pszDetail (NULL for
// nothing); the own file is closed by then, before any box is shown.
const char *szUnpackSetup(const char **pszDetail)
{
    *pszDetail = g_szSelf;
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
    if (header.dwMagic != CONTAINER_MAGIC || header.dwSetupSize == 0 || !ContainerSetupInBounds(header, qwSize))
        return "This setup file is damaged or incomplete. Please obtain it again.";

    InitCrc();
    if (!bCreateFolder())
    {
        *pszDetail = NULL;
        return "Setup cannot create a folder in the temporary folder.";
    }
    lstrcpyA(g_szSetup, g_szFolder);
    lstrcatA(g_szSetup, "\\setup.exe");
    if (!bWriteSetup(self.Get(), header))
    {
        RemoveFolder();
        return "This setup file is damaged or the setup program cannot be written to the temporary folder.";
    }
    return NULL;
}

int Launch()
{
    DWORD dwLength = GetModuleFileNameA(NULL, g_szSelf, MAX_PATH);
    if (dwLength == 0 || dwLength >= MAX_PATH)
        return Fail("Setup cannot find its own file.", NULL);
    const char *szDetail = NULL;
    if (const char *szFailure = szUnpackSetup(&szDetail))
        return Fail(szFailure, szDetail);

    lstrcpyA(g_szCommand, "\"");
    lstrcatA(g_szCommand, g_szSetup);
    lstrcatA(g_szCommand, "\" \"");
    lstrcatA(g_szCommand, g_szSelf);
    lstrcatA(g_szCommand, "\"");
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(g_szSetup, g_szCommand, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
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
    return Launch();
}
