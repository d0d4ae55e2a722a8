#include "mksetup/ProgressPrinter.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

ProgressPrinter::ProgressPrinter(FILE *pOut, bool bRewrite) : m_pOut(pOut), m_bRewrite(bRewrite), m_iShown(-1)
{
}

bool ProgressPrinter::bIsTerminal(FILE *pStream)
{
#ifdef _WIN32
    return _isatty(_fileno(pStream)) != 0;
#else
    return isatty(fileno(pStream)) != 0;
#endif
}

void ProgressPrinter::Show(uint64_t qwRead, uint64_t qwTotal)
{
    // An empty folder is read completely at once.
    int iPercent = qwTotal == 0 || qwRead >= qwTotal ? 100 : static_cast<int>(qwRead * 100 / qwTotal);
    double dMegabytes = static_cast<double>(qwTotal) / (1024.0 * 1024.0);
    if (m_bRewrite)
    {
        if (iPercent == m_iShown)
            return;
        fprintf(m_pOut, "\rmksetup: %3d%% of %.1f MiB read", iPercent, dMegabytes);
        if (iPercent == 100)
            fputc('\n', m_pOut);
    }
    else
        // Every tenth passed since the last line gets its own line.
        for (int iTenth = (m_iShown < 0 ? 0 : m_iShown / 10) + 1; iTenth <= iPercent / 10; ++iTenth)
            fprintf(m_pOut, "mksetup: %d%% of %.1f MiB read\n", iTenth * 10, dMegabytes);
    fflush(m_pOut);
    m_iShown = m_bRewrite ? iPercent : iPercent / 10 * 10;
}
