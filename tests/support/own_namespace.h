#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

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

/// The tests of this program that `filter` selects, as "Suite.Name".
[[nodiscard]] std::vector<std::string> selected_tests(const char* filter);

/// Success when the inner run ended with code 0 and passed every test that `filter` selects (there is at least
/// one), with none skipped or failed.
[[nodiscard]] testing::AssertionResult every_inner_test_passed(const InnerRun& run, const char* filter);

} // namespace test
