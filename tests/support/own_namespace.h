#pragma once

#include <string>

namespace test
{

/// True when this process sees loopback and nothing else: the guard of every test that sends real traffic.
[[nodiscard]] bool only_loopback_here();

/// What this test program printed when run again inside a fresh network namespace.
struct InnerRun {
    bool finished = false;
    int exit_code = -1;
    std::string output;
};

/// Runs this test program again under "unshare -n" with `marker` set in its environment and only the tests that
/// `filter` selects, both streams merged; waits up to three minutes.
[[nodiscard]] InnerRun run_self_in_own_namespace(const char* marker, const char* filter);

} // namespace test
