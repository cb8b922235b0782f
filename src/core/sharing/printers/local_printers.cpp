#include "core/sharing/printers/local_printers.h"

#include "core/common/platform.h"
#include "core/network/ip_address.h"
#include "core/sharing/printers/cups_printers.h"
#include "core/sharing/this_computer/local_shares.h"
#include "core/sharing/this_computer/windows_shares.h"
#include "core/sharing/windows/powershell_json.h"
#include "core/system/elevation.h"
#include "core/system/powershell.h"
#include "core/text/unicode_text.h"

#include <chrono>

namespace core
{

namespace
{

std::optional<std::string> run_printer_script_elevated(const std::string& script, std::string_view failure)
{
    return elevated_outcome_text(run_powershell_elevated(script, {}).exit_code, failure);
}

// The host of an address part, without brackets around IPv6 and without a port; none when it is not an address.
std::optional<std::string> host_of(std::string_view authority)
{
    std::string_view host = authority;
    if (host.starts_with('[')) {
        const auto close = host.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string_view rest = host.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':'))
            return std::nullopt;
        host = host.substr(1, close - 1);
    } else if (const auto colon = host.find(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    return canonical_ip_text(host);
}

} // namespace

std::optional<PrinterPlace> parse_printer_place(std::string_view text)
{
    const std::string lower = ascii_lower(trim_ascii(text));
    std::string_view rest = lower;
    if (rest.starts_with("\\\\")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('\\');
        if (slash == std::string_view::npos || slash + 1 >= rest.size())
            return std::nullopt;
        const auto host = canonical_ip_text(rest.substr(0, slash));
        const std::string_view share = rest.substr(slash + 1);
        if (!host || share.find('\\') != std::string_view::npos)
            return std::nullopt;
        return PrinterPlace{*host, std::string(share)};
    }
    const auto scheme_end = rest.find("://");
    if (scheme_end == std::string_view::npos)
        return std::nullopt;
    const std::string_view scheme = rest.substr(0, scheme_end);
    if (scheme != "ipp" && scheme != "ipps" && scheme != "http" && scheme != "https")
        return std::nullopt;
    rest.remove_prefix(scheme_end + 3);
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const auto host = host_of(rest.substr(0, slash));
    std::string_view path = rest.substr(slash + 1);
    while (path.ends_with('/'))
        path.remove_suffix(1);
    if (!host)
        return std::nullopt;
    if (path == "ipp/print")
        return PrinterPlace{*host, {}};
    if (path.starts_with("printers/") && path.size() > 9 && path.substr(9).find('/') == std::string_view::npos)
        return PrinterPlace{*host, std::string(path.substr(9))};
    return std::nullopt;
}

const std::string& windows_printers_script()
{
    static const std::string script =
        "$sp=[bool](Get-Service Spooler -ErrorAction SilentlyContinue | Where-Object { $_.Status -eq 'Running' }); "
        "$p=@(Get-CimInstance Win32_Printer -ErrorAction SilentlyContinue | ForEach-Object { "
        "[pscustomobject]@{name=$_.Name;default=[bool]$_.Default;shared=[bool]$_.Shared;status=[int]$_.PrinterStatus;"
        "offline=[bool]$_.WorkOffline;port=$_.PortName;driver=$_.DriverName} }); ConvertTo-Json -Compress -Depth 4 "
        "@{spooler=$sp;printers=$p}";
    return script;
}

bool is_virtual_printer(std::string_view name, std::string_view driver)
{
    const std::string text = unicode_lower(std::string(name) + " " + std::string(driver));
    const auto has = [&text](std::string_view word) {
        return text.find(word) != std::string::npos;
    };
    const bool virtual_word = has("print to pdf") || has("xps document writer") || has("onenote") || has("send to ")
        || has("microsoft shared fax") || has("fax");
    return virtual_word && !has("laserjet") && !has("officejet");
}

std::optional<LocalPrinter> read_printer_entry(const nlohmann::json& entry)
{
    LocalPrinter printer;
    printer.name = json_text_field(entry, "name");
    if (printer.name.empty() || is_virtual_printer(printer.name, json_text_field(entry, "driver")))
        return std::nullopt;
    if (json_flag(entry, "offline", false)) {
        printer.state = "stopped";
    } else {
        const auto it = entry.find("status");
        const bool whole = it != entry.end() && (it->is_number_integer() || it->is_number_unsigned());
        const std::int64_t status = whole ? it->get<std::int64_t>() : -1;
        if (status == 3 || status == 5)
            printer.state = "idle";
        else if (status == 4)
            printer.state = "printing";
        else if (status == 6 || status == 7)
            printer.state = "stopped";
        else
            printer.state = "unknown";
    }
    printer.is_default = json_flag(entry, "default", false);
    printer.sharing = json_flag(entry, "shared", false) ? PrinterSharing::Shared : PrinterSharing::NotShared;
    return printer;
}

PrintersAnswer read_printers_answer(std::string_view text)
{
    const nlohmann::json value = parse_powershell_json_value(text);
    PrintersAnswer answer;
    answer.spooler_running = json_flag(value, "spooler", false);
    answer.software_present = true;
    answer.sharing = PrinterSharingState::Undetermined;
    if (value.is_object() && value.contains("printers")) {
        for (const nlohmann::json& element : parse_powershell_json_list(value["printers"])) {
            if (auto printer = read_printer_entry(element))
                answer.printers.push_back(std::move(*printer));
        }
    }
    return answer;
}

std::vector<PrinterPlace> installed_printer_places(std::string_view text)
{
    const nlohmann::json value = parse_powershell_json_value(text);
    std::vector<PrinterPlace> places;
    if (!value.is_object() || !value.contains("printers"))
        return places;
    for (const nlohmann::json& element : parse_powershell_json_list(value["printers"])) {
        for (const char* key : {"port", "name"}) {
            if (auto place = parse_printer_place(json_text_field(element, key)))
                places.push_back(std::move(*place));
        }
    }
    return places;
}

std::string clean_printer_name(std::string_view name)
{
    std::string clean;
    std::size_t count = 0;
    for (const char32_t c : decode_utf8(name)) {
        if (count++ == 60)
            break;
        const bool kept = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'-';
        clean += kept ? static_cast<char>(c) : '_';
    }
    return clean.empty() ? std::string("Printer") : clean;
}

bool is_usable_printer_name(std::string_view name)
{
    if (trim_unicode(name).empty())
        return false;
    for (const char32_t c : decode_utf8(name)) {
        if (is_control_char(c) || c == U'"' || c == 0xFFFD)
            return false;
    }
    return true;
}

PrintersAnswer windows_printers_state()
{
    const auto output = run_powershell(windows_printers_script());
    if (!output) {
        PrintersAnswer answer;
        answer.software_present = true;
        return answer;
    }
    PrintersAnswer answer = read_printers_answer(*output);
    const SharingFacts sharing = windows_sharing_state();
    answer.sharing = sharing.server == FileServerState::Running && sharing.sharing_rules_on ? PrinterSharingState::On
                                                                                            : PrinterSharingState::Off;
    return answer;
}

std::optional<std::string> windows_start_printing()
{
    if (auto failed = run_printer_script_elevated("$ErrorActionPreference='Stop'; Set-Service -Name Spooler "
                                                  "-StartupType Automatic; Start-Service -Name Spooler; exit 0",
            "Printing could not be switched on."))
        return failed;
    return windows_ensure_file_server_running();
}

std::optional<std::string> windows_set_printer_shared(const std::string& name, bool share)
{
    if (!is_usable_printer_name(name))
        return "That printer name cannot be used here.";
    if (share) {
        if (auto failed = windows_ensure_file_server_running())
            return failed;
    }
    const std::string script = share
        ? "$ErrorActionPreference='Stop'; Set-Printer -Name " + powershell_quote(name) + " -Shared $true -ShareName "
            + powershell_quote(clean_printer_name(name)) + "; exit 0"
        : "$ErrorActionPreference='Stop'; Set-Printer -Name " + powershell_quote(name) + " -Shared $false; exit 0";
    return run_printer_script_elevated(script, "The change did not finish. The printer may have been removed.");
}

std::optional<std::string> windows_remove_printer(const std::string& name)
{
    if (!is_usable_printer_name(name))
        return "That printer name cannot be used here.";
    return run_printer_script_elevated("$ErrorActionPreference='Stop'; Remove-Printer -Name " + powershell_quote(name),
        "The printer could not be removed. It may be in use, or already gone.");
}

std::optional<std::string> windows_print_test_page(const std::string& name)
{
    // Refused before PowerShell: the name is placed between double quotes on rundll32's command line.
    if (!is_usable_printer_name(name))
        return "That printer name cannot be used here.";
    const auto run = run_powershell_with_env("$n=$env:QZX_PRINTER; Start-Process -FilePath rundll32.exe -ArgumentList "
                                             "('printui.dll,PrintUIEntry /k /n \"'+$n+'\"'); exit 0",
        {{"QZX_PRINTER", name}},
        std::chrono::seconds(20));
    if (!run || !run->succeeded)
        return "The test page could not be sent to that printer.";
    return std::nullopt;
}

PrintersAnswer printers_state()
{
    return on_windows ? windows_printers_state() : cups_printers_state();
}

std::vector<PrinterPlace> installed_printers()
{
    if (!on_windows)
        return cups_installed_printers();
    const auto output = run_powershell(windows_printers_script());
    return output ? installed_printer_places(*output) : std::vector<PrinterPlace>{};
}

std::optional<std::string> start_printing()
{
    return on_windows ? windows_start_printing() : cups_start_printing();
}

std::optional<std::string> switch_on_printer_sharing()
{
    return on_windows ? windows_ensure_file_server_running() : cups_switch_on_sharing();
}

std::optional<std::string> set_printer_shared(const std::string& name, bool share)
{
    return on_windows ? windows_set_printer_shared(name, share) : cups_set_printer_shared(name, share);
}

std::optional<std::string> remove_printer(const std::string& name)
{
    return on_windows ? windows_remove_printer(name) : cups_remove_printer(name);
}

std::optional<std::string> print_test_page(const std::string& name)
{
    return on_windows ? windows_print_test_page(name) : cups_print_test_page(name);
}

} // namespace core
