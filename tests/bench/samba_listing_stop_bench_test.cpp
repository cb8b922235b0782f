#include "core/sharing/smbclient/smbclient_run.h"
#include "lib/app/app_state.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/window/job_runner.h"
#include "support/bench_skip.h"
#include "support/event_wait.h"
#include "support/file_trees.h"
#include "support/program_run.h"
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
#include <sstream>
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
/// Where a connection's packets are dropped from, in bytes both ways: its greeting and sign-in take a few
/// kilobytes, while smbclient takes a listing of the folder in one answer of about 270 KB.
constexpr int listing_cut_bytes = 64 * 1024;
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
    // The figures of each case.
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("stopped before") || line.starts_with("answer cut"))
            std::cout << line << "\n";
    }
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

/// Drops every packet of the server's connections past their first `listing_cut_bytes` until it goes: a listing's
/// answer stops half-way, and the connection stays open with nothing more coming, as from a computer taken off the
/// network in the middle of it. (The answer is one, written at once: the server cannot be stopped half-way through
/// it.)
class CutAnswers
{
public:
    CutAnswers()
    {
        for (const std::string& command : {std::string("add table inet zorvikcut"),
                 std::string("add chain inet zorvikcut out { type filter hook output priority 0; }"),
                 "add rule inet zorvikcut out ip saddr " + std::string(SambaBench::address)
                     + " tcp sport 445 ct bytes gt " + std::to_string(listing_cut_bytes) + " counter drop"}) {
            const test::ProgramResult added = nft(command);
            EXPECT_EQ(added.exit_code, 0) << command << ": " << added.err;
        }
        // Connections count their bytes only with this on.
        std::ofstream("/proc/sys/net/netfilter/nf_conntrack_acct") << "1\n";
    }
    CutAnswers(const CutAnswers&) = delete;
    CutAnswers& operator=(const CutAnswers&) = delete;
    ~CutAnswers()
    {
        (void)nft("delete table inet zorvikcut");
    }

    /// A packet was dropped: an answer was cut.
    [[nodiscard]] static bool cut_one()
    {
        const std::string rules = nft("list chain inet zorvikcut out").out;
        const auto at = rules.find("packets ");
        return at != std::string::npos && rules.compare(at, 10, "packets 0 ") != 0;
    }

private:
    /// Runs nft (which the test's PATH may not reach) with the words of `command`.
    static test::ProgramResult nft(const std::string& command)
    {
        std::vector<std::string> words;
        std::istringstream split(command);
        for (std::string word; split >> word;)
            words.push_back(word);
        return test::run_program(fs::exists("/usr/sbin/nft") ? "/usr/sbin/nft" : "nft", words);
    }
};

/// A server silent to a listing: stopped before it, or its answer cut half-way.
struct Silence {
    std::unique_ptr<StoppedServer> stopped;
    std::unique_ptr<CutAnswers> cut;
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

    /// Presses Refresh with the server stopped before it, or with the answer to the listing cut half-way.
    [[nodiscard]] static Silence refresh_silent(lib::SharesWindow& window, bool during)
    {
        Silence silence;
        if (during)
            silence.cut = std::make_unique<CutAnswers>();
        else
            silence.stopped = std::make_unique<StoppedServer>(s_bench->server_id());
        window.invoke_refresh();
        return silence;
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
        SCOPED_TRACE(during ? "its answer cut half-way" : "stopped before the listing");
        const std::unique_ptr<ShownFolder> shown = show_folder();
        ASSERT_TRUE(shown);
        lib::SharesWindow& window = *shown->window;
        Silence silence = refresh_silent(window, during);
        const auto refreshed = Clock::now();
        EXPECT_TRUE(window.busy()) << "the window is busy while the listing runs";
        EXPECT_TRUE(test::wait_until(
            [&] {
                return !window.busy();
            },
            limit * 2 + 1min));
        const auto took = Clock::now() - refreshed;
        std::cout << (during ? "answer cut half-way through" : "stopped before") << " the listing: \""
                  << window.list_message().toStdString() << "\" after " << seconds_of(took) << " s\n";
        EXPECT_EQ(window.list_message().toStdString(), core::stopped_answering_text);
        EXPECT_TRUE(!during || CutAnswers::cut_one()) << "the answer was cut half-way";
        EXPECT_LE(took, limit + 30s) << "ends within the limit";
        if (during) {
            EXPECT_GE(took, limit - 1s) << "a server silent for less than the limit cuts nothing";
        }
        silence = {};
        shown->jobs->shut_down();
    }
}

// Closing the window (the runner's shut-down, as the program's exit does) while a listing waits for a stopped server,
// stopped before the Refresh or half-way through the listing, ends every job at once and leaves no smbclient.
TEST_F(SambaListingStopInside, AClosedWindowEndsItsListingsAtOnce)
{
    for (const bool during : {false, true}) {
        SCOPED_TRACE(during ? "its answer cut half-way" : "stopped before the listing");
        const std::unique_ptr<ShownFolder> shown = show_folder();
        ASSERT_TRUE(shown);
        lib::SharesWindow& window = *shown->window;
        Silence silence = refresh_silent(window, during);
        ASSERT_TRUE(test::wait_until([during] {
            return !own_smbclients().empty() && (!during || CutAnswers::cut_one());
        })) << "the listing's smbclient runs, its answer cut";
        ASSERT_TRUE(window.busy());
        const auto closed = Clock::now();
        shown->jobs->shut_down();
        const auto took = Clock::now() - closed;
        std::cout << (during ? "answer cut half-way through" : "stopped before") << " the listing: the jobs ended "
                  << seconds_of(took) << " s after the close\n";
        EXPECT_LE(took, close_limit) << "the close waits for no server";
        EXPECT_EQ(own_smbclients(), std::vector<long>{}) << "no smbclient is left";
        EXPECT_EQ(shown->jobs->active_count(), 0);
        silence = {};
    }
}

} // namespace samba_listing_stop_bench
