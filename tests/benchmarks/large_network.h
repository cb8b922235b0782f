#pragma once

// A large live network for the benchmarks of the network view and the map: devices of several kinds, a quarter of
// them in four groups of the user's, with records, reports, two Link computers and a full history.

#include "lib/view/network_view.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace bench
{

constexpr std::uint64_t now = 1'800'000'000;

inline std::string mac_of(int i)
{
    char text[32];
    std::snprintf(text, sizeof text, "0a:00:00:%02x:%02x:%02x", (i >> 16) & 0xff, (i >> 8) & 0xff, i & 0xff);
    return text;
}

/// A live network of `count` devices with records, reports, two Link computers and a full history.
inline lib::ViewInputs network_of(int count)
{
    static const char* const kinds[] = {"device", "phone", "printer", "pc", "device", "switch", "device", "tv"};
    static const char* const hosts[] =
        {"", "Galaxy-S21", "BRW001BA9", "DESKTOP-7", "ESP_1234", "", "raspberrypi", "LGwebOS"};
    static const char* const groups[] = {"Kids", "Lights", "Office 2", "Office 10"};
    lib::ViewInputs in;
    in.network_title = "Primary Network";
    core::DeviceEntry internet;
    internet.name = "Internet";
    internet.kind = "internet";
    internet.online = true;
    in.entries.push_back(internet);
    core::DeviceEntry router;
    router.name = "Router";
    router.kind = "router";
    router.address = "10.0.0.1";
    router.mac = "10:fe:ed:00:11:22";
    router.maker = "TP-Link";
    router.web_page = "http://10.0.0.1/";
    router.online = true;
    in.entries.push_back(router);
    core::DeviceEntry own;
    own.name = "study-pc";
    own.kind = "this-pc";
    own.address = "10.0.0.2";
    own.online = true;
    in.entries.push_back(own);
    for (int i = 0; i < count; ++i) {
        core::DeviceEntry entry;
        entry.address =
            "10." + std::to_string(1 + i / 65536) + "." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256);
        entry.name = "Device " + entry.address;
        entry.mac = mac_of(i);
        entry.kind = kinds[i % 8];
        entry.host_name = hosts[i % 8];
        entry.maker = i % 3 == 0 ? "Espressif Inc." : "Samsung Electronics";
        entry.online = i % 5 != 0;
        in.entries.push_back(std::move(entry));

        core::DeviceRecord& record = in.config.devices[mac_of(i)];
        if (i % 2 == 0)
            record.name = "Named device " + std::to_string(i);
        record.trusted = i % 3 == 0;
        record.intruder = i % 97 == 0;
        if (i % 4 == 0)
            record.group = groups[i / 4 % 4];
        if (i % 10 == 0) {
            record.access = "curfew";
            record.curfew = "21:00-07:00";
        }
    }
    in.live_entry_count = in.entries.size();
    in.network_connected = true;
    in.config.groups["Kids"].updated = now;
    for (const char* computer : {"Den", "Office PC", "Lounge Laptop"}) {
        in.config.computers[computer] = now - 7200;
        in.config.reports[computer].alerts = {"[Internet] Your Internet is working but slow.",
            "[Firewall] Your firewall (ufw) is blocking port 47321."};
        in.config.reports[computer].os = "Windows 11";
    }
    in.peers.push_back(core::Peer{"Office PC", std::string(64, 'a'), "10.0.0.21:47321", now, now - 60, "pc"});
    in.peers.push_back(core::Peer{"Den", std::string(64, 'b'), "10.0.0.22:47321", now, 0, ""});
    for (int i = 0; i < std::min(count, 500); ++i)
        in.history.devices[mac_of(i)] = core::DeviceLog{"Named device " + std::to_string(i),
            "10.1.0.1",
            now - 100000,
            now - static_cast<std::uint64_t>(i),
            i % 5 != 0,
            static_cast<std::uint32_t>(i % 7),
            3600};
    for (int e = 0; e < 300; ++e)
        in.history.events.push_back(core::HistoryEvent{now - 300 + static_cast<std::uint64_t>(e),
            mac_of(e % count),
            "Named device",
            static_cast<core::HistoryEvent::Kind>(e % 3)});
    in.link_name = "study-pc";
    in.link_key_text = std::string(64, 'c');
    in.this_computer_name = "study-pc";
    in.this_computer_os = "Debian GNU/Linux 12 (bookworm)";
    in.selected_map_group = "Kids";
    in.now = now;
    return in;
}

} // namespace bench
