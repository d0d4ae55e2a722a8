// Writes the installation archive of a product folder, compressing its files
// on worker threads. Each file is one gzip stream of its own, so the workers
// compress files ahead of the writer into memory, and the writer adds the
// records in the folder's order: the archive has the same bytes whatever the
// number of threads. A file too large to hold in memory is compressed by the
// writer itself when its turn comes, straight into the archive; so is every
// file with one thread.
#pragma once

#include "install/ArchiveWriter.h"
#include "install/ProductFolder.h"

#include <stdint.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// Called now and then during packing, and once at the end, with the bytes of
// the folder's files read so far and their total.
typedef std::function<void(uint64_t qwRead, uint64_t qwTotal)> PackProgress;

class ArchivePacker
{
public:
    // uThreads: how many threads compress, at least 1. qwMemoryLimit: the
    // most file bytes compressed ahead and held in memory at once.
    ArchivePacker(int iLevel, unsigned uThreads, uint64_t qwMemoryLimit = DEFAULT_MEMORY_LIMIT);

    static const uint64_t DEFAULT_MEMORY_LIMIT = 256 * 1024 * 1024;

    // Adds a record for every file to the writer, in order; false with the
    // first failure in *pError.
    bool bPack(const std::vector<ProductFile> &files, ArchiveWriter &writer, const PackProgress &progress,
               std::string *pError);

private:
    bool bWriteAll(const std::vector<ProductFile> &files, const std::vector<uint64_t> &sizes,
                   ArchiveWriter &writer, std::string *pError);
    bool bStream(const ProductFile &file, ArchiveWriter &writer, std::string *pError);

    int m_iLevel;
    unsigned m_uThreads;
    uint64_t m_qwMemoryLimit;
    std::atomic<uint64_t> m_qwRead;
};
