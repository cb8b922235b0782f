#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "core/sharing/smbclient/smbclient_run.h"
#include "support/deadline_worker.h"
#include "support/event_wait.h"
#include "support/scoped_env.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Stands in for smbclient whose server never answers: it tells its process id, then waits without a word, whatever
/// it was asked (a listing, a computer's share list).
constexpr const char* silent_smbclient = R"sh(#!/bin/sh
echo $$ > "$ZORVIK_FAKE_SERVER/pid.new"
mv "$ZORVIK_FAKE_SERVER/pid.new" "$ZORVIK_FAKE_SERVER/pid"
exec sleep 600
)sh";

class SmbclientStop : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("zorvik-smbclient-stop-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "bin");
        fs::create_directories(m_folder / "server");
        std::ofstream(m_folder / "bin" / "smbclient") << silent_smbclient;
        fs::permissions(m_folder / "bin" / "smbclient", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        m_path.emplace("PATH", (m_folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
        m_server.emplace("ZORVIK_FAKE_SERVER", (m_folder / "server").string());
    }
    void TearDown() override
    {
        // A stand-in still there ends with the test.
        if (const auto id = fake_id())
            (void)::kill(static_cast<pid_t>(*id), SIGKILL);
        m_path.reset();
        m_server.reset();
        fs::remove_all(m_folder);
    }

    /// The stand-in's process id once it started.
    [[nodiscard]] std::optional<long> fake_id() const
    {
        std::ifstream file(m_folder / "server" / "pid");
        long id = 0;
        if (file >> id)
            return id;
        return std::nullopt;
    }

    fs::path m_folder;
    std::optional<test::ScopedEnv> m_path;
    std::optional<test::ScopedEnv> m_server;
};

/// True while process `id` runs (a zombie has ended).
bool runs(long id)
{
    std::ifstream file("/proc/" + std::to_string(id) + "/stat");
    std::string stat;
    if (!std::getline(file, stat))
        return false;
    const auto name_end = stat.rfind(')');
    return name_end != std::string::npos && stat.size() > name_end + 2 && stat[name_end + 2] != 'Z';
}

// A listing or a share list of a server that never answers ends at once when its job is asked to stop (a window that
// closes): as cancelled, its smbclient gone, long before any limit on silence.
TEST_F(SmbclientStop, TheJobsStopEndsTheWaitAtOnce)
{
    const core::RemoteFolder share{"127.0.0.1", "Public", {"many"}, std::nullopt};
    struct Case {
        const char* name;
        std::function<std::string(const std::stop_token&)> run;
    };
    const Case cases[] = {
        {"a folder listed in one run",
            [&](const std::stop_token& stop) {
                const auto listed = core::list_in_one_smbclient_run(share, stop);
                return listed.cancelled() ? std::string("cancelled") : listed.error;
            }},
        {"a folder listed for a window",
            [&](const std::stop_token& stop) {
                const auto listed = core::list_folder_once(share, stop);
                return listed.cancelled() ? std::string("cancelled") : listed.error;
            }},
        {"a computer's share list",
            [](const std::stop_token& stop) {
                const auto listed = core::list_computer_shares_smbclient("127.0.0.1", std::nullopt, stop);
                return listed.cancelled() ? std::string("cancelled") : listed.error;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(m_folder / "server" / "pid");
        std::stop_source stop;
        std::string outcome;
        test::DeadlineWorker worker(
            [&] {
                outcome = c.run(stop.get_token());
            },
            [this] {
                if (const auto id = fake_id())
                    (void)::kill(static_cast<pid_t>(*id), SIGKILL);
            });
        ASSERT_TRUE(test::wait_until([this] {
            return fake_id().has_value();
        })) << "the stand-in started";
        const long fake = *fake_id();
        const auto asked = Clock::now();
        stop.request_stop();
        ASSERT_TRUE(worker.join_within(10s));
        const auto took = Clock::now() - asked;
        EXPECT_EQ(outcome, "cancelled");
        EXPECT_LT(took, 2s) << "ends at once, not at a limit";
        EXPECT_FALSE(runs(fake)) << "its smbclient is gone";
    }
}

// A listing of a server that stops answering ends with the words of a copy once the limit passed.
TEST_F(SmbclientStop, ASilentListingEndsWithTheWordsOfACopy)
{
    const core::RemoteFolder share{"127.0.0.1", "Public", {}, std::nullopt};
    core::Result<std::vector<core::FolderItem>> listed;
    test::DeadlineWorker worker([&] {
        listed = core::list_in_one_smbclient_run(share, {}, 1s);
    });
    ASSERT_TRUE(worker.join_within(30s));
    EXPECT_EQ(listed.error, core::stopped_answering_text);
    EXPECT_FALSE(listed.cancelled());
}

} // namespace
