#include "core/sharing/other_computers/computer_shares.h"
#include "core/sharing/other_computers/remote_file_ops_choice.h"
#include "core/sharing/transfers/paste_work.h"
#include "core/sharing/transfers/transfer_list.h"
#include "lib/app/app_state.h"
#include "lib/app/shared_folders_wiring.h"
#include "lib/app/shares_window_entry.h"
#include "lib/app/shares_window_wiring.h"
#include "lib/main_window/main_window.h"
#include "lib/shares_window/shares_window.h"
#include "lib/shares_window/shares_window_session.h"
#include "lib/window/job_runner.h"
#include "support/bench_skip.h"
#include "support/deadline_worker.h"
#include "support/event_wait.h"
#include "support/file_trees.h"
#include "support/process_files.h"
#include "support/samba_bench.h"
#include "support/samba_bench_suite.h"
#include "support/wait_limits.h"
#include "support/window_paste.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stop_token>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace samba_stop_bench
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::SambaBench;
using Clock = std::chrono::steady_clock;

constexpr const char* stop_inner_marker = "ZORVIK_SAMBA_STOP_INNER";
constexpr const char* stop_inner_filter = "SambaStopInside.*";
constexpr const char* child_folder_variable = "ZORVIK_STOP_CHILD_FOLDER";
/// How soon a Cancel ends a move, whatever the server does.
constexpr auto cancel_limit = 1s;
/// How soon a closed window's jobs are over, and an ending program has gone, whatever the servers do.
constexpr auto close_limit = 2s;

TEST(SambaStop, EveryWaitEndsAtAStopOnARealServerInItsOwnNamespace)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    test::SambaRunOptions options;
    options.wait = std::chrono::minutes(15);
    const test::InnerRun run = test::run_self_in_samba_namespace(stop_inner_marker, stop_inner_filter, options);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, stop_inner_filter)) << run.output;
    // The figures of each case.
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("figure: "))
            std::cout << line.substr(8) << "\n";
    }
}

/// The processes a process started, by its tasks' lists.
std::vector<long> stop_children_of(long parent)
{
    std::vector<long> children;
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(parent) + "/task", error)) {
        std::ifstream list(task.path() / "children");
        for (long child = 0; list >> child;)
            children.push_back(child);
    }
    return children;
}

/// The name of process `id`'s program, empty once it is gone.
std::string stop_program_of(long id)
{
    std::ifstream comm("/proc/" + std::to_string(id) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

/// The processes of program `name` below process `root`, at any depth.
std::vector<long> programs_below(long root, const std::string& name)
{
    std::vector<long> all{root};
    std::vector<long> found;
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (const long child : stop_children_of(all[i])) {
            all.push_back(child);
            if (stop_program_of(child) == name)
                found.push_back(child);
        }
    }
    return found;
}

/// smbd and every process below it.
std::vector<long> stop_server_processes(long server)
{
    std::vector<long> all{server};
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (const long child : stop_children_of(all[i]))
            all.push_back(child);
    }
    return all;
}

double seconds_of(Clock::duration took)
{
    return std::chrono::duration<double>(took).count();
}

/// Holds the bench's server still (SIGSTOP, smbd and its connections) until it goes: it keeps every connection
/// open, and its kernel still accepts new ones, but it answers nothing, as a computer that hangs.
class HeldServer
{
public:
    HeldServer()
    {
        for (const long id : stop_server_processes(s_server))
            (void)::kill(static_cast<pid_t>(id), SIGSTOP);
    }
    HeldServer(const HeldServer&) = delete;
    HeldServer& operator=(const HeldServer&) = delete;
    ~HeldServer()
    {
        for (const long id : stop_server_processes(s_server))
            (void)::kill(static_cast<pid_t>(id), SIGCONT);
    }

    static inline long s_server = 0;
};

/// The steps of a move at which the server is made to stop answering.
enum class MoveStep { List, Fetch, Remove, Put, Rename };

const char* move_step_name(MoveStep step)
{
    switch (step) {
    case MoveStep::List:
        return "list";
    case MoveStep::Fetch:
        return "fetch";
    case MoveStep::Remove:
        return "remove";
    case MoveStep::Put:
        return "put";
    case MoveStep::Rename:
        return "rename";
    }
    return "";
}

/// The program's file operations of a job, whose server stops answering as the job first comes to one step: the
/// server is held still just before that operation goes to it. The clean-up a Cancel leaves goes through the
/// program's operations of its own, as ever.
class SilentAtStep final : public core::RemoteFileOps
{
public:
    SilentAtStep(std::unique_ptr<core::RemoteFileOps> ops, MoveStep step, std::function<void()> silence)
        : m_ops(std::move(ops))
        , m_step(step)
        , m_silence(std::move(silence))
    {
    }

    std::unique_ptr<core::RemoteFileOps> with_control(const core::JobControl& control) override
    {
        return m_ops->with_control(control);
    }
    core::Result<std::vector<core::FolderItem>> list(const core::RemoteFolder& folder) override
    {
        at(MoveStep::List);
        return m_ops->list(folder);
    }
    core::Result<std::vector<core::FolderItem>> list_with_own_parts(const core::RemoteFolder& folder) override
    {
        at(MoveStep::List);
        return m_ops->list_with_own_parts(folder);
    }
    core::Result<core::Done> fetch(const core::RemoteFolder& folder,
        const std::string& name,
        const fs::path& local_target,
        const core::TransferProgress& progress) override
    {
        at(MoveStep::Fetch);
        return m_ops->fetch(folder, name, local_target, progress);
    }
    core::Result<core::Done> put(const fs::path& local_source,
        const core::RemoteFolder& folder,
        const std::string& name,
        const core::TransferProgress& progress) override
    {
        at(MoveStep::Put);
        return m_ops->put(local_source, folder, name, progress);
    }
    core::Result<core::Done> remove(const core::RemoteFolder& folder, const std::string& name, bool is_folder) override
    {
        at(MoveStep::Remove);
        return m_ops->remove(folder, name, is_folder);
    }
    core::Result<core::Done> remove_empty_folder(const core::RemoteFolder& folder, const std::string& name) override
    {
        at(MoveStep::Remove);
        return m_ops->remove_empty_folder(folder, name);
    }
    core::Result<core::Done> make_folder(const core::RemoteFolder& folder, const std::string& name) override
    {
        return m_ops->make_folder(folder, name);
    }
    core::Result<core::Done>
    rename(const core::RemoteFolder& folder, const std::string& from, const std::string& to) override
    {
        at(MoveStep::Rename);
        return m_ops->rename(folder, from, to);
    }
    std::vector<core::Result<core::Done>> put_files(const std::vector<core::FileToSend>& files,
        const core::RemoteFolder& folder,
        const core::BatchProgress& progress) override
    {
        at(MoveStep::Put);
        return m_ops->put_files(files, folder, progress);
    }
    std::vector<core::Result<core::Done>> fetch_files(const core::RemoteFolder& folder,
        const std::vector<core::FileToFetch>& files,
        const core::BatchProgress& progress) override
    {
        at(MoveStep::Fetch);
        return m_ops->fetch_files(folder, files, progress);
    }
    std::vector<core::Result<core::Done>> rename_all(const core::RemoteFolder& folder,
        const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        at(MoveStep::Rename);
        return m_ops->rename_all(folder, renames);
    }
    std::function<std::vector<core::Result<core::Done>>()> start_rename_all(const core::RemoteFolder& folder,
        const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        at(MoveStep::Rename);
        return m_ops->start_rename_all(folder, renames);
    }
    std::vector<core::Result<core::Done>> rename_all_out_of(const core::RemoteFolder& folder,
        const std::string& inside,
        const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        at(MoveStep::Rename);
        return m_ops->rename_all_out_of(folder, inside, renames);
    }
    std::function<std::vector<core::Result<core::Done>>()> start_rename_all_out_of(const core::RemoteFolder& folder,
        const std::string& inside,
        const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        at(MoveStep::Rename);
        return m_ops->start_rename_all_out_of(folder, inside, renames);
    }
    std::vector<core::Result<core::Done>> remove_files(const core::RemoteFolder& folder,
        const std::vector<std::string>& names,
        std::uint64_t bytes = 0) override
    {
        at(MoveStep::Remove);
        return m_ops->remove_files(folder, names, bytes);
    }

private:
    void at(MoveStep step)
    {
        if (step == m_step && m_silence) {
            m_silence();
            m_silence = nullptr;
        }
    }

    std::unique_ptr<core::RemoteFileOps> m_ops;
    MoveStep m_step;
    std::function<void()> m_silence;
};

/// The local folder of the child program of a case (`SambaStopInBenchChild`), which it watches for "quit" and
/// "close".
fs::path child_folder()
{
    const char* folder = std::getenv(child_folder_variable);
    return folder ? fs::path(folder) : fs::path();
}

// The program of a case, in a process of its own: the Zorvik Shares window of "--shares" on the real network while
// a move out of a folder of the bench's server runs, until the process is told to end (an end signal, or the files
// "quit" and "close": what the tray's Quit and closing the window do).
TEST(SambaStopInBenchChild, MovesUntilItIsEnded)
{
    const fs::path folder = child_folder();
    if (folder.empty())
        GTEST_SKIP() << "runs only as a bench case's own process";
    const core::RemoteFolder many{SambaBench::address, "Public", {"many"}, std::nullopt};
    test::WindowPaste move({many, {{"a.txt", false}}, {}, folder / "to", {}, true});
    // Once the window runs, and takes end signals as its Quit: that it does, and what the case asks.
    QTimer::singleShot(0, [folder] {
        std::ofstream(folder / "running").flush();
    });
    QTimer asked;
    QObject::connect(&asked, &QTimer::timeout, [folder] {
        if (fs::exists(folder / "quit")) {
            QCoreApplication::quit();
        } else if (fs::exists(folder / "close")) {
            for (QWindow* window : QGuiApplication::topLevelWindows())
                window->close();
        }
    });
    asked.start(20);
    lib::StartOptions options;
    options.real_network = true;
    options.link_enabled = false;
    std::string error;
    const int code = lib::shares_window_standalone(options, &error);
    std::cout << "the window's run ended with " << code << " " << error << std::endl;
    // The process ends here, as the program's does once its window's run is over: whatever that run left unfinished
    // goes with it, and nothing of this test waits for it.
    std::_Exit(code == 0 && error.empty() ? 0 : 1);
}

class SambaStopInside : public test::SambaBenchSuite<SambaStopInside>
{
public:
    static constexpr const char* bench_marker = stop_inner_marker;
    static constexpr const char* local_prefix = "zorvik-stop-local-";
    static constexpr bool empty_public_around_each = true;

protected:
    void SetUp() override
    {
        SambaBenchSuite::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        HeldServer::s_server = s_bench->server_id();
        fs::create_directories(public_folder() / "many");
        for (int i = 0; i < 20; ++i)
            test::write_text_file(public_folder() / "many" / ("file " + std::to_string(i) + ".txt"), "file");
        test::write_text_file(public_folder() / "many" / "a.txt", "alpha");
        test::open_to_everyone(public_folder());
    }

    /// This program's smbclient processes, at any depth.
    static std::vector<long> own_smbclients()
    {
        return programs_below(::getpid(), "smbclient");
    }
    /// Waits for the server to let go of everything it held for a case, so the next one finds it answering.
    static void server_answers_again()
    {
        EXPECT_TRUE(test::wait_for(
            [] {
                return core::list_folder_once({SambaBench::address, "Public", {}, std::nullopt}, core::JobControl{})
                    .ok();
            },
            test::hang_limit))
            << "the server answers again";
    }
};

/// What a move that was cancelled left: each of its files whole at the source or at the destination, never lost.
bool nothing_lost(const fs::path& source, const fs::path& destination, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        std::error_code error;
        const bool there = fs::is_regular_file(source / name, error);
        const bool here = fs::is_regular_file(destination / name, error);
        if (!there && !here)
            return false;
    }
    return true;
}

// A Cancel of a move whose server stops answering at one of its steps (its listing, a file coming down or going up,
// the removal of a source, the rename of a part to its name) ends the move within a second, as cancelled, and
// nothing of it is lost: each file is whole at its source or at its destination.
TEST_F(SambaStopInside, ACancelEndsAMoveAtEachOfItsSteps)
{
    struct Case {
        MoveStep step;
        /// Down from the server, or up to it.
        bool down;
        /// The items moved: a file alone is renamed to its name at once, not beside the next one's sending.
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {MoveStep::List, true, {"big.bin", "small.txt"}},
        {MoveStep::Fetch, true, {"big.bin", "small.txt"}},
        {MoveStep::Remove, true, {"big.bin", "small.txt"}},
        {MoveStep::Put, false, {"big.bin", "small.txt"}},
        {MoveStep::Rename, false, {"small.txt"}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(move_step_name(c.step));
        const std::string name = "case" + std::to_string(++number);
        const fs::path there = public_folder() / name;
        fs::create_directories(there);
        test::open_to_everyone(there);
        const fs::path here = m_local / name;
        fs::create_directories(here / "to");
        const std::vector<std::string>& names = c.names;
        const fs::path from = c.down ? there : here;
        test::write_big_file(from / "big.bin", 1);
        test::write_text_file(from / "small.txt", "small");
        test::open_to_everyone(there);
        const core::RemoteFolder folder{SambaBench::address, "Public", {name}, std::nullopt};
        core::PasteRequest request;
        request.source = c.down ? core::CopyPlace(folder) : core::CopyPlace(here);
        request.destination = c.down ? core::CopyPlace(here / "to") : core::CopyPlace(folder);
        for (const std::string& moved : names)
            request.items.push_back({moved, false});
        request.cut = true;

        core::TransferList list;
        const std::uint64_t id = list.add_transfer("Moving");
        std::unique_ptr<HeldServer> held;
        std::atomic<bool> silent = false;
        core::PasteResult result;
        // What the move borrows lives until its clean-ups are done, after its work.
        std::unique_ptr<SilentAtStep> ops;
        test::DeadlineWorker worker(
            [&] {
                (void)list.run_transfer(id, [&](const core::TransferContext& transfer) {
                    ops = std::make_unique<SilentAtStep>(core::make_remote_file_ops(transfer.control()), c.step, [&] {
                        held = std::make_unique<HeldServer>();
                        silent = true;
                    });
                    result = core::run_paste(transfer, *ops, request);
                    return result.outcome;
                });
                ops.reset();
            },
            [&] {
                held.reset();
                list.cancel_transfer(id);
            });
        ASSERT_TRUE(test::wait_for(
            [&] {
                return silent.load() || !list.job(id)->unfinished();
            },
            test::hang_limit))
            << "the move came to its step";
        ASSERT_TRUE(silent) << "the move ended before its step: " << list.job(id)->message;
        const auto cancelled = Clock::now();
        list.cancel_transfer(id);
        const bool ended = test::wait_for(
            [&] {
                return !list.job(id)->unfinished();
            },
            test::hang_limit);
        const auto took = Clock::now() - cancelled;
        std::cout << "figure: a move cancelled at its " << move_step_name(c.step) << " step ended " << seconds_of(took)
                  << " s after the Cancel" << std::endl;
        EXPECT_TRUE(ended);
        EXPECT_LE(took, cancel_limit) << "the Cancel waits for no server";
        EXPECT_EQ(list.job(id)->message, "Cancelled.");
        // The clean-up that follows the end may need the server.
        held.reset();
        ASSERT_TRUE(worker.join_within(test::hang_limit));
        EXPECT_EQ(result.outcome.text, "Cancelled.");
        EXPECT_TRUE(nothing_lost(c.down ? there : here, c.down ? here / "to" : there, names));
        server_answers_again();
    }
}

/// A window of its own job runner: the jobs it starts end when it closes, as the program's do at its exit.
struct ClosableWindow {
    std::unique_ptr<lib::JobRunner> jobs = std::make_unique<lib::JobRunner>();
    std::shared_ptr<lib::AppState> app = std::make_shared<lib::AppState>();
};

/// A Zorvik Shares window set up on `shown`'s state, the bench server among its computers with its share `share`,
/// with its session; none when the window could not be made.
struct SharesWindowOnBench {
    std::shared_ptr<lib::SharesWindow> window;
    std::shared_ptr<lib::SharesWindowSession> session;
};

std::shared_ptr<SharesWindowOnBench> open_shares_window_on_bench(ClosableWindow& shown, const char* share = "Public")
{
    QString error;
    std::shared_ptr<lib::SharesWindow> window = lib::SharesWindow::create(&error);
    if (!window) {
        ADD_FAILURE() << error.toStdString();
        return nullptr;
    }
    shown.app->shares.browser.computer_list = {
        {SambaBench::address, "Bench server", SambaBench::address, {{share, "", ""}}, false, "server", ""}};
    auto session = lib::set_up_shares_window(*window, shown.app, core::BrowsePlace{}, true);
    return std::make_shared<SharesWindowOnBench>(SharesWindowOnBench{std::move(window), std::move(session)});
}

// Closing a window whose job waits on a server that accepts and never answers (the main window's Shared Folders page
// signing in or looking for shared folders, the Zorvik Shares window signing in or listing a folder) ends every job
// of it within the close's limit, and leaves no smbclient running: the stop reaches smbclient itself. So does a
// look-up of a saved sign-in in a keyring that does not answer.
TEST_F(SambaStopInside, ClosingAWindowEndsItsWaitsOnASilentServer)
{
    struct Case {
        const char* name;
        /// Starts the job on a window of `shown`, its server held still by then, and tells what to wait for before
        /// the close: that the job runs.
        std::function<void(ClosableWindow& shown, std::shared_ptr<void>& kept)> start;
        const char* program;
    };
    const Case cases[] = {
        {"the main window's sign-in",
            [](ClosableWindow& shown, std::shared_ptr<void>& kept) {
                QString error;
                std::shared_ptr<lib::MainWindow> window = lib::MainWindow::create(&error);
                ASSERT_TRUE(window) << error.toStdString();
                lib::wire_shared_folders_handlers(*window, shown.app);
                shown.app->shares.shared_folders_state.computers = {
                    {"Bench", SambaBench::address, {}, "Needs a password"}};
                window->set_signin_open(true);
                window->invoke_sign_in(QStringLiteral("Bench"),
                    QString(),
                    QString::fromLatin1(SambaBench::password),
                    QString::fromLatin1(SambaBench::user),
                    false,
                    QString::fromLatin1(SambaBench::address));
                EXPECT_TRUE(window->signin_busy());
                kept = window;
            },
            "smbclient"},
        {"the main window's search for shared folders",
            [](ClosableWindow& shown, std::shared_ptr<void>& kept) {
                QString error;
                std::shared_ptr<lib::MainWindow> window = lib::MainWindow::create(&error);
                ASSERT_TRUE(window) << error.toStdString();
                lib::wire_shared_folders_handlers(*window, shown.app);
                for (const char* address : {SambaBench::address, SambaBench::dropping_address}) {
                    core::DeviceEntry entry;
                    entry.name = address;
                    entry.address = address;
                    entry.kind = "pc";
                    entry.online = true;
                    shown.app->devices.entries.push_back(entry);
                }
                shown.app->devices.live_entry_count = shown.app->devices.entries.size();
                window->invoke_share_search_requested();
                EXPECT_TRUE(window->share_search_busy());
                kept = window;
            },
            "smbclient"},
        {"the Zorvik Shares window's sign-in",
            [](ClosableWindow& shown, std::shared_ptr<void>& kept) {
                const std::shared_ptr<SharesWindowOnBench> shares = open_shares_window_on_bench(shown);
                ASSERT_TRUE(shares);
                lib::SharesWindow* const window = shares->window.get();
                window->invoke_open_item(0);
                window->invoke_open_sign_in();
                window->invoke_sign_in(window->sign_in_computer(),
                    window->sign_in_share(),
                    QString::fromLatin1(SambaBench::user),
                    QString::fromLatin1(SambaBench::password),
                    false);
                EXPECT_TRUE(window->sign_in_busy());
                kept = shares;
            },
            "smbclient"},
        {"the Zorvik Shares window's listing",
            [](ClosableWindow& shown, std::shared_ptr<void>& kept) {
                const std::shared_ptr<SharesWindowOnBench> shares = open_shares_window_on_bench(shown);
                ASSERT_TRUE(shares);
                lib::SharesWindow* const window = shares->window.get();
                window->invoke_go_to_address(
                    QStringLiteral("smb://%1/Public/many").arg(QString::fromLatin1(SambaBench::address)));
                EXPECT_TRUE(window->busy());
                kept = shares;
            },
            "smbclient"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClosableWindow shown;
        lib::install_job_runner(*shown.jobs);
        std::shared_ptr<void> kept;
        {
            const HeldServer held;
            c.start(shown, kept);
            ASSERT_TRUE(test::wait_until([&] {
                return !programs_below(::getpid(), c.program).empty();
            })) << "the job waits on the server";
            const auto closed = Clock::now();
            shown.jobs->shut_down();
            const auto took = Clock::now() - closed;
            std::cout << "figure: closing a window over " << c.name << " took " << seconds_of(took) << " s"
                      << std::endl;
            EXPECT_LE(took, close_limit) << "the close waits for no server";
            EXPECT_EQ(shown.jobs->active_count(), 0);
            EXPECT_TRUE(test::wait_until(
                [&] {
                    return programs_below(::getpid(), c.program).empty();
                },
                1s))
                << "no " << c.program << " is left";
        }
        kept.reset();
        server_answers_again();
    }
}

/// Whether a connection of this namespace to port 445 of IPv4 `address` waits for its answer (SYN sent).
bool connecting_to(const std::string& address)
{
    unsigned parts[4] = {0, 0, 0, 0};
    if (std::sscanf(address.c_str(), "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]) != 4)
        return false;
    // The kernel's table writes the address in the machine's byte order, the port in hex.
    char remote[32];
    std::snprintf(remote, sizeof remote, "%02X%02X%02X%02X:01BD", parts[3], parts[2], parts[1], parts[0]);
    std::istringstream table(test::read_process_file("/proc/net/tcp"));
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, other, state;
        fields >> slot >> local >> other >> state;
        if (other == remote && state == "02")
            return true;
    }
    return false;
}

// A probe of a computer that drops every packet to its file-sharing port (about 8.2 s of attempts) ends at once when
// its job is asked to stop.
TEST_F(SambaStopInside, APortProbeEndsAtTheStop)
{
    std::stop_source stop;
    core::PortState state = core::PortState::Open;
    Clock::duration took{};
    test::DeadlineWorker probing([&] {
        state = core::probe_file_sharing_port(SambaBench::dropping_address, core::JobControl(stop.get_token()));
    });
    ASSERT_TRUE(test::wait_for(
        [] {
            return connecting_to(SambaBench::dropping_address);
        },
        test::hang_limit))
        << "the probe waits for its connection";
    const auto stopped = Clock::now();
    stop.request_stop();
    ASSERT_TRUE(probing.join_within(test::hang_limit));
    took = Clock::now() - stopped;
    std::cout << "figure: a port probe of a silent computer ended " << seconds_of(took) << " s after its stop"
              << std::endl;
    EXPECT_EQ(state, core::PortState::NoAnswer);
    EXPECT_LE(took, cancel_limit) << "the probe waits out no attempt";
}

/// The keyring of this bench's session (its daemon carries the session's HOME), held still until it goes: a keyring
/// that does not answer, as one that waits to be unlocked.
class HeldKeyring
{
public:
    HeldKeyring()
    {
        const char* home = std::getenv("HOME");
        const std::string ours = std::string("HOME=") + (home ? home : "");
        for (const std::string& id : test::processes_with_variable(ours)) {
            if (stop_program_of(std::stol(id)).starts_with("gnome-keyring")) {
                m_daemons.push_back(std::stol(id));
                (void)::kill(static_cast<pid_t>(m_daemons.back()), SIGSTOP);
            }
        }
    }
    HeldKeyring(const HeldKeyring&) = delete;
    HeldKeyring& operator=(const HeldKeyring&) = delete;
    ~HeldKeyring()
    {
        for (const long id : m_daemons)
            (void)::kill(static_cast<pid_t>(id), SIGCONT);
    }
    [[nodiscard]] bool held() const
    {
        return !m_daemons.empty();
    }

private:
    std::vector<long> m_daemons;
};

// Closing the Zorvik Shares window while its listing looks up the saved sign-in of a computer that refused a guest,
// in a keyring that does not answer, ends the job at once and leaves no keyring tool running.
TEST_F(SambaStopInside, ClosingAWindowEndsASavedSignInLookUp)
{
    ClosableWindow shown;
    lib::install_job_runner(*shown.jobs);
    const std::shared_ptr<SharesWindowOnBench> shares = open_shares_window_on_bench(shown, "Private");
    ASSERT_TRUE(shares);
    lib::SharesWindow* const window = shares->window.get();
    const HeldKeyring keyring;
    ASSERT_TRUE(keyring.held()) << "the session's keyring runs";
    window->invoke_go_to_address(QStringLiteral("smb://%1/Private").arg(QString::fromLatin1(SambaBench::address)));
    ASSERT_TRUE(test::wait_until([&] {
        return !programs_below(::getpid(), "secret-tool").empty();
    })) << "the listing, refused to a guest, looks for a saved sign-in";
    const auto closed = Clock::now();
    shown.jobs->shut_down();
    const auto took = Clock::now() - closed;
    std::cout << "figure: closing a window over a saved sign-in's look-up took " << seconds_of(took) << " s"
              << std::endl;
    EXPECT_LE(took, close_limit) << "the close waits for no keyring";
    EXPECT_TRUE(test::wait_until(
        [&] {
            return programs_below(::getpid(), "secret-tool").empty();
        },
        1s))
        << "no keyring tool is left";
}

// The program ended while a move out of a folder of a server that accepts and never answers waits for its listing:
// an end signal (SIGTERM, SIGINT, SIGHUP), Quit or closing the window ends the whole program within the close's
// limit, and nothing of it is left running.
TEST_F(SambaStopInside, AnEndOfTheProgramWaitsForNoServer)
{
    enum class End { Term, Interrupt, HangUp, Quit, Close };
    struct Case {
        const char* name;
        End end;
    };
    const Case cases[] = {
        {"SIGTERM", End::Term},
        {"SIGINT", End::Interrupt},
        {"SIGHUP", End::HangUp},
        {"Quit", End::Quit},
        {"closing the window", End::Close},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = m_local / c.name;
        fs::create_directories(folder / "to");
        QProcess child;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(child_folder_variable), QString::fromStdString(folder.string()));
        environment.remove(QString::fromLatin1(stop_inner_marker));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        std::optional<HeldServer> held;
        held.emplace();
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=SambaStopInBenchChild.MovesUntilItIsEnded")});
        ASSERT_TRUE(child.waitForStarted(test::hang_limit_ms));
        const long id = child.processId();
        // The window runs, and the move's listing waits on the server.
        const bool waiting = test::wait_for(
            [&] {
                return fs::exists(folder / "running") && !programs_below(id, "smbclient").empty();
            },
            test::hang_limit);
        if (!waiting) {
            child.kill();
            child.waitForFinished(test::hang_limit_ms);
            ADD_FAILURE() << "the child's move waits on the server: " << child.readAll().toStdString();
            continue;
        }
        const auto ended_at = Clock::now();
        switch (c.end) {
        case End::Term:
            (void)::kill(static_cast<pid_t>(id), SIGTERM);
            break;
        case End::Interrupt:
            (void)::kill(static_cast<pid_t>(id), SIGINT);
            break;
        case End::HangUp:
            (void)::kill(static_cast<pid_t>(id), SIGHUP);
            break;
        case End::Quit:
            std::ofstream(folder / "quit").flush();
            break;
        case End::Close:
            std::ofstream(folder / "close").flush();
            break;
        }
        const bool gone = child.waitForFinished(test::hang_limit_ms);
        const auto took = Clock::now() - ended_at;
        if (!gone) {
            child.kill();
            child.waitForFinished(test::hang_limit_ms);
        }
        const std::string output = child.readAll().toStdString();
        std::cout << "figure: " << c.name << " ended the program " << seconds_of(took) << " s after it was asked"
                  << std::endl;
        EXPECT_TRUE(gone) << output;
        EXPECT_LE(took, close_limit) << output;
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(child.exitCode(), 0) << output;
        EXPECT_TRUE(test::wait_until(
            [&] {
                return own_smbclients().empty();
            },
            2s))
            << "no smbclient is left";
        held.reset();
        server_answers_again();
    }
}

} // namespace samba_stop_bench
