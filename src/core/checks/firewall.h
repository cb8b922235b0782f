#pragma once

#include "core/link/link_address.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

enum class FirewallKind : std::uint8_t {
    Ufw = 0,
    Firewalld = 1,
    WindowsFirewall = 2,
};

enum class FirewallCheckState : std::uint8_t {
    /// The state could not be read and nothing remembered says otherwise.
    Unknown = 0,
    Open = 1,
    Blocking = 2,
    Off = 3,
    /// Neither firewall program is on this computer.
    NotFound = 4,
};

/// Whether other computers may be kept out: a firewall without the Link rule, or one that could not be read (an
/// unreadable firewall is taken as blocking so the user is still offered the fix). Pure.
[[nodiscard]] bool firewall_state_may_block(FirewallCheckState state);

/// What a firewall check found.
struct FirewallCheck {
    FirewallCheckState state = FirewallCheckState::Unknown;
    FirewallKind kind = FirewallKind::WindowsFirewall;

    bool operator==(const FirewallCheck&) const = default;
};

/// The remembered answer to the Link-port question ("firewall.json"): "opened" or "declined", and the kind name.
struct FirewallAnswer {
    std::optional<std::string> answer;
    std::optional<std::string> kind;
};

inline constexpr std::string_view windows_rule_name = "Zorvik Network Manager Link";

/// "ufw", "firewalld" or "Windows Firewall". Pure.
[[nodiscard]] std::string firewall_kind_name(FirewallKind kind);

/// The firewalld command that lets the Link port through from one address range. Pure.
[[nodiscard]] std::string firewall_rich_rule_text(std::string_view range);

/// The commands that open the Link port for the home ranges. Pure.
[[nodiscard]] std::vector<std::string> firewall_rule_commands(FirewallKind kind);

/// The command that switches the firewall on, then the Link rule commands. Pure.
[[nodiscard]] std::vector<std::string> firewall_switch_on_commands(FirewallKind kind);

/// How to make the Link rule by hand. Pure.
[[nodiscard]] std::string terminal_instructions_text(FirewallKind kind);

/// The PowerShell script that prints one "Profile=Enabled" line per firewall profile and "rule=" for the Link rule.
[[nodiscard]] const std::string& firewall_profile_script();

/// Reads the profile script's output. Without profile lines the state is unreadable: Open when the remembered
/// answer says the port was opened for Windows Firewall, else Unknown. Pure.
[[nodiscard]] FirewallCheck firewall_state_from_output(std::string_view output,
    const std::optional<FirewallAnswer>& stored);

/// Reads "ufw status" (when it ran and ended with code 0) into the state of ufw. Pure.
[[nodiscard]] FirewallCheckState ufw_state_from_status(std::string_view output);

/// Reads "firewall-cmd --list-rich-rules" into Open or Blocking. Pure.
[[nodiscard]] FirewallCheckState firewalld_state_from_rules(std::string_view output);

/// Checks the firewall: Windows Firewall through PowerShell on Windows, firewalld or ufw elsewhere. An unreadable
/// state is Unknown unless the remembered answer says this program opened the port for that kind; NotFound when
/// neither firewall program is installed. Blocking.
[[nodiscard]] FirewallCheck firewall_check(const std::optional<FirewallAnswer>& stored);

/// Runs PowerShell commands with administrator rights; none on success, else a sentence. Blocking.
[[nodiscard]] std::optional<std::string> run_windows_firewall_commands(const std::vector<std::string>& commands,
    std::string_view guidance);

/// Opens the Link port with administrator rights; none on success, else a sentence. Blocking.
[[nodiscard]] std::optional<std::string> elevated_shell(FirewallKind kind);

/// Switches the firewall on and opens the Link port with administrator rights; none on success, else a sentence.
[[nodiscard]] std::optional<std::string> firewall_fix(FirewallKind kind);

} // namespace core
