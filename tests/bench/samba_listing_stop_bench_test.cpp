#include "core/sharing/smbclient/smbclient_run.h"
#include "lib/app/app_state.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/window/job_runner.h"
#include "support/bench_skip.h"
#include "support/event_wait.h"
#include "support/file_trees.h"
#include "support/samba_bench.h"
#include "support/samba_bench_suite.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace samba_listing_stop_bench
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::SambaBench;
using Clock = std::chrono::steady_clock;

constexpr const char* listing_stop_inner_marker = "ZORVIK_SAMBA_LISTING_STOP_INNER";
/// The files of the folder listed.
constexpr int folder_files = 2000;
/// What the connection's smbd has written once the first answers of the listing left it: its greeting and sign-in
/// take a few kilobytes, a listing of the folder several answers of 64 KiB.
constexpr std::uint64_t listing_under_way_bytes = 40 * 1024;
/// How soon a closed window's jobs are over, whatever the server does.
constexpr auto close_limit = 2s;

TEST(SambaListingStop, AListingOfAServerThatStopsAnsweringOnARealServerInItsOwnNamespace)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    test::SambaRunOptions options;
    options.wait = std::chrono::minutes(15);
    const test::InnerRun run =
        test::run_self_in_samba_namespace(listing_stop_inner_marker, "SambaListingStopInside.*", options);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, "SambaListingStopInside.*")) << run.output;
}

/// The children of process `id`, from every one of its threads.
std::vector<long> children_of(long id)
{
    std::vector<long> children;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(id) + "/task", error)) {
        std::ifstream list(task.path() / "children");
        for (long child = 0; list >> child;)
            children.push_back(child);
    }
    return children;
}

/// The name of process `id`'s program, empty once it is gone.
std::string program_of(long id)
{
    std::ifstream comm("/proc/" + std::to_string(id) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

/// This program's smbclient processes.
std::vector<long> own_smbclients()
{
    std::vector<long> found;
    for (const long child : children_of(::getpid())) {
        if (program_of(child) == "smbclient")
            found.push_back(child);
    }
    return found;
}

/// What process `id` has written so far ("wchar"), none once it is gone.
std::optional<std::uint64_t> written_by(long id)
{
    std::ifstream io("/proc/" + std::to_string(id) + "/io");
    for (std::string word; io >> word;) {
        std::uint64_t value = 0;
        if (word == "wchar:" && io >> value)
            return value;
    }
    return std::nullopt;
}

/// Stops the bench's server (SIGSTOP, the main process first so it starts no new one, then its connections) until
/// it goes: it keeps every connection open and answers none, as a computer taken off the network.
class StoppedServer
{
public:
    explicit StoppedServer(long server)
    {
        m_stopped.push_back(server);
        (void)::kill(static_cast<pid_t>(server), SIGSTOP);
        stop_connections();
    }
    StoppedServer(const StoppedServer&) = delete;
    StoppedServer& operator=(const StoppedServer&) = delete;
    ~StoppedServer()
    {
        for (auto it = m_stopped.rbegin(); it != m_stopped.rend(); ++it)
            (void)::kill(static_cast<pid_t>(*it), SIGCONT);
    }

private:
    void stop_connections()
    {
        for (const long child : children_of(m_stopped.front())) {
            (void)::kill(static_cast<pid_t>(child), SIGSTOP);
            m_stopped.push_back(child);
        }
    }

    std::vector<long> m_stopped;
};

class SambaListingStopInside : public test::SambaBenchSuite<SambaListingStopInside>
{
public:
    static constexpr const char* bench_marker = listing_stop_inner_marker;
    static constexpr const char* local_prefix = "zorvik-listing-stop-local-";
    static constexpr bool empty_public_around_each = true;

protected:
    void SetUp() override
    {
        SambaBenchSuite::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fs::create_directories(public_folder() / "many");
        for (int i = 0; i < folder_files; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "file %05d.bin", i);
            std::ofstream(public_folder() / "many" / name) << i;
        }
        test::open_to_everyone(public_folder());
    }

    /// A Zorvik Shares window of its own job runner, showing Public's folder "many" as the user opened it.
    struct ShownFolder {
        std::unique_ptr<lib::JobRunner> jobs = std::make_unique<lib::JobRunner>();
        std::shared_ptr<lib::AppState> app = std::make_shared<lib::AppState>();
        std::unique_ptr<lib::SharesWindow> window;
        std::shared_ptr<lib::SharesWindowSession> session;
    };
    [[nodiscard]] static std::unique_ptr<ShownFolder> show_folder()
    {
        auto shown = std::make_unique<ShownFolder>();
        lib::install_job_runner(*shown->jobs);
        shown->app->shares.browser.computer_list = {
            {SambaBench::address, "Bench server", SambaBench::address, {{"Public", "", ""}}, false, "server", ""}};
        QString error;
        shown->window = lib::SharesWindow::create(&error);
        EXPECT_TRUE(shown->window) << error.toStdString();
        if (!shown->window)
            return nullptr;
        shown->session = lib::set_up_shares_window(*shown->window, shown->app, core::BrowsePlace{}, true);
        shown->window->invoke_go_to_address(
            QStringLiteral("smb://%1/Public/many").arg(QString::fromLatin1(SambaBench::address)));
        EXPECT_TRUE(test::wait_until([&] {
            return !shown->window->busy();
        }));
        EXPECT_EQ(shown->window->list_message().toStdString(), "") << "the folder was listed";
        return shown;
    }

    /// Presses Refresh with the server stopped before it, or once its listing is under way: the server stopped, or
    /// none when the listing ended first (said in the test's output).
    [[nodiscard]] static std::unique_ptr<StoppedServer> refresh_and_stop(lib::SharesWindow& window, bool during)
    {
        if (!during) {
            auto stopped = std::make_unique<StoppedServer>(s_bench->server_id());
            window.invoke_refresh();
            return stopped;
        }
        const std::vector<long> before = children_of(s_bench->server_id());
        const std::set<long> known(before.begin(), before.end());
        window.invoke_refresh();
        // Looked at without running events: the listing's answer waits for this thread, so the window stays busy.
        const auto end = Clock::now() + 30s;
        while (Clock::now() < end) {
            for (const long child : children_of(s_bench->server_id())) {
                if (known.contains(child))
                    continue;
                const std::optional<std::uint64_t> written = written_by(child);
                if (written && *written > listing_under_way_bytes && !own_smbclients().empty())
                    return std::make_unique<StoppedServer>(s_bench->server_id());
            }
            std::this_thread::sleep_for(200us);
        }
        return nullptr;
    }
};

double seconds_of(Clock::duration took)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(took).count() / 1000.0;
}

// A listing (Refresh) of a server that stops answering, before it or half-way, keeps the window busy until it ends
// with the words a copy ends with, within the program's limit on silence.
TEST_F(SambaListingStopInside, ARefreshOfAStoppedServerEndsWithTheWords)
{
    const auto limit = std::chrono::duration_cast<std::chrono::seconds>(core::smbclient_answer_limit);
    for (const bool during : {false, true}) {
        SCOPED_TRACE(during ? "stopped during the listing" : "stopped before the listing");
        const std::unique_ptr<ShownFolder> shown = show_folder();
        ASSERT_TRUE(shown);
        lib::SharesWindow& window = *shown->window;
        std::unique_ptr<StoppedServer> stopped;
        for (int attempt = 0; attempt < 5 && !stopped; ++attempt) {
            if (attempt > 0) {
                std::cout << "the listing ended before the server was stopped; again\n";
                ASSERT_TRUE(test::wait_until([&] {
                    return !window.busy();
                }));
            }
            stopped = refresh_and_stop(window, during);
        }
        ASSERT_TRUE(stopped) << "the listing was caught on its way";
        const auto refreshed = Clock::now();
        EXPECT_TRUE(window.busy()) << "the window is busy while the listing runs";
        EXPECT_TRUE(test::wait_until(
            [&] {
                return !window.busy();
            },
            limit * 2 + 1min));
        const auto took = Clock::now() - refreshed;
        std::cout << (during ? "stopped during" : "stopped before") << " the listing: \""
                  << window.list_message().toStdString() << "\" after " << seconds_of(took) << " s\n";
        EXPECT_EQ(window.list_message().toStdString(), core::stopped_answering_text);
        EXPECT_LE(took, limit + 30s) << "ends within the limit";
        if (during) {
            EXPECT_GE(took, limit - 1s) << "a server silent for less than the limit cuts nothing";
        }
        stopped.reset();
        shown->jobs->shut_down();
    }
}

// Closing the window (the runner's shut-down, as the program's exit does) while a listing waits for a stopped server,
// stopped before the Refresh or half-way through the listing, ends every job at once and leaves no smbclient.
TEST_F(SambaListingStopInside, AClosedWindowEndsItsListingsAtOnce)
{
    for (const bool during : {false, true}) {
        SCOPED_TRACE(during ? "stopped during the listing" : "stopped before the listing");
        const std::unique_ptr<ShownFolder> shown = show_folder();
        ASSERT_TRUE(shown);
        lib::SharesWindow& window = *shown->window;
        std::unique_ptr<StoppedServer> stopped;
        for (int attempt = 0; attempt < 5 && !stopped; ++attempt) {
            if (attempt > 0) {
                std::cout << "the listing ended before the server was stopped; again\n";
                ASSERT_TRUE(test::wait_until([&] {
                    return !window.busy();
                }));
            }
            stopped = refresh_and_stop(window, during);
        }
        ASSERT_TRUE(stopped) << "the listing was caught on its way";
        ASSERT_TRUE(test::wait_until([] {
            return !own_smbclients().empty();
        })) << "the listing's smbclient runs";
        ASSERT_TRUE(window.busy());
        const auto closed = Clock::now();
        shown->jobs->shut_down();
        const auto took = Clock::now() - closed;
        std::cout << (during ? "stopped during" : "stopped before") << " the listing: the jobs ended "
                  << seconds_of(took) << " s after the close\n";
        EXPECT_LE(took, close_limit) << "the close waits for no server";
        EXPECT_EQ(own_smbclients(), std::vector<long>{}) << "no smbclient is left";
        EXPECT_EQ(shown->jobs->active_count(), 0);
        stopped.reset();
    }
}

} // namespace samba_listing_stop_bench
