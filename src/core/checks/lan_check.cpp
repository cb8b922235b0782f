#include "core/checks/lan_check.h"

#include "core/network/adapter_choices.h"
#include "core/network/network_snapshot.h"

#include <cstdio>

namespace core
{

namespace
{

std::string speed_text(std::uint32_t mbps)
{
    if (mbps < 1000)
        return std::to_string(mbps) + " Mbps";
    if (mbps % 1000 == 0)
        return std::to_string(mbps / 1000) + " Gbps";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f Gbps", static_cast<double>(static_cast<float>(mbps) / 1000.0F));
    return buffer;
}

CheckRow port_row(const WiredPortRow& port)
{
    const CheckRow advice = cable_link_advice(port);
    return {"Network port " + port.name, advice.title + ". " + advice.detail, advice.ok, false};
}

} // namespace

std::vector<WiredPortRow> collect_adapter_entries(const NetworkSnapshot& snapshot)
{
    std::vector<WiredPortRow> ports;
    for (const auto& adapter : snapshot.adapters) {
        if (ports.size() == max_wired_ports)
            break;
        if (!adapter.is_hardware || adapter.is_virtual || adapter.is_wifi || !adapter.is_wired)
            continue;
        WiredPortRow port;
        port.name = adapter.name;
        port.mac = adapter.mac;
        port.link_state = adapter.up ? "up" : "down";
        if (adapter.up && adapter.full_duplex)
            port.duplex = *adapter.full_duplex ? "full" : "half";
        if (const auto address = link_local_ipv4_skip(snapshot, adapter.interface_index))
            port.ipv4 = ipv4_text(address->first);
        if (adapter.up)
            port.speed_mbps = adapter.speed_mbps;
        port.cable_connected = adapter.up;
        ports.push_back(std::move(port));
    }
    return ports;
}

CheckRow cable_link_advice(const WiredPortRow& port)
{
    if (!port.cable_connected)
        return {"No cable detected",
            "Check that the cable is pushed in at both ends, and that the router or switch is on. Try another cable "
            "or another socket on the router.",
            false,
            false};
    CheckRow row;
    if (!port.speed_mbps) {
        row = {"Connected",
            "The cable is plugged in. This network card does not say how fast the link is.",
            true,
            false};
    } else if (*port.speed_mbps < 100) {
        row = {"Connected, but only at " + speed_text(*port.speed_mbps),
            "That is very slow. The cable is probably damaged, or one of its eight wires is not making contact. "
            "Replace the cable.",
            false,
            false};
    } else if (*port.speed_mbps < 1000) {
        row = {"Connected at " + speed_text(*port.speed_mbps),
            "A modern router normally gives 1 Gbps. A slower link can come from a worn or very long cable, a bent "
            "plug, or an old switch. Try another cable.",
            false,
            false};
    } else {
        row = {"Connected at " + speed_text(*port.speed_mbps), "This is a healthy wired connection.", true, false};
    }
    if (port.duplex == "half") {
        row.detail +=
            " It is running in half-duplex mode, which is slow and usually means a cable or settings problem.";
        row.ok = false;
    }
    return row;
}

std::vector<CheckRow> lan_check_rows(const LanCheckInput& input)
{
    std::vector<CheckRow> rows;
    if (!input.connected) {
        rows.push_back({"Connected to a network",
            "This computer is not connected to any network. Plug in the network cable or connect to Wi-Fi from your "
            "desktop's network menu.",
            false,
            false});
        for (const auto& port : input.wired_ports)
            rows.push_back(port_row(port));
        return rows;
    }
    rows.push_back({"Connected to a network", "This computer is connected.", true, false});
    if (!input.this_address.empty())
        rows.push_back(
            {"This computer's address", input.this_address + " (given to this computer by your router).", true, false});
    else
        rows.push_back({"This computer's address",
            "It has no address on the network. Your router normally hands one out; try disconnecting and "
            "reconnecting, or restart the router.",
            false,
            false});
    if (!input.router_address)
        rows.push_back({"Router",
            "No router was found. Without a router, nothing on your network can reach the Internet.",
            false,
            false});
    else if (input.router_answers)
        rows.push_back({"Router", "Your router at " + *input.router_address + " is answering.", true, false});
    else
        rows.push_back({"Router",
            "Your router at " + *input.router_address
                + " is not answering. Check that it is switched on and that its lights look normal; restarting it "
                  "often helps.",
            false,
            false});
    for (const auto& port : input.wired_ports) {
        if (port.cable_connected)
            rows.push_back(port_row(port));
        else
            rows.push_back({"Network port " + port.name,
                "No cable plugged in, which is fine while you are on Wi-Fi.",
                true,
                false});
    }
    if (input.other_devices_online > 0)
        rows.push_back(
            {"Other devices", std::to_string(input.other_devices_online) + " other device(s) answered.", true, false});
    else
        rows.push_back({"Other devices",
            "No other devices were seen. That is normal if this is the only one on, but if you expect others, some "
            "routers block devices from seeing each other (\"AP isolation\" or \"guest network\").",
            true,
            false});
    return rows;
}

std::string lan_check_summary(const std::vector<CheckRow>& rows)
{
    std::size_t not_ok = 0;
    for (const auto& row : rows)
        not_ok += row.ok ? 0 : 1;
    if (not_ok == 0)
        return "Your local network looks healthy.";
    if (not_ok == 1)
        return "1 thing needs a look.";
    return std::to_string(not_ok) + " things need a look.";
}

std::string adapter_text_in(const std::optional<NetworkSnapshot>& snapshot, const std::string& name)
{
    if (!snapshot)
        return {};
    for (const auto& port : collect_adapter_entries(*snapshot)) {
        if (port.name == name)
            return port.ipv4;
    }
    return {};
}

std::string adapter_text_by_name(const std::string& name)
{
    return adapter_text_in(get_network_snapshot(), name);
}

} // namespace core
