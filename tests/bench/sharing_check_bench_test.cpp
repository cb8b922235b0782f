#include "core/sharing/this_computer/local_shares.h"
#include "core/sharing/this_computer/samba_server.h"
#include "core/sharing/this_computer/sharing_status.h"
#include "core/sharing/this_computer/usershares.h"
#include "core/system/process_run.h"
#include "lib/app/app_state.h"
#include "lib/app/sharing_wiring.h"
#include "lib/main_window/main_window.h"
#include "lib/rows/check_result_row.h"
#include "support/bench_skip.h"
#include "support/own_namespace.h"
#include "support/program_run.h"
#include "support/samba_bench.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using test::SambaBench;

constexpr const char* sharing_check_inner_marker = "ZORVIK_SHARING_CHECK_INNER";
constexpr const char* sharing_check_inner_filter = "SharingCheckInside.*";
constexpr const char* without_systemd_filter = "SharingCheckWithoutSystemdInside.*";
constexpr const char* names_inner_filter = "SharingCheckNamesInside.*";
constexpr const char* same_login_inner_filter = "SharingSameLoginInside.*";
constexpr const char* same_login_marker = "ZORVIK_SAME_LOGIN_USER";
constexpr const char* same_login_filter = "SharingSameLoginInBenchChild.*";
constexpr const char* desktop_user = "zorvikdesk";

// A system program's full path, as run_program needs it; the administrator's folders are searched too.
std::string system_tool(const char* name)
{
    const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name),
        {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin"), QStringLiteral("/bin")});
    return found.isEmpty() ? std::string(name) : found.toStdString();
}

// Runs this thread's events until `done` holds, within a deadline generous for a loaded machine and pkexec.
bool wait_for(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 120000) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return done();
}

// The first item of the visual tree below `from` with this objectName.
QQuickItem* visual_item(QQuickItem* from, const QString& name)
{
    if (!from || from->objectName() == name)
        return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = visual_item(child, name))
            return found;
    return nullptr;
}

TEST(SharingCheckBench, RealServerInItsOwnNamespace)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    const test::InnerRun run =
        test::run_self_in_samba_namespace(sharing_check_inner_marker, sharing_check_inner_filter);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, sharing_check_inner_filter)) << run.output;
}

// A namespace of its own: one Samba bench is made per namespace.
TEST(SharingCheckBench, RealServerWithoutSystemd)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    const test::InnerRun run = test::run_self_in_samba_namespace(sharing_check_inner_marker, without_systemd_filter);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, without_systemd_filter)) << run.output;
}

// A namespace of its own as well, for its own Samba bench.
TEST(SharingCheckBench, UserSharesInTheLoginThatRanTheSetUp)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    const test::InnerRun run = test::run_self_in_samba_namespace(sharing_check_inner_marker, same_login_inner_filter);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, same_login_inner_filter)) << run.output;
}

// A namespace of its own as well, for its own Samba bench.
TEST(SharingCheckBench, TheCheckTakesTheUsersNamesAndKinds)
{
    if (const auto reason = SambaBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << *reason;
    const test::InnerRun run = test::run_self_in_samba_namespace(sharing_check_inner_marker, names_inner_filter);
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_TRUE(test::every_inner_test_passed(run, names_inner_filter)) << run.output;
}

// This computer is the bench's 127.0.0.2 with its smbd; the other computers are the bench's too.
TEST(SharingCheckInside, PortRowAndOtherComputersAgainstARealServer)
{
    if (!std::getenv(sharing_check_inner_marker))
        GTEST_SKIP() << "runs only inside its namespace";
    SambaBench bench;
    std::string error;
    ASSERT_TRUE(bench.start(&error)) << error;
    core::SharingServices services;
    // The service manager does not know the bench's private smbd: the facts say it runs, the port is asked for real.
    services.sharing_facts = [] {
        core::SharingFacts facts;
        facts.answered = true;
        facts.server = core::FileServerState::Running;
        facts.usershares_readable = true;
        facts.shared_folders = {{"Music", "/srv/music"}, {"Photos", "/srv/photos"}, {"Docs", "/srv/docs"}};
        facts.firewall = {core::FirewallCheckState::Open, core::FirewallKind::Ufw};
        return facts;
    };
    services.spooler_check = [] {
        return core::SpoolerState{true, {}, true};
    };
    services.check_other_computers = [](const std::vector<core::OtherComputer>& asked) {
        return std::variant<std::string, std::vector<core::ComputerAnswer>>(
            core::ask_other_computers(asked, {}, core::JobControl{}));
    };
    const auto [summary, rows] = core::network_status_summary(SambaBench::address,
        {{"Bench", SambaBench::address, true},
            {"Switched Off", SambaBench::refusing_address, true},
            {"Printer", "127.0.0.9", false}},
        services);
    std::vector<std::string> titles;
    for (const auto& row : rows)
        titles.push_back(row.title);
    const std::vector<std::string> expected{"This computer is on the network",
        "The file sharing service is running",
        "Other computers can knock on its door",
        "3 folders are shared from this computer",
        "Your firewall (ufw) is on",
        "No printer is shared from this computer",
        "Bench shares 3 folders",
        "Switched Off is not offering file sharing"};
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(rows[2].detail, "The file sharing port answers on this computer's address.");
    EXPECT_EQ(summary, "2 things to look at.");

    bench.stop();
    const auto after = core::network_status_summary(SambaBench::address, {}, services).second;
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[2].title, "The file sharing port does not answer");
}

// Shares Troubleshooting on the real network: a computer the scanner calls "Private-address device" of no known kind,
// which the user named "Study Box" and pictured as a NAS, is asked and named as the user named it.
TEST(SharingCheckNamesInside, TheUsersNameAndKindOfAComputerReachTheCheck)
{
    if (!std::getenv(sharing_check_inner_marker))
        GTEST_SKIP() << "runs only inside its namespace";
    SambaBench bench;
    std::string error;
    ASSERT_TRUE(bench.start(&error)) << error;
    QString window_error;
    const std::unique_ptr<lib::MainWindow> window = lib::MainWindow::create(&window_error);
    ASSERT_TRUE(window) << window_error.toStdString();
    window->window()->resize(900, 640);
    const auto app = std::make_shared<lib::AppState>();
    app->start.real_network = true;
    core::DeviceEntry router;
    router.name = "Router";
    router.kind = "router";
    router.address = "127.0.0.1";
    router.mac = "02:00:00:00:00:01";
    router.online = true;
    core::DeviceEntry self;
    self.name = "This computer";
    self.kind = "this-pc";
    self.address = "127.0.0.1";
    self.online = true;
    core::DeviceEntry nas;
    nas.name = "Private-address device";
    nas.kind = "device";
    nas.address = SambaBench::address;
    nas.mac = "02:00:00:00:00:02";
    nas.online = true;
    app->devices.entries = {router, self, nas};
    app->devices.live_entry_count = 3;
    core::DeviceRecord& record = app->shared_config->config.networks[router.mac].devices[nas.mac];
    record.name = "Study Box";
    record.icon = "nas";
    lib::wire_sharing_fix(*window, app);
    window->open_task_page_by_title(QStringLiteral("Shares Troubleshooting"));

    window->invoke_fix_sharing_problems();
    ASSERT_TRUE(wait_for([&] {
        return !window->sharing_check_busy();
    }));
    std::vector<std::string> titles;
    for (const lib::CheckResultRow& row : window->sharing_check_list()->rows())
        titles.push_back(row.title_text.toStdString());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Study Box shares 3 folders"), titles.end())
        << testing::PrintToString(titles);
    if (const char* shots = std::getenv("ZORVIK_SHOTS_DIR")) {
        // Tall enough for every row.
        window->window()->resize(900, 1100);
        ASSERT_TRUE(wait_for([&] {
            const QQuickItem* panel = visual_item(window->window()->contentItem(), QStringLiteral("frame_panel"));
            return panel && panel->x() == 0;
        }));
        window->window()->grabWindow().save(
            QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("shares-troubleshooting-renamed-nas.png")));
    }
}

// The set-up adds the user to the user shares' group, which the session that pressed it does not have until the
// next login. A desktop user in just that state (listed in the group, not holding it) reads, makes and stops a
// user share through the program against the real server.
TEST(SharingSameLoginInside, AUserAddedToTheGroupInThisLoginReadsMakesAndStopsAShare)
{
    if (!std::getenv(sharing_check_inner_marker))
        GTEST_SKIP() << "runs only inside its namespace";
    SambaBench bench;
    std::string error;
    ASSERT_TRUE(bench.start(&error)) << error;
    // The namespace's own /etc: the account exists nowhere else.
    const test::ProgramResult made =
        test::run_program(system_tool("useradd"), {"-M", "-s", "/usr/sbin/nologin", desktop_user});
    ASSERT_EQ(made.exit_code, 0) << made.err;
    const test::ProgramResult joined = test::run_program(system_tool("usermod"), {"-aG", "sambashare", desktop_user});
    ASSERT_EQ(joined.exit_code, 0) << joined.err;
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("zorvik-desk-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "Photos");
    for (const auto& folder : {home, home / "Photos"}) {
        const test::ProgramResult owned = test::run_program(system_tool("chown"), {desktop_user, folder.string()});
        ASSERT_EQ(owned.exit_code, 0) << owned.err;
    }

    // This test program again, as that user with only the groups of their login: the clean list of setpriv.
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(same_login_marker), QString::fromStdString((home / "Photos").string()));
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
    environment.insert(QStringLiteral("USER"), QString::fromLatin1(desktop_user));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const test::ProgramResult run = test::run_program(system_tool("setpriv"),
        {"--reuid=" + std::string(desktop_user),
            "--regid=" + std::string(desktop_user),
            "--clear-groups",
            "--",
            self,
            "--gtest_filter=" + std::string(same_login_filter)},
        environment,
        120000);
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out << run.err;
    std::filesystem::remove_all(home);
}

// Runs as the desktop user of the test above.
TEST(SharingSameLoginInBenchChild, ReadsMakesAndStopsAShare)
{
    const char* folder = std::getenv(same_login_marker);
    if (!folder)
        GTEST_SKIP() << "runs only as the desktop user of its bench";
    ASSERT_TRUE(core::in_group_since_login("sambashare")) << "listed in the group, without it in this login";
    const auto listed = [](const std::string& name) {
        const auto shares = core::read_usershares();
        return shares.ok() && std::any_of(shares.value->begin(), shares.value->end(), [&](const core::LocalShare& s) {
            return s.name == name && s.can_stop;
        });
    };

    EXPECT_TRUE(core::usershares_readable());
    const auto shared = core::linux_share_folder("Desk Photos", folder, false, true);
    ASSERT_TRUE(shared.ok()) << shared.error;
    EXPECT_EQ(*shared.value,
        std::vector<std::string>{"Anyone on the network can open it without a user name and password."})
        << "listed at once, with no \"not offering the folder yet\"";
    EXPECT_TRUE(listed("Desk Photos"));
    const test::ProgramResult seen = test::run_program(system_tool("smbclient"), {"-L", "//127.0.0.2", "-N", "-g"});
    EXPECT_NE(seen.out.find("Disk|Desk Photos|"), std::string::npos) << seen.out << seen.err;

    EXPECT_EQ(core::linux_stop_sharing_folder("Desk Photos"), std::nullopt);
    EXPECT_FALSE(listed("Desk Photos"));
}

/// Makes this mount namespace a system that systemd does not run and that has no systemctl: each systemctl on the
/// path is covered by a file that cannot be run, and /run/systemd by an empty folder. Undone when it ends.
class NoServiceManager
{
public:
    NoServiceManager()
    {
        for (QString found = QStandardPaths::findExecutable(QStringLiteral("systemctl")); !found.isEmpty();
             found = QStandardPaths::findExecutable(QStringLiteral("systemctl"))) {
            const std::string path = std::filesystem::canonical(found.toStdString()).string();
            if (::mount("/dev/null", path.c_str(), nullptr, MS_BIND, nullptr) != 0)
                return;
            m_covered.push_back(path);
        }
        if (std::filesystem::exists("/run/systemd")) {
            if (::mount("tmpfs", "/run/systemd", "tmpfs", 0, nullptr) != 0)
                return;
            m_covered.emplace_back("/run/systemd");
        }
        m_ready = true;
    }
    ~NoServiceManager()
    {
        for (auto path = m_covered.rbegin(); path != m_covered.rend(); ++path)
            (void)::umount2(path->c_str(), MNT_DETACH);
    }
    NoServiceManager(const NoServiceManager&) = delete;
    NoServiceManager& operator=(const NoServiceManager&) = delete;

    [[nodiscard]] bool ready() const
    {
        return m_ready;
    }

private:
    std::vector<std::string> m_covered;
    bool m_ready = false;
};

// Without systemd nobody answers for Samba's units: the Share a Folder card and the Shares Troubleshooting row then
// ask smbd itself, so a running smbd counts as running and a stopped one as stopped.
TEST(SharingCheckWithoutSystemdInside, SambaCountsAsRunningWhileSmbdServes)
{
    if (!std::getenv(sharing_check_inner_marker))
        GTEST_SKIP() << "runs only inside its namespace";
    SambaBench bench;
    std::string error;
    ASSERT_TRUE(bench.start(&error)) << error;
    const NoServiceManager no_systemd;
    ASSERT_TRUE(no_systemd.ready());
    ASSERT_FALSE(
        core::run_process(core::tool_request("systemctl", {"is-active", "smbd"}, std::chrono::seconds(5))).started)
        << "systemctl is missing";
    ASSERT_FALSE(std::filesystem::exists("/run/systemd/system"));

    const auto row = [](const core::SharingFacts& facts) {
        core::SharingServices services;
        services.sharing_facts = [facts] {
            return facts;
        };
        services.spooler_check = [] {
            return core::SpoolerState{true, {}, true};
        };
        services.check_other_computers = [](const std::vector<core::OtherComputer>&) {
            return std::variant<std::string, std::vector<core::ComputerAnswer>>(std::vector<core::ComputerAnswer>{});
        };
        const auto rows = core::network_status_summary(SambaBench::address, {}, services).second;
        return rows.size() > 1 ? rows[1] : core::CheckRow{"<no row>", {}, false, false};
    };

    const core::SharingFacts running = core::linux_sharing_facts();
    EXPECT_EQ(running.server, core::FileServerState::Running);
    EXPECT_TRUE(running.usershares_readable);
    EXPECT_FALSE(running.server_startable);
    EXPECT_TRUE(core::sharing_ready(running, false));
    EXPECT_EQ(row(running).title, "The file sharing service is running");
    EXPECT_EQ(core::ensure_file_server_running(), std::nullopt) << "with smbd serving, the set-up is done";
    const std::string card = core::sharing_card_state(core::read_sharing_facts(), false).text;
    EXPECT_TRUE(card.starts_with("Ready. ")) << card;

    // smbd alone ends, as on a system whose init did not start it; the bench's /etc, where the password window
    // looks up its users, stays until the bench goes.
    ASSERT_EQ(::kill(static_cast<pid_t>(bench.server_id()), SIGTERM), 0);
    const auto ended_by = std::chrono::steady_clock::now() + test::hang_limit;
    while (core::smbd_runs() && std::chrono::steady_clock::now() < ended_by)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_FALSE(core::smbd_runs());
    const core::SharingFacts stopped = core::linux_sharing_facts();
    EXPECT_EQ(stopped.server, core::FileServerState::Stopped);
    EXPECT_FALSE(core::sharing_ready(stopped, false));
    EXPECT_EQ(row(stopped).title, "The file sharing service is not running");
    const std::string start_yourself(core::start_smbd_yourself_text);
    EXPECT_EQ(row(stopped).detail, start_yourself) << "the row says how to start it, not to press the button again";
    EXPECT_TRUE(start_yourself.find("service tool") != std::string::npos);

    // "Set up sharing" cannot start smbd without systemd: it says so and what to do, never "Done".
    EXPECT_EQ(core::ensure_file_server_running(),
        "Sharing is prepared, but Samba's file server is not running. " + start_yourself);
    // The card says the same as the set-up's message rather than asking for a press that changes nothing.
    const core::SharingFacts after = core::read_sharing_facts();
    EXPECT_FALSE(after.server_startable);
    EXPECT_EQ(after.server, core::FileServerState::Stopped);
    EXPECT_TRUE(after.usershares_readable);
    const core::SharingCardState after_card = core::sharing_card_state(after, false);
    EXPECT_FALSE(after_card.ready);
    EXPECT_EQ(after_card.text, std::string(core::smbd_stopped_text) + start_yourself);

    // The Share a Folder page as the user sees it: "Set up sharing" pressed, its message and the card agree, and a
    // second press leaves both as they are.
    QString window_error;
    const std::unique_ptr<lib::MainWindow> window = lib::MainWindow::create(&window_error);
    ASSERT_TRUE(window) << window_error.toStdString();
    window->window()->resize(900, 640);
    const auto app = std::make_shared<lib::AppState>();
    lib::wire_folder_sharing_handlers(*window, app);
    window->open_task_page_by_title(QStringLiteral("Share a Folder"));
    const QString expected = QString::fromStdString(std::string(core::smbd_stopped_text) + start_yourself);
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press == 0 ? "first press" : "second press");
        window->set_share_message(QString());
        window->invoke_sharing_setup_requested();
        ASSERT_TRUE(wait_for([&] {
            return !window->sharing_setup_busy() && !window->share_message().isEmpty();
        }));
        EXPECT_EQ(window->share_message(), expected);
        EXPECT_FALSE(window->share_message_ok());
        EXPECT_EQ(window->sharing_state_text(), expected) << "the card says what the message says";
        EXPECT_FALSE(window->sharing_ready());
    }
    if (const char* shots = std::getenv("ZORVIK_SHOTS_DIR")) {
        // The task frame has slid in once its panel stands at the page's left edge.
        ASSERT_TRUE(wait_for([&] {
            const QQuickItem* panel = visual_item(window->window()->contentItem(), QStringLiteral("frame_panel"));
            return panel && panel->x() == 0;
        }));
        window->window()->grabWindow().save(
            QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("share-folder-without-systemd.png")));
    }
}

} // namespace
