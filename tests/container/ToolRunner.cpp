/*
 * Starts mksetup with the given arguments, through a shell pipe or, on Windows, as a child
 * process, and waits for its end. An exit code of -1 stands for a run that gave none.
 */
#include "tests/container/ToolRunner.h"

#ifdef _WIN32
#include "tests/support/ChildProcess.h"
#else
#include <stdio.h>
#include <sys/wait.h>
#endif

std::string Quoted(const std::string &path)
{
    return "\"" + path + "\"";
}

#ifdef _WIN32

ToolRun RunMksetup(const std::string &arguments)
{
    child::Result r = child::Run(Quoted(child::BuildPath("mksetup/mksetup.exe")) + " " + arguments, ".", 60000);
    return {r.bTimedOut ? -1 : static_cast<int>(r.dwExitCode), r.output};
}

#else

ToolRun RunMksetup(const std::string &arguments)
{
    ToolRun run = {-1, ""};
    // The redirection merges the error output into the pipe.
    FILE *pPipe = popen((Quoted(MKSETUP_EXE) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pPipe)
        return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pPipe)) > 0)
        run.output.append(buffer, n);
    int iStatus = pclose(pPipe);
    // A tool ended by a signal has no exit code and keeps -1.
    run.iExitCode = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    return run;
}

#endif
