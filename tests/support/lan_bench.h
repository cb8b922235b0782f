#pragma once

#include "support/program_run.h"
#include "support/wait_limits.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace test
{

/// One member of the LAN bench: its namespace's address, fixed MAC and responders ("http:80", "udp:9999").
struct LanMember {
    std::string name;
    std::string address;
    std::string mac;
    std::vector<std::string> services;
};

/// The network-namespace LAN of tests/bench/lan/lan.sh, owned by one test: up in start(), down in the destructor
/// (or stop()), whatever the test did in between. Only the bench's namespaces ever see traffic.
class LanBench
{
public:
    LanBench() = default;
    ~LanBench();
    LanBench(const LanBench&) = delete;
    LanBench& operator=(const LanBench&) = delete;

    /// Why this machine cannot make a bench (not root, no ip or unshare, namespaces refused), or none when it can.
    [[nodiscard]] static std::optional<std::string> unavailable_reason();

    /// The default members: router, host and the devices.
    [[nodiscard]] static std::vector<LanMember> default_members();

    /// A busy home network: the router (a web page and a DNS service that answers reverse look-ups), this computer
    /// (10.77.0.10) and 25 devices at 10.77.0.100 to .124, of which the first 20 answer in five ways (a switch page
    /// with its own multicast-DNS name, a switch page on 8080, a printer with a NetBIOS name, a plain page, nothing
    /// open) and the last 5 are silent once `silence_busy_devices` has run.
    [[nodiscard]] static std::vector<LanMember> busy_network_members();
    /// The addresses of the busy network's silent devices.
    [[nodiscard]] static std::vector<std::string> busy_network_silent_addresses();

    /// Makes the busy network's last 5 devices silent: they answer the neighbour look-up, but whatever they send to
    /// this computer is dropped. False when a route could not be set.
    [[nodiscard]] bool silence_busy_devices() const;

    /// Brings the bench up with `members` (default ones when empty). On failure `error` gets the script's output.
    [[nodiscard]] bool start(const std::vector<LanMember>& members = {}, std::string* error = nullptr);

    /// Runs a command (argument vector) in the host namespace.
    [[nodiscard]] ProgramResult run(const std::vector<std::string>& command, int timeout_ms = hang_limit_ms) const;

    /// Runs a command in one member's namespace.
    [[nodiscard]] ProgramResult
    run_in(const std::string& member, const std::vector<std::string>& command, int timeout_ms = hang_limit_ms) const;

    /// Takes the bench down; safe to call twice.
    void stop();

    [[nodiscard]] const std::string& id() const
    {
        return m_id;
    }

    /// The script itself, for tests that drive it directly.
    [[nodiscard]] static std::string script_path();

private:
    std::string m_id;
};

/// The kernel's state of the neighbour entry for `address` in this process's network namespace ("REACHABLE",
/// "INCOMPLETE", "FAILED" ...), or none when there is no entry.
[[nodiscard]] std::optional<std::string> neighbour_state(const std::string& address);

/// The addresses whose neighbour entries in this process's network namespace carry a hardware address.
[[nodiscard]] std::set<std::string> resolved_neighbours();

/// Waits until the neighbour entry for `address` is in one of `states`, up to the hang limit; whether it got there.
/// A bench that changes its network waits for the kernel to see the change before the program looks.
[[nodiscard]] bool wait_for_neighbour_state(const std::string& address, const std::vector<std::string>& states);

} // namespace test
