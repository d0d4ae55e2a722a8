// Payload output to a C stream that the caller opened (binary mode); put a
// BufferedPayloadWriter in front so that the stream sees large writes.
#pragma once

#include "app/PayloadExpansion.h"

#include <stdio.h>

class FilePayloadWriter : public PayloadWriter
{
public:
    explicit FilePayloadWriter(FILE *pFile) : m_pFile(pFile) {}

    bool bWrite(const void *pData, unsigned int uSize) override;

private:
    FILE *m_pFile;
};
