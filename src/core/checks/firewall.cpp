#include "core/checks/firewall.h"

#include "core/common/platform.h"
#include "core/system/elevation.h"
#include "core/system/powershell.h"
#include "core/system/process_run.h"
#include "core/text/check_text.h"
#include "core/text/text_lines.h"

#include <array>
#include <chrono>

namespace core
{

namespace
{

constexpr std::array<std::string_view, 3> home_ranges{"10.0.0.0/8", "172.16.0.0/12", "192.168.0.0/16"};
constexpr std::chrono::seconds query_limit{10};
constexpr std::string_view password_refused_text =
    "The password was not accepted, or the window was closed. Nothing was changed.";

std::string join(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += parts[i];
    }
    return joined;
}

struct LinuxRun {
    bool started = false;
    std::optional<int> exit_code;
};

// The commands are this program's own constants, never outside text, so joining them for one password prompt is
// safe.
LinuxRun run_linux_commands(const std::vector<std::string>& commands)
{
    const auto run = run_process(attached_request("pkexec", {"/bin/sh", "-c", join(commands, " && ")}, false));
    return {run.started, run.exit_code};
}

bool password_not_given(const LinuxRun& run)
{
    return run.exit_code == 126 || run.exit_code == 127;
}

bool stored_opened_for(const std::optional<FirewallAnswer>& stored, FirewallKind kind)
{
    return stored && stored->answer == std::optional<std::string>("opened")
        && stored->kind == std::optional<std::string>(firewall_kind_name(kind));
}

} // namespace

bool firewall_state_may_block(FirewallCheckState state)
{
    return state == FirewallCheckState::Blocking || state == FirewallCheckState::Unknown;
}

namespace
{

FirewallCheck unreadable(FirewallKind kind, const std::optional<FirewallAnswer>& stored)
{
    return {stored_opened_for(stored, kind) ? FirewallCheckState::Open : FirewallCheckState::Unknown, kind};
}

FirewallCheck linux_firewall_check(const std::optional<FirewallAnswer>& stored)
{
    const auto firewalld = run_process(tool_request("firewall-cmd", {"--state"}, query_limit));
    const std::string firewalld_state = firewalld.started ? std::string(trim_spaces(firewalld.out)) : std::string();
    if (firewalld.succeeded() && firewalld_state == "running") {
        const auto rules = run_process(tool_request("firewall-cmd", {"--list-rich-rules"}, query_limit));
        if (!rules.succeeded())
            return unreadable(FirewallKind::Firewalld, stored);
        return {firewalld_state_from_rules(rules.out), FirewallKind::Firewalld};
    }
    const auto ufw = run_process(tool_request("ufw", {"status"}, query_limit));
    if (ufw.started) {
        const FirewallCheckState state = ufw.succeeded() ? ufw_state_from_status(ufw.out) : FirewallCheckState::Unknown;
        if (state == FirewallCheckState::Unknown)
            return unreadable(FirewallKind::Ufw, stored);
        return {state, FirewallKind::Ufw};
    }
    if (firewalld.started && firewalld_state == "not running")
        return {FirewallCheckState::Off, FirewallKind::Firewalld};
    if (!firewalld.started)
        return {FirewallCheckState::NotFound, FirewallKind::Ufw};
    return unreadable(FirewallKind::Firewalld, stored);
}

} // namespace

std::string firewall_kind_name(FirewallKind kind)
{
    switch (kind) {
    case FirewallKind::Ufw:
        return "ufw";
    case FirewallKind::Firewalld:
        return "firewalld";
    case FirewallKind::WindowsFirewall:
        break;
    }
    return "Windows Firewall";
}

std::string firewall_rich_rule_text(std::string_view range)
{
    return "firewall-cmd --permanent --add-rich-rule='rule family=\"ipv4\" source address=\"" + std::string(range)
        + "\" port port=\"" + std::to_string(link_port) + "\" protocol=\"tcp\" accept'";
}

std::vector<std::string> firewall_rule_commands(FirewallKind kind)
{
    std::vector<std::string> commands;
    switch (kind) {
    case FirewallKind::Ufw:
        for (const auto range : home_ranges)
            commands.push_back("ufw allow from " + std::string(range) + " to any port " + std::to_string(link_port)
                + " proto tcp comment 'Zorvik Network Manager'");
        break;
    case FirewallKind::Firewalld:
        for (const auto range : home_ranges)
            commands.push_back(firewall_rich_rule_text(range));
        commands.emplace_back("firewall-cmd --reload");
        break;
    case FirewallKind::WindowsFirewall: {
        std::string list;
        for (const auto range : home_ranges) {
            if (!list.empty())
                list += ",";
            list += "'" + std::string(range) + "'";
        }
        const std::string name(windows_rule_name);
        commands.push_back("Remove-NetFirewallRule -DisplayName '" + name + "' -ErrorAction SilentlyContinue");
        commands.push_back("New-NetFirewallRule -DisplayName '" + name
            + "' -Direction Inbound -Action Allow -Protocol TCP -LocalPort " + std::to_string(link_port)
            + " -RemoteAddress " + list + " -Profile Any | Out-Null");
        break;
    }
    }
    return commands;
}

std::vector<std::string> firewall_switch_on_commands(FirewallKind kind)
{
    std::vector<std::string> commands;
    switch (kind) {
    case FirewallKind::Ufw:
        commands.emplace_back("ufw --force enable");
        break;
    case FirewallKind::Firewalld:
        commands.emplace_back("systemctl enable --now firewalld");
        break;
    case FirewallKind::WindowsFirewall:
        commands.emplace_back("Set-NetFirewallProfile -Profile Domain,Private,Public -Enabled True");
        break;
    }
    for (auto& command : firewall_rule_commands(kind))
        commands.push_back(std::move(command));
    return commands;
}

std::string terminal_instructions_text(FirewallKind kind)
{
    std::string lead;
    switch (kind) {
    case FirewallKind::Ufw:
        lead = "In a terminal, run these three lines with sudo in front: ";
        break;
    case FirewallKind::Firewalld:
        lead = "In a terminal, run these with sudo in front: ";
        break;
    case FirewallKind::WindowsFirewall:
        lead = "Right-click the Start button, choose Terminal (Admin), and run these lines: ";
        break;
    }
    return lead + join(firewall_rule_commands(kind), "   ");
}

const std::string& firewall_profile_script()
{
    static const std::string script = "$ErrorActionPreference = 'SilentlyContinue'\n"
                                      "Get-NetFirewallProfile | ForEach-Object { \"$($_.Name)=$($_.Enabled)\" }\n"
                                      "$rules = @(Get-NetFirewallRule -DisplayName '"
        + std::string(windows_rule_name)
        + "' | Where-Object { \"$($_.Enabled)\" -eq 'True' })\n"
          "if ($rules.Count -gt 0) { 'rule=True' } else { 'rule=False' }\n";
    return script;
}

FirewallCheck firewall_state_from_output(std::string_view output, const std::optional<FirewallAnswer>& stored)
{
    bool any_profile = false;
    bool any_on = false;
    bool rule = false;
    for (const auto raw : text_lines(output)) {
        const auto line = trim_spaces(raw);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        // "Private = True" counts: key and value are trimmed on their own.
        const auto name = trim_spaces(line.substr(0, equals));
        const bool on = lower_ascii_text(trim_spaces(line.substr(equals + 1))) == "true";
        if (name == "Domain" || name == "Private" || name == "Public") {
            any_profile = true;
            any_on = any_on || on;
        } else if (name == "rule") {
            rule = on;
        }
    }
    if (!any_profile)
        return unreadable(FirewallKind::WindowsFirewall, stored);
    if (!any_on)
        return {FirewallCheckState::Off, FirewallKind::WindowsFirewall};
    return {rule ? FirewallCheckState::Open : FirewallCheckState::Blocking, FirewallKind::WindowsFirewall};
}

FirewallCheckState ufw_state_from_status(std::string_view output)
{
    std::optional<bool> active;
    bool rule = false;
    for (const auto raw : text_lines(output)) {
        const auto line = trim_spaces(raw);
        if (line.starts_with("Status:")) {
            const auto value = trim_spaces(line.substr(7));
            if (value == "active")
                active = true;
            else if (value == "inactive")
                active = false;
        } else if (line.starts_with(std::to_string(link_port) + "/tcp")
            && line.find("ALLOW") != std::string_view::npos) {
            rule = true;
        }
    }
    if (!active)
        return FirewallCheckState::Unknown;
    if (!*active)
        return FirewallCheckState::Off;
    return rule ? FirewallCheckState::Open : FirewallCheckState::Blocking;
}

FirewallCheckState firewalld_state_from_rules(std::string_view output)
{
    const std::string port = "port port=\"" + std::to_string(link_port) + "\" protocol=\"tcp\"";
    for (const auto raw : text_lines(output)) {
        const auto line = trim_spaces(raw);
        if (line.find(port) != std::string_view::npos && line.ends_with("accept"))
            return FirewallCheckState::Open;
    }
    return FirewallCheckState::Blocking;
}

FirewallCheck firewall_check(const std::optional<FirewallAnswer>& stored)
{
    if (!on_windows)
        return linux_firewall_check(stored);
    return firewall_state_from_output(run_powershell(firewall_profile_script()).value_or(std::string()), stored);
}

std::optional<std::string> run_windows_firewall_commands(const std::vector<std::string>& commands,
    std::string_view guidance)
{
    const std::string script =
        "$ErrorActionPreference = 'Stop'; try { " + join(commands, "; ") + "; exit 0 } catch { exit 1 }";
    const ElevatedOutcome outcome = run_powershell_elevated(script, {});
    const std::string instructions = terminal_instructions_text(FirewallKind::WindowsFirewall);
    if (!outcome.exit_code)
        return "This computer could not ask for permission. " + std::string(guidance) + " " + instructions;
    if (*outcome.exit_code == 0)
        return std::nullopt;
    if (*outcome.exit_code == 126)
        return "The permission window was closed or refused. Nothing was changed.";
    return "Windows did not accept the change. " + instructions;
}

std::optional<std::string> elevated_shell(FirewallKind kind)
{
    if (kind == FirewallKind::WindowsFirewall)
        return run_windows_firewall_commands(firewall_rule_commands(kind), "");
    const LinuxRun run = run_linux_commands(firewall_rule_commands(kind));
    if (!run.started)
        return "This computer has no password window (pkexec). " + terminal_instructions_text(kind);
    if (password_not_given(run))
        return std::string(password_refused_text);
    if (run.exit_code != 0)
        return "The firewall did not accept the change. " + terminal_instructions_text(kind);
    return std::nullopt;
}

std::optional<std::string> firewall_fix(FirewallKind kind)
{
    if (kind == FirewallKind::WindowsFirewall)
        return run_windows_firewall_commands(firewall_switch_on_commands(kind),
            "Turn the firewall on yourself in Windows Security.");
    const LinuxRun run = run_linux_commands(firewall_switch_on_commands(kind));
    if (!run.started)
        return "This computer has no password window (pkexec). Turn the firewall on yourself (for example with your "
               "system's firewall settings).";
    if (password_not_given(run))
        return std::string(password_refused_text);
    if (run.exit_code != 0)
        return "The firewall did not switch on. Turn it on yourself with your system's firewall settings.";
    return std::nullopt;
}

} // namespace core
