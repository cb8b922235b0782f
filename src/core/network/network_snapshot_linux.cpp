#include "core/network/network_snapshot_linux.h"

#include "core/network/ip_address.h"
#include "core/system/process_run.h"
#include "core/text/unicode_text.h"

#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <vector>

namespace core
{

namespace
{

using json = nlohmann::json;

json parse_array(const std::string& text)
{
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_array())
        return json::array();
    return value;
}

std::string string_member(const json& item, const char* key)
{
    if (!item.is_object())
        return {};
    const auto found = item.find(key);
    if (found == item.end() || !found->is_string())
        return {};
    return found->get<std::string>();
}

std::optional<std::uint64_t> unsigned_member(const json& item, const char* key)
{
    if (!item.is_object())
        return std::nullopt;
    const auto found = item.find(key);
    if (found == item.end() || !found->is_number_unsigned())
        return std::nullopt;
    return found->get<std::uint64_t>();
}

bool has_flag(const json& item, std::string_view flag)
{
    if (!item.is_object())
        return false;
    const auto found = item.find("flags");
    if (found == item.end() || !found->is_array())
        return false;
    for (const auto& f : *found)
        if (f.is_string() && f.get_ref<const std::string&>() == flag)
            return true;
    return false;
}

// Windows' neighbour states for the kernel's NUD states: a failed resolution is "unreachable" there.
std::string neighbour_state(const json& item)
{
    if (!item.is_object())
        return {};
    const auto found = item.find("state");
    if (found == item.end() || !found->is_array() || found->empty() || !(*found)[0].is_string())
        return {};
    const std::string state = ascii_lower((*found)[0].get<std::string>());
    if (state == "failed")
        return "unreachable";
    return state;
}

struct LinkInfo {
    std::uint32_t index = 0;
    bool up = false;
};

std::vector<std::string> resolv_conf_servers(const std::string& text)
{
    std::vector<std::string> servers;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string keyword;
        std::string address;
        if (!(words >> keyword) || keyword != "nameserver" || !(words >> address))
            continue;
        servers.push_back(address);
    }
    return servers;
}

std::optional<std::string> read_small_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text(64 * 1024, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::optional<std::int64_t> read_integer(const std::filesystem::path& path)
{
    const auto text = read_small_file(path);
    if (!text)
        return std::nullopt;
    const std::string_view trimmed = trim_ascii(*text);
    if (trimmed.empty())
        return std::nullopt;
    std::int64_t value = 0;
    bool negative = false;
    std::size_t i = 0;
    if (trimmed[0] == '-') {
        negative = true;
        i = 1;
    }
    if (i == trimmed.size() || trimmed.size() - i > 18)
        return std::nullopt;
    for (; i < trimmed.size(); ++i) {
        if (trimmed[i] < '0' || trimmed[i] > '9')
            return std::nullopt;
        value = value * 10 + (trimmed[i] - '0');
    }
    return negative ? -value : value;
}

bool safe_interface_name(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\0') == std::string::npos;
}

} // namespace

std::string linux_snapshot_text(const LinuxSnapshotSources& sources)
{
    json adapters = json::array();
    json ips = json::array();
    json routes = json::array();
    json neighbors = json::array();
    json dns = json::array();

    std::map<std::string, LinkInfo> links;
    std::vector<std::uint32_t> up_order;
    for (const auto& link : parse_array(sources.link_json)) {
        const auto index = unsigned_member(link, "ifindex");
        const std::string name = string_member(link, "ifname");
        if (!index || *index > 0xffffffffu || name.empty())
            continue;
        // Windows lists no loopback adapter.
        if (string_member(link, "link_type") == "loopback" || has_flag(link, "LOOPBACK"))
            continue;
        const std::string operstate = string_member(link, "operstate");
        const bool up =
            operstate == "UP" || (operstate == "UNKNOWN" && has_flag(link, "UP") && has_flag(link, "LOWER_UP"));
        links.emplace(name, LinkInfo{static_cast<std::uint32_t>(*index), up});
        if (up)
            up_order.push_back(static_cast<std::uint32_t>(*index));

        json adapter = {{"n", name},
            {"i", *index},
            {"m", string_member(link, "address")},
            {"s", up ? std::string("Up") : (operstate.empty() ? std::string("Unknown") : operstate)}};
        LinuxInterfaceFacts facts;
        if (const auto found = sources.interfaces.find(name);
            found != sources.interfaces.end() && (!found->second.ifindex || *found->second.ifindex == *index))
            facts = found->second;
        if (facts.speed_mbps && *facts.speed_mbps > 0)
            adapter["sp"] = static_cast<std::uint64_t>(*facts.speed_mbps) * 1'000'000u;
        if (facts.wireless)
            adapter["t"] = "Native 802.11";
        else if (string_member(link, "link_type") == "ether")
            adapter["t"] = "802.3";
        else
            adapter["t"] = "";
        adapter["v"] = facts.is_virtual;
        adapter["h"] = !facts.is_virtual;
        if (facts.duplex == "full")
            adapter["d"] = true;
        else if (facts.duplex == "half")
            adapter["d"] = false;
        adapters.push_back(std::move(adapter));
    }
    const auto index_of = [&links](const std::string& name) -> std::optional<std::uint32_t> {
        const auto found = links.find(name);
        if (found == links.end())
            return std::nullopt;
        return found->second.index;
    };

    for (const auto& link : parse_array(sources.addr_json)) {
        const auto index = unsigned_member(link, "ifindex");
        if (!index || !link.is_object())
            continue;
        const auto info = link.find("addr_info");
        if (info == link.end() || !info->is_array())
            continue;
        for (const auto& address : *info) {
            if (string_member(address, "family") != "inet")
                continue;
            json item = {{"i", *index}, {"a", string_member(address, "local")}};
            if (const auto prefix = unsigned_member(address, "prefixlen"))
                item["p"] = *prefix;
            ips.push_back(std::move(item));
        }
    }

    std::optional<std::pair<std::uint64_t, std::uint32_t>> best_route;
    const auto add_route = [&](const json& hop, std::uint64_t metric) {
        const auto index = index_of(string_member(hop, "dev"));
        const std::string gateway = string_member(hop, "gateway");
        if (!index || gateway.empty())
            return;
        routes.push_back({{"i", *index}, {"g", gateway}, {"m", metric}});
        if (!best_route || metric < best_route->first)
            best_route = std::make_pair(metric, *index);
    };
    for (const auto& route : parse_array(sources.route_json)) {
        const std::string destination = string_member(route, "dst");
        if (destination != "default" && destination != "0.0.0.0/0")
            continue;
        const std::uint64_t metric = unsigned_member(route, "metric").value_or(0);
        if (const auto hops = route.find("nexthops"); hops != route.end() && hops->is_array()) {
            for (const auto& hop : *hops)
                add_route(hop, metric);
        } else {
            add_route(route, metric);
        }
    }

    for (const auto& neighbour : parse_array(sources.neigh_json)) {
        const auto index = index_of(string_member(neighbour, "dev"));
        if (!index)
            continue;
        neighbors.push_back({{"i", *index},
            {"a", string_member(neighbour, "dst")},
            {"l", string_member(neighbour, "lladdr")},
            {"s", neighbour_state(neighbour)}});
    }

    // resolv.conf is not per interface: its servers belong to the interface that carries the default route.
    std::uint32_t dns_index = 0;
    if (best_route)
        dns_index = best_route->second;
    else if (!up_order.empty())
        dns_index = up_order.front();
    for (const auto& server : resolv_conf_servers(sources.resolv_conf))
        dns.push_back({{"i", dns_index}, {"a", server}});

    const json root = {{"adapters", adapters},
        {"ips", ips},
        {"routes", routes},
        {"neighbors", neighbors},
        {"dns", dns}};
    return root.dump(-1, ' ', false, json::error_handler_t::replace);
}

LinuxInterfaceFacts read_interface_facts(const std::filesystem::path& sys_class_net, const std::string& name)
{
    LinuxInterfaceFacts facts;
    if (!safe_interface_name(name))
        return facts;
    const std::filesystem::path folder = sys_class_net / name;
    std::error_code error;
    if (const auto index = read_integer(folder / "ifindex"); index && *index >= 0 && *index <= 0xffffffffll)
        facts.ifindex = static_cast<std::uint32_t>(*index);
    facts.speed_mbps = read_integer(folder / "speed");
    if (const auto duplex = read_small_file(folder / "duplex"))
        facts.duplex = std::string(trim_ascii(*duplex));
    facts.wireless =
        std::filesystem::exists(folder / "wireless", error) || std::filesystem::exists(folder / "phy80211", error);
    const auto target = std::filesystem::read_symlink(folder, error);
    facts.is_virtual = !error && target.generic_string().find("/devices/virtual/") != std::string::npos;
    return facts;
}

std::optional<std::string> gather_linux_snapshot_text()
{
    // The four lists are independent, so they are asked for at the same time.
    const auto ask = [](std::vector<std::string> arguments) {
        auto job = [arguments = std::move(arguments)] {
            return run_process(output_request("ip", arguments)).output_on_success();
        };
        try {
            return std::async(std::launch::async, job);
        } catch (const std::system_error&) {
            // No thread to spare: ask in turn instead.
            return std::async(std::launch::deferred, job);
        }
    };
    auto link = ask({"-j", "link", "show"});
    auto addr = ask({"-j", "-4", "addr", "show"});
    auto route = ask({"-j", "-4", "route", "show"});
    auto neigh = ask({"-j", "-4", "neigh", "show"});
    LinuxSnapshotSources sources;
    auto link_json = link.get();
    sources.addr_json = addr.get().value_or("");
    sources.route_json = route.get().value_or("");
    sources.neigh_json = neigh.get().value_or("");
    if (!link_json)
        return std::nullopt;
    sources.link_json = std::move(*link_json);

    sources.resolv_conf = read_small_file("/etc/resolv.conf").value_or("");
    // With the local stub resolver the servers really asked are in systemd-resolved's own list.
    const auto servers = resolv_conf_servers(sources.resolv_conf);
    if (servers.size() == 1 && servers.front() == "127.0.0.53")
        if (auto upstream = read_small_file("/run/systemd/resolve/resolv.conf"))
            sources.resolv_conf = std::move(*upstream);

    for (const auto& item : parse_array(sources.link_json)) {
        const std::string name = string_member(item, "ifname");
        if (safe_interface_name(name))
            sources.interfaces.emplace(name, read_interface_facts("/sys/class/net", name));
    }
    return linux_snapshot_text(sources);
}

} // namespace core
