// Mechanically damaged copies of the built-in scripts: every load returns.
// Copies whose dialog structure is broken end the process by design (see
// LoaderExitTest); they are recognised here and left out.
#include "base/ResultCodes.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TempDir.h"
#include "wizard/BuiltinScripts.h"
#include "wizard/CQuelmWizard.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
const char kSpecials[] = {'"', '\'', '(', ')', ',', '\n', '\t', '>', '\\', '<', '%', ' ', '\0'};
const char *const kEndWords[] = {"END_DIALOG", "END\n", "FINISH_ACTION", "START_ACTION", "END_"};

std::string Mutate(std::string text, std::mt19937 &random)
{
    auto pick = [&random](size_t n) { return n ? static_cast<size_t>(random() % n) : 0; };
    int nMutations = 1 + static_cast<int>(pick(3));
    for (int m = 0; m < nMutations && !text.empty(); ++m)
    {
        size_t at = pick(text.size());
        switch (pick(8))
        {
        case 0:
            text.erase(at, 1 + pick(3));
            break;
        case 1:
            text.insert(at, 1, text[at]);
            break;
        case 2:
            text.insert(at, 1, static_cast<char>(random() & 0xFF));
            break;
        case 3:
            text.insert(at, 1, kSpecials[pick(sizeof(kSpecials))]);
            break;
        case 4:
            text.resize(at);
            break;
        case 5:
        {
            size_t begin = text.rfind('\n', at);
            begin = begin == std::string::npos ? 0 : begin + 1;
            size_t end = text.find('\n', at);
            end = end == std::string::npos ? text.size() : end + 1;
            text.insert(begin, text.substr(begin, end - begin));
            break;
        }
        case 6:
        {
            const char *szWord = kEndWords[pick(sizeof(kEndWords) / sizeof(kEndWords[0]))];
            size_t found = text.find(szWord);
            if (found != std::string::npos)
                text.erase(found, std::string(szWord).size());
            break;
        }
        default:
            text.insert(at, std::string(pick(5000), kSpecials[pick(sizeof(kSpecials) - 1)]));
            break;
        }
    }
    return text;
}

// Whether the loader would end the process: its dialog loop meets a DIALOG
// without an END_DIALOG behind it (or the reverse), or a dialog has no BEGIN
// after its font line. The built-in scripts hold one dialog and no INIT.
bool EndsTheProcess(const std::string &text)
{
    for (size_t cursor = 0;;)
    {
        size_t dialog = text.find("DIALOG", cursor);
        size_t endDialog = text.find("END_DIALOG", cursor);
        if (dialog == std::string::npos && endDialog == std::string::npos)
            return false;
        if (endDialog == std::string::npos || endDialog < dialog)
            return true;
        size_t headerEnd = text.find('\n', dialog);
        size_t fontEnd = headerEnd == std::string::npos ? std::string::npos : text.find('\n', headerEnd + 1);
        size_t begin = fontEnd == std::string::npos ? std::string::npos : text.find("BEGIN", fontEnd + 1);
        if (begin == std::string::npos || begin + 5 > endDialog + 10)
            return true;
        cursor = endDialog + 11;
    }
}

TEST(MutatedScriptTest, EveryDamagedCopyLoadsOrFailsAndReturns)
{
    TempDir dir(true);
    std::mt19937 random(20240611u);
    const std::string scripts[] = {g_szBootstrapScript, g_szExitSetupScript};
    int nLoaded = 0;
    int nSkipped = 0;
    for (int i = 0; i < 600; ++i)
    {
        std::string mutant = Mutate(scripts[i % 2], random);
        // The loader sees the text up to its first zero byte, without its
        // carriage returns.
        std::string seen;
        for (const char *p = mutant.c_str(); *p; ++p)
            if (*p != '\r')
                seen += *p;
        if (EndsTheProcess(seen))
        {
            ++nSkipped;
            continue;
        }
        SCOPED_TRACE("mutant " + std::to_string(i) + ":\n" + seen);
        boxanswers::Clear();
        CQuelmWizard wizard;
        int iResult = wizard.iLoadMainList(mutant.c_str());
        EXPECT_TRUE(iResult == EVERYTHING_IS_OK || iResult == FUNCTION_ERROR || iResult == SYNTAX_ERROR ||
                    iResult == PRECONDITIONS_NOT_VALID)
            << iResult;
        EXPECT_LE(wizard.m_arDialogs.GetSize(), 1);
        if (iResult == EVERYTHING_IS_OK)
            ++nLoaded;
    }
    // The mutations leave most copies loadable and break some structurally.
    EXPECT_GT(nLoaded, 300);
    EXPECT_GT(nSkipped, 10);
}
}
