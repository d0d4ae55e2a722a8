// The temporary file that receives the container's expanded payload (the
// installation archive), for the whole run of the setup program.
#pragma once

#include "base/CNString.h"

// Results of Expand.
const int SFX_EXPANDED = 0;
const int SFX_NOT_A_CONTAINER = -99;   // wrong magic, or no header to read
const int SFX_EXPANSION_FAILED = -98;  // damaged or cut payload, read or write error

class CNSfxTempFile
{
public:
    CNSfxTempFile();
    // Waits for workers and child processes to let go of the expanded file
    // (CLEANUP_DELAY_MS), then deletes it.
    ~CNSfxTempFile();

    // Expands the container's payload into a new temporary file behind the
    // bootstrap dialog; SFX_EXPANDED, SFX_NOT_A_CONTAINER or
    // SFX_EXPANSION_FAILED.
    int Expand(const char *szContainer);
    // Full path of the expanded file; empty until Expand created it.
    const char *GetExpandedFilePath() const { return m_csExpandedFile.Ptr() ? m_csExpandedFile.Ptr() : ""; }
    // The temporary folder, with its trailing backslash.
    const char *GetTempFolder() const { return m_csTempFolder.Ptr() ? m_csTempFolder.Ptr() : ""; }

    static const unsigned long CLEANUP_DELAY_MS = 1500;
    // The wait before the expanded file is deleted: CLEANUP_DELAY_MS, or 0
    // in tests whose expansion leaves nothing behind that holds the file.
    static unsigned long s_dwCleanupDelayMs;

private:
    CNSfxTempFile(const CNSfxTempFile &);
    CNSfxTempFile &operator=(const CNSfxTempFile &);

    CNString m_csTempFolder;
    CNString m_csExpandedFile;
};
