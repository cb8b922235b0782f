#include "lib/app/demo_state.h"

#include "core/devices/device_records.h"
#include "core/devices/device_texts.h"
#include "core/text/peer_text.h"
#include "lib/main_window/main_window.h"
#include "lib/shared_folders/shared_folders_handlers.h"
#include "lib/sharing/printer_rows.h"
#include "lib/sharing/share_rows.h"
#include "lib/sharing/shared_folders_lists.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace lib
{

namespace
{

constexpr std::string_view demo_by = "demo";

constexpr std::array<std::pair<std::string_view, std::string_view>, 11> demo_names{{
    {"10:fe:ed:00:11:22", "Home Router"},
    {"3c:97:0e:12:34:56", "Lounge Laptop"},
    {"a4:83:e7:aa:bb:cc", "Hallway Phone"},
    {"00:1b:a9:44:55:66", "Office Printer"},
    {"b8:27:eb:01:02:03", "Old Media Box"},
    {"98:da:c4:00:00:01", "Lounge Light"},
    {"98:da:c4:00:00:02", "Hall Light"},
    {"98:da:c4:00:00:03", "Kitchen Light"},
    {"98:da:c4:00:00:04", "Desk Lamp"},
    {"98:da:c4:00:00:05", "Heater Plug"},
    {"98:da:c4:00:00:06", "Fan Plug"},
}};

std::uint64_t before(std::uint64_t now, std::uint64_t seconds)
{
    return now < seconds ? 0 : now - seconds;
}

} // namespace

void add_demo_link_peers(core::LinkState& link, std::uint64_t now)
{
    (void)link.peers.run([now](core::PeerBook& book) {
        core::add_demo_peers(book, now);
    });
}

void fill_demo_records(core::SharedConfig& shared, std::string_view network_key, std::uint64_t now)
{
    struct DemoReport {
        std::string_view computer;
        std::uint64_t age;
        std::vector<std::string> alerts;
    };
    const std::array<DemoReport, 2> reports{{
        {"Lounge Laptop", 0, {"[Firewall] Your firewall (ufw) is blocking port 47321."}},
        {"Office PC",
            7200,
            {"[Internet] Your Internet is working but slow.",
                "[Firewall] Your firewall (firewalld) is turned off, so this computer is not protected."}},
    }};

    std::lock_guard lock(shared.lock);
    core::NetworkConfig& network = shared.config.networks[std::string(network_key)];
    for (const auto& [mac, name] : demo_names)
        core::set_device_name(network.devices, mac, std::string(name), demo_by, now);
    core::set_device_trusted(network.devices, "00:1b:a9:44:55:66", true, demo_by, now);
    core::set_device_trusted(network.devices, "9c:3d:cf:10:20:30", true, demo_by, now);
    core::set_device_intruder(network.devices, "5c:cf:7f:99:88:77", true, demo_by, now);
    for (const DemoReport& report : reports) {
        const std::uint64_t at = before(now, report.age);
        if (!core::clean_peer_text(report.computer).empty())
            network.computers[std::string(report.computer)] = at;
        core::set_report_alerts(network.reports, report.computer, report.alerts, at);
    }
}

namespace
{

struct GoneDevice {
    std::string_view key;
    std::string_view name;
    std::string_view ip;
    std::uint64_t first_age;
    std::uint64_t last_age;
    std::uint64_t online_secs;
};

constexpr std::array<GoneDevice, 3> gone_devices{{
    {"2c:f0:ee:aa:11:22", "Kids-iPad", "192.168.1.71", 1188000, 108000, 27000},
    {"f0:18:98:01:02:03", "Spare Laptop", "192.168.1.72", 1350000, 270000, 67500},
    {"ip:192.168.1.73", "Old Smart Plug", "192.168.1.73", 1800000, 720000, 180000},
}};

struct DemoEvent {
    std::uint64_t age;
    core::HistoryEvent::Kind kind;
};

// The events of logs 1 to 7, in log order.
constexpr std::array<DemoEvent, 7> demo_events{{
    {600, core::HistoryEvent::Kind::Joined},
    {2400, core::HistoryEvent::Kind::Left},
    {10800, core::HistoryEvent::Kind::Joined},
    {18000, core::HistoryEvent::Kind::New},
    {32400, core::HistoryEvent::Kind::Left},
    {93600, core::HistoryEvent::Kind::Joined},
    {180000, core::HistoryEvent::Kind::Left},
}};

std::string logged_name(const core::DeviceEntry& entry, const std::string& key, const core::NetworkConfig& network)
{
    if (const auto record = network.devices.find(key);
        record != network.devices.end() && record->second.name && !record->second.name->empty())
        return *record->second.name;
    return entry.host_name.empty() ? entry.name : entry.host_name;
}

} // namespace

void fill_demo_history(core::HistoryStore& store,
    std::string_view network_key,
    const std::vector<core::DeviceEntry>& entries,
    const core::NetworkConfig& network,
    std::uint64_t now)
{
    std::vector<std::pair<std::string, core::DeviceLog>> logs;
    std::uint64_t i = 0;
    for (const core::DeviceEntry& entry : entries) {
        if (entry.kind == "internet")
            continue;
        const std::string key = core::device_key(entry);
        core::DeviceLog log;
        log.name = logged_name(entry, key, network);
        log.ip = entry.address;
        log.first_seen = before(now, 144000 + i * 190800);
        log.last_seen = entry.online ? now : before(now, 7200 + i * 3600);
        log.online = entry.online;
        log.joins = static_cast<std::uint32_t>(i % 5);
        log.online_secs = 72000 + i * 40200;
        logs.emplace_back(key, std::move(log));
        ++i;
    }
    for (const GoneDevice& gone : gone_devices) {
        core::DeviceLog log;
        log.name = gone.name;
        log.ip = gone.ip;
        log.first_seen = before(now, gone.first_age);
        log.last_seen = before(now, gone.last_age);
        log.online_secs = gone.online_secs;
        log.joins = 3;
        logs.emplace_back(std::string(gone.key), std::move(log));
    }

    std::vector<core::HistoryEvent> events;
    for (std::size_t n = 1; n < logs.size() && n <= demo_events.size(); ++n) {
        const DemoEvent& event = demo_events[n - 1];
        events.push_back({before(now, event.age), logs[n].first, logs[n].second.name, event.kind});
    }
    std::stable_sort(events.begin(), events.end(), [](const core::HistoryEvent& a, const core::HistoryEvent& b) {
        return a.t < b.t;
    });

    core::History& history = core::network_history_entry(store, network_key);
    history.devices.clear();
    for (auto& [key, log] : logs)
        history.devices.insert_or_assign(key, std::move(log));
    history.events = std::move(events);
    history.last_look = now;
}

std::vector<core::LocalShare> demo_shared_folders()
{
    return {
        {"Documents", "/home/study/Documents", true, false, true},
        {"Backups", "/srv/backups", false, true, false},
    };
}

core::PrintersAnswer demo_printers()
{
    core::PrintersAnswer answer;
    answer.printers = {
        {"Office_Laser", "idle", true, core::PrinterSharing::Shared},
        {"Photo_Printer", "idle", false, core::PrinterSharing::NotShared},
    };
    answer.software_present = true;
    answer.spooler_running = true;
    answer.sharing = core::PrinterSharingState::On;
    return answer;
}

std::vector<core::FoundPrinter> demo_network_printers()
{
    return {
        {"Family_Printer",
            "Old Media Box",
            "Family_Printer",
            "192.168.1.62",
            false,
            "smb://192.168.1.62/Family_Printer"},
        {"Brother HL-L2350", "", "", "192.168.1.71", true, "ipp://192.168.1.71/ipp/print"},
    };
}

void fill_demo_history(AppState& app, const std::string& network_key, std::uint64_t now)
{
    core::NetworkConfig network;
    {
        std::lock_guard lock(app.shared_config->lock);
        if (const auto it = app.shared_config->config.networks.find(network_key);
            it != app.shared_config->config.networks.end())
            network = it->second;
    }
    fill_demo_history(app.devices.history_store, network_key, app.devices.entries, network, now);
}

void show_sample_shares_and_printers(MainWindow& window, AppState& app)
{
    app.sharing.sample_shared_folders = demo_shared_folders();
    app.sharing.sample_printers = demo_printers();
    if (app.start.real_network)
        return;
    app.shares.shared_folders_state.computers = sample_share_computers({});
    app.shares.device_kinds_by_address = sample_share_kinds();
    sort_share_computers(app.shares.shared_folders_state.computers, app.shares.device_kinds_by_address);
    show_folder_sharing_state(window, app.shares, sample_sharing_facts(app.sharing.sample_shared_folders));
    show_printers_state(window, app.sharing.sample_printers);
    window.set_network_printer_list(network_printer_rows(demo_network_printers()));
    rebuild_network_share_rows(window, app.shares);
}

} // namespace lib
