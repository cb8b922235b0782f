#include "lib/demo_state.h"

#include "core/device_records.h"
#include "core/peer_text.h"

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

} // namespace lib
