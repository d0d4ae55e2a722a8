// Starts a program of the build as a child process and answers the message
// boxes it shows, as a user would, without the test ever waiting on a window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace child
{
// Full path of a program of the build, given relative to the build folder
// ("app/setup.exe"). Test programs sit two folders below it.
std::string BuildPath(const std::string &relative);

struct Box
{
    std::string caption;
    std::string text;
};

struct Result
{
    unsigned long dwExitCode = 0;
    bool bTimedOut = false;
    std::vector<Box> boxes;  // the boxes the program showed, in order
    // The titles of the install wizard frames that the program showed, each
    // at the moment it was first seen, in order; with a frame driver, every
    // title a frame took.
    std::vector<std::string> wizardFrames;
    std::string output;      // what it wrote to standard output and error
};

// Runs the command line in the folder and waits up to iTimeoutMs for the end.
// Each message box the child (or a process it started) shows is recorded and
// answered with its default button; each install wizard frame is recorded
// and left with ID_EXIT; a child still running at the time limit is killed.
Result Run(const std::string &commandLine, const std::string &folder, int iTimeoutMs = 20000);

// A test's hand on the install wizard: called on every round of the wait
// while the program shows a wizard frame, with that frame, which it then
// moves through the dialogs itself; boxes are still answered.
typedef std::function<void(HWND hFrame)> FrameDriver;
Result Run(const std::string &commandLine, const std::string &folder, int iTimeoutMs, const FrameDriver &driver);
}
