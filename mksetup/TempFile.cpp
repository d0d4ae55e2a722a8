/*
 * Holds a uniquely named file that is deleted on destruction unless it has been renamed into
 * place. The expected order is bCreate, writing through File(), bClose with its result checked,
 * then bKeepAs. A non-empty m_path is what marks the file as still to be removed.
 */
#include "mksetup/TempFile.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>

#include <random>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

TempFile::TempFile() : m_pFile(NULL)
{
}

TempFile::~TempFile()
{
    // Closed first, since Windows does not delete a file that the C library still holds open.
    bClose();
    if (!m_path.empty())
    {
        std::error_code ec;
        fs::remove(m_path, ec);
    }
}

bool TempFile::bCreate(const fs::path &folder, const std::string &prefix, bool bPrivate, std::string *pError)
{
    std::random_device random;
    for (int iTry = 0; iTry < 100; ++iTry)
    {
        fs::path path = folder / (prefix + std::to_string(random()) + ".tmp");
#ifdef _WIN32
        (void)bPrivate;  // new files inherit the folder's access rights
        int fd = _wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY, _S_IREAD | _S_IWRITE);
        FILE *pFile = fd < 0 ? NULL : _fdopen(fd, "w+b");
#else
        int fd = open(path.c_str(), O_CREAT | O_EXCL | O_RDWR, bPrivate ? 0600 : 0666);
        FILE *pFile = fd < 0 ? NULL : fdopen(fd, "w+b");
#endif
        // Only a taken name is worth another random number; other errors end the attempt at once.
        if (fd < 0 && errno == EEXIST)
            continue;
        if (!pFile)
        {
            *pError = "cannot create a file in " + folder.string() + ": " + strerror(errno);
            // The message is built before this clean-up because closing and removing may change
            // errno.
            if (fd >= 0)
            {
#ifdef _WIN32
                _close(fd);
#else
                close(fd);
#endif
                std::error_code ignored;
                fs::remove(path, ignored);
            }
            return false;
        }
        m_pFile = pFile;
        m_path = path;
        return true;
    }
    *pError = "cannot find a free temporary file name in " + folder.string();
    return false;
}

bool TempFile::bClose()
{
    if (!m_pFile)
        return true;
    bool bOk = fclose(m_pFile) == 0;
    // The stream is gone even when fclose fails, so the destructor must not close it again.
    m_pFile = NULL;
    return bOk;
}

bool TempFile::bKeepAs(const fs::path &target, std::string *pError)
{
    std::error_code ec;
    fs::rename(m_path, target, ec);
    if (ec)
    {
        *pError = "cannot write " + target.string() + ": " + ec.message();
        return false;
    }
    // Forgetting the path cancels the removal; after a failed rename it stays set and the
    // destructor deletes the file.
    m_path.clear();
    return true;
}
