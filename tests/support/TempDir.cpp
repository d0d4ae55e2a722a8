/*
 * Gives a test its own folder under the system's temporary folder, plus helpers to write and read
 * files there and to split the execution log into messages. The log helpers read from the current
 * folder, so they see a test's own log when its TempDir was made with bEnter.
 */
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

TempDir::TempDir(bool bEnter)
{
    std::random_device rd;
    for (;;)
    {
        fs::path p = fs::temp_directory_path() / ("quelm-test-" + std::to_string(rd()));
        // create_directory returns false for a folder that already exists; another number is then
        // drawn, so two tests never share one.
        if (fs::create_directory(p))
        {
            m_path = p.string();
            break;
        }
    }
    if (bEnter)
    {
        m_previous = fs::current_path().string();
        fs::current_path(m_path);
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Leaves the folder first, because Windows does not remove a process's current folder. The
    // error code keeps the destructor from throwing.
    if (!m_previous.empty())
        fs::current_path(m_previous, ec);
    // Read-only files would stop remove_all on Windows.
    for (auto it = fs::recursive_directory_iterator(m_path, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

std::string TempDir::operator/(const std::string &name) const
{
    return (fs::path(m_path) / name).make_preferred().string();
}

void TempDir::Write(const std::string &name, const std::string &content) const
{
    fs::path p = fs::path(m_path) / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

std::string TempDir::Read(const std::string &name) const
{
    std::ifstream in(fs::path(m_path) / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool TempDir::Exists(const std::string &name) const
{
    return fs::exists(fs::path(m_path) / name);
}

std::string ReadExecutionLog()
{
    std::ifstream in("execution.log", std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> LoggedMessages()
{
    std::vector<std::string> messages;
    std::string log = ReadExecutionLog();
    // An entry ends where a line break is followed by "[", so a message may span lines. "[1, d]
    // one\r\n[1, d] two" gives "one" and "two". After the last entry pos is npos, and the next
    // find ends the loop.
    for (size_t pos = log.find("] "); pos != std::string::npos; pos = log.find("] ", pos))
    {
        pos += 2;
        size_t end = log.find("\n[", pos);
        std::string message = log.substr(pos, end == std::string::npos ? end : end - pos);
        if (!message.empty() && message.back() == '\r')
            message.pop_back();
        messages.push_back(message);
        pos = end;
    }
    return messages;
}
