#pragma once

#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

namespace test
{

/// True in CI (CI set, to "true" or any value but "0" and "false", as CI services set it their own ways): there every
/// bench, and every test that needs something of the machine (root, namespaces, a tool the test packages install),
/// must be able to set itself up, so one that cannot fails. A skipped test passes, and would hide that it never ran.
inline bool benches_must_set_up()
{
    const char* ci = std::getenv("CI");
    if (!ci)
        return false;
    const std::string_view value(ci);
    return !value.empty() && value != "0" && value != "false";
}

/// How a bench that cannot set itself up ends here: skipped, or failed in CI.
inline testing::TestPartResult::Type bench_set_up_outcome()
{
    return benches_must_set_up() ? testing::TestPartResult::kFatalFailure : testing::TestPartResult::kSkip;
}

inline const char* bench_set_up_heading()
{
    return benches_must_set_up() ? "The test cannot set itself up, and in CI (CI set) that fails rather than skips:"
                                 : "";
}

} // namespace test

/// Ends a bench or test that cannot set itself up on this machine (no root, no namespaces, a missing tool), with the
/// reason streamed after it, as GTEST_SKIP() does: `SKIP_OR_FAIL_BENCH() << reason;`. A skip on a developer's
/// machine, a failure in CI. Only for what the machine lacks; a fault of the program under test is a failure
/// everywhere.
#define SKIP_OR_FAIL_BENCH()                                                                                           \
    return ::testing::internal::AssertHelper(::test::bench_set_up_outcome(),                                           \
               __FILE__,                                                                                               \
               __LINE__,                                                                                               \
               ::test::bench_set_up_heading()) = ::testing::Message()
