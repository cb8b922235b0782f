#include "core/link/link_group.h"
#include "core/link/peer_book.h"
#include "lib/app/application.h"
#include "lib/app/link_wiring.h"
#include "lib/link/link_start.h"
#include "lib/link/link_timers.h"
#include "main_window_fixture.h"
#include "support/bench_skip.h"
#include "support/own_namespace.h"
#include "support/program_run.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

// The real mode scans, probes and searches for Link computers, so these starts run only inside a network namespace
// made for them: the outer test re-runs this program under `unshare -n` and the inner tests refuse to run anywhere
// else.

namespace
{

constexpr const char* start_inside_marker = "ZORVIK_START_TEST_NETNS";

std::string hex_key(char digit)
{
    return std::string(64, digit);
}

/// Only loopback is visible: the namespace is our own and empty.

bool wait_until(const std::function<bool()>& done, int timeout_ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeout_ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool link_port_answers()
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, core::link_port);
    return socket.waitForConnected(test::hang_limit_ms);
}

std::set<std::string> timer_names(const lib::AppState& app)
{
    std::set<std::string> names;
    for (const auto& timer : app.timers)
        names.insert(timer->objectName().toStdString());
    return names;
}

TEST(RealModeStart, RunsInsideItsOwnNetworkNamespace)
{
    if (std::getenv(start_inside_marker))
        GTEST_SKIP() << "this is the inner run";
    if (!test::can_make_network_namespace())
        SKIP_OR_FAIL_BENCH() << "cannot make a network namespace here (needs root and unshare); the real-mode start "
                                "is not run outside one";
    const test::InnerRun inner = test::run_self_in_own_namespace(start_inside_marker, "RealModeInside.*");
    EXPECT_TRUE(test::every_inner_test_passed(inner, "RealModeInside.*"));
}

class RealModeInside : public ui_test::MainWindowTest
{
protected:
    void SetUp() override
    {
        if (!std::getenv(start_inside_marker))
            GTEST_SKIP() << "runs only inside the namespace that RealModeStart makes";
        ASSERT_TRUE(test::only_loopback_here()) << "not in an empty network namespace";
        ASSERT_EQ(std::system("ip link set lo up"), 0);
        ASSERT_TRUE(m_dir.isValid());
        folder = std::filesystem::path(m_dir.path().toStdString());
        MainWindowTest::SetUp();
    }

    [[nodiscard]] lib::StartOptions real_options(bool link_on = true) const
    {
        lib::StartOptions options;
        options.real_network = true;
        options.link_enabled = link_on;
        options.data_folder = folder;
        options.config_path = folder / "network.json";
        return options;
    }

    void know_a_computer(const std::string& address = "192.0.2.10:47321") const
    {
        core::PeerBook book;
        core::merge_peer(book, core::Peer{"Office PC", hex_key('1'), address, 1000, 1000, {}});
        ASSERT_FALSE(core::write_peer_book_json(book, core::peers_json_path(folder)));
    }

    void write_group(const core::State& state) const
    {
        ASSERT_FALSE(core::write_group_state_json(state, folder / "group.json"));
    }

    std::filesystem::path folder;

private:
    QTemporaryDir m_dir;
};

TEST_F(RealModeInside, ListensOnlyWithALinkToServe)
{
    struct Case {
        const char* name;
        bool known_computer;
        bool in_group;
        bool joining;
        bool listens;
    };
    const Case cases[] = {
        {"no Link computer, group or join", false, false, false, false},
        {"knows another Link computer", true, false, false, true},
        {"belongs to a Link group", false, true, false, true},
        {"waits to join a Link", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (c.known_computer)
            know_a_computer();
        core::State group;
        if (c.in_group)
            group.group = core::Group{"g1", "Home", 1000, {core::Member{hex_key('2'), "Lounge Laptop", 1000}}, {}};
        if (c.joining)
            group.joining = core::Joining{hex_key('3'), "Study PC", "192.0.2.11:47321", "Home", 1000};
        write_group(group);

        auto app = lib::start_application(*window, real_options()).value.value();
        EXPECT_EQ(app->link.link_server.handle.has_value(), c.listens);
        EXPECT_EQ(link_port_answers(), c.listens);
        EXPECT_TRUE(window->notice_text().isEmpty());
        const auto timers = timer_names(*app);
        for (const char* name : {"firewall_timer", "first_scan_timer", "scan_timer", "link_search_timer"})
            EXPECT_TRUE(timers.count(name)) << name;

        app.reset();
        EXPECT_TRUE(wait_until(
            [] {
                return !link_port_answers();
            },
            test::hang_limit_ms))
            << "the server stops with its state";
    }
}

TEST_F(RealModeInside, NoLinkOptionLoadsTheLinkFilesButNeverListens)
{
    know_a_computer();
    const auto app = lib::start_application(*window, real_options(false)).value.value();
    EXPECT_FALSE(app->link.link_server.handle);
    EXPECT_FALSE(link_port_answers());
    EXPECT_EQ(core::list_peers(*app->link.link_state).size(), 1U) << "the peer book is still loaded";
    const auto timers = timer_names(*app);
    EXPECT_TRUE(timers.count("firewall_timer"));
    EXPECT_FALSE(timers.count("link_search_timer"));
    EXPECT_FALSE(timers.count("first_link_search_timer"));
}

// The other copy is a process of its own, as it is for a user. A listener of this process would not do: every
// program the start runs meanwhile (the firewall check) holds this process's sockets from its fork to its exec, so
// the port would stay taken for a moment after the close.
TEST_F(RealModeInside, PortTakenByAnotherCopyStartsWithoutServerAndQuietly)
{
    QProcess other_copy;
    other_copy.start(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import socket, sys\n"
                           "s = socket.socket()\n"
                           "s.bind(('0.0.0.0', int(sys.argv[1])))\n"
                           "s.listen()\n"
                           "print('listening', flush=True)\n"
                           "sys.stdin.read()\n"),
            QString::number(core::link_port)});
    while (!other_copy.canReadLine())
        ASSERT_TRUE(other_copy.waitForReadyRead(test::hang_limit_ms))
            << other_copy.readAllStandardError().toStdString();
    ASSERT_EQ(other_copy.readLine(), QByteArray("listening\n"));
    know_a_computer();
    const auto app = lib::start_application(*window, real_options()).value.value();
    EXPECT_FALSE(app->link.link_server.handle);
    EXPECT_TRUE(window->notice_text().isEmpty()) << "a failed listen is not shown at start";

    const auto sentence = lib::start_link_listening(app->start, app->link);
    ASSERT_TRUE(sentence);
    EXPECT_TRUE(sentence->startsWith(QStringLiteral("Could not start listening for other computers (")))
        << sentence->toStdString();
    EXPECT_TRUE(sentence->endsWith(QStringLiteral("). Is another copy running?"))) << sentence->toStdString();

    other_copy.closeWriteChannel();
    ASSERT_TRUE(other_copy.waitForFinished(test::hang_limit_ms)) << "the other copy quits";
    const auto again = lib::start_link_listening(app->start, app->link);
    EXPECT_FALSE(again) << "a later try succeeds once the port is free: " << again.value_or(QString()).toStdString();
    EXPECT_TRUE(app->link.link_server.handle);
    EXPECT_FALSE(lib::start_link_listening(app->start, app->link)) << "a running server is kept";
}

TEST_F(RealModeInside, LinkSearchFromThePageReportsNobodyReached)
{
    know_a_computer();
    const auto app = lib::start_application(*window, real_options()).value.value();
    int changes = 0;
    app->link.config_changed = [&] {
        ++changes;
    };

    window->invoke_link_search_requested();
    EXPECT_TRUE(window->link_page_state().link_busy());
    EXPECT_EQ(window->link_page_state().link_message(), QStringLiteral("Looking for your other computers..."));
    lib::start_link_search(*window, *app, false);
    EXPECT_EQ(changes, 0) << "a second search waits for the first";

    ASSERT_TRUE(wait_until(
        [&] {
            return !window->link_page_state().link_busy();
        },
        test::hang_limit_ms));
    EXPECT_EQ(window->link_page_state().link_message(),
        QStringLiteral("None of your other computers could be reached. They need to be switched on, on this "
                       "network, with the program open."));
    EXPECT_EQ(changes, 1);

    // The timers' search is quiet: reaching nobody leaves the page's message as it is.
    window->link_page_state().set_link_message(QStringLiteral("kept"));
    lib::start_link_search(*window, *app, true);
    EXPECT_TRUE(window->link_page_state().link_busy());
    EXPECT_EQ(window->link_page_state().link_message(), QStringLiteral("kept"));
    ASSERT_TRUE(wait_until(
        [&] {
            return !window->link_page_state().link_busy();
        },
        test::hang_limit_ms));
    EXPECT_EQ(window->link_page_state().link_message(), QStringLiteral("kept"));
    EXPECT_EQ(changes, 2);
}

TEST_F(RealModeInside, LinkSearchWithoutKnownComputersStartsNothing)
{
    const auto app = lib::start_application(*window, real_options()).value.value();
    window->link_page_state().set_link_message(QStringLiteral("kept"));
    lib::start_link_search(*window, *app, false);
    EXPECT_FALSE(window->link_page_state().link_busy());
    EXPECT_EQ(window->link_page_state().link_message(), QStringLiteral("kept"));
}

TEST_F(RealModeInside, JoinStatusIsAskedOnlyWhileJoiningAndIdle)
{
    struct Case {
        const char* name;
        bool joining;
        bool busy;
        bool asks;
    };
    const Case cases[] = {
        {"not joining", false, false, false},
        {"joining, a Link action runs", true, true, false},
        {"joining and idle", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        core::State group;
        if (c.joining)
            group.joining = core::Joining{hex_key('3'), "Study PC", "192.0.2.11:47321", "Home", 1000};
        write_group(group);
        auto app = lib::start_application(*window, real_options()).value.value();
        int changes = 0;
        app->link.config_changed = [&] {
            ++changes;
        };
        window->link_page_state().set_link_busy(c.busy);
        window->link_page_state().set_link_message(QStringLiteral("kept"));

        lib::poll_join_status(*window, *app);
        // The question is a job of the application: once no job runs and the posted results are in, whatever
        // the poll was going to change has changed.
        EXPECT_TRUE(wait_until(
            [&] {
                return app->jobs->active_count() == 0;
            },
            test::hang_limit_ms));
        QCoreApplication::processEvents();
        EXPECT_EQ(changes, c.asks ? 1 : 0);
        EXPECT_EQ(window->link_page_state().link_message(), QStringLiteral("kept"))
            << "an unreachable host changes no message";
        app.reset();
    }
}

} // namespace
