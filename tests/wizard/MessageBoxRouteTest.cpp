#include "wizard/CQuelmWizard.h"

#include "base/MessageBoxRoute.h"
#include "controls/CNBoxAutomation.h"
#include "tests/support/BoxAnswers.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Plays the part of the random tester while the recorder records: every box
// is answered with its first button.
class RecordingAutomation : public CNBoxAutomation
{
public:
    RecordingAutomation() { m_pPrevious = SetBoxAutomation(this); }
    ~RecordingAutomation() override { SetBoxAutomation(m_pPrevious); }

    bool bAnswersAtRandom() override { return true; }
    int iRandom(int) override { return 0; }
    bool bRecording() override { return true; }
    void RecordMessageBox(int iButton, const char *szButtonName) override
    {
        m_recorded.push_back({iButton, szButtonName});
    }

    std::vector<std::pair<int, std::string>> m_recorded;

private:
    CNBoxAutomation *m_pPrevious;
};

// The boxes of the portable code reach the component through the presenter
// that the engine installs.
TEST(MessageBoxRouteTest, SystemErrorBoxesGoThroughTheComponent)
{
    CQuelmWizard engine;
    RecordingAutomation automation;
    SetLastError(ERROR_FILE_NOT_FOUND);
    ShowLastSystemError("CNSystem::GetSize -> CreateFile");
    EXPECT_TRUE(boxanswers::Shown().empty());
    EXPECT_EQ((std::vector<std::pair<int, std::string>>{{IDOK, "OK"}}), automation.m_recorded);
}
}
