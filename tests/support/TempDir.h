// A fresh folder for one test, removed with everything in it afterwards.
// With bEnter the process's current folder moves into it for the test's
// lifetime (the execution log is written to the current folder).
#pragma once

#include <string>
#include <vector>

class TempDir
{
public:
    explicit TempDir(bool bEnter = false);
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &Path() const { return m_path; }
    // Path of a name inside the folder, with the platform's separator.
    std::string operator/(const std::string &name) const;

    // Writes a file (creating its folders) and reads one back.
    void Write(const std::string &name, const std::string &content) const;
    std::string Read(const std::string &name) const;
    bool Exists(const std::string &name) const;

private:
    std::string m_path;
    std::string m_previous;
};

// The execution log's text, "" when there is none (in the current folder).
std::string ReadExecutionLog();

// The messages of the execution log's entries, without their
// "[thread, date] " heads and line ends.
std::vector<std::string> LoggedMessages();
