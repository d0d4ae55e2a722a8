/*
 * Watches the running test from a detached thread that wakes about every 50 ms. A test listener
 * tells it through the shared State when a test starts and ends, and AllowWindows objects add the
 * windows that test expects. One mutex guards the whole State. When a limit is passed or an
 * undeclared window is visible, the thread prints the reason and ends the process with exit code
 * 3, so no later test runs.
 */
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace watchdog
{
namespace
{
struct Allowance
{
    std::vector<std::string> captionPrefixes;
    std::vector<std::string> classNames;
};

struct State
{
    std::mutex mutex;
    std::condition_variable wake;
    std::string testName;
    std::chrono::steady_clock::time_point started;
    bool running = false;
    int iTimeoutMs = 60000;
    std::vector<Allowance> allowances;
};

State &TheState()
{
    static State *s_pState = new State;  // outlives every static destructor
    return *s_pState;
}

// Flushes both streams by hand, because the process then ends without running destructors or exit
// handlers. Those could wait for the very thread that hangs.
[[noreturn]] void Fail(const std::string &what)
{
    fprintf(stderr, "\nwatchdog: %s\n", what.c_str());
    fflush(stderr);
    fflush(stdout);
#ifdef _WIN32
    TerminateProcess(GetCurrentProcess(), 3);
#endif
    _Exit(3);
}

#ifdef _WIN32
// Runs with the State mutex already held by Watch and must not lock it again, since std::mutex is
// not recursive. Prefixes and class names are compared case-sensitively, and an empty prefix would
// match every caption.
bool IsAllowed(const std::string &caption, const std::string &className)
{
    for (const Allowance &a : TheState().allowances)
    {
        for (const std::string &p : a.captionPrefixes)
            if (caption.compare(0, p.size(), p) == 0)
                return true;
        for (const std::string &c : a.classNames)
            if (className == c)
                return true;
    }
    return false;
}

BOOL CALLBACK CheckWindow(HWND hWnd, LPARAM lParam)
{
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hWnd, &dwProcess);
    if (dwProcess != GetCurrentProcessId() || !IsWindowVisible(hWnd))
        return TRUE;
    // InternalGetWindowText reads the caption without sending a message to
    // the window's thread, which may be busy in the test.
    wchar_t wszCaption[256] = L"";
    char szCaption[512] = "";
    char szClass[256] = "";
    InternalGetWindowText(hWnd, wszCaption, 256);
    WideCharToMultiByte(CP_ACP, 0, wszCaption, -1, szCaption, sizeof(szCaption), NULL, NULL);
    if (!GetClassNameA(hWnd, szClass, sizeof(szClass)))
        return TRUE;  // destroyed while we looked
    if (!IsAllowed(szCaption, szClass))
    {
        *reinterpret_cast<std::string *>(lParam) =
            std::string("unexpected window \"") + szCaption + "\" (class " + szClass + ")";
        // One unexpected window is enough, so the enumeration stops here.
        return FALSE;
    }
    return TRUE;
}
#endif

void Watch()
{
    State &s = TheState();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;)
    {
        // The wait releases the mutex, which gives the listener and AllowWindows their chance to
        // change the State. From waking until the next wait the lock is held, so one check sees
        // one consistent test.
        s.wake.wait_for(lock, std::chrono::milliseconds(50));
        if (!s.running)
            continue;
        auto elapsed = std::chrono::steady_clock::now() - s.started;
        if (elapsed > std::chrono::milliseconds(s.iTimeoutMs))
            Fail("test " + s.testName + " ran past its limit of " +
                 std::to_string(s.iTimeoutMs) + " ms");
#ifdef _WIN32
        std::string unexpected;
        EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&unexpected));
        if (!unexpected.empty())
            Fail(unexpected + " in test " + s.testName);
#endif
    }
}

class Listener : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo &info) override
    {
        State &s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.testName = std::string(info.test_suite_name()) + "." + info.name();
        s.started = std::chrono::steady_clock::now();
        // Puts the default back, so a limit set with SetTestTimeout lasts for one test.
        s.iTimeoutMs = 60000;
        s.running = true;
    }
    void OnTestEnd(const testing::TestInfo &) override
    {
        State &s = TheState();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.running = false;
        s.allowances.clear();
    }
};
}

void Install()
{
    testing::UnitTest::GetInstance()->listeners().Append(new Listener);
    // The thread never returns and cannot be joined; that is why the State it uses must never be
    // destroyed.
    std::thread(Watch).detach();
}

void SetTestTimeout(int iMilliseconds)
{
    State &s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.iTimeoutMs = iMilliseconds;
}

AllowWindows::AllowWindows(std::vector<std::string> captionPrefixes,
                           std::vector<std::string> classNames)
{
    State &s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Remembers the length of the list before its own entry. The destructor cuts the list back to
    // it, which suits nested objects destroyed in reverse order.
    m_nFirst = s.allowances.size();
    s.allowances.push_back({std::move(captionPrefixes), std::move(classNames)});
}

AllowWindows::~AllowWindows()
{
    State &s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // OnTestEnd may have cleared the list already; resizing without this check would then add
    // empty entries.
    if (s.allowances.size() > m_nFirst)
        s.allowances.resize(m_nFirst);
}
}
