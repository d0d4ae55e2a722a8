#include "mksetup/ArchivePacker.h"

#include "mksetup/CompressionQueue.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace
{
// Calls the progress function every tenth of a second on a thread of its own
// until it is destroyed, then once more from the destroying thread.
class ProgressTicker
{
public:
    ProgressTicker(const PackProgress &progress, const std::atomic<uint64_t> &read, uint64_t qwTotal)
        : m_progress(progress), m_read(read), m_qwTotal(qwTotal)
    {
        if (m_progress)
            m_thread = std::thread(&ProgressTicker::Tick, this);
    }
    ~ProgressTicker()
    {
        if (!m_progress)
            return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bStop = true;
        }
        m_stopped.notify_all();
        m_thread.join();
        m_progress(m_read, m_qwTotal);
    }

private:
    void Tick()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stopped.wait_for(lock, std::chrono::milliseconds(100), [&] { return m_bStop; }))
            m_progress(m_read, m_qwTotal);
    }

    const PackProgress &m_progress;
    const std::atomic<uint64_t> &m_read;
    uint64_t m_qwTotal;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_bStop = false;
    std::thread m_thread;
};
}

ArchivePacker::ArchivePacker(int iLevel, unsigned uThreads, uint64_t qwMemoryLimit)
    : m_iLevel(iLevel), m_uThreads(uThreads ? uThreads : 1), m_qwMemoryLimit(qwMemoryLimit), m_qwRead(0)
{
}

bool ArchivePacker::bPack(const std::vector<ProductFile> &files, ArchiveWriter &writer,
                          const PackProgress &progress, std::string *pError)
{
    std::vector<uint64_t> sizes;
    uint64_t qwTotal = 0;
    for (const ProductFile &file : files)
    {
        std::error_code ec;
        uint64_t qwSize = std::filesystem::file_size(file.path, ec);
        sizes.push_back(ec ? 0 : qwSize);
        qwTotal += sizes.back();
    }
    m_qwRead = 0;
    ProgressTicker ticker(progress, m_qwRead, qwTotal);
    return bWriteAll(files, sizes, writer, pError);
}

bool ArchivePacker::bWriteAll(const std::vector<ProductFile> &files, const std::vector<uint64_t> &sizes,
                              ArchiveWriter &writer, std::string *pError)
{
    // With one thread the writer compresses every file itself.
    std::unique_ptr<CompressionQueue> queue;
    if (m_uThreads > 1)
        queue.reset(new CompressionQueue(files, sizes, m_iLevel, m_uThreads, m_qwMemoryLimit, &m_qwRead));
    for (size_t i = 0; i < files.size(); ++i)
    {
        CompressedFile compressed;
        if (queue)
            compressed = queue->Take(i);
        if (!compressed.bInMemory)
        {
            if (!bStream(files[i], writer, pError))
                return false;
        }
        else if (!compressed.bOk)
        {
            *pError = compressed.error;
            return false;
        }
        else if (!writer.bAddCompressed(files[i].name, compressed.stamp, compressed.qwSize, compressed.data,
                                        pError))
            return false;
    }
    return true;
}

bool ArchivePacker::bStream(const ProductFile &file, ArchiveWriter &writer, std::string *pError)
{
    ArchiveSourceFile source;
    if (!source.bOpen(file.path, &file.identity))
    {
        *pError = file.name + ": cannot open: " + source.Error();
        return false;
    }
    return writer.bAddFile(source, file.name, pError, &m_qwRead);
}
