#include "core/checks/firewall_answers.h"
#include "lib/app/app_state.h"
#include "lib/app/check_wiring.h"
#include "lib/app/device_wiring.h"
#include "lib/checks/check_handlers.h"
#include "lib/devices/add_device_handlers.h"
#include "lib/state/admin_gate.h"
#include "lib/state/firewall_state.h"
#include "lib/window/job_runner.h"
#include "main_window_fixture.h"
#include "support/event_wait.h"
#include "support/property_watch.h"
#include "support/qml_harness.h"
#include "support/qr_decode.h"
#include "support/scoped_env.h"
#include "support/standins.h"
#include "support/wait_limits.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <mutex>
#include <ostream>
#include <vector>

namespace
{

using namespace std::chrono_literals;

/// A snapshot with one Wi-Fi card, so the Wi-Fi jobs go on to ask NetworkManager (its stand-in here).
std::optional<core::NetworkSnapshot> snapshot_with_wifi_card()
{
    core::NetworkSnapshot snapshot;
    core::SnapshotAdapter card;
    card.name = "wlan0";
    card.mac = "02:00:00:00:00:01";
    card.interface_index = 3;
    card.up = true;
    card.is_wifi = true;
    snapshot.adapters.push_back(card);
    return snapshot;
}

std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(ZORVIK_FIXTURES_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

test::StandinAnswer answer(std::string out, int exit_code = 0)
{
    test::StandinAnswer made;
    made.out = std::move(out);
    made.exit_code = exit_code;
    return made;
}

test::StandinAnswer held_answer(std::string out)
{
    test::StandinAnswer made = answer(std::move(out));
    made.hold = true;
    return made;
}

lib::WifiRow network_row(const char* name)
{
    lib::WifiRow row;
    row.network_name = QString::fromLatin1(name);
    row.security_text = QStringLiteral("WPA2");
    row.secured = true;
    return row;
}

class CheckHandlersTest : public ui_test::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        app = std::make_shared<lib::AppState>();
        app->start.real_network = false;
        app->checks.network_snapshot = [] {
            return std::optional<core::NetworkSnapshot>();
        };
        app->start.data_folder = std::filesystem::path(folder.path().toStdString());
        lib::wire_check_handlers(*window, app);
    }

    void TearDown() override
    {
        if (app)
            app->admin.drop_held();
        MainWindowTest::TearDown();
    }

    /// The handlers choose the real or the sample checks when they are wired, so a switch of mode wires them again.
    void choose_real_network()
    {
        app->start.real_network = true;
        lib::wire_check_handlers(*window, app);
    }

    void live_with_wifi_card()
    {
        choose_real_network();
        app->checks.network_snapshot = snapshot_with_wifi_card;
    }

    /// An admin password exists and nobody is signed in.
    void admin_signed_out()
    {
        app->admin.store.record = core::AdminFile{};
        app->admin.deadline.reset();
    }

    void sign_in_and_run_held()
    {
        app->admin.deadline = std::chrono::steady_clock::now() + 60s;
        auto held = app->admin.take_held();
        ASSERT_TRUE(held);
        held->run();
    }

    template <class Done>
    bool wait_for(Done done, int ms = test::hang_limit_ms)
    {
        return QTest::qWaitFor(done, ms);
    }

    QTemporaryDir folder;
    std::shared_ptr<lib::AppState> app;
};

TEST_F(CheckHandlersTest, DemoScanAndJoinMarkOnlyTheChosenNetwork)
{
    window->invoke_wifi_list_requested();
    ASSERT_EQ(window->wifi_networks()->rows().size(), 5u);
    EXPECT_EQ(window->wifi_card_text(),
        QStringLiteral("Wi-Fi card wlp2s0: connected to Home-5G. 5 network(s) in range."));

    window->invoke_wifi_join(2, QStringLiteral("secret"));
    const auto& rows = window->wifi_networks()->rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].is_connected, i == 2) << i;
    EXPECT_EQ(window->wifi_message(), QStringLiteral("Connected to Neighbours_WiFi. (Demonstration only.)"));

    for (const int bad : {-1, 5, 99}) {
        SCOPED_TRACE(bad);
        window->set_wifi_message(QStringLiteral("unchanged"));
        window->invoke_wifi_join(bad, QString());
        EXPECT_EQ(window->wifi_message(), QStringLiteral("unchanged"));
    }
}

TEST_F(CheckHandlersTest, HeldJoinFollowsItsNetworkNotItsRow)
{
    window->invoke_wifi_list_requested();
    admin_signed_out();
    window->invoke_wifi_join(2, QString());
    EXPECT_TRUE(window->wifi_message().isEmpty()) << "the gate must hold the join";

    // The list changes while the sign-in dialog is open: row 2 is now another network.
    auto rows = window->wifi_networks()->rows();
    std::swap(rows[0], rows[2]);
    window->set_wifi_networks(rows);
    sign_in_and_run_held();
    EXPECT_EQ(window->wifi_message(), QStringLiteral("Connected to Neighbours_WiFi. (Demonstration only.)"));
}

TEST_F(CheckHandlersTest, DemoPasswordShowsWithJoinCodeAndHideClearsBoth)
{
    window->invoke_wifi_details_load();
    EXPECT_EQ(window->wifi_network_name(), QStringLiteral("Home-5G"));
    window->invoke_wifi_password_show();
    EXPECT_EQ(window->wifi_password_text(), QStringLiteral("lamp-kestrels-5861"));
    EXPECT_TRUE(window->wifi_password_shown());
    EXPECT_FALSE(window->wifi_join_code().isNull());

    window->invoke_wifi_password_hide();
    EXPECT_TRUE(window->wifi_password_text().isEmpty());
    EXPECT_FALSE(window->wifi_password_shown());
    EXPECT_TRUE(window->wifi_join_code().isNull());
}

TEST_F(CheckHandlersTest, PasswordWaitsForSignInAndGoesWhenItEnds)
{
    window->invoke_wifi_details_load();
    admin_signed_out();
    window->invoke_wifi_password_show();
    EXPECT_TRUE(window->wifi_password_text().isEmpty());
    sign_in_and_run_held();
    EXPECT_EQ(window->wifi_password_text(), QStringLiteral("lamp-kestrels-5861"));

    // The sign-in runs out (or the admin locks): the password and its code leave the window.
    app->admin.deadline = std::chrono::steady_clock::now() - 1s;
    EXPECT_TRUE(wait_for([&] {
        return window->wifi_password_text().isEmpty();
    }));
    EXPECT_FALSE(window->wifi_password_shown());
    EXPECT_TRUE(window->wifi_join_code().isNull());
}

TEST_F(CheckHandlersTest, DemoJoinCodeWaitsForTheAdminReadsBackAndLeavesWithTheSignIn)
{
    lib::wire_add_device_handlers(*window, app);
    QString asked;
    app->admin.sign_in_opener = [&](const QString& reason) {
        asked = reason;
    };
    struct Case {
        const char* name;
        std::function<void()> take_away;
    } const cases[] = {
        {"start over",
            [&] {
                window->invoke_add_device_reset();
            }},
        {"the admin locks",
            [&] {
                app->admin.deadline.reset();
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->invoke_wifi_details_load();
        admin_signed_out();
        asked.clear();
        window->invoke_wifi_password_show();
        EXPECT_EQ(asked, QStringLiteral("Showing the Wi-Fi password needs an admin."));
        EXPECT_TRUE(window->wifi_password_text().isEmpty()) << "nothing is read before the sign-in";
        EXPECT_FALSE(window->wifi_secret_busy());
        EXPECT_TRUE(window->wifi_join_code().isNull());

        sign_in_and_run_held();
        EXPECT_EQ(window->wifi_password_text(), QStringLiteral("lamp-kestrels-5861"));
        ASSERT_TRUE(window->wifi_password_shown());
        const auto read = test::zbar_decoded(window->wifi_join_code());
        if (read) {
            EXPECT_EQ(*read, "WIFI:T:WPA;S:Home-5G;P:lamp-kestrels-5861;;");
        }

        c.take_away();
        EXPECT_TRUE(wait_for([&] {
            return window->wifi_join_code().isNull();
        }));
        EXPECT_TRUE(window->wifi_password_text().isEmpty());
        EXPECT_FALSE(window->wifi_password_shown());
    }
}

TEST_F(CheckHandlersTest, DemoAnswersComeAtOnce)
{
    window->invoke_wired_check_requested();
    ASSERT_EQ(window->wired_port_rows()->rows().size(), 1u);
    EXPECT_EQ(window->wired_port_rows()->rows()[0].speed_text, QStringLiteral("1 Gbps"));
    EXPECT_EQ(window->wired_port_rows()->rows()[0].port_address, QStringLiteral("192.168.1.20"));

    window->invoke_wifi_password_check_requested();
    EXPECT_TRUE(window->password_check_ok());
    EXPECT_EQ(window->password_check_text(), QStringLiteral("Strong: 18 characters."));
    EXPECT_FALSE(window->password_check_busy());

    window->invoke_status_check_requested();
    const auto& checks = window->status_check_list()->rows();
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[0].part_name, QStringLiteral("Internet"));
    EXPECT_EQ(checks[0].finding, QStringLiteral("Working"));
    EXPECT_EQ(checks[1].finding, QStringLiteral("Not connected"));
    EXPECT_EQ(checks[1].state_word, QStringLiteral("idle"));
    EXPECT_EQ(checks[2].part_name, QStringLiteral("Local network"));
    EXPECT_EQ(window->status_check_text(), QStringLiteral("✔ Completed"));

    window->invoke_lan_check_requested();
    EXPECT_TRUE(window->lan_check_text().startsWith(QStringLiteral("Finished: ")));
    EXPECT_FALSE(window->lan_check_busy());

    window->invoke_wifi_review_requested();
    EXPECT_FALSE(window->wifi_review_list()->rows().empty());
    EXPECT_TRUE(window->wifi_review_text().startsWith(QStringLiteral("Finished: ")));
}

TEST_F(CheckHandlersTest, ReviewCountsLeaveOutThisComputerRouterAndInternet)
{
    auto device = [](const char* kind, bool trusted, bool intruder, bool online) {
        lib::DeviceInfo row;
        row.kind_id = QString::fromLatin1(kind);
        row.is_trusted = trusted;
        row.is_intruder = intruder;
        row.is_online = online;
        return row;
    };
    const auto counts = lib::review_counts({device("this-pc", false, true, true),
        device("router", false, true, true),
        device("internet", false, false, true),
        device("phone", false, false, true),
        device("tv", true, false, true),
        device("laptop", false, true, true),
        device("camera", false, true, false)});
    EXPECT_EQ(counts.unapproved, 1u);
    EXPECT_EQ(counts.intruders_online, 1u);
}

TEST_F(CheckHandlersTest, ToolWordsMustBeExact)
{
    for (const char* word : {"Ping", "traceroute", "", "route "}) {
        SCOPED_TRACE(word);
        window->invoke_tool_requested(QString::fromLatin1(word), QStringLiteral("example.org"));
        EXPECT_FALSE(window->tool_busy());
    }
    // A refused target never reaches a program.
    window->invoke_tool_requested(QStringLiteral("ping"), QStringLiteral("-f"));
    EXPECT_TRUE(window->tool_busy());
    ASSERT_TRUE(wait_for([&] {
        return !window->tool_busy();
    }));
    EXPECT_TRUE(window->tool_command_text().isEmpty());
    EXPECT_EQ(window->tool_output(),
        QStringLiteral("That is not a valid address or website name. Use letters, digits, dots and dashes only."));
}

TEST_F(CheckHandlersTest, LiveScanReadsNetworkManager)
{
    test::Standins standins;
    standins.set_answer_for_call("nmcli", 1, answer("wlan0:wifi\nenp3s0:ethernet\n"));
    standins.set_answer_for_call("nmcli", 2, answer(fixture("nmcli/wifi_list.txt")));
    standins.set_answer_for_call("nmcli", 3, answer(fixture("nmcli/connections.txt")));
    live_with_wifi_card();
    window->invoke_wifi_list_requested();
    EXPECT_TRUE(window->wifi_busy());
    window->invoke_wifi_list_requested(); // a second press while busy starts nothing
    ASSERT_TRUE(wait_for([&] {
        return !window->wifi_busy();
    }));
    EXPECT_EQ(standins.calls("nmcli").size(), 3u);
    EXPECT_FALSE(window->wifi_list_failed()) << window->wifi_message().toStdString();
    const auto& rows = window->wifi_networks()->rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].network_name, QStringLiteral("Home-5G"));
    EXPECT_TRUE(rows[0].is_connected);
    EXPECT_TRUE(rows[0].is_known);
    EXPECT_TRUE(window->wifi_card_text().startsWith(QStringLiteral("Wi-Fi card wlan0: connected to Home-5G.")));
}

TEST_F(CheckHandlersTest, LiveScanEmptiesTheMessageAndKeepsTheCardLine)
{
    test::Standins standins;
    standins.set_answer_for_call("nmcli", 1, held_answer("wlan0:wifi\n"));
    standins.set_answer("nmcli", answer(""));
    live_with_wifi_card();
    const QString card_line = QStringLiteral("Wi-Fi card wlan0: connected to Cafe. 1 network(s) in range.");
    window->set_wifi_card_text(card_line);
    window->set_wifi_message(QStringLiteral("Connected to Cafe."));
    window->invoke_wifi_list_requested();
    EXPECT_TRUE(window->wifi_busy());
    EXPECT_TRUE(window->wifi_message().isEmpty()) << "the page shows its scanning line instead";
    EXPECT_EQ(window->wifi_card_text(), card_line) << "the card's line stays until the new list";
    ASSERT_TRUE(standins.wait_for_call("nmcli", 1));
    standins.release("nmcli", 1);
    ASSERT_TRUE(wait_for([&] {
        return !window->wifi_busy();
    }));
}

TEST_F(CheckHandlersTest, LiveJoinPassesThePasswordOnStandardInputOnly)
{
    test::Standins standins;
    standins.set_answer("nmcli", answer(""));
    live_with_wifi_card();
    window->set_wifi_networks({network_row("Cafe")});
    window->set_wifi_join_password(QStringLiteral("typed"));
    window->invoke_wifi_join(0, QStringLiteral("s3cret pass"));
    EXPECT_EQ(window->wifi_message(), QStringLiteral("Connecting to Cafe..."));
    EXPECT_TRUE(window->wifi_join_password().isEmpty());
    ASSERT_TRUE(wait_for([&] {
        return !window->wifi_busy();
    }));
    const auto calls = standins.calls("nmcli");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"--ask", "device", "wifi", "connect", "Cafe"}));
    EXPECT_EQ(calls[0].input.value_or(""), "s3cret pass\n");
    for (const auto& call : calls)
        for (const auto& argument : call.arguments)
            EXPECT_EQ(argument.find("s3cret"), std::string::npos);
    EXPECT_FALSE(window->wifi_list_failed());
    EXPECT_EQ(window->wifi_message(), QStringLiteral("Connected to Cafe."));
}

TEST_F(CheckHandlersTest, LiveJoinThatCannotAskSaysSoAndKeepsTheList)
{
    // No Wi-Fi tool on the path at all: the join cannot ask, and the new scan finds no card.
    test::Standins standins;
    test::ScopedEnv path("PATH", standins.folder().string());
    live_with_wifi_card();
    window->set_wifi_networks({network_row("Cafe")});
    window->invoke_wifi_join(0, QString());
    ASSERT_TRUE(wait_for([&] {
        return !window->wifi_busy();
    }));
    EXPECT_TRUE(window->wifi_list_failed());
    EXPECT_EQ(window->wifi_message(), QStringLiteral("NetworkManager could not be asked."))
        << "Linux names its own tool";
    EXPECT_EQ(window->wifi_networks()->rows().size(), 1u);
}

TEST_F(CheckHandlersTest, LivePasswordRatingNeverShowsThePassword)
{
    test::Standins standins;
    standins.set_answer_for_call("nmcli", 1, answer(fixture("nmcli/wifi_list.txt")));
    standins.set_answer_for_call("nmcli", 2, answer("password\n"));
    live_with_wifi_card();
    window->invoke_wifi_password_check_requested();
    EXPECT_TRUE(window->password_check_busy());
    ASSERT_TRUE(wait_for([&] {
        return !window->password_check_busy();
    }));
    EXPECT_FALSE(window->password_check_ok());
    EXPECT_EQ(window->password_check_text(),
        QStringLiteral("Very weak: this is one of the most commonly guessed passwords. Change it now."));
    EXPECT_TRUE(window->wifi_password_text().isEmpty());

    // Not joined to any network.
    standins.set_answer_for_call("nmcli", 3, answer(" :Home-5G:36:5180 MHz:540 Mbit/s:87:WPA2\n"));
    window->invoke_wifi_password_check_requested();
    ASSERT_TRUE(wait_for([&] {
        return !window->password_check_busy();
    }));
    EXPECT_EQ(window->password_check_text(),
        QStringLiteral("This computer is not joined to Wi-Fi, so there is no saved password to check."));
}

TEST_F(CheckHandlersTest, LivePasswordReadAfterALockStaysHidden)
{
    test::Standins standins;
    standins.set_answer_for_call("nmcli", 1, held_answer("lamp-kestrels-5861\n"));
    standins.set_answer_for_call("nmcli", 2, answer("lamp-kestrels-5861\n"));
    live_with_wifi_card();
    window->set_wifi_network_name(QStringLiteral("Home-5G"));
    window->set_wifi_security_text(QStringLiteral("WPA2"));
    admin_signed_out();
    app->admin.deadline = std::chrono::steady_clock::now() + 60s;

    // The admin locks while the password is being read: it never reaches the window.
    window->invoke_wifi_password_show();
    EXPECT_TRUE(window->wifi_secret_busy());
    window->invoke_wifi_password_show(); // a second press while reading starts nothing
    ASSERT_TRUE(standins.wait_for_call("nmcli", 1));
    app->admin.deadline.reset();
    standins.release("nmcli", 1);
    ASSERT_TRUE(wait_for([&] {
        return !window->wifi_secret_busy();
    }));
    EXPECT_TRUE(window->wifi_password_text().isEmpty());
    EXPECT_TRUE(window->wifi_join_code().isNull());
    EXPECT_EQ(standins.calls("nmcli").size(), 1u);

    // Signed in: the password shows with a join code for the network.
    app->admin.deadline = std::chrono::steady_clock::now() + 60s;
    window->invoke_wifi_password_show();
    ASSERT_TRUE(wait_for([&] {
        return !window->wifi_secret_busy();
    }));
    EXPECT_EQ(window->wifi_password_text(), QStringLiteral("lamp-kestrels-5861"));
    EXPECT_TRUE(window->wifi_password_shown());
    EXPECT_FALSE(window->wifi_join_code().isNull());
    const auto calls = standins.calls("nmcli");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].arguments.back(), "Home-5G");
}

class FirewallHandlersTest : public CheckHandlersTest
{
protected:
    void SetUp() override
    {
        CheckHandlersTest::SetUp();
        choose_real_network();
        // firewalld is not running here, so ufw answers.
        standins.set_answer("firewall-cmd", answer("not running\n", 252));
    }

    void check_and_wait()
    {
        window->invoke_firewall_check_requested();
        ASSERT_TRUE(wait_for([&] {
            return !window->firewall_checking();
        }));
    }

    /// From here on the firewall jobs run on the application's own runner, so a test can tell when they ended.
    void run_jobs_on_the_application() const
    {
        lib::install_job_runner(*app->jobs);
    }

    /// Waits until every job of the application ended and what they posted has had its turn.
    [[nodiscard]] bool jobs_ended_and_posts_applied()
    {
        return wait_for([&] {
            return app->jobs->active_count() == 0;
        }) && test::drain_posted_events();
    }

    std::optional<core::firewall_answers::Record> stored() const
    {
        const auto path = core::firewall_answers_path(*app->start.data_folder);
        if (!std::filesystem::exists(path))
            return std::nullopt;
        return core::firewall_answers_load(path);
    }

    test::Standins standins;
};

TEST_F(FirewallHandlersTest, ShownCheckThenOpenTheLinkPort)
{
    standins.set_answer("ufw", answer("Status: active\n\nTo Action From\n22/tcp ALLOW Anywhere\n"));
    window->invoke_firewall_check_requested();
    EXPECT_EQ(window->firewall_state_text(), QStringLiteral("Checking your firewall..."));
    EXPECT_TRUE(window->firewall_checking());
    ASSERT_TRUE(wait_for([&] {
        return !window->firewall_checking();
    }));
    EXPECT_TRUE(window->firewall_may_block());
    EXPECT_EQ(window->firewall_checked_text(), QStringLiteral("✔ Checked just now"));

    standins.set_answer("pkexec", answer(""));
    window->invoke_firewall_allow_link();
    EXPECT_TRUE(window->firewall_busy());
    EXPECT_EQ(window->link_page_state().link_message(), QStringLiteral("Waiting for your permission..."));
    window->invoke_firewall_allow_link(); // a second press while it runs asks nothing more
    ASSERT_TRUE(wait_for([&] {
        return !window->firewall_busy();
    }));
    const auto calls = standins.calls("pkexec");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].arguments.size(), 3u);
    EXPECT_NE(calls[0].arguments[2].find("ufw allow from 192.168.0.0/16 to any port 47321"), std::string::npos);
    EXPECT_EQ(window->link_page_state().link_message(),
        QStringLiteral("Done. Your other computers can now reach this one from your home network."));
    EXPECT_EQ(window->notice_text(), QStringLiteral("Port 47321 is now open for your home network."));
    EXPECT_TRUE(window->firewall_port_open());
    const auto record = stored();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->answer, std::optional<std::string>("opened"));
    EXPECT_EQ(record->kind, std::optional<std::string>("ufw"));
}

TEST_F(FirewallHandlersTest, UnreadableUfwIsTreatedAsBlocking)
{
    // What ufw says to a user who is not root.
    standins.set_answer("ufw", answer("ERROR: You need to be root to run this script\n", 1));
    check_and_wait();
    EXPECT_EQ(window->firewall_state_text(),
        QStringLiteral("Your firewall (ufw) could not be read, so it may be blocking port 47321 and your other "
                       "computers may not be able to reach this one."));
    EXPECT_TRUE(window->firewall_may_block());
    EXPECT_FALSE(window->firewall_alert_text().isEmpty());
    if (const char* shots = std::getenv("ZORVIK_SHOTS_DIR"))
        (void)test::QmlHarness::grab(window->window())
            .save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("firewall-unreadable.png")));

    window->invoke_link_port_check_requested();
    EXPECT_TRUE(window->link_port_prompt_open());
    EXPECT_EQ(window->link_port_prompt_text(), QStringLiteral("ufw"));

    standins.set_answer("pkexec", answer(""));
    window->invoke_firewall_allow_link();
    EXPECT_TRUE(window->firewall_busy());
    ASSERT_TRUE(wait_for([&] {
        return !window->firewall_busy();
    }));
    EXPECT_EQ(standins.calls("pkexec").size(), 1u);
    EXPECT_TRUE(window->firewall_port_open());
    const auto record = stored();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->answer, std::optional<std::string>("opened"));
}

TEST_F(FirewallHandlersTest, ChangesWaitForTheAdminAndRunOnceAfterSignIn)
{
    standins.set_answer("ufw", answer("Status: active\n"));
    standins.set_answer("pkexec", answer(""));
    check_and_wait();
    admin_signed_out();
    window->invoke_link_port_answered(true);
    EXPECT_FALSE(window->link_port_prompt_open());
    EXPECT_FALSE(window->firewall_busy());
    EXPECT_TRUE(standins.calls("pkexec").empty());
    sign_in_and_run_held();
    EXPECT_TRUE(window->firewall_busy());
    ASSERT_TRUE(wait_for([&] {
        return !window->firewall_busy();
    }));
    EXPECT_EQ(standins.calls("pkexec").size(), 1u);
}

TEST_F(FirewallHandlersTest, AnsweringNoRemembersDeclined)
{
    window->set_link_port_prompt_open(true);
    window->invoke_link_port_answered(false);
    EXPECT_FALSE(window->link_port_prompt_open());
    EXPECT_EQ(window->link_page_state().link_message(),
        QStringLiteral("Not opened. If your other computers cannot reach this one, press \"Allow it through\" below."));
    const auto record = stored();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->answer, std::optional<std::string>("declined"));
    EXPECT_FALSE(record->kind);

    // Declined: a blocking check never asks again.
    standins.set_answer("ufw", answer("Status: active\n"));
    check_and_wait();
    window->invoke_link_port_check_requested();
    EXPECT_FALSE(window->link_port_prompt_open());
}

TEST_F(FirewallHandlersTest, ChangesOnlyForTheStateTheyMend)
{
    // Open already: neither opening the port nor switching on asks for anything.
    standins.set_answer("ufw", answer("Status: active\n47321/tcp ALLOW 192.168.0.0/16\n"));
    check_and_wait();
    EXPECT_TRUE(window->firewall_port_open());
    run_jobs_on_the_application();
    window->invoke_firewall_allow_link();
    window->invoke_firewall_turn_on();
    EXPECT_FALSE(window->firewall_busy());
    ASSERT_TRUE(jobs_ended_and_posts_applied());
    EXPECT_TRUE(standins.calls("pkexec").empty());
}

TEST_F(FirewallHandlersTest, RefusedSwitchOnLeavesEverythingAsItWas)
{
    standins.set_answer("ufw", answer("Status: inactive\n"));
    check_and_wait();
    EXPECT_TRUE(window->firewall_off());
    standins.set_answer("pkexec", answer("", 126));
    window->invoke_firewall_turn_on();
    ASSERT_TRUE(wait_for([&] {
        return !window->firewall_busy();
    }));
    EXPECT_EQ(window->link_page_state().link_message(),
        QStringLiteral("The password was not accepted, or the window was closed. Nothing was changed."));
    EXPECT_TRUE(window->firewall_off());
    EXPECT_FALSE(stored());
}

TEST_F(FirewallHandlersTest, SwitchOnThenChecksAgain)
{
    standins.set_answer_for_call("ufw", 1, answer("Status: inactive\n"));
    standins.set_answer("ufw", answer("Status: active\n47321/tcp ALLOW 10.0.0.0/8\n"));
    check_and_wait();
    standins.set_answer("pkexec", answer(""));
    window->invoke_firewall_turn_on();
    ASSERT_TRUE(wait_for([&] {
        return window->firewall_port_open() && !window->firewall_checking();
    }));
    EXPECT_EQ(window->link_page_state().link_message(),
        QStringLiteral("The firewall is on, and your home computers can reach this one."));
    EXPECT_EQ(window->notice_text(), QStringLiteral("Your firewall is now on."));
    EXPECT_EQ(standins.calls("ufw").size(), 2u);
}

TEST_F(FirewallHandlersTest, AnOlderCheckArrivingLateDoesNotReplaceANewerOne)
{
    run_jobs_on_the_application();
    const test::StandinAnswer held = held_answer("Status: active\n");
    standins.set_answer_for_call("ufw", 1, held);
    standins.set_answer_for_call("ufw", 2, answer("Status: inactive\n"));
    window->invoke_firewall_check_requested();
    ASSERT_TRUE(standins.wait_for_call("ufw", 1));
    window->invoke_firewall_check_requested();
    ASSERT_TRUE(wait_for([&] {
        return window->firewall_off();
    }));
    standins.release("ufw", 1);
    ASSERT_TRUE(jobs_ended_and_posts_applied());
    EXPECT_TRUE(window->firewall_off());
    EXPECT_FALSE(window->firewall_may_block());
}

TEST_F(FirewallHandlersTest, ResultAfterTheWindowClosedDoesNothing)
{
    run_jobs_on_the_application();
    standins.set_answer_for_call("ufw", 1, held_answer("Status: active\n"));
    standins.set_answer("ufw", answer("Status: active\n"));
    window->invoke_firewall_check_requested();
    ASSERT_TRUE(standins.wait_for_call("ufw", 1));
    const std::shared_ptr<lib::FirewallState> shared = app->checks.firewall_state;
    ASSERT_TRUE(shared);
    window.reset();
    standins.release("ufw", 1);
    ASSERT_TRUE(jobs_ended_and_posts_applied());
    std::lock_guard guard(shared->lock);
    EXPECT_EQ(shared->checks_started, 1U);
    EXPECT_EQ(shared->check_shown, 0U) << "the result was taken in although its window is gone";
    EXPECT_FALSE(shared->last_check);
}

/// Whether another thread could take the lock right now.
bool free_for_another_thread(std::mutex& lock)
{
    return std::async(std::launch::async, [&lock] {
        if (!lock.try_lock())
            return false;
        lock.unlock();
        return true;
    }).get();
}

class FirewallLockTest;

struct LockCase {
    const char* name;
    const char* ufw;
    void (*act)(FirewallLockTest&);
};

void PrintTo(const LockCase& c, std::ostream* out)
{
    *out << c.name;
}

class FirewallLockTest : public FirewallHandlersTest, public testing::WithParamInterface<LockCase>
{
public:
    using FirewallHandlersTest::standins;
    using FirewallHandlersTest::wait_for;
    using FirewallHandlersTest::window;
};

const LockCase lock_cases[] = {
    {"shown_check", "Status: active\n", [](FirewallLockTest&) {}},
    {"link_port_question_after_a_blocking_check",
        "Status: active\n",
        [](FirewallLockTest& t) {
            t.window->invoke_link_port_check_requested();
            EXPECT_TRUE(t.window->link_port_prompt_open());
        }},
    {"opening_the_port",
        "Status: active\n",
        [](FirewallLockTest& t) {
            t.window->invoke_firewall_allow_link();
            EXPECT_TRUE(t.window->firewall_busy());
            ASSERT_TRUE(t.wait_for([&] {
                return !t.window->firewall_busy();
            }));
            EXPECT_TRUE(t.window->firewall_port_open());
        }},
    {"switching_on_and_the_check_after_it",
        "Status: inactive\n",
        [](FirewallLockTest& t) {
            t.standins.set_answer("ufw", answer("Status: active\n47321/tcp ALLOW 10.0.0.0/8\n"));
            t.window->invoke_firewall_turn_on();
            EXPECT_TRUE(t.window->firewall_busy());
            ASSERT_TRUE(t.wait_for([&] {
                return t.window->firewall_port_open() && !t.window->firewall_checking();
            }));
        }},
};

// A property write runs the window's handlers at once, so one written under the lock would freeze the window as
// soon as a handler takes the lock too.
TEST_P(FirewallLockTest, WindowPropertiesAreWrittenWithoutTheFirewallLock)
{
    const LockCase& c = GetParam();
    SCOPED_TRACE(c.name);
    standins.set_answer("pkexec", answer(""));
    standins.set_answer("ufw", answer(c.ufw));
    std::vector<std::string> written_under_lock;
    int writes = 0;
    const test::PropertyWatch watch(window->window(), [&](const QByteArray& property) {
        ++writes;
        const auto shared = app->checks.firewall_state;
        if (shared && !free_for_another_thread(shared->lock))
            written_under_lock.push_back(property.toStdString());
    });
    check_and_wait();
    c.act(*this);
    EXPECT_GT(writes, 0);
    EXPECT_EQ(written_under_lock, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(StartsAndResults,
    FirewallLockTest,
    testing::ValuesIn(lock_cases),
    [](const testing::TestParamInfo<LockCase>& param_info) {
        return std::string(param_info.param.name);
    });

} // namespace
