// Payload input from a C stream that the caller opened (binary mode) and
// positioned; it reads the stream as it is, so give the stream no buffer of
// its own and put a BufferedPayloadReader in front.
#pragma once

#include "app/PayloadExpansion.h"

#include <stdio.h>

class FilePayloadReader : public PayloadReader
{
public:
    explicit FilePayloadReader(FILE *pFile) : m_pFile(pFile) {}

    bool bRead(void *pBuffer, unsigned int uSize, unsigned int *puRead) override;

private:
    FILE *m_pFile;
};
