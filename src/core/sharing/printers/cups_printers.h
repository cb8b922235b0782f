#pragma once

#include "core/sharing/printers/local_printers.h"
#include "core/sharing/share_records.h"
#include "core/system/deps.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core
{

/// 1 to 100 ASCII letters, digits, "-" or "_". Pure.
[[nodiscard]] bool is_valid_cups_name(std::string_view name);

/// The firewall commands for printing (IPP and multicast DNS from private ranges). Pure.
[[nodiscard]] std::vector<std::string> cups_firewall_lines();

/// Installs (when asked) and starts CUPS, and shares or unshares one printer; none for an unknown family while
/// installing or a printer name that is not a CUPS name. Pure.
[[nodiscard]] std::optional<std::string> cups_setup_script(PackageFamily family,
    bool install_packages,
    const std::optional<std::pair<std::string, bool>>& printer);

/// Installs (when asked) and starts CUPS and switches printer sharing on. Pure.
[[nodiscard]] std::optional<std::string> cups_share_all_script(PackageFamily family, bool install_packages);

/// Adds a driverless queue for one of the two canonical IPP addresses, not re-shared. Pure.
[[nodiscard]] std::optional<std::string> cups_add_printer_script(std::string_view queue, std::string_view address);

/// (name, "idle" | "printing" | "stopped" | "unknown") of each "printer " line. Pure.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> read_lpstat_printers(std::string_view text);
/// (name, device address) of each "device for " line. Pure.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> read_lpstat_devices(std::string_view text);
/// The "_share_printers=" setting. Pure.
[[nodiscard]] std::optional<bool> read_cupsctl_share_printers(std::string_view text);
/// The system default destination. Pure.
[[nodiscard]] std::optional<std::string> read_lpstat_default(std::string_view text);
/// The "printer-is-shared=" option. Pure.
[[nodiscard]] std::optional<bool> read_printer_is_shared_option(std::string_view text);

/// The Linux branches of this computer's printers (CUPS tools with LC_ALL=C; changes through pkexec). Blocking.
[[nodiscard]] PrintersAnswer cups_printers_state();
[[nodiscard]] std::vector<PrinterPlace> cups_installed_printers();
[[nodiscard]] std::optional<std::string> cups_start_printing();
[[nodiscard]] std::optional<std::string> cups_switch_on_sharing();
[[nodiscard]] std::optional<std::string> cups_set_printer_shared(const std::string& name, bool share);
[[nodiscard]] std::optional<std::string> cups_remove_printer(const std::string& name);
[[nodiscard]] std::optional<std::string> cups_print_test_page(const std::string& name);
/// Adds a found IPP printer under a queue name; none or the sentence. Blocking.
[[nodiscard]] std::optional<std::string> cups_add_network_printer(const std::string& queue, const std::string& address);
/// Removes the queues whose device is exactly that host and queue; none or the sentence. Blocking.
[[nodiscard]] std::optional<std::string> cups_remove_network_printer(const PrinterPlace& place);

} // namespace core
