/*
 * Writes through fwrite; a short count is a failure.
 */
#include "app/FilePayloadWriter.h"

bool FilePayloadWriter::bWrite(const void *pData, unsigned int uSize)
{
    return fwrite(pData, 1, uSize, m_pFile) == uSize;
}
