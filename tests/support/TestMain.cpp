// Main of every test program: GoogleTest with the watchdog, and message boxes
// answered by the test support instead of being shown.
#include "tests/support/BoxAnswers.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char **argv)
{
#ifdef _WIN32
    // A crash fails the test instead of opening an error dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
#endif
    testing::InitGoogleTest(&argc, argv);
    boxanswers::Install();
    watchdog::Install();
    return RUN_ALL_TESTS();
}
