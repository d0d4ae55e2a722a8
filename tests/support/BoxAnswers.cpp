/*
 * Records each message box that reaches Answer and replies with the button ids queued by
 * AnswerNext, oldest first. Install registers Answer with the message-box route and adds a
 * listener that empties the record and the queue before each test, so unused answers do not reach
 * the next one. One mutex guards both containers.
 */
#include "tests/support/BoxAnswers.h"

#include "base/MessageBoxRoute.h"

#include <gtest/gtest.h>

#include <deque>
#include <mutex>

namespace boxanswers
{
namespace
{
std::mutex g_mutex;
std::vector<Box> g_shown;
std::deque<int> g_answers;

int Answer(void *, const char *szText, const char *szCaption, unsigned int uType)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_shown.push_back({szText ? szText : "", szCaption ? szCaption : "(null)", uType});
    if (g_answers.empty())
        return BOX_ANSWER_OK;
    int iButton = g_answers.front();
    g_answers.pop_front();
    return iButton;
}

class Listener : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo &) override { Clear(); }
};
}

void Install()
{
    SetMessageBoxAnswerer(Answer);
    testing::UnitTest::GetInstance()->listeners().Append(new Listener);
}

std::vector<Box> Shown()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_shown;
}

void Clear()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_shown.clear();
    g_answers.clear();
}

void AnswerNext(int iButton)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_answers.push_back(iButton);
}
}
