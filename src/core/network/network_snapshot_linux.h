#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace core
{

/// What /sys/class/net tells about one interface.
struct LinuxInterfaceFacts {
    /// The interface index the folder belongs to; facts whose index differs from iproute2's are not used (a
    /// network namespace without its own /sys shows another namespace's interfaces there).
    std::optional<std::uint32_t> ifindex;
    /// Link speed in Mbit/s as the kernel gives it (-1 or missing when unknown).
    std::optional<std::int64_t> speed_mbps;
    /// "full", "half" or "unknown"/empty.
    std::string duplex;
    bool wireless = false;
    bool is_virtual = false;
};

/// The raw material of a Linux snapshot: iproute2's JSON lists, resolv.conf and the /sys facts by interface name.
struct LinuxSnapshotSources {
    std::string link_json;
    std::string addr_json;
    std::string route_json;
    std::string neigh_json;
    std::string resolv_conf;
    std::map<std::string, LinuxInterfaceFacts> interfaces;
};

/// Turns the Linux lists into the text the Windows snapshot script prints, so both go through one reader.
/// Unreadable parts give empty lists. Pure; never throws.
[[nodiscard]] std::string linux_snapshot_text(const LinuxSnapshotSources& sources);

/// Reads one interface's folder below `sys_class_net`; missing files leave their facts empty.
[[nodiscard]] LinuxInterfaceFacts read_interface_facts(const std::filesystem::path& sys_class_net,
    const std::string& name);

/// Runs `ip -j link`, `ip -j -4 addr`, `ip -j -4 route` and `ip -j -4 neigh`, reads /sys/class/net and
/// resolv.conf, and gives linux_snapshot_text of them; none when iproute2 cannot be run. Blocking; thread-safe.
[[nodiscard]] std::optional<std::string> gather_linux_snapshot_text();

} // namespace core
