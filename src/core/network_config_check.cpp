#include "core/clock_time.h"
#include "core/network_config.h"
#include "core/peer_text.h"
#include "core/unicode_text.h"

namespace core
{

namespace
{

std::optional<std::string> clean_optional(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    auto cleaned = clean_peer_text(*text);
    if (cleaned.empty())
        return std::nullopt;
    return cleaned;
}

std::optional<std::string>
keep_if_one_of(const std::optional<std::string>& text, std::string_view a, std::string_view b)
{
    if (text && (*text == a || *text == b))
        return text;
    return std::nullopt;
}

DeviceRecord checked_device(const DeviceRecord& in)
{
    DeviceRecord out;
    out.name = clean_optional(in.name);
    out.trusted = in.trusted;
    out.updated = in.updated;
    out.by = clean_peer_text(in.by);
    out.group = clean_optional(in.group);
    if (out.group == "Theatre Computer")
        out.group = "HTPC";
    else if (out.group == "Computers")
        out.group = "Desktops";
    out.icon = clean_optional(in.icon);
    out.link = keep_if_one_of(in.link, "wired", "wifi");
    out.intruder = in.intruder;
    out.access = keep_if_one_of(in.access, "curfew", "blocked");
    // Cleaned like every other kept text, so a curfew padded with blanks cannot outgrow the file size limit.
    if (in.curfew) {
        if (auto curfew = clean_peer_text(*in.curfew); is_valid_time_range(curfew))
            out.curfew = std::move(curfew);
    }
    out.paused_until = in.paused_until;
    out.applied = in.applied;
    return out;
}

std::vector<std::string> checked_lines(const std::vector<std::string>& lines, std::size_t chars, bool lower)
{
    std::vector<std::string> out;
    for (const auto& line : lines) {
        if (out.size() == config_max_report_lines)
            break;
        auto cleaned = clean_peer_text(line, chars);
        if (cleaned.empty())
            continue;
        out.push_back(lower ? encode_utf8(to_lower_full(decode_utf8(cleaned))) : std::move(cleaned));
    }
    return out;
}

ComputerReport checked_report(const ComputerReport& in)
{
    ComputerReport out;
    out.updated = in.updated;
    out.alerts = checked_lines(in.alerts, config_alert_chars, false);
    out.os = clean_peer_text(in.os);
    out.macs = checked_lines(in.macs, config_text_chars, true);
    return out;
}

// Walks the first `config_max_records` entries in raw key order, cleaning keys; an entry whose key cleans to
// nothing is dropped but still counts, and a later raw key that cleans to the same text replaces the earlier.
template <class Value, class Check>
std::map<std::string, Value> checked_map(const std::map<std::string, Value>& in, Check check)
{
    std::map<std::string, Value> out;
    std::size_t seen = 0;
    for (const auto& [raw_key, value] : in) {
        if (seen++ == config_max_records)
            break;
        auto key = clean_peer_text(raw_key);
        if (key.empty())
            continue;
        out.insert_or_assign(std::move(key), check(value));
    }
    return out;
}

} // namespace

void check_network_config(Config& config)
{
    config.version = 1;
    auto networks = std::move(config.networks);
    config.networks.clear();
    std::size_t seen = 0;
    for (auto& [raw_key, network] : networks) {
        if (seen++ == config_max_networks)
            break;
        NetworkConfig checked;
        checked.devices = checked_map(network.devices, checked_device);
        checked.groups = checked_map(network.groups, [](const GroupDef& group) {
            return group;
        });
        checked.reports = checked_map(network.reports, checked_report);
        checked.computers = checked_map(network.computers, [](std::uint64_t time) {
            return time;
        });
        auto key = clean_peer_text(raw_key);
        if (key.empty())
            continue;
        config.networks.insert_or_assign(std::move(key), std::move(checked));
    }
}

} // namespace core
