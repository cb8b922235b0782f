#include "lib/app/app_state.h"
#include "lib/app/check_wiring.h"
#include "lib/checks/check_handlers.h"
#include "support/bench_skip.h"
#include "support/fixture_text.h"
#include "support/own_namespace.h"
#include "support/program_run.h"
#include "support/standins.h"
#include "support/wait_limits.h"
#include "ui/main_window_fixture.h"

#include <QProcess>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <net/if.h>
#include <string>

#include <gtest/gtest.h>

// A Wi-Fi list asked for at once after start, before anything else has read the network, on a computer with a
// Wi-Fi card: in a network and mount namespace of this test's own, where a veth named wlan0 is made to look wireless
// (a tmpfs over /sys/class/net says so) and a stand-in nmcli lists the networks.
namespace
{

constexpr const char* wifi_inside_marker = "ZORVIK_WIFI_FIRST_SECOND_INSIDE";

TEST(WifiFirstSecondBench, ListInsideOwnNamespace)
{
    if (!test::can_make_network_namespace())
        SKIP_OR_FAIL_BENCH() << "needs root and unshare to make a network namespace";
    QProcess inner;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(wifi_inside_marker), QStringLiteral("1"));
    inner.setProcessEnvironment(environment);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    // A mount namespace too (private mounts, unshare's default), so the tmpfs never shows outside.
    inner.start(QStringLiteral("unshare"),
        {QStringLiteral("-n"),
            QStringLiteral("-m"),
            QStringLiteral("--"),
            QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
            QStringLiteral("--gtest_filter=WifiFirstSecondInside.*")});
    ASSERT_TRUE(inner.waitForFinished(120000));
    const std::string output = inner.readAll().toStdString();
    EXPECT_EQ(inner.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;
}

class WifiFirstSecondInside : public ui_test::MainWindowTest
{
};

bool run_ok(const QString& program, const QStringList& arguments)
{
    return QProcess::execute(program, arguments) == 0;
}

TEST_F(WifiFirstSecondInside, ListsTheNetworksInReach)
{
    if (!std::getenv(wifi_inside_marker))
        GTEST_SKIP() << "runs only inside the namespace that WifiFirstSecondBench makes";
    ASSERT_TRUE(test::only_loopback_here()) << "refusing to change interfaces outside a namespace of our own";
    ASSERT_TRUE(run_ok(QStringLiteral("ip"),
        {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up")}));
    ASSERT_TRUE(run_ok(QStringLiteral("ip"),
        {QStringLiteral("link"),
            QStringLiteral("add"),
            QStringLiteral("wlan0"),
            QStringLiteral("type"),
            QStringLiteral("veth"),
            QStringLiteral("peer"),
            QStringLiteral("name"),
            QStringLiteral("wlpeer")}));
    const unsigned index = if_nametoindex("wlan0");
    ASSERT_NE(index, 0u);
    ASSERT_TRUE(run_ok(QStringLiteral("mount"),
        {QStringLiteral("-t"),
            QStringLiteral("tmpfs"),
            QStringLiteral("zorvik-net"),
            QStringLiteral("/sys/class/net")}));
    ASSERT_TRUE(std::filesystem::create_directories("/sys/class/net/wlan0/wireless"));
    std::ofstream("/sys/class/net/wlan0/ifindex") << index << '\n';

    const auto said = [](std::string out) {
        test::StandinAnswer answer;
        answer.out = std::move(out);
        return answer;
    };
    test::Standins standins;
    standins.set_answer_for_call("nmcli", 1, said("wlan0:wifi\nwlpeer:ethernet\n"));
    standins.set_answer_for_call("nmcli", 2, said(test::fixture_text("nmcli/wifi_list.txt")));
    standins.set_answer_for_call("nmcli", 3, said(test::fixture_text("nmcli/connections.txt")));

    auto app = std::make_shared<lib::AppState>();
    app->start.real_network = true;
    lib::wire_check_handlers(*window, app);
    window->invoke_wifi_list_requested();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !window->wifi_busy();
        },
        test::hang_limit_ms));
    EXPECT_EQ(window->wifi_message(), QString());
    EXPECT_EQ(window->wifi_networks()->rows().size(), 6u);
    EXPECT_TRUE(window->wifi_card_text().startsWith(QStringLiteral("Wi-Fi card wlan0: connected to Home-5G.")))
        << window->wifi_card_text().toStdString();
}

} // namespace
