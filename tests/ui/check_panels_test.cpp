#include "lib/checks/check_jobs.h"
#include "lib/checks/check_panels.h"
#include "lib/checks/wifi_list.h"
#include "main_window_fixture.h"
#include "support/event_wait.h"
#include "support/wait_limits.h"

namespace
{

using ui_test::MainWindowTest;

class CheckPanelsTest : public MainWindowTest
{
};

core::CheckRow row(bool ok)
{
    return {"Title", "Detail", ok, !ok};
}

TEST_F(CheckPanelsTest, ShownToolOutputBreaksOnlyLongLines)
{
    const QString limit_line(lib::tool_output_line_limit, QLatin1Char('a'));
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character as a surrogate pair
    struct Case {
        const char* name;
        QString output;
        QString shown;
    } const cases[] = {
        {"empty", {}, {}},
        {"short lines are kept", QStringLiteral("a b\n\nc\n"), QStringLiteral("a b\n\nc\n")},
        {"a line at the limit is kept", limit_line + QStringLiteral("\nb"), limit_line + QStringLiteral("\nb")},
        {"one more character goes on a line of its own",
            limit_line + QStringLiteral("b\n"),
            limit_line + QStringLiteral("\nb\n")},
        {"a long line becomes pieces of the limit",
            limit_line + limit_line + limit_line + QStringLiteral("z"),
            limit_line + QStringLiteral("\n") + limit_line + QStringLiteral("\n") + limit_line + QStringLiteral("\nz")},
        {"a surrogate pair is never split",
            QString(lib::tool_output_line_limit - 1, QLatin1Char('a')) + pair + QStringLiteral("b"),
            QString(lib::tool_output_line_limit - 1, QLatin1Char('a')) + pair + QStringLiteral("\nb")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib::shown_tool_output(c.output), c.shown);
    }
}

TEST_F(CheckPanelsTest, LanCheckFinishLine)
{
    struct Case {
        const char* name;
        std::vector<core::CheckRow> rows;
        const char* finish;
        const char* done;
    };
    const Case cases[] = {
        {"no rows", {}, "Finished: 0 checks done, everything looks fine.", "Your local network looks healthy."},
        {"one of three not fine",
            {row(true), row(false), row(true)},
            "Finished: 3 checks done, 1 needs your attention.",
            "1 thing needs a look."},
        {"two of three not fine",
            {row(false), row(false), row(true)},
            "Finished: 3 checks done, 2 need your attention.",
            "2 things need a look."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_lan_check_busy(true);
        lib::finish_lan_check(*window, c.rows);
        EXPECT_EQ(window->lan_check_text(), QString::fromLatin1(c.finish));
        EXPECT_EQ(window->lan_check_done_text(), QString::fromLatin1(c.done));
        EXPECT_EQ(window->lan_check_list()->rows().size(), c.rows.size());
        EXPECT_FALSE(window->lan_check_busy());
        for (const auto& shown : window->lan_check_list()->rows())
            EXPECT_FALSE(shown.is_serious);
    }
}

TEST_F(CheckPanelsTest, WifiDefenceSummaryAndFinishLine)
{
    struct Case {
        const char* name;
        std::vector<core::ReviewItem> rows;
        const char* summary;
        const char* finish;
    };
    const Case cases[] = {
        {"nothing to review", {}, "Your Wi-Fi looks well protected.", "Finished: 0 checks done, nothing to fix."},
        {"one serious",
            {{"Wi-Fi", "Open network", false, true}},
            "Your Wi-Fi has a serious weakness.",
            "Finished: 1 checks done, 1 to look at."},
        {"two warnings",
            {{"a", "b", false, false}, {"c", "d", false, false}, {"e", "f", true, false}},
            "Your Wi-Fi could be safer.",
            "Finished: 3 checks done, 2 to look at."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_wifi_review_busy(true);
        lib::finish_wifi_defence_check(*window, c.rows);
        EXPECT_EQ(window->wifi_review_done_text(), QString::fromLatin1(c.summary));
        EXPECT_EQ(window->wifi_review_text(), QString::fromLatin1(c.finish));
        EXPECT_FALSE(window->wifi_review_busy());
        ASSERT_EQ(window->wifi_review_list()->rows().size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(window->wifi_review_list()->rows()[i].is_serious, c.rows[i].serious);
    }
}

TEST_F(CheckPanelsTest, FirewallTextsPerState)
{
    using State = core::FirewallCheckState;
    using Kind = core::FirewallKind;
    struct Case {
        const char* name;
        std::optional<core::FirewallCheck> result;
        const char* status;
        const char* short_text;
        const char* alert;
        bool off;
        bool open;
        bool blocks;
    };
    const Case cases[] = {
        {"not checked", std::nullopt, "Not checked yet.", "", "", false, false, false},
        {"nothing found",
            core::FirewallCheck{State::NotFound, Kind::Ufw},
            "No firewall that blocks other computers was found, so nothing needs opening. If you use a different "
            "firewall, open TCP port 47321 for your home network yourself.",
            "",
            "",
            false,
            false,
            false},
        {"ufw that could not be read",
            core::FirewallCheck{State::Unknown, Kind::Ufw},
            "Your firewall (ufw) could not be read, so it may be blocking port 47321 and your other computers may not "
            "be able to reach this one.",
            "Your firewall (ufw) could not be read and may stop your other computers from reaching this one.",
            "[Firewall] Your firewall (ufw) could not be read and may be blocking port 47321, so your other computers "
            "may not reach this one. Click to fix it in Settings.",
            false,
            false,
            true},
        {"open in Windows Firewall",
            core::FirewallCheck{State::Open, Kind::WindowsFirewall},
            "Port 47321 is open for your home network (Windows Firewall). Your other computers can reach this one.",
            "Your firewall (Windows Firewall) lets your other computers reach this one.",
            "",
            false,
            true,
            false},
        {"blocking ufw",
            core::FirewallCheck{State::Blocking, Kind::Ufw},
            "Your firewall (ufw) is on and has no rule for port 47321, so your other computers may not be able to "
            "reach this one.",
            "Your firewall (ufw) may stop your other computers from reaching this one.",
            "[Firewall] Your firewall (ufw) is blocking port 47321, so your other computers may not reach this one. "
            "Click to fix it in Settings.",
            false,
            false,
            true},
        {"firewalld off",
            core::FirewallCheck{State::Off, Kind::Firewalld},
            "Your firewall (firewalld) is installed but turned off, so nothing protects this computer. Turning it on "
            "also lets your home computers reach this one (port 47321).",
            "Your firewall (firewalld) is turned off.",
            "[Firewall] Your firewall (firewalld) is turned off, so this computer is not protected. Click to fix it in "
            "Settings.",
            true,
            false,
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lib::show_firewall_status(*window, c.result);
        EXPECT_EQ(window->firewall_state_text(), QString::fromUtf8(c.status));
        EXPECT_EQ(window->link_page_state().firewall_link_text(), QString::fromUtf8(c.short_text));
        EXPECT_EQ(window->firewall_alert_text(), QString::fromUtf8(c.alert));
        EXPECT_EQ(window->firewall_off(), c.off);
        EXPECT_EQ(window->firewall_port_open(), c.open);
        EXPECT_EQ(window->firewall_may_block(), c.blocks);
    }
}

TEST_F(CheckPanelsTest, LinkPortQuestionOnlyForAnUnansweredFirewallThatMayBlock)
{
    using State = core::FirewallCheckState;
    struct Case {
        const char* name;
        std::optional<State> state;
        std::optional<std::string> answer;
        bool asked;
    };
    const Case cases[] = {
        {"blocking, never answered", State::Blocking, std::nullopt, true},
        {"blocking but declined before", State::Blocking, "declined", false},
        {"could not be read, never answered", State::Unknown, std::nullopt, true},
        {"could not be read but opened before", State::Unknown, "opened", false},
        {"no firewall found", State::NotFound, std::nullopt, false},
        {"turned off", State::Off, std::nullopt, false},
        {"open", State::Open, std::nullopt, false},
        {"not checked yet", std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->set_link_port_prompt_open(false);
        lib::FirewallState shared;
        shared.record.answer = c.answer;
        if (c.state)
            shared.last_check = core::FirewallCheck{*c.state, core::FirewallKind::Firewalld};
        lib::offer_link_port_prompt(*window, shared);
        EXPECT_EQ(window->link_port_prompt_open(), c.asked);
        if (c.asked) {
            EXPECT_EQ(window->link_port_prompt_text(), QStringLiteral("firewalld"));
        }
    }
}

TEST_F(CheckPanelsTest, WifiListStatusLines)
{
    auto networks = lib::demo_wifi_networks();
    lib::show_wifi_networks_result(*window, {networks, {}}, QStringLiteral("wlan0"), QStringLiteral("note"));
    EXPECT_EQ(window->wifi_card_text(),
        QStringLiteral("Wi-Fi card wlan0: connected to Home-5G. 5 network(s) in range."));
    EXPECT_EQ(window->wifi_networks()->rows().size(), 5u);
    EXPECT_EQ(window->wifi_message(), QStringLiteral("note"));
    EXPECT_FALSE(window->wifi_list_failed());
    EXPECT_EQ(window->wifi_selected(), -1);

    // Two marked connected: the first in list order is named.
    networks[0].connected = false;
    networks[2].connected = true;
    networks[4].connected = true;
    window->set_wifi_busy(true);
    window->set_wifi_selected(2);
    lib::show_wifi_networks_result(*window, {networks, {}}, QStringLiteral("wlan0"), QString());
    EXPECT_EQ(window->wifi_card_text(),
        QStringLiteral("Wi-Fi card wlan0: connected to Neighbours_WiFi. 5 network(s) in range."));
    EXPECT_FALSE(window->wifi_busy());
    EXPECT_EQ(window->wifi_selected(), -1);

    lib::show_wifi_networks_result(*window, {std::vector<core::WifiNetwork>{}, {}}, QStringLiteral("wlan0"), QString());
    EXPECT_EQ(window->wifi_card_text(), QStringLiteral("Wi-Fi card wlan0: not connected. 0 network(s) in range."));

    lib::show_wifi_networks_result(*window,
        {std::nullopt, "Windows could not be asked."},
        QStringLiteral("wlan0"),
        QString());
    EXPECT_TRUE(window->wifi_list_failed());
    EXPECT_TRUE(window->wifi_card_text().isEmpty());
    EXPECT_EQ(window->wifi_networks()->rows().size(), 0u);
    EXPECT_EQ(window->wifi_message(), QStringLiteral("Windows could not be asked."));
}

TEST_F(CheckPanelsTest, InternetTestOutcomeTexts)
{
    lib::InternetTestOutcome outcome;
    outcome.check.verdict = "Your Internet works but is slow (2.0 Mbps).";
    outcome.check.verdict_kind = core::InternetVerdict::Slow;
    outcome.check.connect_ms = 23;
    outcome.check.download_mbps = 2.04F;
    outcome.public_address = "203.0.113.9";
    outcome.dns_servers = {{"1.1.1.1", "Cloudflare"}};
    window->set_internet_check_busy(true);
    QString alert = lib::show_internet_test_outcome(*window, outcome);
    EXPECT_FALSE(window->internet_check_busy());
    EXPECT_EQ(window->internet_state(), QStringLiteral("slow"));
    EXPECT_EQ(window->response_time_text(), QStringLiteral("23 ms"));
    EXPECT_EQ(window->download_speed_text(), QStringLiteral("2 Mbps"));
    EXPECT_EQ(window->public_address(), QStringLiteral("203.0.113.9"));
    EXPECT_TRUE(window->internet_provider().isEmpty());
    EXPECT_TRUE(window->isp_gateway().isEmpty());
    EXPECT_EQ(window->dns_used(), QStringLiteral("not found"));
    EXPECT_EQ(window->dns_server_rows()->rows().size(), 1u);
    EXPECT_EQ(alert, QString::fromStdString(outcome.check.verdict));

    lib::InternetTestOutcome nothing;
    nothing.check.verdict = "good";
    nothing.check.verdict_kind = core::InternetVerdict::Working;
    alert = lib::show_internet_test_outcome(*window, nothing);
    EXPECT_EQ(window->response_time_text(), QStringLiteral("-"));
    EXPECT_EQ(window->download_speed_text(), QStringLiteral("-"));
    EXPECT_EQ(window->public_address(), QStringLiteral("not found"));
    EXPECT_TRUE(alert.isEmpty());
}

TEST_F(CheckPanelsTest, CompletedLineGoesUnlessANewCheckRuns)
{
    const auto start = std::chrono::steady_clock::now();
    lib::show_check_completed(*window);
    EXPECT_EQ(window->status_check_text(), QStringLiteral("✔ Completed"));
    EXPECT_FALSE(window->status_check_busy());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window->status_check_text().isEmpty();
        },
        test::hang_limit_ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(lib::check_completed_ms));

    // A new check runs when the old line's time is up: the line stays for it.
    lib::show_check_completed(*window);
    window->set_status_check_busy(true);
    // Every timer due by then, the old line's among them, has had its turn.
    ASSERT_TRUE(test::run_timers_due_within(std::chrono::milliseconds(lib::check_completed_ms)));
    EXPECT_EQ(window->status_check_text(), QStringLiteral("✔ Completed"));
}

} // namespace
