// Worker threads that compress the files of a product folder, in the
// folder's order, each into memory as its record's gzip stream, for the
// archive writer to take in the same order. The workers stay ahead of the
// writer by at most a memory limit of file bytes; a file larger than a
// quarter of it is left to the writer, which compresses it straight into the
// archive.
#pragma once

#include "install/ArchiveSourceFile.h"
#include "install/Deflater.h"
#include "install/ProductFolder.h"

#include <stddef.h>
#include <stdint.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct CompressedFile
{
    bool bInMemory = false;  // false: left to the writer
    bool bOk = false;        // false: the reason in error
    ArchiveFileStamp stamp = {};
    uint64_t qwSize = 0;
    std::vector<unsigned char> data;
    std::string error;
};

class CompressionQueue
{
public:
    // sizes: the files' sizes as found before packing, for the memory limit.
    // pRead counts the bytes the workers read.
    CompressionQueue(const std::vector<ProductFile> &files, const std::vector<uint64_t> &sizes, int iLevel,
                     unsigned uWorkers, uint64_t qwMemoryLimit, std::atomic<uint64_t> *pRead);
    // Stops the workers, after the file each is compressing.
    ~CompressionQueue();
    CompressionQueue(const CompressionQueue &) = delete;
    CompressionQueue &operator=(const CompressionQueue &) = delete;

    // Waits for the file at index i, taken in order from 0, and hands it
    // over, making room for the workers to go on.
    CompressedFile Take(size_t i);

private:
    void Work();
    bool bLeftToWriter(size_t i) const { return m_sizes[i] > m_qwFileLimit; }
    void Compress(size_t i, Deflater &deflater, CompressedFile *pFile);

    const std::vector<ProductFile> &m_files;
    const std::vector<uint64_t> &m_sizes;
    int m_iLevel;
    uint64_t m_qwMemoryLimit;
    uint64_t m_qwFileLimit;
    std::atomic<uint64_t> *m_pRead;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<CompressedFile> m_done;
    std::vector<bool> m_finished;
    size_t m_nNext = 0;            // the next file a worker claims
    uint64_t m_qwHeld = 0;         // file bytes claimed and not yet taken
    bool m_bStop = false;
    std::vector<std::thread> m_workers;
};
