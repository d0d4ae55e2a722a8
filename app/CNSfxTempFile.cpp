/*
 * Expands a container's payload into a temporary file and deletes that file when the object goes.
 * Expand checks the header, chains buffered readers and writers over the two C streams, and lets
 * the bootstrap wizard's worker thread inflate while this thread runs the message loop. The worker
 * must have ended before its result is read or the writer is flushed.
 */
#include "app/CNSfxTempFile.h"

#include "app/BufferedPayloadReader.h"
#include "app/BufferedPayloadWriter.h"
#include "app/CNExitInstallWizard.h"
#include "app/ContainerFormat.h"
#include "app/FilePayloadReader.h"
#include "app/FilePayloadWriter.h"
#include "app/res/resource.h"
#include "base/ResultCodes.h"
#include "base/ScopeHolders.h"
#include "install/FileOffset.h"
#include "wizard/BuiltinScripts.h"

#include <windows.h>

#include <share.h>
#include <stdio.h>

unsigned long CNSfxTempFile::s_dwCleanupDelayMs = CLEANUP_DELAY_MS;

namespace
{
// The progress of the bootstrap expansion is not shown.
void IgnoreProgress(const PayloadProgress &)
{
}
}

CNSfxTempFile::CNSfxTempFile()
{
}

CNSfxTempFile::~CNSfxTempFile()
{
    Sleep(s_dwCleanupDelayMs);
    if (m_csExpandedFile.Length())
        DeleteFileA(m_csExpandedFile.Ptr());
}

int CNSfxTempFile::Expand(const char *szContainer)
{
    // The temporary folder as the system reports it, trailing backslash
    // included.
    DWORD dwLength = GetTempPathA(0, NULL);
    m_csTempFolder.SetLength(dwLength);
    DWORD dwWritten = GetTempPathA(dwLength + 1, m_csTempFolder.Ptr());
    m_csTempFolder.SetLength(dwWritten <= dwLength ? dwWritten : 0);

    // Read sharing only: nobody changes the container while it is expanded.
    CNScopedFile container(szContainer && *szContainer ? _fsopen(szContainer, "rb", _SH_DENYWR) : NULL);
    unsigned char header[CONTAINER_HEADER_SIZE];
    if (!container.Get() || !bFileSeek(container.Get(), CONTAINER_HEADER_OFFSET) ||
        fread(header, 1, sizeof(header), container.Get()) != sizeof(header))
        return SFX_NOT_A_CONTAINER;
    ContainerHeader parsed = ContainerHeaderRead(header);
    if (parsed.dwMagic != CONTAINER_MAGIC)
        return SFX_NOT_A_CONTAINER;
    if (!bFileSeek(container.Get(), parsed.dwPayloadOffset))
        return SFX_EXPANSION_FAILED;
    setvbuf(container.Get(), NULL, _IONBF, 0);

    char szTempFile[MAX_PATH] = "";
    if (!GetTempFileNameA(m_csTempFolder.Ptr(), "@", 0, szTempFile))
        return SFX_EXPANSION_FAILED;
    // Recorded before the file is opened, so that the destructor deletes it after any later
    // failure too.
    m_csExpandedFile = szTempFile;
    CNScopedFile output(_fsopen(szTempFile, "wb", _SH_DENYWR));
    if (!output.Get())
        return SFX_EXPANSION_FAILED;
    setvbuf(output.Get(), NULL, _IONBF, 0);

    // These objects and the job are declared before the wizard and so destroyed after it: on an
    // early return its destructor still waits for the worker that uses them.
    FilePayloadReader fileReader(container.Get());
    BufferedPayloadReader reader(fileReader);
    FilePayloadWriter fileWriter(output.Get());
    BufferedPayloadWriter writer(fileWriter);
    // The archive size the header records bounds the expansion, so that a
    // small container cannot fill the disk.
    PayloadJob job = {&reader, &writer, CONTAINER_EXPANSION_BLOCK_SIZE, IgnoreProgress, NULL, parsed.dwArchiveSize};

    CNExitInstallWizard bootstrap;
    bootstrap.SetExpansionJob(&job);
    if (bootstrap.iExecuteWizard(g_szBootstrapScript, IDI_SETUP, NULL) != EVERYTHING_IS_OK)
        return SFX_EXPANSION_FAILED;
    bootstrap.MessageLoop();
    // The message loop can end while the worker still writes.
    bootstrap.WaitForExpansion();
    // The order matters: only after a successful expansion is the last, partly filled buffer
    // written out, and a failure there fails the whole expansion.
    bool bFailed = bootstrap.m_bExpansionFailed || !writer.bFlush() || fflush(output.Get()) != 0;
    return bFailed ? SFX_EXPANSION_FAILED : SFX_EXPANDED;
}
