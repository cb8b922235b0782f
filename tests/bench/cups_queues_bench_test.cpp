#include "core/sharing/printers/cups_printers.h"
#include "core/sharing/printers/ipp_printers.h"
#include "core/sharing/this_computer/linux_admin.h"
#include "core/system/process_run.h"
#include "core/system/tcp_connect.h"
#include "lib/app/app_state.h"
#include "lib/app/sharing_wiring.h"
#include "lib/main_window/main_window.h"
#include "lib/rows/network_printer_row.h"
#include "support/bench_skip.h"
#include "support/event_wait.h"
#include "support/own_namespace.h"
#include "support/program_run.h"
#include "support/qml_harness.h"
#include "support/standins.h"
#include "support/wait_limits.h"

#include <QDir>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// A private CUPS scheduler and a driverless printer, both only on loopback of a network namespace this test makes.
namespace
{

namespace fs = std::filesystem;

constexpr const char* cups_inside_marker = "ZORVIK_CUPS_INSIDE_NAMESPACE";

std::string tool_output(const std::string& program, const std::vector<std::string>& arguments)
{
    core::ProcessRequest request = core::output_request(program, arguments);
    request.environment = {{"LC_ALL", "C"}};
    return core::run_process(request).out;
}

template <class Ready>
bool wait_until(Ready ready)
{
    const auto end = std::chrono::steady_clock::now() + test::hang_limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

TEST(CupsBench, QueuesInsideOwnNamespace)
{
    if (!test::can_make_network_namespace())
        SKIP_OR_FAIL_BENCH() << "needs root and unshare to make a network namespace";
    if (!core::run_process(core::silent_request("ippeveprinter", {"--version"})).started)
        SKIP_OR_FAIL_BENCH() << "needs cups-daemon, cups-client and cups-ipp-utils";
    const test::InnerRun inner = test::run_self_in_own_namespace(cups_inside_marker, "CupsInside.*");
    ASSERT_TRUE(inner.finished);
    EXPECT_TRUE(test::every_inner_test_passed(inner, "CupsInside.*"));
}

TEST(CupsInside, FoundPrinterBecomesAnUnsharedQueue)
{
    if (!std::getenv(cups_inside_marker))
        GTEST_SKIP() << "runs only inside the namespace that CupsBench makes";
    ASSERT_TRUE(test::only_loopback_here()) << "refusing to run printers outside a namespace of our own";
    ASSERT_EQ(core::run_process(core::silent_request("ip", {"link", "set", "lo", "up"})).exit_code, 0);
    // The scheduler stands for another computer's, so it listens on an address that is not loopback: a scheduler
    // accepts its address as the Host of a request from other computers only. The pair of links stays inside this
    // namespace.
    for (const std::vector<std::string>& command :
        std::vector<std::vector<std::string>>{{"link", "add", "zcups0", "type", "veth", "peer", "name", "zcups1"},
            {"addr", "add", "10.99.0.2/24", "dev", "zcups0"},
            {"link", "set", "zcups0", "up"},
            {"link", "set", "zcups1", "up"}})
        ASSERT_EQ(core::run_process(core::silent_request("ip", command)).exit_code, 0);

    test::Standins standins;
    standins.add_program("systemctl");
    // Where systemd does not run the system, systemctl answers as it does there.
    if (!fs::exists("/run/systemd/system"))
        standins.set_answer("systemctl", {"", "System has not been booted with systemd as init system (PID 1).\n", 1});
    // The firewall tools of this machine are never changed from here.
    standins.set_answer("ufw", {"Status: inactive\n", "", 0});
    standins.set_answer("firewall-cmd", {"", "", 252});
    const fs::path folder = standins.folder() / "cups";
    for (const char* sub : {"root", "spool", "cache", "state", "tmp", "printer"})
        fs::create_directories(folder / sub);
    fs::permissions(folder / "spool", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const std::string socket = (folder / "cups.sock").string();
    std::ofstream(folder / "root" / "cupsd.conf") << "Listen " << socket
                                                  << "\nListen 10.99.0.2:631\nBrowsing No\nWebInterface No\n"
                                                     "DefaultAuthType None\nLogLevel warn\n<Location />\n  Order "
                                                     "allow,deny\n  Allow all\n</Location>\n<Policy default>\n  "
                                                     "<Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    std::ofstream(folder / "root" / "cups-files.conf")
        << "ServerRoot " << (folder / "root").string() << "\nRequestRoot " << (folder / "spool").string()
        << "\nCacheDir " << (folder / "cache").string() << "\nStateDir " << (folder / "state").string() << "\nTempDir "
        << (folder / "tmp").string() << "\nErrorLog " << (folder / "error_log").string() << "\nAccessLog "
        << (folder / "access_log").string() << "\nPageLog " << (folder / "page_log").string()
        << "\nSystemGroup root\nSandboxing Relaxed\n";
    ::setenv("CUPS_SERVER", socket.c_str(), 1);

    // The driverless printer does not start without a DNS-SD client, nor that client without a system bus: a private
    // bus of this namespace stands in, and with no mDNS daemon on it nothing is ever announced.
    const std::string bus = "unix:path=" + (folder / "bus").string();
    QProcess bus_daemon;
    bus_daemon.start(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QString::fromStdString("--address=" + bus)});
    ASSERT_TRUE(bus_daemon.waitForStarted(test::hang_limit_ms));
    ASSERT_TRUE(wait_until([&folder] {
        return fs::exists(folder / "bus");
    })) << "the private bus did not start";
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.c_str(), 1);
    QProcess printer;
    printer.start(QStringLiteral("ippeveprinter"),
        {QStringLiteral("-p"),
            QStringLiteral("631"),
            QStringLiteral("-r"),
            QStringLiteral("off"),
            QStringLiteral("-n"),
            QStringLiteral("localhost"),
            QStringLiteral("-d"),
            QString::fromStdString((folder / "printer").string()),
            QStringLiteral("Desk Printer")});
    QProcess scheduler;
    scheduler.start(QStringLiteral("cupsd"),
        {QStringLiteral("-f"),
            QStringLiteral("-c"),
            QString::fromStdString((folder / "root" / "cupsd.conf").string()),
            QStringLiteral("-s"),
            QString::fromStdString((folder / "root" / "cups-files.conf").string())});
    ASSERT_TRUE(wait_until([] {
        return core::tcp_connects("127.0.0.1", 631, std::chrono::milliseconds(200));
    })) << "the driverless printer did not start";
    ASSERT_TRUE(wait_until([] {
        return tool_output("lpstat", {"-r"}).find("scheduler is running") != std::string::npos;
    })) << "the private scheduler did not start";

    // A scheduler with no queues answers, and gives no rows.
    const auto none = core::query_ipp_printers("10.99.0.2", 631);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    EXPECT_TRUE(core::device_printers({"Empty Box", "10.99.0.2"}, {}, 631, 1).empty());
    const auto before = core::cups_printers_state();
    EXPECT_TRUE(before.software_present);
    EXPECT_TRUE(before.spooler_running);
    EXPECT_TRUE(before.printers.empty());

    // The driverless printer does not list queues, so it is a printer of its own.
    const auto found = core::device_printers({"Desk Printer", "127.0.0.1"}, {});
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].connection, "ipp://127.0.0.1:631/ipp/print");
    EXPECT_FALSE(found[0].is_added);

    // Share a Printer's search on the real network names the printer's device as the user named it: the scanner's
    // "Private-address device" is the user's "Study Box".
    {
        QString error;
        const std::unique_ptr<lib::MainWindow> window = lib::MainWindow::create(&error);
        ASSERT_TRUE(window) << error.toStdString();
        const auto app = std::make_shared<lib::AppState>();
        app->start.real_network = true;
        core::DeviceEntry router;
        router.name = "Router";
        router.kind = "router";
        router.address = "10.99.0.1";
        router.mac = "02:00:00:00:00:01";
        core::DeviceEntry box;
        box.name = "Private-address device";
        box.kind = "device";
        box.address = "127.0.0.1";
        box.mac = "02:00:00:00:00:02";
        box.online = true;
        app->devices.entries = {router, box};
        app->devices.live_entry_count = 2;
        core::DeviceRecord& record = app->shared_config->config.networks[router.mac].devices[box.mac];
        record.name = "Study Box";
        record.icon = "nas";
        lib::wire_printer_handlers(*window, app);
        window->invoke_printer_search_requested();
        ASSERT_TRUE(test::wait_until(
            [&window] {
                return !window->printer_search_busy();
            },
            test::hang_limit));
        std::vector<std::string> titles;
        for (const lib::NetworkPrinterRow& row : window->network_printer_list()->rows())
            titles.push_back(row.title.toStdString());
        EXPECT_EQ(titles, std::vector<std::string>{"Study Box"});
        if (const char* shots = std::getenv("ZORVIK_SHOTS_DIR")) {
            window->window()->resize(900, 900);
            window->open_task_page_by_title(QStringLiteral("Share a Printer"));
            // The task frame has slid in once its panel stands at the page's left edge.
            ASSERT_TRUE(test::wait_until([&window] {
                const QQuickItem* panel =
                    test::QmlHarness::find_item(window->window()->contentItem(), QStringLiteral("frame_panel"));
                return panel && panel->x() == 0;
            }));
            test::QmlHarness::grab(window->window())
                .save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("printer-search-renamed-nas.png")));
        }
    }

    const auto script = core::cups_add_printer_script("Desk_Printer", found[0].connection);
    ASSERT_TRUE(script.has_value());
    const auto added = core::run_process(core::tool_request("sh", {"-c", *script}, std::chrono::seconds(60)));
    ASSERT_EQ(added.exit_code, 0) << added.err;

    EXPECT_NE(tool_output("lpstat", {"-v"}).find("device for Desk_Printer: ipp://127.0.0.1:631/ipp/print"),
        std::string::npos);
    EXPECT_EQ(core::read_printer_is_shared_option(tool_output("lpoptions", {"-p", "Desk_Printer"})), false);
    const auto installed = core::cups_installed_printers();
    ASSERT_EQ(installed.size(), 1U);
    EXPECT_EQ(installed[0], (core::PrinterPlace{"127.0.0.1", ""}));
    const auto again = core::device_printers({"Desk Printer", "127.0.0.1"}, installed);
    ASSERT_EQ(again.size(), 1U);
    EXPECT_TRUE(again[0].is_added);
    // The printer at .10 is another one, never matched by a substring of .1.
    EXPECT_EQ(std::find(installed.begin(), installed.end(), core::PrinterPlace{"127.0.0.10", ""}), installed.end());

    struct Step {
        const char* name;
        std::vector<std::string> command;
        std::string state;
    };
    const Step steps[] = {
        {"a new queue is idle", {}, "idle"},
        {"a disabled queue is stopped", {"cupsdisable", "Desk_Printer"}, "stopped"},
        {"enabled again it is idle", {"cupsenable", "Desk_Printer"}, "idle"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (!s.command.empty()) {
            const std::vector<std::string> arguments(s.command.begin() + 1, s.command.end());
            ASSERT_EQ(core::run_process(core::silent_request(s.command[0], arguments)).exit_code, 0);
        }
        const auto state = core::cups_printers_state();
        ASSERT_EQ(state.printers.size(), 1U);
        EXPECT_EQ(state.printers[0].name, "Desk_Printer");
        EXPECT_EQ(state.printers[0].state, s.state);
        EXPECT_EQ(state.printers[0].sharing, core::PrinterSharing::NotShared);
    }

    // Changes through the password window are judged by what the scheduler reports afterwards. The password
    // window is a stand-in that ends as told without running the script; the script itself runs as the window
    // would run it.
    const auto share_script = [](bool share) {
        return core::cups_setup_script(core::PackageFamily::Apt,
            false,
            std::make_pair(std::string("Desk_Printer"), share));
    };
    const std::string not_finished = "The change did not finish. The printer may have been removed.";
    // cupsctl restarts the scheduler, which this bench's private one does not survive: a stand-in answers for it
    // with sharing switched on, and the printers' own setting is the real scheduler's.
    standins.add_program("cupsctl");
    standins.set_answer("cupsctl", {"_share_printers=1\n", "", 0});
    struct Change {
        const char* name;
        bool run_script;
        bool share;
        int window_exit;
        std::optional<std::string> expected;
        bool shared_after;
    };
    const Change changes[] = {
        {"a script that ended well without the change is no success", false, true, 0, not_finished, false},
        {"sharing where systemd does not run", true, true, 0, std::nullopt, true},
        {"a failed step around a change that holds", true, true, 1, std::nullopt, true},
        {"a refused password window", false, false, 126, std::string(core::linux_permission_refused_text), true},
        {"stopping sharing where systemd does not run", true, false, 0, std::nullopt, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        if (c.run_script) {
            const auto change = share_script(c.share);
            ASSERT_TRUE(change.has_value());
            const auto run = core::run_process(core::tool_request("sh", {"-c", *change}, std::chrono::seconds(60)));
            EXPECT_EQ(run.exit_code, 0) << run.err;
        }
        standins.set_answer("pkexec", {"", "", c.window_exit});
        EXPECT_EQ(core::cups_set_printer_shared("Desk_Printer", c.share), c.expected);
        const auto state = core::cups_printers_state();
        ASSERT_EQ(state.printers.size(), 1U);
        EXPECT_EQ(state.printers[0].sharing,
            c.shared_after ? core::PrinterSharing::Shared : core::PrinterSharing::NotShared);
    }
    standins.set_answer("pkexec", {"", "", 0});
    EXPECT_EQ(core::cups_remove_printer("Desk_Printer"),
        "The printer could not be removed. It may be in use, or already gone.")
        << "the queue is still there";
    ASSERT_EQ(core::run_process(core::silent_request("lpadmin", {"-x", "Desk_Printer"})).exit_code, 0);
    EXPECT_EQ(core::cups_remove_printer("Desk_Printer"), std::nullopt) << "the queue is gone";

    // systemctl is asked only where systemd runs the system.
    EXPECT_EQ(standins.calls("systemctl").empty(), !fs::exists("/run/systemd/system"));

    scheduler.terminate();
    printer.terminate();
    scheduler.waitForFinished(5000);
    printer.waitForFinished(5000);
    bus_daemon.terminate();
    bus_daemon.waitForFinished(5000);
    ::unsetenv("CUPS_SERVER");
}

} // namespace
