// Keeps a test program from hanging: it fails the run fast, naming the test,
// when a test runs past its time limit, and, on Windows, when a window of this
// process appears that the running test did not declare.
#pragma once

#include <string>
#include <vector>

namespace watchdog
{
// Starts the watchdog thread and registers its test listener; called by main.
void Install();

// Time limit of each test, in milliseconds (default 60 s).
void SetTestTimeout(int iMilliseconds);

// While alive, windows whose caption starts with one of the prefixes, or whose
// class name equals one of the class names, are expected.
class AllowWindows
{
public:
    AllowWindows(std::vector<std::string> captionPrefixes,
                 std::vector<std::string> classNames = {});
    ~AllowWindows();
    AllowWindows(const AllowWindows &) = delete;
    AllowWindows &operator=(const AllowWindows &) = delete;

private:
    size_t m_nFirst;
};
}
