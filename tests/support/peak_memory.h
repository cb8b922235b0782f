#pragma once

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace test
{

/// Starts a new peak of this process's resident memory, so `memory_status("VmHWM")` tells the most held from now
/// on (Linux: "5" written to clear_refs). False when it cannot.
inline bool reset_peak_memory()
{
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

/// One memory line of /proc/self/status ("VmRSS", "VmHWM") in bytes; none when it cannot be read.
inline std::optional<std::size_t> memory_status(const std::string& field)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(field + ":", 0) != 0)
            continue;
        try {
            return static_cast<std::size_t>(std::stoull(line.substr(field.size() + 1))) * 1024;
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

/// Runs `body` and gives how far this process's resident memory rose above its level before, at its peak; none
/// when that cannot be measured here.
template <class Body>
std::optional<std::size_t> peak_memory_rise(const Body& body)
{
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer keeps freed memory in quarantine and adds shadow memory, so the peak says nothing of
    // what the code itself held.
    body();
    return std::nullopt;
#else
    const auto before = memory_status("VmRSS");
    const bool reset = reset_peak_memory();
    body();
    const auto peak = memory_status("VmHWM");
    if (!before || !reset || !peak)
        return std::nullopt;
    return *peak > *before ? *peak - *before : 0;
#endif
}

/// The most a flood of output (a gibibyte from a child) may raise this process's resident memory while a capped
/// reader takes it: far above any cap plus the reader's copies, far below the flood. The address sanitizer keeps up
/// to 256 MiB of freed memory in quarantine on top of that, which a capped reader's turnover fills.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t flood_memory_bound = std::size_t{512} * 1024 * 1024;
#else
constexpr std::size_t flood_memory_bound = std::size_t{256} * 1024 * 1024;
#endif

/// This process's resident memory in bytes (/proc/self/statm); none when it cannot be read.
inline std::optional<std::size_t> resident_memory()
{
    std::ifstream in("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    if (!(in >> size >> resident))
        return std::nullopt;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

/// Kills this process's child processes and theirs (the listed children of each thread).
inline void kill_descendants(const std::string& pid = "self")
{
    namespace fs = std::filesystem;
    std::vector<std::string> children;
    std::error_code ignored;
    for (const auto& task : fs::directory_iterator("/proc/" + pid + "/task", ignored)) {
        std::ifstream in(task.path() / "children");
        for (std::string child; in >> child;)
            children.push_back(child);
    }
    for (const std::string& child : children) {
        // Its own first, so none is left without a parent to be found through.
        kill_descendants(child);
        ::kill(static_cast<pid_t>(std::stol(child)), SIGKILL);
    }
}

/// Runs `body` while a watcher samples this process's resident memory every few milliseconds. While it stands more
/// than `bound` above its level before, the watcher kills this process's child processes, which ends a flood read
/// from them, and the result fails: a reader whose cap is broken then fails at once, rather than holding gigabytes
/// before any check looks. Should the memory still rise to four times the bound, the program stops with the reason.
template <class Body>
testing::AssertionResult memory_stays_within(std::size_t bound, const Body& body)
{
    const auto before = resident_memory();
    if (!before) {
        body();
        return testing::AssertionSuccess() << "the resident memory cannot be read here";
    }
    std::atomic<bool> done{false};
    std::atomic<std::size_t> highest{*before};
    std::atomic<bool> passed{false};
    std::thread watcher([&] {
        while (!done.load()) {
            const std::size_t now = resident_memory().value_or(0);
            if (now > highest.load())
                highest.store(now);
            if (now > *before + bound) {
                passed.store(true);
                kill_descendants();
            }
            if (now > *before + 4 * bound) {
                const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
                std::fprintf(stderr,
                    "%s.%s: the resident memory rose %zu MiB, past four times its bound of %zu MiB: stopping the "
                    "tests.\n",
                    test ? test->test_suite_name() : "",
                    test ? test->name() : "",
                    (now - *before) >> 20,
                    bound >> 20);
                std::abort();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    struct Join {
        std::atomic<bool>& done;
        std::thread& watcher;
        ~Join()
        {
            done.store(true);
            watcher.join();
        }
    } join{done, watcher};
    body();
    done.store(true);
    if (passed.load()) {
        return testing::AssertionFailure()
            << "the resident memory rose " << ((highest.load() - *before) >> 20) << " MiB, past its bound of "
            << (bound >> 20) << " MiB, so the children were killed to end the flood";
    }
    return testing::AssertionSuccess() << "the resident memory rose at most " << ((highest.load() - *before) >> 20)
                                       << " MiB";
}

} // namespace test
