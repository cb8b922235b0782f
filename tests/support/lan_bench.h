#pragma once

#include "support/program_run.h"

#include <optional>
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

    /// Brings the bench up with `members` (default ones when empty). On failure `error` gets the script's output.
    [[nodiscard]] bool start(const std::vector<LanMember>& members = {}, std::string* error = nullptr);

    /// Runs a command (argument vector) in the host namespace.
    [[nodiscard]] ProgramResult run(const std::vector<std::string>& command, int timeout_ms = 20000) const;

    /// Runs a command in one member's namespace.
    [[nodiscard]] ProgramResult
    run_in(const std::string& member, const std::vector<std::string>& command, int timeout_ms = 20000) const;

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

} // namespace test
