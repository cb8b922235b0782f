#include "core/link/link_state.h"
#include "core/store/config_save.h"
#include "lib/app/demo_state.h"
#include "lib/view/network_refresh.h"
#include "lib/view/network_view.h"
#include "lib/view/view_history_rows.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <span>
#include <tuple>

#include <gtest/gtest.h>

namespace
{

constexpr std::uint64_t now = 1'800'000'000;

/// The sample network exactly as "--demo" starts it.
lib::ViewInputs demo_inputs()
{
    lib::ViewInputs in;
    const core::DeviceList list = core::build_demo_network();
    in.network_title = list.network_label;
    in.entries = list.devices;
    in.live_entry_count = list.devices.size();
    in.network_connected = list.connected;
    in.real_network = false;
    in.external_ip = true;
    in.public_address = "203.0.113.25";
    core::SharedConfig shared;
    const std::string key = core::network_key_of_entries(in.entries);
    lib::fill_demo_records(shared, key, now);
    in.config = shared.config.networks[key];
    core::PeerBook book;
    core::add_demo_peers(book, now);
    in.peers = book.peers;
    in.link_name = "study-pc (0123)";
    in.link_key_text = std::string(64, 'a');
    in.this_computer_name = "study-pc";
    in.this_computer_os = "Debian GNU/Linux 12 (bookworm)";
    in.now = now;
    return in;
}

std::vector<std::string> texts(const std::vector<lib::AlertRow>& rows)
{
    std::vector<std::string> out;
    for (const auto& row : rows)
        out.push_back(row.text.toStdString());
    return out;
}

int row_of(const lib::NetworkView& view, const char* address)
{
    for (std::size_t i = 0; i < view.network_devices.size(); ++i)
        if (view.network_devices[i].address_text == QLatin1String(address))
            return static_cast<int>(i);
    return -1;
}

core::DeviceEntry device(std::string name, std::string address, std::string mac, bool online = true)
{
    core::DeviceEntry e;
    e.name = std::move(name);
    e.address = std::move(address);
    e.mac = std::move(mac);
    e.kind = "device";
    e.online = online;
    return e;
}

/// A small live network: the Internet, a router, this computer and the given devices.
lib::ViewInputs live_inputs(std::vector<core::DeviceEntry> devices)
{
    lib::ViewInputs in;
    core::DeviceEntry internet;
    internet.kind = "internet";
    internet.name = "Internet";
    internet.online = true;
    core::DeviceEntry router = device("Router", "10.0.0.1", "02:00:00:00:00:01");
    router.kind = "router";
    core::DeviceEntry own = device("me", "10.0.0.2", "");
    own.kind = "this-pc";
    in.entries = {internet, router, own};
    in.entries.insert(in.entries.end(), devices.begin(), devices.end());
    in.live_entry_count = in.entries.size();
    in.network_connected = true;
    in.network_title = "Primary Network";
    in.link_name = "me";
    in.now = now;
    return in;
}

TEST(DemoView, AlertsInTheirWorkedForm)
{
    const lib::NetworkView view = lib::rebuild_network_view(demo_inputs());
    const std::vector<std::string> expected{
        "[Intruder] ESP_998877 (192.168.1.57) is online. You are watching it as an intruder.",
        "[New device] Lounge Laptop (192.168.1.23) is not marked as trusted",
        "[New device] Hallway Phone (192.168.1.31) is not marked as trusted",
        "[New device] Old Media Box (192.168.1.62) is not marked as trusted",
        "[New device] Lounge Light (192.168.1.101) is not marked as trusted",
        "[New device] Hall Light (192.168.1.102) is not marked as trusted",
        "[New device] Kitchen Light (192.168.1.103) is not marked as trusted",
        "[New device] Desk Lamp (192.168.1.104) is not marked as trusted",
        "[New device] Heater Plug (192.168.1.105) is not marked as trusted",
        "[New device] Fan Plug (192.168.1.106) is not marked as trusted",
        "[Lounge Laptop] [Firewall] Your firewall (ufw) is blocking port 47321.",
        "[Office PC] [Internet] Your Internet is working but slow (as of 2 hours ago)",
        "[Office PC] [Firewall] Your firewall (firewalld) is turned off, so this computer is not protected (as of 2 "
        "hours ago)",
    };
    EXPECT_EQ(texts(view.alert_rows), expected);
    ASSERT_EQ(view.issue_rows.size(), 4U);
    EXPECT_EQ(texts(view.issue_rows), std::vector<std::string>(expected.begin(), expected.begin() + 4));
    EXPECT_EQ(view.alert_rows[0].alert_kind, QLatin1String("device"));
    EXPECT_EQ(view.alert_rows[0].row_index, 7) << "the intruder's entry position";
    EXPECT_EQ(view.alert_rows[10].alert_kind, QLatin1String("computers"));
    EXPECT_EQ(view.alert_rows[10].row_index, 0);
    EXPECT_EQ(view.sounding_alerts.size(), 10U) << "only this computer's own device alerts may sound";
    EXPECT_TRUE(view.report_notices.empty());
}

TEST(DemoView, FirewallNotesAndProblemRows)
{
    const lib::NetworkView view = lib::rebuild_network_view(demo_inputs());
    ASSERT_EQ(view.computer_firewall_rows.size(), 2U);
    EXPECT_EQ(view.computer_firewall_rows[0].text.toStdString(),
        "The firewall on Lounge Laptop is blocking this program, so it may not reach the other computers.");
    EXPECT_TRUE(view.computer_firewall_rows[0].is_problem);
    EXPECT_EQ(view.computer_firewall_rows[1].text.toStdString(),
        "The firewall on Office PC is turned off, so that computer is not protected. Turn it on there (Settings).");
    EXPECT_TRUE(view.computer_firewall_rows[1].is_problem);
    EXPECT_TRUE(view.network_devices[static_cast<std::size_t>(row_of(view, "192.168.1.23"))].firewall_problem);
    EXPECT_FALSE(view.network_devices[static_cast<std::size_t>(row_of(view, "192.168.1.31"))].firewall_problem);
}

TEST(DemoView, RowsCountsAndTexts)
{
    const lib::ViewInputs in = demo_inputs();
    const lib::NetworkView view = lib::rebuild_network_view(in);
    ASSERT_EQ(view.network_devices.size(), in.entries.size());
    ASSERT_EQ(view.device_keys.size(), in.entries.size());
    EXPECT_EQ(view.device_keys[0], "internet");
    EXPECT_EQ(view.device_keys[1], "10:fe:ed:00:11:22");
    EXPECT_EQ(view.device_keys[2], "ip:192.168.1.20");

    const lib::DeviceInfo& internet = view.network_devices[0];
    EXPECT_EQ(internet.address_text, QLatin1String("203.0.113.25")) << "the public address with external_ip on";
    EXPECT_EQ(internet.group_index, -1);
    EXPECT_TRUE(internet.connection_text.isEmpty());

    const lib::DeviceInfo& router = view.network_devices[1];
    EXPECT_EQ(router.shown_name, QLatin1String("Home Router"));
    EXPECT_EQ(router.own_title, QLatin1String("Archer-AX55"));
    EXPECT_TRUE(router.is_trusted);
    EXPECT_FALSE(router.is_computer);
    EXPECT_FALSE(router.has_link);
    EXPECT_TRUE(router.connection_text.isEmpty());
    EXPECT_EQ(view.router_index, 1);

    const lib::DeviceInfo& own = view.network_devices[2];
    EXPECT_EQ(own.reported_name, QLatin1String("study-pc"));
    EXPECT_EQ(own.os_text, QLatin1String("Debian GNU/Linux 12 (bookworm)"));
    EXPECT_TRUE(own.has_link) << "the sample network always shows this computer linked";
    EXPECT_TRUE(own.connection_text.endsWith(QLatin1String(" (estimated)")));
    EXPECT_EQ(own.mac_text, QLatin1String("-"));

    const lib::DeviceInfo& laptop = view.network_devices[3];
    EXPECT_EQ(laptop.own_title, QLatin1String("LOUNGE-LAPTOP"));
    EXPECT_FALSE(laptop.has_link) << "the sample rule: an address ending in 5 or 2";
    EXPECT_TRUE(view.network_devices[static_cast<std::size_t>(row_of(view, "192.168.1.62"))].has_link);
    EXPECT_TRUE(view.network_devices[static_cast<std::size_t>(row_of(view, "192.168.1.105"))].has_link);
    EXPECT_TRUE(view.network_devices[7].is_intruder);
    EXPECT_FALSE(view.network_devices[7].is_trusted);

    EXPECT_EQ(view.trusted_text, QLatin1String("3 of 13 trusted"));
    EXPECT_EQ(view.untrusted_count, 9);
    EXPECT_EQ(view.intruder_count, 1);
    EXPECT_EQ(view.online_count, 13);
    EXPECT_EQ(view.offline_device_count, 1);
    EXPECT_EQ(view.device_count, 14);
    EXPECT_EQ(view.connection_word, QLatin1String("Connected"));
    EXPECT_EQ(view.network_name, QLatin1String("Primary Network"));
    EXPECT_EQ(view.version_text, QLatin1String("1.0.3.52"));
    EXPECT_EQ(view.map_centre_x, 0.5F);
    EXPECT_EQ(view.map_centre_y, 0.5F);
    EXPECT_EQ(view.unapproved_device_list.size(), 10U);
    EXPECT_TRUE(view.add_new_devices.empty()) << "no baseline";
    EXPECT_TRUE(view.map_nodes.empty()) << "no map group selected";

    EXPECT_EQ(view.access_rows.size(), 12U);
    EXPECT_EQ(view.access_summary_text.toStdString(),
        "No rules yet: every device can reach the Internet. Click \"Always allowed\" on a device to start a plan.");

    ASSERT_EQ(view.linked_computers.size(), 2U);
    EXPECT_EQ(view.linked_computers[0].name_text, QLatin1String("Lounge Laptop"));
    EXPECT_EQ(view.linked_computers[0].short_key, QLatin1String("17171717"));
    EXPECT_EQ(view.linked_computers[0].last_link_text, QLatin1String("4 min ago"));
    EXPECT_EQ(view.linked_computers[1].last_link_text, QLatin1String("2 hours ago"));
    EXPECT_EQ(view.this_computer_link_text.toStdString(), "study-pc (0123) (key aaaaaaaa)") << "the key's short form";

    EXPECT_EQ(view.history_empty_text.toStdString(),
        "Nothing recorded yet. The program notes who is on your network each time it looks.");
    EXPECT_EQ(view.change_summary_text.toStdString(), "Nothing has changed since the program started watching.");
    ASSERT_EQ(view.history_stats.size(), 5U);
    for (const auto& tile : view.history_stats)
        EXPECT_EQ(tile.number, 0);

    // The device list order: natural order of the shown names, each position once.
    std::vector<int> positions;
    for (const auto& row : view.device_order)
        positions.push_back(row.position);
    std::vector<int> sorted = positions;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i], static_cast<int>(i));
    for (std::size_t k = 1; k < positions.size(); ++k)
        EXPECT_LE(view.network_devices[static_cast<std::size_t>(positions[k - 1])].shown_name.toLower(),
            view.network_devices[static_cast<std::size_t>(positions[k])].shown_name.toLower());
}

TEST(DemoView, TwoRebuildsGiveTheSameView)
{
    const lib::ViewInputs in = demo_inputs();
    const auto a = lib::rebuild_network_view(in);
    const auto b = lib::rebuild_network_view(in);
    EXPECT_EQ(texts(a.alert_rows), texts(b.alert_rows));
    EXPECT_EQ(a.device_keys, b.device_keys);
    EXPECT_EQ(a.trusted_text, b.trusted_text);
}

TEST(OwnAlerts, OrderAndSourcesOfTheDeviceAlerts)
{
    auto in = live_inputs({device("A", "10.0.0.3", "02:00:00:00:00:03"),
        device("B", "10.0.0.4", "02:00:00:00:00:04"),
        device("C", "10.0.0.5", "02:00:00:00:00:05"),
        device("Off", "10.0.0.6", "02:00:00:00:00:06", false)});
    in.config.devices["02:00:00:00:00:03"].intruder = true;
    in.config.devices["02:00:00:00:00:05"].intruder = true;
    in.config.devices["02:00:00:00:00:06"].intruder = true;
    in.internet_problem_text = "[Internet] No answer from the Internet.";
    in.firewall_problem_text = "[Firewall] The firewall blocks the Link.";
    const auto view = lib::rebuild_network_view(in);
    EXPECT_EQ(texts(view.alert_rows),
        (std::vector<std::string>{"[Intruder] C (10.0.0.5) is online. You are watching it as an intruder.",
            "[Intruder] A (10.0.0.3) is online. You are watching it as an intruder.",
            "[New device] B (10.0.0.4) is not marked as trusted",
            "[Internet] No answer from the Internet."}))
        << "an offline intruder gives nothing";
    EXPECT_EQ(view.alert_rows[0].row_index, 5);
    EXPECT_EQ(view.alert_rows[1].row_index, 3);
    EXPECT_EQ(view.alert_rows[2].row_index, 4);
    EXPECT_EQ(view.report_notices,
        (std::vector<std::string>{"[Internet] No answer from the Internet.",
            "[Firewall] The firewall blocks the Link."}));
    EXPECT_TRUE(view.network_devices[2].firewall_problem) << "this computer's own firewall problem";
}

TEST(OwnAlerts, NotConnectedGivesOnlyTheNetworkAlertBeforeOtherComputers)
{
    auto in = live_inputs({device("B", "10.0.0.4", "02:00:00:00:00:04")});
    in.network_connected = false;
    in.internet_problem_text = "[Internet] No answer from the Internet.";
    in.config.reports["Den"].alerts = {"[Internet] Slow."};
    in.config.computers["Den"] = now;
    const auto view = lib::rebuild_network_view(in);
    EXPECT_EQ(texts(view.alert_rows),
        (std::vector<std::string>{"[Network] This computer is not connected to a network.", "[Den] [Internet] Slow."}));
    EXPECT_EQ(view.report_notices, std::vector<std::string>{"[Network] Not connected to a network."});
    EXPECT_EQ(view.connection_word, QLatin1String("Not connected"));
    EXPECT_TRUE(view.sounding_alerts.empty());
}

TEST(OtherComputerAlerts, FullStopsAndAgeAtTheFiveMinuteBoundary)
{
    struct Case {
        const char* name;
        std::uint64_t age;
        const char* expected;
    };
    const Case cases[] = {
        {"300 seconds keeps the full stop", 300, "[Den] [Internet] Slow.."},
        {"301 seconds loses every trailing full stop", 301, "[Den] [Internet] Slow (as of 5 min ago)"},
        {"a time in the future counts as now", 0, "[Den] [Internet] Slow.."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto in = live_inputs({});
        in.config.reports["Den"].alerts = {"[Internet] Slow.."};
        in.config.computers["Den"] = c.age == 0 ? now + 1000 : now - c.age;
        const auto view = lib::rebuild_network_view(in);
        ASSERT_EQ(view.alert_rows.size(), 1U);
        EXPECT_EQ(view.alert_rows[0].text.toStdString(), c.expected);
    }
}

TEST(OtherComputerAlerts, AComputerNamedLikeATagNeverSounds)
{
    auto in = live_inputs({});
    in.config.reports["Intruder"].alerts = {"[New device] fake"};
    in.config.computers["Intruder"] = now;
    const auto view = lib::rebuild_network_view(in);
    ASSERT_EQ(view.alert_rows.size(), 1U);
    EXPECT_EQ(view.alert_rows[0].text.toStdString(), "[Intruder] [New device] fake");
    EXPECT_TRUE(view.sounding_alerts.empty());
}

TEST(FirewallNotes, EveryCase)
{
    auto in = live_inputs({});
    in.config.computers = {{"me", now},
        {"Silent", now - 10},
        {"Off", now - 20},
        {"Blocks", now - 30},
        {"Fine", now - 40}};
    in.config.reports["Off"].alerts = {"[Firewall] blocks", "[Firewall] is turned off"};
    in.config.reports["Blocks"].alerts = {"[Firewall] blocks port 47321"};
    in.config.reports["Fine"].alerts = {"[Firewal]", "turned off"};
    const auto view = lib::rebuild_network_view(in);
    std::vector<std::pair<std::string, bool>> notes;
    for (const auto& note : view.computer_firewall_rows)
        notes.emplace_back(note.text.toStdString(), note.is_problem);
    EXPECT_EQ(notes,
        (std::vector<std::pair<std::string, bool>>{
            {"The firewall on Silent: not known yet. Open the program on that computer once.", false},
            {"The firewall on Off is turned off, so that computer is not protected. Turn it on there (Settings).",
                true},
            {"The firewall on Blocks is blocking this program, so it may not reach the other computers.", true},
            {"The firewall on Fine: no problem reported.", false}}));
}

TEST(AccessPlan, RuleOrderWordsAndSentence)
{
    auto in = live_inputs({device("A", "10.0.0.3", "02:00:00:00:00:03"),
        device("B", "10.0.0.4", "02:00:00:00:00:04"),
        device("C", "10.0.0.5", "02:00:00:00:00:05"),
        device("D", "10.0.0.6", "02:00:00:00:00:06")});
    in.config.devices["02:00:00:00:00:04"].access = "blocked";
    in.config.devices["02:00:00:00:00:04"].applied = true;
    in.config.devices["02:00:00:00:00:06"].access = "curfew";
    in.config.devices["02:00:00:00:00:06"].curfew = "21:00-07:00";
    in.config.devices["02:00:00:00:00:05"].access = "Blocked";
    in.config.devices["02:00:00:00:00:03"].paused_until = now + 60;
    int clock_reads = 0;
    in.local_time = [&clock_reads] {
        ++clock_reads;
        return core::ClockTime{22 * 60};
    };
    const auto view = lib::rebuild_network_view(in);
    ASSERT_EQ(view.access_rows.size(), 4U);
    EXPECT_EQ(view.access_rows[0].shown_name, QLatin1String("B"));
    EXPECT_EQ(view.access_rows[1].shown_name, QLatin1String("D"));
    EXPECT_EQ(view.access_rows[2].shown_name, QLatin1String("A"));
    EXPECT_EQ(view.access_rows[3].shown_name, QLatin1String("C")) << "a word in other letter case is no rule";
    EXPECT_EQ(view.access_rows[0].rule_word, QLatin1String("Blocked"));
    EXPECT_EQ(view.access_rows[1].rule_word, QLatin1String("Curfew"));
    EXPECT_EQ(view.access_rows[1].schedule_text, QLatin1String("21:00 to 07:00"));
    EXPECT_EQ(view.access_rows[1].row_index, 6);
    EXPECT_TRUE(view.access_rows[1].is_blocked_now);
    EXPECT_TRUE(view.access_pause_running) << "a pause counts even without a rule";
    EXPECT_EQ(clock_reads, 1);
    EXPECT_EQ(view.access_summary_text.toStdString(),
        "2 devices with a rule. 1 still to set up on your router. 3 blocked right now.");
}

TEST(AccessPlan, OneAppliedRuleAndNoDevices)
{
    auto in = live_inputs({device("B", "10.0.0.4", "02:00:00:00:00:04")});
    in.config.devices["02:00:00:00:00:04"].access = "blocked";
    in.config.devices["02:00:00:00:00:04"].applied = true;
    in.local_time = [] {
        ADD_FAILURE() << "no curfew, no clock";
        return core::ClockTime{0};
    };
    EXPECT_EQ(lib::rebuild_network_view(in).access_summary_text.toStdString(),
        "1 device with a rule. None still to set up on your router. 1 blocked right now.");
    EXPECT_EQ(lib::rebuild_network_view(live_inputs({})).access_summary_text.toStdString(), "No devices found yet.");
}

core::History history_with_events(std::size_t count)
{
    core::History history;
    for (std::size_t i = 0; i < count; ++i)
        history.events.push_back(core::HistoryEvent{now - 1000 + i,
            "02:00:00:00:00:0" + std::to_string(i % 10),
            "Dev " + std::to_string(i),
            static_cast<core::HistoryEvent::Kind>(i % 3)});
    return history;
}

TEST(HistorySummary, EventWindowsAtTheirBoundaries)
{
    auto in = live_inputs({device("Kid", "10.0.0.3", "02:00:00:00:00:03")});
    in.config.devices["02:00:00:00:00:03"].trusted = true;
    in.history.events = {
        {now - 604800, "a", "Old", core::HistoryEvent::Kind::New},
        {now - 604799, "b", "Week", core::HistoryEvent::Kind::New},
        {now - 86399, "02:00:00:00:00:03", "Kid", core::HistoryEvent::Kind::Joined},
        {now - 86400, "c", "Gone", core::HistoryEvent::Kind::Left},
        {now + 50, "d", "Future", core::HistoryEvent::Kind::Left},
    };
    in.history.devices["02:00:00:00:00:03"] = core::DeviceLog{"", "10.0.0.3", now - 7200, now, true, 3, 3700};
    in.history.devices["gone"] = core::DeviceLog{"Gone", "10.0.0.9", now - 7200, now - 3600, false, 0, 30};
    const auto view = lib::rebuild_network_view(in);
    ASSERT_EQ(view.history_stats.size(), 5U);
    const std::vector<std::pair<std::string, int>> expected{{"Devices known", 2},
        {"Online now", 1},
        {"New in 7 days", 1},
        {"Joined today", 1},
        {"Left today", 1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(view.history_stats[i].label.toStdString(), expected[i].first);
        EXPECT_EQ(view.history_stats[i].number, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(view.change_summary_text.toStdString(),
        "5 changes recorded. 2 new device(s) have not been marked as trusted yet.");
    EXPECT_EQ(view.history_empty_text.toStdString(),
        "2 devices known, 1 online now. Only the times this program was running are counted.");
    ASSERT_EQ(view.all_change_rows.size(), 5U);
    EXPECT_EQ(view.all_change_rows[0].change_text, QLatin1String("Future left")) << "newest first";
    EXPECT_EQ(view.all_change_rows[2].kind_word, QLatin1String("joined"));
    EXPECT_EQ(view.all_change_rows[2].device_index, 3);
    EXPECT_FALSE(view.all_change_rows[2].not_trusted);
    EXPECT_EQ(view.all_change_rows[4].change_text, QLatin1String("Old appeared on your network for the first time"));
    EXPECT_EQ(view.all_change_rows[4].device_index, -1);
    ASSERT_EQ(view.history_device_rows.size(), 2U);
    EXPECT_EQ(view.history_device_rows[0].name_text, QLatin1String("Unnamed device"));
    EXPECT_EQ(view.history_device_rows[0].last_seen_text, QLatin1String("now"));
    EXPECT_EQ(view.history_device_rows[0].device_index, 3);
    EXPECT_EQ(view.history_device_rows[1].last_seen_text, QLatin1String("1 hour ago"));
    EXPECT_EQ(view.network_devices[3].history_text.toStdString(),
        "First seen: 2 hours ago, last seen: now\nCame back: 3 time(s). Online in total: 1 h 1 min");
}

TEST(HistorySummary, ThreeHundredEventsGiveAllAndTheNewestForty)
{
    auto in = live_inputs({});
    in.history = history_with_events(300);
    const auto view = lib::rebuild_network_view(in);
    EXPECT_EQ(view.all_change_rows.size(), 300U);
    ASSERT_EQ(view.change_rows.size(), 40U);
    EXPECT_EQ(view.change_rows[0].change_text, QLatin1String("Dev 299 left"));
}

TEST(GroupRows, ChoiceRowsCountOnlineDevicesUnlessOfflineAreShown)
{
    auto phone = device("Phone", "10.0.0.3", "02:00:00:00:00:03", false);
    phone.kind = "phone";
    auto in = live_inputs({phone, device("Box", "10.0.0.4", "02:00:00:00:00:04")});
    in.config.devices["02:00:00:00:00:04"].group = "Kids 10";
    auto view = lib::rebuild_network_view(in);
    std::vector<std::string> labels;
    for (const auto& row : view.device_group_rows)
        labels.push_back(row.label.toStdString());
    ASSERT_NE(std::find(labels.begin(), labels.end(), "Phones"), labels.end());
    const auto phones = std::find(labels.begin(), labels.end(), "Phones") - labels.begin();
    EXPECT_EQ(view.device_group_rows[static_cast<std::size_t>(phones)].device_count, 0);
    EXPECT_EQ(view.network_devices[3].group_index, phones);
    EXPECT_EQ(view.network_devices[4].group_name, QLatin1String("Kids 10"));
    in.show_offline = true;
    view = lib::rebuild_network_view(in);
    EXPECT_EQ(view.device_group_rows[static_cast<std::size_t>(phones)].device_count, 1);
    const auto kids = std::find_if(view.group_rows.begin(), view.group_rows.end(), [](const auto& row) {
        return row.group_name == QLatin1String("Kids 10");
    });
    ASSERT_NE(kids, view.group_rows.end());
    EXPECT_EQ(kids->device_count, 1);
}

TEST(DeviceRows, StoredConnectionAndTitles)
{
    auto tv = device("Device 10.0.0.3", "10.0.0.3", "02:00:00:00:00:03");
    tv.host_name = "LGwebOS";
    auto in = live_inputs({tv, device("", "", "")});
    in.config.devices["02:00:00:00:00:03"].link = "wifi";
    in.config.devices["02:00:00:00:00:03"].name = "LGwebOS";
    const auto view = lib::rebuild_network_view(in);
    EXPECT_EQ(view.network_devices[3].connection_text, QLatin1String("Wi-Fi (set by you)"));
    EXPECT_TRUE(view.network_devices[3].own_title.isEmpty()) << "a stored name equal to the title";
    const auto& blank = view.network_devices[4];
    EXPECT_EQ(blank.address_text, QLatin1String("-"));
    EXPECT_EQ(blank.mac_text, QLatin1String("-"));
    EXPECT_EQ(blank.maker_text, QLatin1String("Unknown"));
    EXPECT_FALSE(blank.is_trusted);
    EXPECT_FALSE(blank.group_chosen);
    EXPECT_TRUE(blank.connection_text.endsWith(QLatin1String(" (estimated)")));
    EXPECT_EQ(view.device_keys[4], "ip:");
}

TEST(DeviceRows, LiveLinkComputersByAddress)
{
    auto in = live_inputs({device("Den", "10.0.0.3", "02:00:00:00:00:03"), device("Tv", "10.0.0.4", "")});
    EXPECT_FALSE(lib::rebuild_network_view(in).network_devices[2].has_link) << "no peer known yet";
    in.peers.push_back(core::Peer{"Den", "ab", "10.0.0.3:47321", now, 0, {}});
    const auto view = lib::rebuild_network_view(in);
    EXPECT_TRUE(view.network_devices[2].has_link);
    EXPECT_TRUE(view.network_devices[3].has_link);
    EXPECT_FALSE(view.network_devices[4].has_link);
    EXPECT_EQ(view.linked_computers[0].short_key, QLatin1String("ab"));
    EXPECT_EQ(view.linked_computers[0].last_link_text, QLatin1String("not updated yet"));
}

TEST(ShortLists, UnapprovedCapAndAppearedBaseline)
{
    std::vector<core::DeviceEntry> many;
    for (int i = 0; i < 60; ++i)
        many.push_back(device("Plug " + std::to_string(i), "10.0.1." + std::to_string(i), "", true));
    auto in = live_inputs(many);
    in.add_device_baseline = std::set<std::string>{"ip:10.0.1.0"};
    const auto view = lib::rebuild_network_view(in);
    ASSERT_EQ(view.unapproved_device_list.size(), 40U);
    EXPECT_EQ(view.unapproved_device_list[0].row_index, 3);
    EXPECT_EQ(view.unapproved_device_list[39].row_index, 42);
    ASSERT_EQ(view.add_new_devices.size(), 60U) << "the router and 59 plugs";
    EXPECT_EQ(view.add_new_devices[0].row_index, 1);
    EXPECT_EQ(view.add_new_devices[1].row_index, 4);
}

TEST(MapGroup, SelectedGroupListsItsFilteredMembers)
{
    // "Kids": seven cabled members (10.0.0.3 to .9) and one on Wi-Fi (.10); "Solo" has one member (.11). A group of
    // seven or more is drawn closed on the map, and its members are then listed; a device that fails the
    // connection filter neither counts nor shows.
    std::vector<core::DeviceEntry> devices;
    for (int i = 3; i <= 11; ++i)
        devices.push_back(
            device("D" + std::to_string(i), "10.0.0." + std::to_string(i), "02:00:00:00:00:" + std::to_string(10 + i)));
    auto in = live_inputs(devices);
    for (int i = 3; i <= 10; ++i)
        in.config.devices["02:00:00:00:00:" + std::to_string(10 + i)].group = "Kids";
    in.config.devices["02:00:00:00:00:20"].link = "wifi";
    in.config.devices["02:00:00:00:00:21"].group = "Solo";
    const std::vector<std::string> cabled{"D3", "D4", "D5", "D6", "D7", "D8", "D9"};
    std::vector<std::string> everyone = cabled;
    everyone.push_back("D10");

    struct Case {
        const char* name;
        int connection_filter;
        std::string selected;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"all devices: the eight members in entry order", 0, "Kids", everyone},
        {"cabled only: the Wi-Fi member is left out", 1, "Kids", cabled},
        {"Wi-Fi only: one member is no closed group", 2, "Kids", {}},
        {"a group too small to be closed", 0, "Solo", {}},
        {"the name is compared exactly", 0, "kids", {}},
        {"no such group", 0, "Nobody", {}},
        {"nothing selected", 0, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in.connection_filter = c.connection_filter;
        in.selected_map_group = c.selected;
        const auto view = lib::rebuild_network_view(in);
        std::vector<std::string> names;
        for (const auto& row : view.map_nodes) {
            names.push_back(row.shown_name.toStdString());
            const std::size_t at = static_cast<std::size_t>(row.row_index);
            ASSERT_LT(at, in.entries.size());
            EXPECT_EQ(row.address_text.toStdString(), in.entries[at].address) << "the row points at its device";
        }
        EXPECT_EQ(names, c.listed);
    }

    in.connection_filter = 1;
    EXPECT_TRUE(lib::rebuild_network_view(in).network_devices[10].map_flag) << "fails the cabled-only filter";
}

TEST(HostileInput, OddNamesGetFallbacksAndNeverBreakTheRebuild)
{
    const std::string long_name(10'000, 'x');
    const std::string markup = "<b>bold</b> & <img src=x>";
    const std::string controls = std::string("a\x01\x1b[31m\x7f") + "\xc2\x85" + "b";
    const std::string invalid_utf8 = "\xff\xfe\xc3";
    std::vector<core::DeviceEntry> devices;
    for (const auto& name : {std::string(),
             long_name,
             markup,
             controls,
             invalid_utf8,
             std::string("Twin"),
             std::string("Twin"),
             std::string("%1 %2 %3")})
        devices.push_back(device(name, "10.0.0." + std::to_string(devices.size() + 3), "", true));
    auto in = live_inputs(devices);
    in.entries[3].host_name = "";
    in.config.devices["ip:10.0.0.3"].name = "";
    in.config.devices["ip:10.0.0.4"].group = long_name;
    in.config.devices["ip:10.0.0.5"].group = "";
    in.config.reports[long_name].alerts = {std::string(5000, '.'), markup};
    in.config.computers[long_name] = now - 100000;
    in.history.devices["ip:10.0.0.3"] = core::DeviceLog{};
    in.history.events.push_back(core::HistoryEvent{now, "ip:10.0.0.10", "%1", core::HistoryEvent::Kind::New});
    in.peers.push_back(core::Peer{markup, "", ":::", 0, 0, {}});
    const auto view = lib::rebuild_network_view(in);
    ASSERT_EQ(view.network_devices.size(), in.entries.size());
    EXPECT_TRUE(view.network_devices[3].shown_name.isEmpty()) << "nothing to fall back on";
    EXPECT_EQ(view.network_devices[5].shown_name.toStdString(), markup) << "markup is carried as plain text";
    EXPECT_EQ(view.network_devices[10].shown_name, QLatin1String("%1 %2 %3"));
    EXPECT_NE(view.device_keys[8], view.device_keys[9]) << "same names, different keys";
    const auto alerts = texts(view.alert_rows);
    EXPECT_NE(std::find(alerts.begin(), alerts.end(), "[New device] %1 %2 %3 (10.0.0.10) is not marked as trusted"),
        alerts.end())
        << "placeholders in a name are not filled in";
    EXPECT_NE(std::find(alerts.begin(), alerts.end(), "[" + long_name + "]  (as of 1 day ago)"), alerts.end());
    EXPECT_EQ(view.history_device_rows[0].name_text, QLatin1String("Unnamed device"));
    EXPECT_EQ(view.all_change_rows[0].change_text, QLatin1String("%1 appeared on your network for the first time"));
    EXPECT_FALSE(view.group_list.empty());
    EXPECT_TRUE(view.group_list.back().isEmpty()) << "an empty group is offered as \"Not in a Group\"";
    const auto not_in_group =
        std::find_if(view.device_group_rows.begin(), view.device_group_rows.end(), [](const auto& row) {
            return row.label == QLatin1String("Not in a Group");
        });
    EXPECT_NE(not_in_group, view.device_group_rows.end());
}

TEST(HostileInput, TwentyNetworksOfHistoryAtTheirCaps)
{
    core::HistoryStore store;
    for (int n = 0; n < 20; ++n) {
        core::History& history = store.networks["02:00:00:00:01:" + std::to_string(10 + n)];
        for (int d = 0; d < 500; ++d)
            history.devices["02:00:00:01:" + std::to_string(10 + d / 100) + ":" + std::to_string(10 + d % 90)] =
                core::DeviceLog{std::string(64, 'n'),
                    "10.1.0." + std::to_string(d % 250),
                    now - 5000,
                    now,
                    d % 2 == 0,
                    4'000'000'000U,
                    ~std::uint64_t{0}};
        for (int e = 0; e < 300; ++e)
            history.events.push_back(core::HistoryEvent{~std::uint64_t{0},
                "k" + std::to_string(e),
                std::string(64, 'e'),
                static_cast<core::HistoryEvent::Kind>(e % 3)});
    }
    auto in = live_inputs({});
    in.history = store.networks.begin()->second;
    const auto view = lib::rebuild_network_view(in);
    EXPECT_EQ(view.all_change_rows.size(), 300U);
    EXPECT_EQ(view.change_rows.size(), 40U);
    EXPECT_LE(view.history_device_rows.size(), 500U);
    EXPECT_EQ(view.history_device_rows.front().joins, std::numeric_limits<int>::max()) << "a huge count is capped";
    EXPECT_EQ(view.all_change_rows.front().when_text, QLatin1String("just now")) << "a future time counts as now";
}

} // namespace

TEST(DeviceCounts, OfflineCountTakesGroupedDevicesThatDidNotAnswer)
{
    struct Case {
        const char* name;
        std::vector<bool> online;
        bool show_offline;
        int offline;
    } const cases[] = {
        {"all online", {true, true}, false, 0},
        {"one offline, switch off", {true, false}, false, 1},
        {"the switch does not change the count", {true, false}, true, 1},
        {"every device offline", {false, false, false}, false, 3},
        {"no devices beyond the fixed entries", {}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<core::DeviceEntry> devices;
        for (std::size_t i = 0; i < c.online.size(); ++i) {
            const std::string n = std::to_string(i + 10);
            devices.push_back(device("Device " + n, "10.0.0." + n, "02:00:00:00:00:" + n, c.online[i]));
        }
        auto in = live_inputs(devices);
        in.show_offline = c.show_offline;
        EXPECT_EQ(lib::rebuild_network_view(in).offline_device_count, c.offline);
    }

    // The Internet entry is in no group, so it is never counted, even when it did not answer.
    auto in = live_inputs({device("Gone", "10.0.0.9", "02:00:00:00:00:09", false)});
    in.entries[0].online = false;
    const auto view = lib::rebuild_network_view(in);
    EXPECT_EQ(view.network_devices[0].group_index, -1);
    EXPECT_EQ(view.offline_device_count, 1);
}

TEST(DeviceCounts, OfflineCountTakesTheRememberedDevicesTheSwitchWouldShow)
{
    // One live device did not answer; the history remembers three more that the network does not show now.
    auto in = live_inputs(
        {device("Phone", "10.0.0.10", "02:00:00:00:00:10", false), device("Box", "10.0.0.11", "02:00:00:00:00:11")});
    for (const char* mac : {"02:00:00:00:00:20", "02:00:00:00:00:21", "02:00:00:00:00:22", "02:00:00:00:00:11"}) {
        core::DeviceLog log;
        log.name = std::string("Seen ") + mac;
        log.ip = "10.0.0.99";
        log.last_seen = now - 3600;
        in.history.devices[mac] = log;
    }
    in.history.devices["internet"] = core::DeviceLog{};
    const auto with_switch_on = [](lib::ViewInputs on) {
        on.show_offline = true;
        // As the refresh does: the remembered devices follow the live ones.
        for (auto& entry : lib::remembered_device_entries(
                 lib::remembered_logs(on.history, std::span(on.entries.data(), on.live_entry_count))))
            on.entries.push_back(std::move(entry));
        return on;
    };

    struct Case {
        const char* name;
        lib::ViewInputs in;
        int offline;
    } const cases[] = {
        {"switch off: the live one and the three remembered", in, 4},
        {"switch on: the same four, now listed", with_switch_on(in), 4},
        {"no network: the switch adds nothing",
            [&] {
                auto off = in;
                off.network_connected = false;
                return off;
            }(),
            1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = lib::rebuild_network_view(c.in);
        EXPECT_EQ(view.offline_device_count, c.offline);
        if (c.in.show_offline) {
            EXPECT_EQ(std::count_if(view.network_devices.begin(),
                          view.network_devices.end(),
                          [](const lib::DeviceInfo& row) {
                              return row.group_index != -1 && !row.is_online;
                          }),
                c.offline)
                << "the count is what the list shows";
        }
    }
}

namespace
{

void expect_same_map_rows(const lib::DeviceInfo& shown, const lib::DeviceInfo& expected)
{
    EXPECT_EQ(shown.map_x, expected.map_x);
    EXPECT_EQ(shown.map_y, expected.map_y);
    EXPECT_EQ(shown.map_alt_x, expected.map_alt_x);
    EXPECT_EQ(shown.map_alt_y, expected.map_alt_y);
    EXPECT_EQ(shown.map_flag, expected.map_flag);
}

void expect_same_labels(const std::vector<lib::MapGroupLabel>& shown, const std::vector<lib::MapGroupLabel>& expected)
{
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t g = 0; g < shown.size(); ++g) {
        EXPECT_EQ(shown[g].heading, expected[g].heading);
        EXPECT_EQ(shown[g].member_count, expected[g].member_count);
        EXPECT_EQ(shown[g].x, expected[g].x);
        EXPECT_EQ(shown[g].y, expected[g].y);
        EXPECT_EQ(shown[g].collapsed, expected[g].collapsed);
    }
}

/// Where the map shows each device and group label, in the view's order.
std::vector<std::tuple<float, float, float, float, bool>> map_places(const lib::NetworkView& view)
{
    std::vector<std::tuple<float, float, float, float, bool>> places;
    for (const auto& row : view.network_devices)
        places.emplace_back(row.map_x, row.map_y, row.map_alt_x, row.map_alt_y, row.map_flag);
    for (const auto& label : view.map_labels)
        places.emplace_back(label.x, label.y, static_cast<float>(label.member_count), 0.0F, label.collapsed);
    return places;
}

// A map laid out elsewhere: until its layout is there the view keeps each device where the last layout had it, hides
// the devices that layout did not place and asks for the layout; with it, the view is the one laid out at once.
TEST(NetworkMapLayout, AMapLaidOutElsewhereKeepsItsPlacesUntilItsLayoutArrives)
{
    lib::ViewInputs in = demo_inputs();
    const lib::NetworkView at_once = lib::rebuild_network_view(in);
    EXPECT_FALSE(at_once.map_layout_wanted);
    in.map_layout_job_from = 0;

    const lib::NetworkView first = lib::rebuild_network_view(in);
    ASSERT_TRUE(first.map_layout_wanted);
    EXPECT_EQ(first.map_layout_wanted->keys, at_once.device_keys) << "every demo device is on the map";
    EXPECT_TRUE(std::all_of(first.network_devices.begin(), first.network_devices.end(), [](const auto& row) {
        return row.map_flag;
    })) << "nothing is placed before the first layout";
    EXPECT_TRUE(first.map_labels.empty());

    in.laid_out_map = std::make_shared<lib::LaidOutMap>(
        lib::LaidOutMap{*first.map_layout_wanted, lib::lay_out_map(first.map_layout_wanted->input)});
    const lib::NetworkView laid_out = lib::rebuild_network_view(in);
    EXPECT_FALSE(laid_out.map_layout_wanted);
    ASSERT_EQ(laid_out.network_devices.size(), at_once.network_devices.size());
    for (std::size_t i = 0; i < at_once.network_devices.size(); ++i) {
        SCOPED_TRACE(i);
        expect_same_map_rows(laid_out.network_devices[i], at_once.network_devices[i]);
    }
    expect_same_labels(laid_out.map_labels, at_once.map_labels);
    EXPECT_EQ(laid_out.map_nodes.size(), at_once.map_nodes.size());

    // One more device: the others stay where they were until the new layout comes.
    in.entries.insert(in.entries.begin() + 3, device("Newcomer", "192.168.1.99", "02:00:00:00:99:99"));
    ++in.live_entry_count;
    const lib::NetworkView joined = lib::rebuild_network_view(in);
    ASSERT_TRUE(joined.map_layout_wanted);
    EXPECT_EQ(joined.map_layout_wanted->keys.size(), at_once.device_keys.size() + 1);
    ASSERT_EQ(joined.network_devices.size(), at_once.network_devices.size() + 1);
    EXPECT_TRUE(joined.network_devices[3].map_flag) << "the newcomer waits for its place";
    for (std::size_t i = 0; i < at_once.network_devices.size(); ++i) {
        SCOPED_TRACE(i);
        expect_same_map_rows(joined.network_devices[i < 3 ? i : i + 1], at_once.network_devices[i]);
    }
    expect_same_labels(joined.map_labels, at_once.map_labels);
}

// A finished layout is the map's only while every device keeps its kind and its group: the same devices with one of
// them moved to another group or made another kind wait for a layout of their own, and are then placed as a map laid
// out at once.
TEST(NetworkMapLayout, ADeviceOfAnotherGroupOrKindAsksForANewLayout)
{
    const std::string laptop = "3c:97:0e:12:34:56";
    struct Case {
        const char* name;
        std::function<void(lib::ViewInputs&, const lib::NetworkView& before)> change;
    };
    const Case cases[] = {
        {"a device moved into a group the map shows",
            [&](lib::ViewInputs& in, const lib::NetworkView& before) {
                ASSERT_FALSE(before.map_labels.empty());
                in.config.devices[laptop].group = before.map_labels.back().heading.toStdString();
            }},
        {"a device seen as another kind",
            [](lib::ViewInputs& in, const lib::NetworkView&) {
                for (auto& entry : in.entries)
                    if (entry.address == "192.168.1.50")
                        entry.kind = "nas";
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lib::ViewInputs in = demo_inputs();
        in.map_layout_job_from = 0;
        const lib::NetworkView first = lib::rebuild_network_view(in);
        ASSERT_TRUE(first.map_layout_wanted);
        in.laid_out_map = std::make_shared<lib::LaidOutMap>(
            lib::LaidOutMap{*first.map_layout_wanted, lib::lay_out_map(first.map_layout_wanted->input)});
        const lib::NetworkView before = lib::rebuild_network_view(in);
        ASSERT_FALSE(before.map_layout_wanted) << "the finished layout is this map's";

        c.change(in, before);
        lib::ViewInputs at_once_in = in;
        at_once_in.laid_out_map.reset();
        at_once_in.map_layout_job_from = std::numeric_limits<std::size_t>::max();
        const lib::NetworkView at_once = lib::rebuild_network_view(at_once_in);
        ASSERT_NE(map_places(at_once), map_places(before)) << "the change moves something on the map";

        const lib::NetworkView changed = lib::rebuild_network_view(in);
        EXPECT_EQ(changed.device_keys, first.device_keys) << "the same devices";
        ASSERT_TRUE(changed.map_layout_wanted) << "a layout made for the devices as they were is not reused";
        EXPECT_EQ(changed.map_layout_wanted->keys, first.map_layout_wanted->keys);
        EXPECT_NE(changed.map_layout_wanted->input, first.map_layout_wanted->input);

        in.laid_out_map = std::make_shared<lib::LaidOutMap>(
            lib::LaidOutMap{*changed.map_layout_wanted, lib::lay_out_map(changed.map_layout_wanted->input)});
        const lib::NetworkView laid_out = lib::rebuild_network_view(in);
        EXPECT_FALSE(laid_out.map_layout_wanted);
        ASSERT_EQ(laid_out.network_devices.size(), at_once.network_devices.size());
        for (std::size_t i = 0; i < at_once.network_devices.size(); ++i) {
            SCOPED_TRACE(i);
            expect_same_map_rows(laid_out.network_devices[i], at_once.network_devices[i]);
        }
        expect_same_labels(laid_out.map_labels, at_once.map_labels);
    }
}

} // namespace
