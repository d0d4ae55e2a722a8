#include "mksetup/CompressionQueue.h"

#include "install/ArchiveWriter.h"
#include "install/Deflater.h"

CompressionQueue::CompressionQueue(const std::vector<ProductFile> &files, const std::vector<uint64_t> &sizes,
                                   int iLevel, unsigned uWorkers, uint64_t qwMemoryLimit,
                                   std::atomic<uint64_t> *pRead)
    : m_files(files), m_sizes(sizes), m_iLevel(iLevel), m_qwMemoryLimit(qwMemoryLimit),
      m_qwFileLimit(qwMemoryLimit / 4), m_pRead(pRead), m_done(files.size()), m_finished(files.size(), false)
{
    for (unsigned u = 0; u < uWorkers; ++u)
        m_workers.emplace_back(&CompressionQueue::Work, this);
}

CompressionQueue::~CompressionQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    m_changed.notify_all();
    for (std::thread &worker : m_workers)
        worker.join();
}

CompressedFile CompressionQueue::Take(size_t i)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (bLeftToWriter(i))
        return CompressedFile();
    m_changed.wait(lock, [&] { return m_finished[i]; });
    CompressedFile file = std::move(m_done[i]);
    m_qwHeld -= m_sizes[i];
    lock.unlock();
    m_changed.notify_all();
    return file;
}

// Claims the files in order: the next one waits until the bytes held leave
// room for it, so that no later file can take the room an earlier one needs.
void CompressionQueue::Work()
{
    Deflater deflater(ArchiveWriter::DEFLATE_CHUNK);
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        while (m_nNext < m_files.size() && bLeftToWriter(m_nNext))
            ++m_nNext;
        if (m_bStop || m_nNext == m_files.size())
            return;
        size_t i = m_nNext;
        if (m_qwHeld + m_sizes[i] > m_qwMemoryLimit)
        {
            m_changed.wait(lock);
            continue;
        }
        ++m_nNext;
        m_qwHeld += m_sizes[i];
        lock.unlock();
        CompressedFile file;
        Compress(i, deflater, &file);
        lock.lock();
        m_done[i] = std::move(file);
        m_finished[i] = true;
        m_changed.notify_all();
    }
}

void CompressionQueue::Compress(size_t i, Deflater &deflater, CompressedFile *pFile)
{
    const ProductFile &product = m_files[i];
    ArchiveSourceFile source;
    pFile->bInMemory = true;
    if (!source.bOpen(product.path, &product.identity))
    {
        pFile->error = product.name + ": cannot open: " + source.Error();
        return;
    }
    // A file whose compressed data outgrows the limit (it has grown since the
    // scan) goes to the writer after all, which reads it again from the start.
    bool bTooLarge = false;
    DeflateSink keep = [&](const unsigned char *pData, size_t nSize) {
        if (pFile->data.size() + nSize > m_qwFileLimit)
        {
            bTooLarge = true;
            return false;
        }
        pFile->data.insert(pFile->data.end(), pData, pData + nSize);
        return true;
    };
    uint64_t qwData = 0;
    pFile->bOk = ArchiveWriter::bCompressFile(deflater, m_iLevel, source, product.name, keep, &pFile->qwSize,
                                              &qwData, m_pRead, &pFile->error);
    pFile->stamp = source.Stamp();
    if (bTooLarge)
    {
        *m_pRead -= pFile->qwSize;
        *pFile = CompressedFile();
    }
}
