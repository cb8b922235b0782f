#pragma once

#include "core/sharing/printers/local_printers.h"
#include "core/sharing/share_records.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// A device to look at for printers: its shown name and its address text.
struct PrinterSearchDevice {
    std::string name;
    std::string address;
};

/// "ipp://ADDRESS:631/printers/QUEUE", or ".../ipp/print" for the empty queue (IPv6 in brackets); none for an
/// address that is not an IP address or a queue that is not 1 to 100 ASCII letters, digits, "-" or "_". Pure.
[[nodiscard]] std::optional<std::string> ipp_printer_uri(std::string_view address, std::string_view queue);

/// The IPP CUPS-Get-Printers request body (printer-name and printer-is-shared). Pure.
[[nodiscard]] std::string build_cups_get_printers_request();

/// The whole HTTP request that carries it to a host. Pure.
[[nodiscard]] std::string cups_get_printers_http_request(std::string_view address);

/// The shared queue names of an IPP answer body, sorted, without duplicates. Pure.
[[nodiscard]] std::vector<std::string> read_ipp_printer_names(std::string_view body);

/// The queue names of an HTTP answer; none when it is not a usable IPP answer. Pure.
[[nodiscard]] std::optional<std::vector<std::string>> read_ipp_http_answer(std::string_view answer);

/// Asks an IPP server for its shared queues; none when there is no usable answer. Blocking (3 s connect, 5 s
/// read).
[[nodiscard]] std::optional<std::vector<std::string>> query_ipp_printers(const std::string& address,
    std::uint16_t port = 631);

/// The names of the "Print" rows of `net view` output, trimmed, without quote marks or slashes. Pure.
[[nodiscard]] std::vector<std::string> read_net_view_printers(std::string_view output);

/// The printer shares of a Windows computer. Blocking (15 s).
[[nodiscard]] std::vector<std::string> net_view_shares(const std::string& address);

/// The printers of one device, `added` set by exact host and queue against `installed`. Blocking.
[[nodiscard]] std::vector<FoundPrinter> device_printers(const PrinterSearchDevice& device,
    const std::vector<PrinterPlace>& installed,
    std::uint16_t ipp_port = 631,
    std::uint16_t smb_port = 445);

/// The printers of the devices, on at most 8 workers, in the order of the devices. Blocking.
[[nodiscard]] std::vector<FoundPrinter> find_network_printers(const std::vector<PrinterSearchDevice>& devices);

/// The Windows script that adds a found printer; none when the entry cannot be added from here. Pure.
[[nodiscard]] std::optional<std::string> add_printer_script(std::string_view printer_name, std::string_view connection);

/// The Windows script that removes the printers of exactly that address and queue or share. Pure.
[[nodiscard]] std::string remove_network_printer_script(std::string_view address, std::string_view queue);

/// Adds a found printer under its shown name: none or the sentence. Blocking (permission window).
[[nodiscard]] std::optional<std::string> add_printer(const std::string& printer_name, const std::string& connection);

/// Removes an added found printer: none or the sentence. Blocking (permission window).
[[nodiscard]] std::optional<std::string> remove_network_printer(const std::string& address, const std::string& queue);

} // namespace core
