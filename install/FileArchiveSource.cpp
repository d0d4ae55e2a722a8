/*
 * Each read seeks to its own offset first, so reads may come in any order; short reads fail.
 */
#include "install/FileArchiveSource.h"

#include "install/FileOffset.h"

bool FileArchiveSource::bLength(uint64_t *pqwLength)
{
    return bFileLength(m_pFile, pqwLength);
}

bool FileArchiveSource::bReadAt(uint64_t qwOffset, void *pBuffer, size_t nSize)
{
    return bFileSeek(m_pFile, qwOffset) && fread(pBuffer, 1, nSize, m_pFile) == nSize;
}
