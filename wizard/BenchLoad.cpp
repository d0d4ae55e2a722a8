// bench_load [DIALOGS [BASELINE [ROUNDS]]]: times the script loader and the
// name lookups on generated scripts of DIALOGS dialogs (default 30000), each
// with a variable of its own in the INIT block, side by side with a baseline
// script of BASELINE dialogs (default 3000), in rounds (default 3). Prints
// the median in-process times and the ratio of the time per dialog of the
// large script to that of the baseline: near 1 when loading grows linearly
// with the script, near DIALOGS / BASELINE when it grows with its square.
// Exit code 0 on success, 1 when a script does not load, 2 on a wrong
// command line.
#include "base/ResultCodes.h"
#include "wizard/CQuelmWizard.h"

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace
{
std::string Script(int iDialogs)
{
    std::string text = "INIT\n";
    for (int i = 0; i < iDialogs; ++i)
        text += "  var" + std::to_string(i) + " = \"value " + std::to_string(i) + "\"\n";
    text += "END_INIT\n";
    for (int i = 0; i < iDialogs; ++i)
    {
        std::string n = std::to_string(i + 1);
        text += "DIALOG" + n + " 'dlg" + n + "' \"Caption " + n + "\" 10 10 400 300, NO_LOGPIXELS\n\"Arial\" 15 400\n"
                "BEGIN\nEND\nCONTINUE\nEND_DIALOG" + n + "\n";
    }
    return text;
}

struct Timing
{
    double dLoad;
    double dLookup;
};

// One load of the script and a lookup of every dialog and every variable.
bool bMeasure(const std::string &script, int iDialogs, Timing &timing)
{
    typedef std::chrono::steady_clock Clock;
    CQuelmWizard wizard;
    Clock::time_point start = Clock::now();
    if (wizard.iLoadMainList(script.c_str()) != EVERYTHING_IS_OK || wizard.m_arDialogs.GetSize() != iDialogs)
        return false;
    Clock::time_point loaded = Clock::now();
    CNString csValue;
    for (int i = iDialogs; i > 0; --i)
    {
        if (wizard.iGetDialogNumberByName(("dlg" + std::to_string(i)).c_str()) != i)
            return false;
        wizard.iGetVariableText(("var" + std::to_string(i - 1)).c_str(), csValue);
    }
    Clock::time_point looked = Clock::now();
    timing.dLoad = std::chrono::duration<double>(loaded - start).count();
    timing.dLookup = std::chrono::duration<double>(looked - loaded).count();
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
}

int main(int argc, char **argv)
{
    int iDialogs = argc > 1 ? atoi(argv[1]) : 30000;
    int iBaseline = argc > 2 ? atoi(argv[2]) : 3000;
    int iRounds = argc > 3 ? atoi(argv[3]) : 3;
    if (argc > 4 || iDialogs < 1 || iBaseline < 1 || iRounds < 1)
    {
        fprintf(stderr, "usage: bench_load [DIALOGS [BASELINE [ROUNDS]]]\n");
        return 2;
    }
    const int aiSizes[] = {iBaseline, iDialogs};
    std::vector<double> adLoad[2];
    std::vector<double> adLookup[2];
    for (int iRound = 0; iRound < iRounds; ++iRound)
        for (int k = 0; k < 2; ++k)
        {
            Timing timing = {};
            if (!bMeasure(Script(aiSizes[k]), aiSizes[k], timing))
            {
                fprintf(stderr, "bench_load: the script of %d dialogs did not load\n", aiSizes[k]);
                return 1;
            }
            adLoad[k].push_back(timing.dLoad);
            adLookup[k].push_back(timing.dLookup);
        }
    double adMedianLoad[2];
    double adMedianLookup[2];
    for (int k = 0; k < 2; ++k)
    {
        adMedianLoad[k] = Median(adLoad[k]);
        adMedianLookup[k] = Median(adLookup[k]);
        printf("bench_load: %6d dialogs and variables: load %.3f s, lookups %.3f s (median of %d)\n", aiSizes[k],
               adMedianLoad[k], adMedianLookup[k], iRounds);
    }
    double dScale = static_cast<double>(iDialogs) / iBaseline;
    printf("bench_load: time per dialog, %d against %d: load %.2f, lookups %.2f (1 = linear, %.0f = square)\n",
           iDialogs, iBaseline, adMedianLoad[1] / (adMedianLoad[0] * dScale),
           adMedianLookup[1] / (adMedianLookup[0] * dScale), dScale);
    return 0;
}
