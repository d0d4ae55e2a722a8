// bench_unzip ARCHIVE DESTINATION: the extraction worker's data path on an
// installation archive, timed inside the process: the checksum check with
// its progress, the listing, and the extraction of every record in archive
// order with the worker's start percentages and ranges. Progress goes to a
// sink that only counts the calls. Prints one line to standard error:
// "bench_unzip: N files, B bytes; check S s, list S s, extract S s;
// P progress calls; in-process S s".
// bench_unzip --nop only starts and ends, for the cost of process start-up.
// Exit code 0 on success, 1 on failure, 2 on a wrong command line.
#include "install/CNArchive.h"

#include <stdio.h>
#include <string.h>

#include <chrono>
#include <string>

namespace
{
class CountingProgress : public CNArchiveProgress
{
public:
    void SetPosition(const char *, int) override { ++m_lCalls; }
    void SetText(const char *, const char *) override { ++m_lCalls; }
    long Calls() const { return m_lCalls; }

private:
    long m_lCalls = 0;
};

double Seconds(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end)
{
    return std::chrono::duration<double>(end - start).count();
}
}

int main(int argc, char **argv)
{
    if (argc == 2 && !strcmp(argv[1], "--nop"))
        return 0;
    if (argc != 3)
    {
        fprintf(stderr, "usage: bench_unzip ARCHIVE DESTINATION\n");
        return 2;
    }
    std::string destination = argv[2];
    if (destination.empty() || (destination.back() != '\\' && destination.back() != '/'))
        destination += '\\';
    CountingProgress progress;
    CNArchive archive(argv[1]);

    auto start = std::chrono::steady_clock::now();
    bool bOk = archive.iCheck("progress", &progress) == EVERYTHING_IS_OK;
    auto checked = std::chrono::steady_clock::now();
    CNArray<CNArchiveEntry> entries;
    bOk = bOk && archive.iList(entries) == EVERYTHING_IS_OK;
    auto listed = std::chrono::steady_clock::now();
    const int n = entries.GetSize();
    unsigned long long qwBytes = 0;
    for (int i = 0; bOk && i < n; ++i)
    {
        int iP0 = static_cast<int>(static_cast<float>(i) / static_cast<float>(n) * 100.0f);
        int iP1 = static_cast<int>(static_cast<float>(i + 1) / static_cast<float>(n) * 100.0f);
        char szPercent[16];
        snprintf(szPercent, sizeof(szPercent), "%d%%", iP0);
        progress.SetPosition("progress", iP0);
        progress.SetText("files", entries[i]->csName.Ptr());
        progress.SetText("percent", szPercent);
        bOk = archive.iExtract(i, destination.c_str(), "progress", iP0, iP1 - iP0, "percent", 0, &progress) ==
              EVERYTHING_IS_OK;
        qwBytes += entries[i]->dwSize;
    }
    auto extracted = std::chrono::steady_clock::now();

    fprintf(stderr,
            "bench_unzip: %d files, %llu bytes%s; check %.3f s, list %.3f s, extract %.3f s; %ld progress calls; "
            "in-process %.3f s\n",
            n, qwBytes, bOk ? "" : " FAILED", Seconds(start, checked), Seconds(checked, listed),
            Seconds(listed, extracted), progress.Calls(), Seconds(start, extracted));
    return bOk ? 0 : 1;
}
