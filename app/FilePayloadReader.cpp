/*
 * Reads through fread; a short count fails only on a stream error.
 */
#include "app/FilePayloadReader.h"

bool FilePayloadReader::bRead(void *pBuffer, unsigned int uSize, unsigned int *puRead)
{
    size_t nRead = fread(pBuffer, 1, uSize, m_pFile);
    *puRead = static_cast<unsigned int>(nRead);
    return nRead == uSize || !ferror(m_pFile);
}
