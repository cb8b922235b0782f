#include "core/store/network_config.h"

#include "core/store/atomic_file.h"
#include "core/store/damaged_file.h"
#include "core/store/file_read.h"
#include "core/store/json_record.h"
#include "core/text/unicode_text.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace core
{

namespace
{

void read_device(RecordReader& reader, DeviceRecord& out)
{
    reader.optional_text("name", out.name);
    reader.flag("trusted", out.trusted);
    reader.number_u64("updated", out.updated);
    reader.text("by", out.by);
    reader.optional_text("group", out.group);
    reader.optional_text("icon", out.icon);
    reader.optional_text("link", out.link);
    reader.flag("intruder", out.intruder);
    reader.optional_text("access", out.access);
    reader.optional_text("curfew", out.curfew);
    reader.number_u64("paused_until", out.paused_until);
    reader.flag("applied", out.applied);
}

void read_report(RecordReader& reader, ComputerReport& out)
{
    reader.number_u64("updated", out.updated);
    reader.text_list("alerts", out.alerts);
    reader.text("os", out.os);
    reader.text_list("macs", out.macs);
}

void read_group(RecordReader& reader, GroupDef& out)
{
    reader.number_u64("updated", out.updated);
    reader.flag("gone", out.gone);
}

template <class Record, class ReadFields>
auto record_value(ReadFields read_fields)
{
    return [read_fields](const JsonNode& node, Record& out) {
        return RecordReader::read_record_value(node, out, read_fields);
    };
}

void read_network(RecordReader& reader, NetworkConfig& out)
{
    reader.map("reports", out.reports, record_value<ComputerReport>(read_report));
    reader.map("devices", out.devices, record_value<DeviceRecord>(read_device));
    reader.map("computers", out.computers, read_u64_value);
    reader.map("groups", out.groups, record_value<GroupDef>(read_group));
}

void read_config(RecordReader& reader, Config& out)
{
    reader.number_u32("version", out.version, Need::Required);
    reader.map("networks", out.networks, record_value<NetworkConfig>(read_network));
}

void write_device(PrettyWriter& writer, const DeviceRecord& in)
{
    writer.optional_text_field("name", in.name);
    writer.flag_field("trusted", in.trusted);
    writer.number_field("updated", in.updated);
    writer.text_field("by", in.by);
    writer.optional_text_field("group", in.group);
    writer.optional_text_field("icon", in.icon);
    writer.optional_text_field("link", in.link);
    writer.flag_field("intruder", in.intruder);
    writer.optional_text_field("access", in.access);
    writer.optional_text_field("curfew", in.curfew);
    writer.number_field("paused_until", in.paused_until);
    writer.flag_field("applied", in.applied);
}

void write_report(PrettyWriter& writer, const ComputerReport& in)
{
    writer.number_field("updated", in.updated);
    writer.text_list_field("alerts", in.alerts);
    writer.text_field("os", in.os);
    writer.text_list_field("macs", in.macs);
}

void write_group(PrettyWriter& writer, const GroupDef& in)
{
    writer.number_field("updated", in.updated);
    writer.flag_field("gone", in.gone);
}

template <class Value, class WriteValue>
void write_map(PrettyWriter& writer, std::string_view key, const std::map<std::string, Value>& map, WriteValue write)
{
    writer.key(key);
    writer.begin_object();
    for (const auto& [name, value] : map) {
        writer.key(name);
        write(writer, value);
    }
    writer.end_object();
}

template <class Record, class WriteFields>
auto record_writer(WriteFields write_fields)
{
    return [write_fields](PrettyWriter& writer, const Record& record) {
        writer.begin_object();
        write_fields(writer, record);
        writer.end_object();
    };
}

void write_network(PrettyWriter& writer, const NetworkConfig& in)
{
    write_map(writer, "reports", in.reports, record_writer<ComputerReport>(write_report));
    write_map(writer, "devices", in.devices, record_writer<DeviceRecord>(write_device));
    write_map(writer, "computers", in.computers, [](PrettyWriter& w, std::uint64_t time) {
        w.write_number(time);
    });
    write_map(writer, "groups", in.groups, record_writer<GroupDef>(write_group));
}

void write_config(PrettyWriter& writer, const Config& in)
{
    writer.number_field("version", in.version);
    write_map(writer, "networks", in.networks, record_writer<NetworkConfig>(write_network));
}

// A text of `chars` characters of four UTF-8 bytes each, the longest a cleaned text can be written as.
std::string longest_text(std::size_t chars, char32_t c)
{
    return encode_utf8(std::u32string(chars, c));
}

Config worst_case_config(int records_of_each_kind)
{
    Config config;
    auto& network = config.networks[longest_text(config_text_chars, 0x10000)];
    for (int i = 0; i < records_of_each_kind; ++i) {
        const auto key = longest_text(config_text_chars, static_cast<char32_t>(0x10001 + i));
        const auto text = longest_text(config_text_chars, 0x10000);
        network.devices[key] = DeviceRecord{text,
            true,
            UINT64_MAX,
            text,
            text,
            text,
            std::string("wired"),
            true,
            std::string("blocked"),
            text,
            UINT64_MAX,
            true};
        ComputerReport report;
        report.updated = UINT64_MAX;
        report.alerts.assign(config_max_report_lines, longest_text(config_alert_chars, 0x10000));
        report.os = text;
        report.macs.assign(config_max_report_lines, text);
        network.reports[key] = report;
        network.computers[key] = UINT64_MAX;
        network.groups[key] = GroupDef{UINT64_MAX, true};
    }
    return config;
}

} // namespace

std::uintmax_t config_file_size_limit()
{
    static const std::uintmax_t limit = [] {
        const auto empty = config_to_json(Config{}).size();
        const auto one = config_to_json(worst_case_config(1)).size();
        const auto two = config_to_json(worst_case_config(2)).size();
        const auto per_record_set = two - one;
        const auto per_network = (one - empty) + (config_max_records - 1) * per_record_set;
        // One more record set per network covers the commas and line breaks between networks.
        return static_cast<std::uintmax_t>(empty + config_max_networks * (per_network + per_record_set));
    }();
    return limit;
}

std::optional<Config> config_from_json(std::string_view text)
{
    // Networks are read one by one as the parser finishes each, keeping only the typed records in memory.
    std::map<std::string, NetworkConfig> networks;
    const StreamedMap streamed{"networks", [&networks](const std::string& key, JsonNode&& node) {
                                   NetworkConfig network;
                                   auto fault = RecordReader::read_record_value(node, network, read_network);
                                   if (fault.empty())
                                       networks.insert_or_assign(key, std::move(network));
                                   return fault;
                               }};
    auto tree = parse_json_strict(text, &streamed);
    if (!tree.value)
        return std::nullopt;
    Config config;
    if (!RecordReader::read_record_value(*tree.value, config, read_config).empty() || config.version != 1)
        return std::nullopt;
    // What is left under "networks" is what the parser could not hand over, which the reader refused above.
    config.networks = std::move(networks);
    check_network_config(config);
    return config;
}

std::string config_to_json(const Config& config)
{
    return write_record(config, write_config);
}

ConfigLoad load_config_file(const std::filesystem::path& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return NothingStored{};
    if (error)
        return error.message();
    if (std::filesystem::is_regular_file(status)) {
        const auto size = std::filesystem::file_size(path, error);
        if (error)
            return error.message();
        if (size > config_file_size_limit())
            return std::string("file is too large");
    }
    auto bytes = FileBytes::open(path, config_file_size_limit());
    if (!bytes.value)
        return std::move(bytes.error);
    auto config = config_from_json(bytes.value->view());
    if (!config) {
        // The strict reader refuses every text that is not UTF-8, so the check is needed only to name the fault.
        if (!is_valid_utf8(bytes.value->view()))
            return std::string("stream did not contain valid UTF-8");
        return std::string("not a valid configuration file");
    }
    return std::move(*config);
}

std::error_code save_config_file(const Config& config, const std::filesystem::path& path)
{
    // Streamed: a file at the caps is tens of megabytes, which need not sit in memory twice.
    return write_file_atomically_streamed(path, [&config](const ContentSink& sink) {
        write_record_to(config, write_config, sink);
    });
}

std::optional<std::filesystem::path> move_config_aside(const std::filesystem::path& path)
{
    return move_damaged_aside(path);
}

} // namespace core
