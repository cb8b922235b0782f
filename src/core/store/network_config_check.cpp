#include "core/common/clock_time.h"
#include "core/store/network_config.h"
#include "core/text/peer_text.h"
#include "core/text/unicode_text.h"

#include <algorithm>

namespace core
{

namespace
{

// Most stored texts are short printable ASCII without blanks at the ends, which cleaning leaves as they are;
// spotting them spares a decode and a new string for each of the hundreds of thousands of texts of a large file.
bool already_clean(std::string_view text, std::size_t limit)
{
    if (text.empty())
        return true;
    if (text.size() > limit || text.front() == ' ' || text.back() == ' ')
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c >= 0x20 && c <= 0x7E;
    });
}

void clean_in_place(std::string& text, std::size_t limit = config_text_chars)
{
    if (!already_clean(text, limit))
        text = clean_peer_text(text, limit);
}

void clean_optional(std::optional<std::string>& text)
{
    if (!text)
        return;
    clean_in_place(*text);
    if (text->empty())
        text.reset();
}

void keep_if_one_of(std::optional<std::string>& text, std::string_view a, std::string_view b)
{
    if (text && *text != a && *text != b)
        text.reset();
}

void check_device(DeviceRecord& record)
{
    clean_optional(record.name);
    clean_in_place(record.by);
    clean_optional(record.group);
    if (record.group == "Theatre Computer")
        record.group = "HTPC";
    else if (record.group == "Computers")
        record.group = "Desktops";
    clean_optional(record.icon);
    keep_if_one_of(record.link, "wired", "wifi");
    keep_if_one_of(record.access, "curfew", "blocked");
    // Cleaned like every other kept text, so a curfew padded with blanks cannot outgrow the file size limit.
    if (record.curfew) {
        clean_in_place(*record.curfew);
        if (!is_valid_time_range(*record.curfew))
            record.curfew.reset();
    }
}

void check_lines(std::vector<std::string>& lines, std::size_t chars, bool lower)
{
    std::vector<std::string> kept;
    for (auto& line : lines) {
        if (kept.size() == config_max_report_lines)
            break;
        clean_in_place(line, chars);
        if (line.empty())
            continue;
        kept.push_back(lower ? unicode_lower(line) : std::move(line));
    }
    lines = std::move(kept);
}

void check_report(ComputerReport& report)
{
    check_lines(report.alerts, config_alert_chars, false);
    clean_in_place(report.os);
    check_lines(report.macs, config_text_chars, true);
}

void check_nothing(std::uint64_t&)
{
}

void check_group(GroupDef&)
{
}

// Keeps the first `config_max_records` entries in raw key order with cleaned keys; an entry whose key cleans to
// nothing is dropped but still counts, and a later raw key that cleans to the same text replaces the earlier.
template <class Value, class Check>
void check_map(std::map<std::string, Value>& map, Check check)
{
    const bool keys_clean =
        map.size() <= config_max_records && std::all_of(map.begin(), map.end(), [](const auto& entry) {
            return !entry.first.empty() && already_clean(entry.first, config_text_chars);
        });
    if (keys_clean) {
        for (auto& entry : map)
            check(entry.second);
        return;
    }
    std::map<std::string, Value> out;
    std::size_t seen = 0;
    for (auto& [raw_key, value] : map) {
        if (seen++ == config_max_records)
            break;
        auto key = clean_peer_text(raw_key);
        if (key.empty())
            continue;
        check(value);
        out.insert_or_assign(std::move(key), std::move(value));
    }
    map = std::move(out);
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
        check_map(network.devices, check_device);
        check_map(network.groups, check_group);
        check_map(network.reports, check_report);
        check_map(network.computers, check_nothing);
        auto key = clean_peer_text(raw_key);
        if (key.empty())
            continue;
        config.networks.insert_or_assign(std::move(key), std::move(network));
    }
}

std::optional<std::string> first_clean_text(const std::vector<std::string>& texts)
{
    for (const auto& text : texts) {
        auto cleaned = clean_peer_text(text, config_alert_chars);
        if (!cleaned.empty())
            return cleaned;
    }
    return std::nullopt;
}

std::optional<std::string> first_clean_key(const std::vector<std::string>& texts)
{
    for (const auto& text : texts) {
        const auto cleaned = clean_peer_text(text, config_text_chars);
        if (!cleaned.empty())
            return unicode_lower(cleaned);
    }
    return std::nullopt;
}

} // namespace core
