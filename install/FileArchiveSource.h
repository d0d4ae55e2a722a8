// An archive held in a file: a C stream opened for reading in binary mode.
#pragma once

#include "install/ArchiveSource.h"

#include <stdio.h>

class FileArchiveSource : public ArchiveSource
{
public:
    explicit FileArchiveSource(FILE *pFile) : m_pFile(pFile) {}

    bool bLength(uint64_t *pqwLength) override;
    bool bReadAt(uint64_t qwOffset, void *pBuffer, size_t nSize) override;

private:
    FILE *m_pFile;
};
