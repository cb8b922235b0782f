#pragma once

#include "core/sharing/share_records.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// Where a printer lives: its host (an IPv6 host without brackets) and its queue or share name, both lower-cased;
/// the queue is empty for a printer that is its own device ("ipp/print").
struct PrinterPlace {
    std::string host;
    std::string queue;
    friend bool operator==(const PrinterPlace&, const PrinterPlace&) = default;
};

/// Reads "ipp://", "ipps://", "http://" or "https://" host[:port]/printers/QUEUE or /ipp/print, and "\\host\share";
/// none for anything else. Pure.
[[nodiscard]] std::optional<PrinterPlace> parse_printer_place(std::string_view text);

/// The printers script of Windows, run plainly.
[[nodiscard]] const std::string& windows_printers_script();

/// Printing to a file, fax and note-taking targets (not real printers). Pure.
[[nodiscard]] bool is_virtual_printer(std::string_view name, std::string_view driver);

/// One printer of the Windows answer; none for an empty name or a virtual printer. Pure.
[[nodiscard]] std::optional<LocalPrinter> read_printer_entry(const nlohmann::json& entry);

/// The Windows printers answer, with sharing undetermined. Pure.
[[nodiscard]] PrintersAnswer read_printers_answer(std::string_view text);

/// The places of every printer of the Windows answer (its port, then its name), virtual ones included. Pure.
[[nodiscard]] std::vector<PrinterPlace> installed_printer_places(std::string_view text);

/// The first 60 characters, each that is not an ASCII letter, digit or "-" as "_"; "Printer" when empty. Pure.
[[nodiscard]] std::string clean_printer_name(std::string_view name);

/// A printer name that may go to a printer tool: not empty, no control character and no double quote. Pure.
[[nodiscard]] bool is_usable_printer_name(std::string_view name);

/// This computer's printers and whether printing and printer sharing work. Never fails. Blocking.
[[nodiscard]] PrintersAnswer printers_state();
/// The places of this computer's printers, to mark found printers as added. Blocking.
[[nodiscard]] std::vector<PrinterPlace> installed_printers();

/// "Set up printing": none or the sentence. Blocking (permission window).
[[nodiscard]] std::optional<std::string> start_printing();
/// Switches printer sharing on for this computer: none or the sentence. Blocking.
[[nodiscard]] std::optional<std::string> switch_on_printer_sharing();
/// Shares or unshares one printer: none or the sentence. Blocking.
[[nodiscard]] std::optional<std::string> set_printer_shared(const std::string& name, bool share);
/// Removes one of this computer's printers: none or the sentence. Blocking.
[[nodiscard]] std::optional<std::string> remove_printer(const std::string& name);
/// Sends a test page: none or the sentence. Blocking.
[[nodiscard]] std::optional<std::string> print_test_page(const std::string& name);

/// The Windows branches, callable on any system for the stand-ins. Blocking.
[[nodiscard]] PrintersAnswer windows_printers_state();
[[nodiscard]] std::optional<std::string> windows_start_printing();
[[nodiscard]] std::optional<std::string> windows_set_printer_shared(const std::string& name, bool share);
[[nodiscard]] std::optional<std::string> windows_remove_printer(const std::string& name);
[[nodiscard]] std::optional<std::string> windows_print_test_page(const std::string& name);

} // namespace core
