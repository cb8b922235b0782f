#include "core/system/this_pc_kind.h"
#include "lib/app/application.h"
#include "lib/checks/check_jobs.h"
#include "lib/devices/scan_job.h"
#include "lib/window/job_runner.h"
#include "main_window_fixture.h"
#include "support/bench_skip.h"
#include "support/event_wait.h"
#include "support/own_namespace.h"
#include "support/program_run.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

// The connection check is an Internet check, so the quit with jobs running happens only inside a network namespace
// this test makes: the outer test re-runs this program under "unshare -n" and the inner test refuses to run
// anywhere else.

namespace
{

using namespace std::chrono_literals;

constexpr const char* inside_marker = "ZORVIK_QUIT_TEST_NETNS";

/// Runs the event loop the way the program does and quits it after `delay`, then stops the application's jobs
/// as the program's exit does. `quitting`, when given, is set as the quit is asked for.
void run_and_quit(lib::MainWindow& window,
    lib::AppState& app,
    std::chrono::milliseconds delay,
    std::atomic<bool>* quitting = nullptr)
{
    QTimer::singleShot(delay, qApp, [quitting] {
        if (quitting)
            *quitting = true;
        QCoreApplication::quit();
    });
    ASSERT_FALSE(lib::run_event_loop(window, app.switches, false, false));
    app.jobs->shut_down();
}

/// Waits (up to the hang limit) until `flag` is set, as a slow job waits for its answer.
void wait_for_flag(const std::atomic<bool>& flag)
{
    const auto end = std::chrono::steady_clock::now() + test::hang_limit;
    while (!flag && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
}

TEST(ApplicationQuit, WithJobsRunningInsideItsOwnNetworkNamespace)
{
    if (std::getenv(inside_marker))
        GTEST_SKIP() << "this is the inner run";
    if (!test::can_make_network_namespace())
        SKIP_OR_FAIL_BENCH() << "cannot make a network namespace here (needs root and unshare); the connection check "
                                "is not run outside one";
    const test::InnerRun inner = test::run_self_in_own_namespace(inside_marker, "ApplicationQuitInside.*");
    ASSERT_TRUE(inner.finished);
    EXPECT_EQ(inner.exit_code, 0) << inner.output;
    EXPECT_NE(inner.output.find("[  PASSED  ] 1 test"), std::string::npos) << inner.output;
    EXPECT_EQ(inner.output.find("SKIPPED"), std::string::npos) << inner.output;
}

class ApplicationQuitInside : public ui_test::MainWindowTest
{
protected:
    void SetUp() override
    {
        if (!std::getenv(inside_marker))
            GTEST_SKIP() << "runs only inside the namespace that ApplicationQuit makes";
        ASSERT_TRUE(test::only_loopback_here()) << "refusing to check the Internet outside a namespace of our own";
        ASSERT_EQ(std::system("ip link set lo up"), 0);
        MainWindowTest::SetUp();
    }
};

TEST_F(ApplicationQuitInside, NoJobOutlivesTheApplication)
{
    auto app = lib::start_application(*window, ui_test::demo_options()).value.value();

    // Names that cannot be found: the check fails at once and then keeps its shortest time.
    core::Endpoints endpoints;
    endpoints.check_host = "check.zorvik.invalid";
    endpoints.trace_base = "https://localhost";
    endpoints.rdap_base = "https://localhost";
    endpoints.resolver_echo_host = "echo.zorvik.invalid";
    window->set_status_check_list({});
    lib::start_connection_check_job(*window, {}, endpoints);

    // The scan's two steps are still under way when the quit is asked for, however busy the machine: they end only
    // after it.
    std::atomic<bool> quitting{false};
    std::atomic<bool> scan_step_ended{false};
    std::atomic<bool> address_checked{false};
    bool scan_finished = false;
    lib::ScanWork work;
    work.scan_step = [&] {
        wait_for_flag(quitting);
        std::this_thread::sleep_for(300ms);
        scan_step_ended = true;
        return core::ProbeMap{};
    };
    work.address_check = [&] {
        wait_for_flag(quitting);
        std::this_thread::sleep_for(100ms);
        address_checked = true;
        return std::optional<std::string>();
    };
    ASSERT_TRUE(lib::start_scan_job(
        {true, true},
        std::make_shared<lib::ScanResultSlot>(),
        QPointer<QObject>(window.get()),
        [&] {
            scan_finished = true;
        },
        std::move(work)));
    ASSERT_GE(app->jobs->active_count(), 2);

    run_and_quit(*window, *app, 0ms, &quitting);

    EXPECT_EQ(app->jobs->active_count(), 0);
    EXPECT_TRUE(scan_step_ended.load()) << "the exit waited for the scan";
    EXPECT_TRUE(address_checked.load()) << "the address check ran beside the scan step, and the exit waited for it";
    EXPECT_TRUE(window->status_check_list()->rows().empty()) << "the check's result was not applied after the quit";
    EXPECT_FALSE(lib::start_job([] {})) << "no job starts once the application's runner stopped";

    // What the jobs posted before they ended finds its window gone and changes nothing.
    app.reset();
    window.reset();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(scan_finished);
}

using ApplicationRestart = ui_test::MainWindowTest;

TEST_F(ApplicationRestart, AStartLearnsThisComputersKind)
{
    auto app = lib::start_application(*window, ui_test::demo_options()).value.value();
    run_and_quit(*window, *app, 10ms);
    // The kind is learnt on a thread nobody waits for, so it may arrive after the quit.
    ASSERT_TRUE(test::wait_until([] {
        return !core::this_pc_kind().empty();
    })) << "no start ever learnt this computer's kind";
    EXPECT_TRUE(core::known_computer_kind(core::this_pc_kind())) << core::this_pc_kind();
}

TEST_F(ApplicationRestart, TheSampleNetworkStartsAndQuitsAHundredTimes)
{
    constexpr int runs = 100;
    // About a tenth of a second each on an idle machine; a hang, not a busy machine, takes this long.
    constexpr qint64 bound_ms = 20000;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE(run);
        if (!window) {
            QString error;
            window = lib::MainWindow::create(&error);
            ASSERT_TRUE(window) << error.toStdString();
        }
        QElapsedTimer clock;
        clock.start();
        auto app = lib::start_application(*window, ui_test::demo_options()).value.value();
        run_and_quit(*window, *app, 10ms);
        EXPECT_EQ(app->jobs->active_count(), 0);
        app.reset();
        window.reset();
        QCoreApplication::processEvents();
        ASSERT_LT(clock.elapsed(), bound_ms) << "a start and quit took too long";
    }
}

} // namespace
