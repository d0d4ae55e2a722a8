// A new file with a unique name in a folder, created exclusively (an
// existing file of that name is never opened); removed when the object goes,
// unless it was kept under another name.
#pragma once

#include <stdio.h>

#include <filesystem>
#include <string>

class TempFile
{
public:
    TempFile();
    ~TempFile();
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    // Creates "<folder>/<prefix><random>.tmp" opened for reading and writing
    // in binary mode; false with the reason in *pError. A private file is
    // readable and writable only by its owner where the system has such
    // permissions; otherwise the usual permissions for new files apply.
    bool bCreate(const std::filesystem::path &folder, const std::string &prefix, bool bPrivate,
                 std::string *pError);
    // Closes the stream; false when the last writes failed.
    bool bClose();
    // Renames the closed file; from then on it is not removed.
    bool bKeepAs(const std::filesystem::path &target, std::string *pError);

    FILE *File() const { return m_pFile; }
    const std::filesystem::path &Path() const { return m_path; }

private:
    FILE *m_pFile;
    std::filesystem::path m_path;
};
