// Gives every test of the program a settings folder of its own: the wizards
// it builds keep their settings file there, never beside the test program,
// and no test finds the place another test left behind.
#include "tests/support/TempDir.h"
#include "wizard/ExternalEffects.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class SettingsFolderListener : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo &) override
    {
        m_pFolder.reset(new TempDir);
        SetSettingsFolder(m_pFolder->Path().c_str());
    }
    void OnTestEnd(const testing::TestInfo &) override
    {
        SetSettingsFolder(NULL);
        m_pFolder.reset();
    }

    std::unique_ptr<TempDir> m_pFolder;
};

const bool g_bInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new SettingsFolderListener);
    return true;
}();
}
