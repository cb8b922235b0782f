#include "core/wifi/wifi_nmcli.h"

#include "core/system/process_run.h"
#include "core/text/check_text.h"
#include "core/text/text_lines.h"
#include "core/wifi/wifi_profile.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace core
{

namespace
{

constexpr std::chrono::seconds nmcli_query_limit{10};
constexpr std::chrono::seconds list_limit{20};
constexpr std::chrono::seconds nmcli_connect_limit{45};

const std::vector<std::string> list_arguments{"-t",
    "-f",
    "IN-USE,SSID,CHAN,FREQ,RATE,SIGNAL,SECURITY",
    "device",
    "wifi",
    "list"};

// None when nmcli could not be started.
std::optional<ProcessResult> nmcli(const std::vector<std::string>& arguments,
    std::chrono::milliseconds limit,
    const std::optional<std::string>& input = std::nullopt)
{
    ProcessRequest request = tool_request("nmcli", arguments, limit);
    request.input = input;
    ProcessResult run = run_process(request);
    if (!run.started)
        return std::nullopt;
    return run;
}

std::string leading_number(std::string_view text)
{
    text = trim_spaces(text);
    std::size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return std::string(text.substr(0, end));
}

std::string band_of(std::string_view frequency, std::string_view channel)
{
    unsigned long long mhz = 0;
    if (read_unsigned(leading_number(frequency), std::numeric_limits<std::uint32_t>::max(), mhz)) {
        if (mhz >= 2400 && mhz < 2500)
            return "2.4 GHz";
        if (mhz >= 4900 && mhz < 5925)
            return "5 GHz";
        if (mhz >= 5925 && mhz <= 7125)
            return "6 GHz";
    }
    unsigned long long number = 0;
    if (read_unsigned(channel, std::numeric_limits<std::uint32_t>::max(), number)) {
        if (number >= 1 && number <= 14)
            return "2.4 GHz";
        if (number >= 32 && number <= 177)
            return "5 GHz";
    }
    return {};
}

// NetworkManager names the security modes in its own words ("WPA1 WPA2", "WPA2 WPA3", "WPA2 802.1X", "--"); turn
// them into the authentication and encryption words the shared naming reads.
WifiSecurityName security_of(std::string_view security)
{
    const std::string lower = lower_ascii_text(trim_spaces(security));
    if (lower.empty() || lower == "--")
        return wifi_security_name("Open", "");
    if (lower.find("802.1x") != std::string::npos)
        return wifi_security_name(lower, "");
    if (lower.find("wpa3") != std::string::npos && lower.find("wpa2") != std::string::npos)
        return wifi_security_name("WPA3 transition", "");
    if (lower == "wep")
        return wifi_security_name("", "WEP");
    return wifi_security_name(trim_spaces(security), "");
}

std::string nmcli_failure_reason(const ProcessResult& run)
{
    const std::string text = lower_ascii_text(run.out + run.err);
    if (text.find("secrets were required") != std::string::npos)
        return std::string(wifi_password_refused_text);
    if (text.find("no network with ssid") != std::string::npos)
        return std::string(wifi_out_of_range_text);
    if (text.find("networkmanager is not running") != std::string::npos)
        return std::string(nmcli_no_card_text);
    if (text.find("wi-fi is disabled") != std::string::npos || text.find("radio is off") != std::string::npos
        || text.find("turned off") != std::string::npos)
        return "Wi-Fi is switched off. Turn it on from the system's network menu or with the Wi-Fi key, then scan "
               "again.";
    if (text.find("not authorized") != std::string::npos || text.find("insufficient privileges") != std::string::npos)
        return "This account is not allowed to change Wi-Fi. Use the system's network menu instead.";
    if (text.find("no network") != std::string::npos || text.find("not currently visible") != std::string::npos)
        return std::string(wifi_out_of_range_text);
    if (text.find("password") != std::string::npos || text.find("key") != std::string::npos
        || text.find("authentication") != std::string::npos)
        return std::string(wifi_password_refused_text);
    return failure_first_line_text(run.out + run.err);
}

} // namespace

std::vector<std::string> nmcli_terse_fields(std::string_view line)
{
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\' && i + 1 < line.size()) {
            fields.back().push_back(line[++i]);
        } else if (c == ':') {
            fields.emplace_back();
        } else {
            fields.back().push_back(c);
        }
    }
    return fields;
}

std::vector<WifiNetwork> parse_nmcli_wifi_list(std::string_view output, const std::vector<std::string>& profiles)
{
    std::vector<WifiNetwork> networks;
    for (const auto line : text_lines(output)) {
        const auto fields = nmcli_terse_fields(line);
        if (fields.size() != 7 || fields[1].empty())
            continue;
        WifiNetwork network;
        network.name = fields[1];
        auto security = security_of(fields[6]);
        network.kind = std::move(security.kind);
        network.label = std::move(security.label);
        network.channel = std::string(trim_spaces(fields[2]));
        network.band = band_of(fields[3], network.channel);
        const std::string rate = leading_number(fields[4]);
        unsigned long long mbps = 0;
        if (read_unsigned(rate, std::numeric_limits<std::uint32_t>::max(), mbps) && mbps != 0)
            network.rate = std::to_string(mbps) + " Mbps";
        unsigned long long signal = 0;
        if (read_unsigned(trim_spaces(fields[5]), 255, signal))
            network.signal = static_cast<std::uint8_t>(signal);
        network.connected = trim_spaces(fields[0]) == "*";
        network.known = std::find(profiles.begin(), profiles.end(), network.name) != profiles.end();
        networks.push_back(std::move(network));
    }
    return networks;
}

std::vector<std::string> parse_nmcli_wifi_profiles(std::string_view output)
{
    std::vector<std::string> names;
    for (const auto line : text_lines(output)) {
        const auto fields = nmcli_terse_fields(line);
        if (fields.size() == 2 && fields[1] == "802-11-wireless" && !fields[0].empty())
            names.push_back(fields[0]);
    }
    return names;
}

bool nmcli_has_wifi_interface()
{
    const auto run = nmcli({"-t", "-f", "DEVICE,TYPE", "device", "status"}, nmcli_query_limit);
    if (!run || !run->succeeded())
        return false;
    for (const auto line : text_lines(run->out)) {
        const auto fields = nmcli_terse_fields(line);
        if (fields.size() == 2 && fields[1] == "wifi" && !fields[0].empty())
            return true;
    }
    return false;
}

std::optional<WifiConnection> nmcli_wifi_current_connection()
{
    const auto run = nmcli(list_arguments, list_limit);
    if (!run || !run->succeeded())
        return std::nullopt;
    for (const auto& network : parse_nmcli_wifi_list(run->out, {})) {
        if (network.connected) {
            const std::string label = network.kind == "802.1X" ? "Company login (WPA-EAP)" : network.kind;
            return WifiConnection{network.name, label};
        }
    }
    return std::nullopt;
}

Result<std::vector<WifiNetwork>> nmcli_wifi_scan(bool with_profiles)
{
    if (!nmcli_has_wifi_interface())
        return {std::nullopt, std::string(nmcli_no_card_text)};
    const auto listing = nmcli(list_arguments, list_limit);
    if (!listing)
        return {std::nullopt, std::string(nmcli_not_asked_text)};
    std::vector<std::string> profiles;
    if (with_profiles) {
        if (const auto saved = nmcli({"-t", "-f", "NAME,TYPE", "connection", "show"}, nmcli_query_limit))
            profiles = parse_nmcli_wifi_profiles(saved->out);
    }
    auto networks = parse_nmcli_wifi_list(listing->out, profiles);
    if (networks.empty() && !listing->succeeded())
        return {std::nullopt, nmcli_failure_reason(*listing)};
    return {std::move(networks), {}};
}

Result<std::string> nmcli_wifi_saved_password(const std::string& name)
{
    if (!wifi_name_usable(name))
        return {std::nullopt, "That network name cannot be used."};
    const auto run =
        nmcli({"-s", "-g", "802-11-wireless-security.psk", "connection", "show", "id", name}, nmcli_query_limit);
    if (!run)
        return {std::nullopt, std::string(nmcli_not_asked_text)};
    const auto lines = text_lines(run->out);
    if (run->succeeded() && !lines.empty() && !trim_spaces(lines.front()).empty())
        return {std::string(lines.front()), {}};
    return {std::nullopt, std::string(nmcli_no_saved_password_text)};
}

Result<std::string> nmcli_wifi_join(const std::string& name, const std::optional<std::string>& password)
{
    if (!wifi_name_usable(name))
        return {std::nullopt, "That network name cannot be used here."};
    std::optional<ProcessResult> run;
    if (password) {
        if (password->find_first_of("\r\n") != std::string::npos
            || std::any_of(password->begin(), password->end(), [](char c) {
                   return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
               }))
            return {std::nullopt, "The password has a character that cannot be used."};
        run = nmcli({"--ask", "device", "wifi", "connect", name}, nmcli_connect_limit, *password + "\n");
    } else {
        run = nmcli({"connection", "up", "id", name}, nmcli_connect_limit);
    }
    if (!run)
        return {std::nullopt, std::string(nmcli_not_asked_text)};
    if (!run->succeeded()) {
        if (run->timed_out)
            return {std::nullopt,
                "The password was not accepted, or the network did not answer in time. Check it and try again."};
        return {std::nullopt, nmcli_failure_reason(*run)};
    }
    return {"Connected to " + name + ".", {}};
}

} // namespace core
