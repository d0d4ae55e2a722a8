// Runs the mksetup executable of the build and captures its exit code and
// output (standard output and error together).
#pragma once

#include <string>

struct ToolRun
{
    int iExitCode;
    std::string output;
};

ToolRun RunMksetup(const std::string &arguments);
// Quotes a path for a command line.
std::string Quoted(const std::string &path);
