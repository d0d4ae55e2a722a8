/*
 * Holds what the streams share. By default Printf passes to vPrintf, which formats into a string
 * and hands it to the derived class's Write, while a derived ReadLine passes its raw line to
 * TakeLine.
 */
#include "CNStream.h"

#include "Log.h"

#include <stddef.h>

CNStream::CNStream() : m_szLineEnd("\n"), m_bStripLineEnds(true)
{
}

CNStream::~CNStream()
{
}

int CNStream::Reset()
{
    m_bStripLineEnds = false;
    m_szLineEnd = "";
    return 0;
}

long CNStream::Printf(const char *szFunction, const char *szVariable, const char *format, ...)
{
    if (!format || !*format)
        return LogReturn(-1L,
            "ERROR: CNStream::Printf -> !format || !*format -> return -1 -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);

    va_list args;
    va_start(args, format);
    long lNumBytesPrinted = vPrintf(szFunction, szVariable, format, args);
    va_end(args);
    if (lNumBytesPrinted == -1)
        return LogReturn(-1L,
            "ERROR: CNStream::Printf -> lNumBytesPrinted==-1 -> return -1 -> szFunction=%s, szVariable=%s",
            szFunction, szVariable);
    return lNumBytesPrinted;
}

long CNStream::vPrintf(const char *szFunction, const char *szVariable, const char *format,
                       va_list args)
{
    CNString csText;
    csText.vPrintf(szFunction, szVariable, format, args);
    // Text that formats to nothing gives 0 without a call of Write, so it is not mistaken for a
    // failure.
    if (!csText.Length())
        return 0;
    return Write(szFunction, szVariable, csText.Ptr(), csText.Length());
}

char *CNStream::TakeLine(const char *pLine, long lLength)
{
    // Copies first, as pLine may be the caller's local buffer. An empty line comes back as "", not
    // NULL, which keeps it apart from the end.
    if (!m_csLine.Copy(pLine, lLength))
        return NULL;
    if (m_bStripLineEnds)
        m_csLine.TrimRight();
    return m_csLine.Ptr();
}
