#include "core/wifi/wifi.h"

#include "core/system/process_run.h"
#include "core/system/work_folder.h"
#include "core/text/check_text.h"
#include "core/text/text_lines.h"
#include "core/text/unicode_text.h"
#include "core/wifi/wifi_profile.h"
#include "core/wifi/wifi_profile_line.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>

namespace core
{

namespace
{

std::u32string code_points_of(std::string_view text)
{
    return decode_utf8(utf8_lossy(text));
}

constexpr unsigned interfaces_limit = 8;
constexpr unsigned networks_limit = 20;
constexpr unsigned profiles_limit = 8;
constexpr unsigned password_limit = 10;
constexpr unsigned add_profile_limit = 15;
constexpr unsigned connect_limit_seconds = 20;
constexpr unsigned delete_limit = 10;
constexpr std::chrono::seconds join_wait{25};
constexpr std::chrono::milliseconds join_poll{1200};
constexpr std::size_t failure_line_limit = 140;

const std::vector<std::string> show_interfaces{"wlan", "show", "interfaces"};

bool contains(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

bool all_digits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
}

std::string replace_all(std::string text, std::string_view from, std::string_view to)
{
    std::string out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(from, start);
        if (at == std::string::npos)
            break;
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

std::string band_text(std::string_view value)
{
    std::string band = replace_all(std::string(value), "GHz", " GHz");
    band = replace_all(std::move(band), "  ", " ");
    return std::string(trim_spaces(band));
}

std::uint8_t signal_value(std::string_view value)
{
    while (!value.empty() && value.back() == '%')
        value.remove_suffix(1);
    unsigned long long number = 0;
    if (!read_unsigned(trim_spaces(value), 255, number))
        return 0;
    return static_cast<std::uint8_t>(number);
}

std::string band_of_channel(std::string_view channel)
{
    unsigned long long number = 0;
    if (!read_unsigned(channel, std::numeric_limits<std::uint32_t>::max(), number))
        return {};
    if (number >= 1 && number <= 14)
        return "2.4 GHz";
    if (number >= 32 && number <= 177)
        return "5 GHz";
    return {};
}

std::uint32_t highest_rate(std::string_view value)
{
    float best = 0.0F;
    bool any = false;
    std::size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
            ++i;
        std::size_t end = i;
        while (end < value.size() && value[end] != ' ' && value[end] != '\t')
            ++end;
        std::string_view piece = value.substr(i, end - i);
        i = end;
        if (piece.empty())
            continue;
        if (piece.front() == '+')
            piece.remove_prefix(1);
        float number = 0.0F;
        const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
        if (ec != std::errc() || ptr != piece.data() + piece.size())
            continue;
        if (!any || number > best)
            best = number;
        any = true;
    }
    if (!any || std::isnan(best) || best <= 0.0F)
        return 0;
    if (best >= 4294967295.0F)
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(best);
}

struct AccessPoint {
    std::string band;
    std::string channel;
    std::uint32_t rate = 0;
    std::uint8_t signal = 0;
};

std::string first_code_points(std::string_view text, std::size_t limit)
{
    std::u32string points = code_points_of(text);
    if (points.size() > limit)
        points.resize(limit);
    return encode_utf8(points);
}

std::optional<NetshRun> netsh(const std::vector<std::string>& arguments, unsigned limit)
{
    return run_netsh(arguments, limit);
}

void delete_profile(const std::string& name)
{
    (void)netsh({"wlan", "delete", "profile", "name=" + name}, delete_limit);
}

std::filesystem::path profile_file_path(const WorkFolder& folder)
{
    return folder.path() / ("qzx-wifi-" + std::to_string(QCoreApplication::applicationPid()) + ".xml");
}

// The profile holds the password in the clear: owner-only from its first byte, and never a file that was there
// already (someone else's, or a link planted under the predictable name).
bool write_profile_file(const std::filesystem::path& path, const std::string& document)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const bool written =
        file.write(document.data(), static_cast<qint64>(document.size())) == static_cast<qint64>(document.size())
        && file.flush();
    file.close();
    if (!written) {
        file.remove();
        return false;
    }
    return true;
}

} // namespace

std::optional<NetshRun> run_netsh(const std::vector<std::string>& arguments, unsigned limit_seconds)
{
    const auto run = run_process(tool_request("netsh.exe", arguments, std::chrono::seconds(limit_seconds)));
    if (!run.started)
        return std::nullopt;
    return NetshRun{run.succeeded(), utf8_lossy(run.out) + utf8_lossy(run.err)};
}

bool interface_output_has_name(std::string_view output)
{
    KeyValueLine line;
    for (const auto raw : text_lines(output)) {
        if (split_key_value(raw, line) && line.key == "name" && !line.value.empty())
            return true;
    }
    return false;
}

std::optional<WifiConnection> parse_wifi_interface(std::string_view output)
{
    std::string authentication;
    std::string ssid;
    bool connected = false;
    KeyValueLine line;
    for (const auto raw : text_lines(output)) {
        if (!split_key_value(raw, line))
            continue;
        if (line.key == "authentication")
            authentication = std::string(line.value);
        else if (line.key == "state")
            connected = lower_ascii_text(line.value) == "connected";
        else if (line.key == "ssid")
            ssid = std::string(line.value);
    }
    if (!connected || ssid.empty())
        return std::nullopt;
    std::string label = wifi_security_name(authentication, "").kind;
    if (label == "802.1X")
        label = "Company login (WPA-EAP)";
    return WifiConnection{ssid, label};
}

std::vector<WifiNetwork> parse_wifi_networks(std::string_view output,
    const std::vector<std::string>& profiles,
    const std::optional<std::string>& current_ssid)
{
    std::vector<WifiNetwork> networks;
    std::string ssid;
    std::string authentication;
    std::string encryption;
    std::optional<AccessPoint> point;

    const auto finish = [&] {
        if (!point)
            return;
        AccessPoint done = std::move(*point);
        point.reset();
        if (ssid.empty())
            return;
        WifiNetwork network;
        network.name = ssid;
        auto security = wifi_security_name(authentication, encryption);
        network.kind = std::move(security.kind);
        network.label = std::move(security.label);
        network.channel = std::move(done.channel);
        network.band = std::move(done.band);
        if (done.rate != 0)
            network.rate = std::to_string(done.rate) + " Mbps";
        network.connected = current_ssid && *current_ssid == ssid;
        network.known = std::find(profiles.begin(), profiles.end(), ssid) != profiles.end();
        network.signal = done.signal;
        networks.push_back(std::move(network));
    };

    KeyValueLine line;
    for (const auto raw : text_lines(output)) {
        if (!split_key_value(raw, line))
            continue;
        const std::string& key = line.key;
        if (key.starts_with("ssid ") && all_digits(trim_spaces(std::string_view(key).substr(5)))) {
            finish();
            ssid = std::string(line.value);
            authentication.clear();
            encryption.clear();
        } else if (key.starts_with("bssid ")) {
            finish();
            point = AccessPoint{};
        } else if (key == "encryption") {
            encryption = std::string(line.value);
        } else if (key == "authentication") {
            authentication = std::string(line.value);
        } else if (point) {
            if (key == "band") {
                point->band = band_text(line.value);
            } else if (key == "signal") {
                point->signal = signal_value(line.value);
            } else if (key == "channel") {
                point->channel = std::string(line.value);
                if (point->band.empty())
                    point->band = band_of_channel(line.value);
            } else if (key == "basic rates (mbps)" || key == "other rates (mbps)") {
                point->rate = std::max(point->rate, highest_rate(line.value));
            }
        }
    }
    finish();
    return networks;
}

std::vector<std::string> wifi_profiles(std::string_view output)
{
    std::vector<std::string> names;
    for (const auto raw : text_lines(output)) {
        if (auto name = parse_wifi_profile_line(raw))
            names.push_back(std::move(*name));
    }
    return names;
}

std::string netsh_failure_reason(std::string_view output)
{
    const std::string lower = lower_ascii_text(output);
    const auto has = [&](std::string_view word) {
        return contains(lower, word);
    };
    if (has("location") && (has("permission") || has("privacy")))
        return "Windows will not list Wi-Fi networks until Location is switched on. Open Settings > Privacy & "
               "security > Location, turn on Location services (and let desktop apps use it), then scan again.";
    if (has("wlansvc") || has("no wireless interface") || has("not have a wireless")
        || (has("is not running") && has("wlan")))
        return std::string(wifi_no_card_text);
    if (has("not found on the system") || has("not currently visible") || has("no network"))
        return std::string(wifi_out_of_range_text);
    if ((has("radio") && has("off")) || has("turned off"))
        return "Wi-Fi is switched off. Turn it on from Windows' network menu or with the Wi-Fi key, then scan again.";
    if (has("authentication") || has("password") || has("key"))
        return std::string(wifi_password_refused_text);
    if (has("elevation") || has("access is denied"))
        return "This account is not allowed to change Wi-Fi. Use Windows' network menu instead.";
    return failure_first_line_text(output);
}

std::string failure_first_line_text(std::string_view output)
{
    std::string first = "It did not work.";
    for (const auto raw : text_lines(output)) {
        const auto trimmed = trim_spaces(raw);
        if (!trimmed.empty()) {
            first = first_code_points(trimmed, failure_line_limit);
            break;
        }
    }
    return "It did not work: " + first;
}

std::vector<WifiNetwork> merge_wifi_networks(const std::vector<WifiNetwork>& networks)
{
    std::vector<WifiNetwork> merged;
    for (const auto& network : networks) {
        auto kept = std::find_if(merged.begin(), merged.end(), [&](const WifiNetwork& other) {
            return other.name == network.name;
        });
        if (kept == merged.end()) {
            merged.push_back(network);
            continue;
        }
        const bool connected = kept->connected || network.connected;
        if (kept->signal < network.signal)
            *kept = network;
        kept->connected = connected;
    }
    std::stable_sort(merged.begin(), merged.end(), [](const WifiNetwork& a, const WifiNetwork& b) {
        if (a.connected != b.connected)
            return a.connected;
        if (a.signal != b.signal)
            return a.signal > b.signal;
        return a.name < b.name;
    });
    return merged;
}

bool wifi_name_usable(std::string_view name)
{
    const std::u32string points = code_points_of(name);
    if (points.empty() || points.size() > 32)
        return false;
    return std::none_of(points.begin(), points.end(), [](char32_t c) {
        return c <= 0x1F || c == U'"' || (c >= 0x7F && c <= 0x9F);
    });
}

WifiNetwork demo_wifi_network(std::string name,
    std::uint8_t signal,
    std::string kind,
    std::string channel,
    std::string band,
    std::string rate,
    bool connected,
    bool known)
{
    WifiNetwork network;
    network.name = std::move(name);
    network.label = kind == "Open" ? std::string() : kind;
    network.kind = std::move(kind);
    network.channel = std::move(channel);
    network.band = std::move(band);
    network.rate = std::move(rate);
    network.connected = connected;
    network.known = known;
    network.signal = signal;
    return network;
}

bool netsh_has_wifi_interface()
{
    const auto run = netsh(show_interfaces, interfaces_limit);
    return run && run->succeeded && interface_output_has_name(run->output);
}

std::optional<WifiConnection> netsh_wifi_current_connection()
{
    const auto run = netsh(show_interfaces, interfaces_limit);
    if (!run)
        return std::nullopt;
    return parse_wifi_interface(run->output);
}

Result<std::vector<WifiNetwork>> netsh_wifi_scan(bool with_profiles)
{
    const auto interfaces = netsh(show_interfaces, interfaces_limit);
    if (!interfaces || !interfaces->succeeded || !interface_output_has_name(interfaces->output))
        return {std::nullopt, std::string(wifi_no_card_text)};
    const auto listing = netsh({"wlan", "show", "networks", "mode=bssid"}, networks_limit);
    if (!listing)
        return {std::nullopt, std::string(wifi_not_asked_text)};
    std::vector<std::string> profiles;
    if (with_profiles) {
        if (const auto saved = netsh({"wlan", "show", "profiles"}, profiles_limit))
            profiles = wifi_profiles(saved->output);
    }
    std::optional<std::string> current;
    if (const auto again = netsh(show_interfaces, interfaces_limit)) {
        if (auto connection = parse_wifi_interface(again->output))
            current = std::move(connection->ssid);
    }
    std::vector<WifiNetwork> networks = parse_wifi_networks(listing->output, profiles, current);
    if (networks.empty() && (!listing->succeeded || contains(lower_ascii_text(listing->output), "location")))
        return {std::nullopt, netsh_failure_reason(listing->output)};
    return {std::move(networks), {}};
}

Result<std::string> netsh_wifi_saved_password(const std::string& name)
{
    if (!wifi_name_usable(name))
        return {std::nullopt, "That network name cannot be used."};
    const auto run = netsh({"wlan", "show", "profile", "name=" + name, "key=clear"}, password_limit);
    if (!run)
        return {std::nullopt, std::string(wifi_not_asked_text)};
    KeyValueLine line;
    for (const auto raw : text_lines(run->output)) {
        if (split_key_value(raw, line) && line.key == "key content" && !line.value.empty())
            return {std::string(line.value), {}};
    }
    return {std::nullopt, std::string(wifi_no_saved_password_text)};
}

Result<std::string>
netsh_wifi_connect(const std::string& name, const std::optional<std::string>& password, const std::string& kind)
{
    if (!wifi_name_usable(name))
        return {std::nullopt, "That network name cannot be used here."};
    if (password) {
        const std::u32string points = code_points_of(*password);
        if (std::any_of(points.begin(), points.end(), [](char32_t c) {
                return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
            }))
            return {std::nullopt, "The password has a character that cannot be used."};
        // The profile holds the password: it is written in a folder of this run's own, gone when the run ends.
        const auto work = WorkFolder::make();
        if (!work)
            return {std::nullopt, "The network could not be set up."};
        const auto file = profile_file_path(*work);
        if (!write_profile_file(file, wlan_profile_xml(name, *password, kind)))
            return {std::nullopt, "The network could not be set up."};
        const auto added =
            netsh({"wlan", "add", "profile", "filename=" + file.string(), "user=current"}, add_profile_limit);
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (!added)
            return {std::nullopt, std::string(wifi_not_asked_text)};
        if (!added->succeeded)
            return {std::nullopt, netsh_failure_reason(added->output)};
    }
    const auto connect = netsh({"wlan", "connect", "name=" + name, "ssid=" + name}, connect_limit_seconds);
    // A netsh that did not start says nothing about the password; waiting for a join that was never asked for
    // would end in the wrong sentence.
    if (!connect) {
        if (password)
            delete_profile(name);
        return {std::nullopt, std::string(wifi_not_asked_text)};
    }
    if (!connect->succeeded) {
        if (password)
            delete_profile(name);
        return {std::nullopt, netsh_failure_reason(connect->output)};
    }
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (std::chrono::steady_clock::now() - start >= join_wait) {
            if (password)
                delete_profile(name);
            return {std::nullopt,
                "The password was not accepted, or the network did not answer in time. Check it and try again."};
        }
        if (const auto state = netsh(show_interfaces, interfaces_limit)) {
            const auto current = parse_wifi_interface(state->output);
            if (current && current->ssid == name)
                return {"Connected to " + name + ".", {}};
        }
        std::this_thread::sleep_for(join_poll);
    }
}

Result<std::string> netsh_wifi_join(const std::string& name, const std::optional<std::string>& password)
{
    std::string kind;
    const auto scan = netsh_wifi_scan(false);
    if (scan.value) {
        const auto match = std::find_if(scan.value->begin(), scan.value->end(), [&](const WifiNetwork& network) {
            return network.name == name;
        });
        if (match != scan.value->end())
            kind = match->kind;
    }
    return netsh_wifi_connect(name, password, kind);
}

} // namespace core
