#include "core/devices/device_list.h"
#include "lib/app/app_state.h"
#include "lib/app/check_wiring.h"
#include "lib/checks/check_handlers.h"
#include "lib/main_window/main_window.h"
#include "support/bench_skip.h"
#include "support/lan_bench.h"
#include "support/qml_harness.h"
#include "support/wait_limits.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

// The LAN check from the window's request to the LAN Troubleshooting page, on the LAN bench: the program runs in the
// bench's host namespace, so its router is the bench's router at 10.77.0.1.

namespace
{

// Set only for the copy of this program that runs inside the bench's host namespace.
constexpr const char* lan_check_child_variable = "ZORVIK_LAN_CHECK_CHILD";
// "answering", "link down" or "down": what the child waits for in the router's neighbour entry before the check. A
// router that went down a moment ago still has the entry of when it answered; one that stopped long ago, a failed one.
constexpr const char* router_variable = "ZORVIK_LAN_CHECK_ROUTER";
constexpr const char* router_address = "10.77.0.1";

// One datagram to the discard port makes the kernel resolve the address, as the program's own traffic would.
void touch_host(const char* address)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(9);
    ASSERT_EQ(::inet_pton(AF_INET, address, &to.sin_addr), 1);
    (void)::sendto(fd, "x", 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    ::close(fd);
}

QString shown_text(const test::QmlHarness& harness, const QString& name)
{
    QQuickItem* found = harness.find_item(name);
    return found ? found->property("text").toString() : QStringLiteral("<missing>");
}

// Runs inside the bench's host namespace: the device list of the real network, the LAN check through the window's
// handler, and what the page then shows, line by line.
TEST(LanCheckInBenchChild, CheckAndPage)
{
    if (!std::getenv(lan_check_child_variable))
        GTEST_SKIP() << "runs only inside the LAN bench, started by LanCheckInBench";
    touch_host(router_address);
    // The kernel resolves the router's address, or gives up on it after its tries; the check reads what it found.
    const std::string router = std::getenv(router_variable) ? std::getenv(router_variable) : "";
    ASSERT_TRUE(router == "answering" || router == "link down" || router == "down") << router;
    const std::vector<std::string> states = router == "down"
        ? std::vector<std::string>{"FAILED"}
        : std::vector<std::string>{"REACHABLE", "STALE", "DELAY", "PROBE"};
    ASSERT_TRUE(test::wait_for_neighbour_state(router_address, states))
        << "the router's neighbour entry stayed " << test::neighbour_state(router_address).value_or("absent");

    const core::DeviceList list = core::build_device_list();
    QString error;
    auto window = lib::MainWindow::create(&error);
    ASSERT_TRUE(window) << error.toStdString();
    auto app = std::make_shared<lib::AppState>();
    app->start.real_network = true;
    app->devices.entries = list.devices;
    app->devices.live_entry_count = list.devices.size();
    app->devices.connected = list.connected;
    lib::wire_check_handlers(*window, app);

    const auto start = std::chrono::steady_clock::now();
    window->invoke_lan_check_requested();
    EXPECT_TRUE(window->lan_check_busy());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !window->lan_check_busy();
        },
        test::hang_limit_ms));
    const auto busy_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();

    test::QmlHarness harness;
    ASSERT_TRUE(harness.load(test::QmlHarness::module_url(QStringLiteral("troubleshooting/LanTroubleshootingPage.qml")),
        {{QStringLiteral("page_width"), 976},
            {QStringLiteral("page_height"), 700},
            {QStringLiteral("lan_check_list"),
                QVariant::fromValue(static_cast<lib::RowListModel*>(window->lan_check_list()))},
            {QStringLiteral("lan_check_text"), window->lan_check_text()},
            {QStringLiteral("lan_check_done_text"), window->lan_check_done_text()}},
        &error))
        << error.toStdString();
    QCoreApplication::processEvents();
    std::cout << "BUSY " << busy_ms << '\n';
    std::cout << "SUMMARY " << shown_text(harness, QStringLiteral("lan_summary")).toStdString() << '\n';
    std::cout << "RESULT " << shown_text(harness, QStringLiteral("lan_result_line")).toStdString() << '\n';
    for (int i = 0; harness.find_item(QStringLiteral("lan_row_%1").arg(i)); ++i) {
        QQuickItem* row = harness.find_item(QStringLiteral("lan_row_%1").arg(i));
        std::cout << "ROW "
                  << test::QmlHarness::find_item(row, QStringLiteral("check_title"))
                         ->property("text")
                         .toString()
                         .toStdString()
                  << '|'
                  << test::QmlHarness::find_item(row, QStringLiteral("check_detail"))
                         ->property("text")
                         .toString()
                         .toStdString()
                  << '\n';
    }
    std::cout.flush();
}

struct ChildReport {
    long long busy_ms = -1;
    std::string summary;
    std::string result;
    std::vector<std::string> rows;
};

ChildReport run_child(const test::LanBench& bench, const char* router)
{
    qputenv(lan_check_child_variable, "1");
    qputenv(router_variable, router);
    const auto child = bench.run(
        {QCoreApplication::applicationFilePath().toStdString(), "--gtest_filter=LanCheckInBenchChild.CheckAndPage"},
        3 * test::hang_limit_ms);
    qunsetenv(lan_check_child_variable);
    qunsetenv(router_variable);
    EXPECT_EQ(child.exit_code, 0) << child.out << child.err;
    ChildReport report;
    std::istringstream lines(child.out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("BUSY ", 0) == 0)
            report.busy_ms = std::atoll(line.c_str() + 5);
        else if (line.rfind("SUMMARY ", 0) == 0)
            report.summary = line.substr(8);
        else if (line.rfind("RESULT ", 0) == 0)
            report.result = line.substr(7);
        else if (line.rfind("ROW ", 0) == 0)
            report.rows.push_back(line.substr(4));
    }
    return report;
}

std::string router_row(const ChildReport& report)
{
    for (const auto& row : report.rows)
        if (row.find("Router|") != std::string::npos)
            return row;
    return {};
}

TEST(LanCheckInBench, RouterAnsweringThenItsLinkDownThenDown)
{
    if (auto reason = test::LanBench::unavailable_reason())
        SKIP_OR_FAIL_BENCH() << "LAN bench skipped: " << *reason;
    test::LanBench bench;
    std::string error;
    ASSERT_TRUE(bench.start({}, &error)) << error;

    const ChildReport up = run_child(bench, "answering");
    EXPECT_GE(up.busy_ms, 1200) << "the check stays busy long enough to be seen";
    EXPECT_EQ(router_row(up), "\u2714  Router|Your router at 10.77.0.1 is answering.");
    EXPECT_EQ(up.summary, "Your local network looks healthy.");
    EXPECT_EQ(up.result, "Finished: " + std::to_string(up.rows.size()) + " checks done, everything looks fine.");

    // The router's link goes down: its neighbour entry here stays as it was, and one check finds it silent.
    const auto link_down = bench.run_in("router", {"ip", "link", "set", "br0", "down"});
    ASSERT_EQ(link_down.exit_code, 0) << link_down.err;
    const ChildReport gone = run_child(bench, "link down");
    EXPECT_EQ(router_row(gone),
        "\u26a0  Router|Your router at 10.77.0.1 is not answering. Check that it is switched on and that its lights "
        "look normal; restarting it often helps.");
    EXPECT_EQ(gone.summary, "1 thing needs a look.");
    EXPECT_EQ(gone.result, "Finished: " + std::to_string(gone.rows.size()) + " checks done, 1 needs your attention.");
    const auto link_up = bench.run_in("router", {"ip", "link", "set", "br0", "up"});
    ASSERT_EQ(link_up.exit_code, 0) << link_up.err;

    // The router keeps its place on the bridge but stops answering for its address.
    const auto flushed = bench.run_in("router", {"ip", "addr", "flush", "dev", "br0"});
    ASSERT_EQ(flushed.exit_code, 0) << flushed.err;
    const auto forgotten = bench.run({"ip", "neigh", "flush", "dev", "eth0"});
    ASSERT_EQ(forgotten.exit_code, 0) << forgotten.err;

    const ChildReport down = run_child(bench, "down");
    EXPECT_EQ(router_row(down),
        "\u26a0  Router|Your router at 10.77.0.1 is not answering. Check that it is switched on and that its lights "
        "look normal; restarting it often helps.");
    EXPECT_EQ(down.summary, "1 thing needs a look.");
    EXPECT_EQ(down.result, "Finished: " + std::to_string(down.rows.size()) + " checks done, 1 needs your attention.");
}

} // namespace
