#include "core/sharing/printers/cups_printers.h"

#include "core/network/ip_address.h"
#include "core/sharing/printers/ipp_printers.h"
#include "core/sharing/this_computer/linux_admin.h"
#include "core/system/deps.h"
#include "core/system/process_run.h"
#include "core/text/text_lines.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <chrono>
#include <functional>

namespace core
{

namespace
{

// The service manager starts CUPS where there is one; elsewhere CUPS is started by whatever runs the system, and
// asking systemctl would only fail the whole script.
constexpr const char* cups_service_line = "if [ -d /run/systemd/system ]; then systemctl enable --now cups; fi";

std::string install_command(PackageFamily family)
{
    switch (family) {
    case PackageFamily::Apt:
        return "DEBIAN_FRONTEND=noninteractive apt-get install -y cups";
    case PackageFamily::Pacman:
        return "pacman -S --needed --noconfirm cups";
    case PackageFamily::Dnf:
        return "dnf install -y cups";
    case PackageFamily::Zypper:
        return "zypper --non-interactive install cups";
    case PackageFamily::Unknown:
        break;
    }
    return {};
}

std::optional<std::vector<std::string>> start_lines(PackageFamily family, bool install_packages)
{
    std::vector<std::string> lines{"set -e"};
    if (install_packages) {
        std::string install = install_command(family);
        if (install.empty())
            return std::nullopt;
        lines.push_back(std::move(install));
    }
    lines.emplace_back(cups_service_line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string script;
    for (const std::string& line : lines)
        script += (script.empty() ? "" : "\n") + line;
    return script;
}

// The CUPS tools speak English under LC_ALL=C, which is what the readers know.
ProcessResult cups_tool(const std::string& program, std::vector<std::string> arguments)
{
    ProcessRequest request = tool_request(program, std::move(arguments), std::chrono::seconds(15));
    request.environment = {{"LC_ALL", "C"}};
    return run_process(request);
}

// A run the user allowed is judged by what CUPS reports afterwards, not by the script's exit status: a step
// around the change (the service manager, the firewall) may fail while the change holds, and the other way round.
std::optional<std::string>
admin_change(const std::optional<std::string>& script, std::string_view failure, const std::function<bool()>& done)
{
    if (!script)
        return std::string(failure);
    const LinuxAdminRun run = run_linux_admin_script(*script, std::nullopt);
    if (!run.started || run.exit_code == 126 || run.exit_code == 127)
        return linux_admin_outcome_text(run, failure);
    if (done())
        return std::nullopt;
    return std::string(failure);
}

bool cups_present()
{
    return program_installed("lpstat") && program_installed("lpadmin");
}

bool scheduler_running()
{
    const ProcessResult scheduler = cups_tool("lpstat", {"-r"});
    return scheduler.started && scheduler.out.find("scheduler is running") != std::string::npos;
}

bool sharing_switched_on()
{
    return scheduler_running() && read_cupsctl_share_printers(cups_tool("cupsctl", {}).out) == true;
}

bool printer_shared_is(const std::string& name, bool share)
{
    if (!scheduler_running())
        return false;
    if (share && !sharing_switched_on())
        return false;
    return read_printer_is_shared_option(cups_tool("lpoptions", {"-p", name}).out) == share;
}

bool printer_listed(const std::string& name)
{
    for (const auto& [listed, state] : read_lpstat_printers(cups_tool("lpstat", {"-p"}).out)) {
        if (listed == name)
            return true;
    }
    return false;
}

} // namespace

bool is_valid_cups_name(std::string_view name)
{
    if (name.empty() || name.size() > 100)
        return false;
    for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    }
    return true;
}

std::vector<std::string> cups_firewall_lines()
{
    std::vector<std::string> lines{
        "if command -v firewall-cmd >/dev/null 2>&1 && firewall-cmd --state >/dev/null 2>&1; then firewall-cmd "
        "--permanent --add-service=ipp; firewall-cmd --permanent --add-service=mdns; firewall-cmd --reload; fi"};
    for (const char* range : {"10.0.0.0/8", "172.16.0.0/12", "192.168.0.0/16"}) {
        const std::string r(range);
        lines.push_back("if command -v ufw >/dev/null 2>&1 && ufw status | grep -qi '^Status: active'; then ufw allow "
                        "from "
            + r + " to any port 631 proto tcp comment 'Zorvik Network Manager printing'; ufw allow from " + r
            + " to any port 5353 proto udp comment 'Zorvik Network Manager printing'; fi");
    }
    return lines;
}

std::optional<std::string> cups_setup_script(PackageFamily family,
    bool install_packages,
    const std::optional<std::pair<std::string, bool>>& printer)
{
    auto lines = start_lines(family, install_packages);
    if (!lines)
        return std::nullopt;
    if (printer) {
        if (!is_valid_cups_name(printer->first))
            return std::nullopt;
        if (printer->second) {
            lines->emplace_back("cupsctl --share-printers");
            for (std::string& line : cups_firewall_lines())
                lines->push_back(std::move(line));
        }
        const std::string change =
            "lpadmin -p '" + printer->first + "' -o printer-is-shared=" + (printer->second ? "true" : "false");
        // cupsctl restarts the scheduler; where no service manager holds its socket meanwhile, the change waits
        // until it answers again.
        if (printer->second)
            lines->push_back("i=0; until " + change + "; do i=$((i + 1)); [ $i -lt 15 ] || exit 1; sleep 1; done");
        else
            lines->push_back(change);
    }
    return joined(*lines);
}

std::optional<std::string> cups_share_all_script(PackageFamily family, bool install_packages)
{
    auto lines = start_lines(family, install_packages);
    if (!lines)
        return std::nullopt;
    lines->emplace_back("cupsctl --share-printers");
    for (std::string& line : cups_firewall_lines())
        lines->push_back(std::move(line));
    return joined(*lines);
}

std::optional<std::string> cups_add_printer_script(std::string_view queue, std::string_view address)
{
    if (!address.starts_with("ipp://"))
        return std::nullopt;
    const std::string_view rest = address.substr(6);
    const auto port = rest.find(":631/");
    if (port == std::string_view::npos)
        return std::nullopt;
    std::string_view host = rest.substr(0, port);
    if (host.starts_with('[') && host.ends_with(']'))
        host = host.substr(1, host.size() - 2);
    const std::string_view path = rest.substr(port + 5);
    std::string_view path_queue;
    if (path.starts_with("printers/"))
        path_queue = path.substr(9);
    else if (path != "ipp/print")
        return std::nullopt;
    const auto canonical = ipp_printer_uri(host, path_queue);
    if (!canonical || *canonical != address || !is_valid_cups_name(queue))
        return std::nullopt;
    return "set -e\n" + std::string(cups_service_line) + "\nlpadmin -p '" + std::string(queue) + "' -E -v '"
        + std::string(address) + "' -m everywhere -o printer-is-shared=false";
}

std::vector<std::pair<std::string, std::string>> read_lpstat_printers(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> printers;
    for (const std::string_view line : text_lines(text)) {
        if (!line.starts_with("printer "))
            continue;
        const std::string_view after = line.substr(8);
        const auto space = after.find(' ');
        if (space == std::string_view::npos)
            continue;
        const std::string_view rest = after.substr(space + 1);
        std::string status = "unknown";
        if (rest.starts_with("disabled")
            || (rest.find(" disabled") != std::string_view::npos
                && rest.find("enabled since") == std::string_view::npos))
            status = "stopped";
        else if (rest.starts_with("now printing"))
            status = "printing";
        else if (rest.starts_with("is idle"))
            status = "idle";
        printers.emplace_back(std::string(after.substr(0, space)), status);
    }
    return printers;
}

std::vector<std::pair<std::string, std::string>> read_lpstat_devices(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> devices;
    for (const std::string_view line : text_lines(text)) {
        if (!line.starts_with("device for "))
            continue;
        const std::string_view after = line.substr(11);
        const auto colon = after.find(':');
        if (colon == std::string_view::npos)
            continue;
        devices.emplace_back(std::string(trim_ascii(after.substr(0, colon))),
            std::string(trim_ascii(after.substr(colon + 1))));
    }
    return devices;
}

std::optional<bool> read_cupsctl_share_printers(std::string_view text)
{
    for (const std::string_view line : text_lines(text)) {
        const std::string_view trimmed = trim_ascii(line);
        if (trimmed.starts_with("_share_printers="))
            return trim_ascii(trimmed.substr(16)) == "1";
    }
    return std::nullopt;
}

std::optional<std::string> read_lpstat_default(std::string_view text)
{
    constexpr std::string_view label = "system default destination:";
    for (const std::string_view line : text_lines(text)) {
        const std::string_view trimmed = trim_ascii(line);
        if (trimmed.starts_with(label))
            return std::string(trim_ascii(trimmed.substr(label.size())));
    }
    return std::nullopt;
}

std::optional<bool> read_printer_is_shared_option(std::string_view text)
{
    constexpr std::string_view option = "printer-is-shared=";
    for (const std::string& word : split_white_space(text)) {
        if (word.starts_with(option))
            return word.size() == 22 && ascii_lower(word.substr(option.size())) == "true";
    }
    return std::nullopt;
}

PrintersAnswer cups_printers_state()
{
    PrintersAnswer answer;
    answer.software_present = cups_present();
    if (!answer.software_present)
        return answer;
    answer.spooler_running = scheduler_running();
    if (!answer.spooler_running)
        return answer;
    const std::optional<std::string> usual = read_lpstat_default(cups_tool("lpstat", {"-d"}).out);
    for (auto& [name, state] : read_lpstat_printers(cups_tool("lpstat", {"-p"}).out)) {
        LocalPrinter printer{name, state, usual == name, PrinterSharing::Unknown};
        if (const auto shared = read_printer_is_shared_option(cups_tool("lpoptions", {"-p", name}).out))
            printer.sharing = *shared ? PrinterSharing::Shared : PrinterSharing::NotShared;
        answer.printers.push_back(std::move(printer));
    }
    const std::optional<bool> sharing = read_cupsctl_share_printers(cups_tool("cupsctl", {}).out);
    answer.sharing = !sharing ? PrinterSharingState::Undetermined
        : *sharing            ? PrinterSharingState::On
                              : PrinterSharingState::Off;
    return answer;
}

std::vector<PrinterPlace> cups_installed_printers()
{
    std::vector<PrinterPlace> places;
    for (const auto& [name, device] : read_lpstat_devices(cups_tool("lpstat", {"-v"}).out)) {
        if (auto place = parse_printer_place(device))
            places.push_back(std::move(*place));
    }
    return places;
}

std::optional<std::string> cups_start_printing()
{
    return admin_change(cups_setup_script(os_release_id(), !cups_present(), std::nullopt),
        "Printing could not be switched on.",
        [] {
            return scheduler_running();
        });
}

std::optional<std::string> cups_switch_on_sharing()
{
    return admin_change(cups_share_all_script(os_release_id(), !cups_present()),
        "Sharing could not be switched on. Check that this computer's network is set up, then try again.",
        [] {
            return sharing_switched_on();
        });
}

std::optional<std::string> cups_set_printer_shared(const std::string& name, bool share)
{
    if (!is_valid_cups_name(name))
        return "That printer name cannot be used here.";
    return admin_change(cups_setup_script(os_release_id(), !cups_present(), std::make_pair(name, share)),
        "The change did not finish. The printer may have been removed.",
        [&name, share] {
            return printer_shared_is(name, share);
        });
}

std::optional<std::string> cups_remove_printer(const std::string& name)
{
    if (!is_valid_cups_name(name))
        return "That printer name cannot be used here.";
    return admin_change("set -e\nlpadmin -x '" + name + "'",
        "The printer could not be removed. It may be in use, or already gone.",
        [&name] {
            return scheduler_running() && !printer_listed(name);
        });
}

std::optional<std::string> cups_print_test_page(const std::string& name)
{
    if (!is_usable_printer_name(name))
        return "That printer name cannot be used here.";
    ProcessRequest request = tool_request("lp", {"-d", name, "-t", "Test page"}, std::chrono::seconds(20));
    request.environment = {{"LC_ALL", "C"}};
    request.input = "Zorvik Network Manager test page for " + name + ".\n";
    if (!run_process(request).succeeded())
        return "The test page could not be sent to that printer.";
    return std::nullopt;
}

std::optional<std::string> cups_add_network_printer(const std::string& queue, const std::string& address)
{
    const auto script = cups_add_printer_script(queue, address);
    if (!script)
        return "That printer cannot be added from here.";
    return admin_change(script,
        "The printer could not be added. It may need its own driver: add it in your system's "
        "printer settings instead.",
        [&queue, &address] {
            const auto devices = read_lpstat_devices(cups_tool("lpstat", {"-v"}).out);
            return std::find(devices.begin(), devices.end(), std::make_pair(queue, address)) != devices.end();
        });
}

std::optional<std::string> cups_remove_network_printer(const PrinterPlace& place)
{
    std::string script = "set -e";
    for (const auto& [name, device] : read_lpstat_devices(cups_tool("lpstat", {"-v"}).out)) {
        if (parse_printer_place(device) == place && is_valid_cups_name(name))
            script += "\nlpadmin -x '" + name + "'";
    }
    if (script == "set -e")
        return "That printer is not on this computer any more.";
    return admin_change(script, "The printer could not be removed.", [&place] {
        if (!scheduler_running())
            return false;
        for (const auto& [name, device] : read_lpstat_devices(cups_tool("lpstat", {"-v"}).out)) {
            if (parse_printer_place(device) == place)
                return false;
        }
        return true;
    });
}

} // namespace core
