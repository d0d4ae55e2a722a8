// The uninstaller runs from a copy of itself in a private folder of the
// temporary folder, so that it can remove its own file and the folder that
// holds it. The first run makes the copy and starts it; the copy tells it
// when all but the original file is removed, the original then ends, and
// the copy removes the original file and schedules its own file and folder
// for removal at the next restart.
#pragma once

#include <windows.h>

#include <string>

class TemporaryCopy
{
public:
    TemporaryCopy();
    ~TemporaryCopy();

    // True in the copy: the program file lies in a private folder of the
    // temporary folder.
    bool bIsCopy() const { return m_bIsCopy; }
    // The program's own file.
    const std::string &SelfPath() const { return m_self; }

    // In the original: copies the program and starts the copy with the
    // folder, then waits until the copy has done all but the original's
    // file; false when no copy could be started. *pdwExitCode: the copy's.
    bool bRunCopy(const std::string &folder, DWORD *pdwExitCode);

    // In the copy: the original's file ("" when started otherwise).
    const std::string &Original() const { return m_original; }
    // In the copy: lets the original end and waits until it has.
    void ReleaseOriginal();
    // In the copy: its file and folder go at the next restart.
    void ScheduleRemoval() const;

private:
    std::string m_self;
    std::string m_original;
    bool m_bIsCopy = false;
    HANDLE m_hReleased = NULL;  // copy: signalled to let the original end
    HANDLE m_hOriginal = NULL;  // copy: the original's process
};
