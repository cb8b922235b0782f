#pragma once

#include "support/samba_bench.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include <gtest/gtest.h>

namespace test
{

/// The base of a bench's inner suite, whose cases run only inside the namespace that `run_self_in_samba_namespace`
/// makes (where the environment variable `Suite::bench_marker` is set): one SambaBench for the whole suite, and a
/// local folder of the case's own (`m_local`, named `Suite::local_prefix` and the process id), made empty before
/// each case and removed after it. A suite that sets `empty_public_around_each` also finds the Public share empty
/// at the start of each case and leaves it empty after. A suite that adds to SetUp calls this one first and stops
/// when it skipped or failed; one that adds to TearDown calls this one last.
template <class Suite>
class SambaBenchSuite : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!std::getenv(Suite::bench_marker))
            return;
        s_bench = std::make_unique<SambaBench>();
        if (!s_bench->start(&s_error))
            s_bench.reset();
    }
    static void TearDownTestSuite()
    {
        s_bench.reset();
    }
    void SetUp() override
    {
        if (!std::getenv(Suite::bench_marker))
            GTEST_SKIP() << "runs only inside its namespace";
        ASSERT_TRUE(s_bench) << s_error;
        m_local = std::filesystem::temp_directory_path() / (Suite::local_prefix + std::to_string(::getpid()));
        std::filesystem::remove_all(m_local);
        std::filesystem::create_directories(m_local);
        if (empties_public())
            empty_public();
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_local, ignored);
        if (empties_public())
            empty_public();
    }

    /// The local folder behind the server's Public share.
    [[nodiscard]] static std::filesystem::path public_folder()
    {
        return s_bench->share_folder("public");
    }
    /// Removes everything in the Public share, when the server is up.
    static void empty_public()
    {
        if (!s_bench)
            return;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(public_folder(), ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }

    [[nodiscard]] static constexpr bool empties_public()
    {
        if constexpr (requires { Suite::empty_public_around_each; })
            return Suite::empty_public_around_each;
        return false;
    }

    static inline std::unique_ptr<SambaBench> s_bench;
    static inline std::string s_error;
    std::filesystem::path m_local;
};

} // namespace test
