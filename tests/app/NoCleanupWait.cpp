// The in-process tests delete the expanded file at once: their expansions
// leave no worker or child process behind that could still hold it. The
// real setup.exe that the end-to-end tests start keeps its wait.
#include "app/CNSfxTempFile.h"

#include <gtest/gtest.h>

namespace
{
class NoCleanupWait : public testing::Environment
{
public:
    void SetUp() override { CNSfxTempFile::s_dwCleanupDelayMs = 0; }
};

testing::Environment *const g_pNoCleanupWait = testing::AddGlobalTestEnvironment(new NoCleanupWait);
}
