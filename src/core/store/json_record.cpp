#include "core/store/json_record.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <nlohmann/json.hpp>

namespace core
{

namespace
{

using nlohmann_json = nlohmann::json;

// Builds a JsonNode tree. Containers past the depth limit are kept as one TooDeep node whose content is still
// parsed (so it must be well-formed) but not stored: a deep value under an unknown key costs no memory, and a
// reader that needs it sees the fault.
constexpr std::size_t record_members_hint = 16;

class TreeBuilder
{
public:
    bool null()
    {
        return add_scalar(JsonNode{});
    }
    bool boolean(bool value)
    {
        JsonNode node;
        node.kind = JsonKind::Flag;
        node.flag = value;
        return add_scalar(std::move(node));
    }
    bool number_integer(nlohmann_json::number_integer_t)
    {
        JsonNode node;
        node.kind = JsonKind::Signed;
        return add_scalar(std::move(node));
    }
    bool number_unsigned(nlohmann_json::number_unsigned_t value)
    {
        JsonNode node;
        node.kind = JsonKind::Unsigned;
        node.number = value;
        return add_scalar(std::move(node));
    }
    bool number_float(nlohmann_json::number_float_t, const std::string&)
    {
        JsonNode node;
        node.kind = JsonKind::Fraction;
        return add_scalar(std::move(node));
    }
    bool string(std::string& value)
    {
        JsonNode node;
        node.kind = JsonKind::Text;
        node.text = std::move(value);
        return add_scalar(std::move(node));
    }
    bool binary(nlohmann_json::binary_t&)
    {
        return false;
    }
    bool start_object(std::size_t)
    {
        return open(JsonKind::Object);
    }
    bool key(std::string& name)
    {
        if (m_skipped == 0)
            m_open.back()->keys.push_back(std::move(name));
        return true;
    }
    bool end_object()
    {
        return close();
    }
    bool start_array(std::size_t)
    {
        return open(JsonKind::List);
    }
    bool end_array()
    {
        return close();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        m_error = error.what();
        // nlohmann prefixes its own name and an error id; the user needs only the reason.
        if (const auto colon = m_error.find("] "); colon != std::string::npos)
            m_error.erase(0, colon + 2);
        return false;
    }

    JsonNode m_root;
    std::string m_error;
    const StreamedMap* m_streamed = nullptr;

private:
    JsonNode* place(JsonNode&& node)
    {
        if (m_open.empty()) {
            m_root = std::move(node);
            return &m_root;
        }
        auto& items = m_open.back()->items;
        items.push_back(std::move(node));
        return &items.back();
    }
    bool add_scalar(JsonNode&& node)
    {
        if (m_skipped == 0)
            place(std::move(node));
        return true;
    }
    bool open(JsonKind kind)
    {
        if (m_skipped > 0) {
            ++m_skipped;
            return true;
        }
        JsonNode node;
        if (static_cast<int>(m_open.size()) >= json_max_depth) {
            node.kind = JsonKind::TooDeep;
            place(std::move(node));
            m_skipped = 1;
            return true;
        }
        node.kind = kind;
        // Records have a dozen members: one allocation up front instead of a chain of regrowths.
        if (kind == JsonKind::Object) {
            node.items.reserve(record_members_hint);
            node.keys.reserve(record_members_hint);
        }
        m_open.push_back(place(std::move(node)));
        return true;
    }
    bool close()
    {
        if (m_skipped > 0) {
            --m_skipped;
            return true;
        }
        if (m_streamed && m_open.size() == 3 && m_open[0]->kind == JsonKind::Object
            && m_open[1]->kind == JsonKind::Object && m_open[0]->keys.back() == m_streamed->top_key) {
            auto& map = *m_open[1];
            auto fault = m_streamed->take(map.keys.back(), std::move(map.items.back()));
            map.items.pop_back();
            map.keys.pop_back();
            m_open.pop_back();
            if (!fault.empty()) {
                m_error = "\"" + m_streamed->top_key + "\": " + fault;
                return false;
            }
            return true;
        }
        m_open.pop_back();
        return true;
    }

    std::vector<JsonNode*> m_open;
    std::size_t m_skipped = 0;
};

const char* kind_name(JsonKind kind)
{
    switch (kind) {
    case JsonKind::Null:
        return "null";
    case JsonKind::Flag:
        return "a flag";
    case JsonKind::Unsigned:
        return "a number";
    case JsonKind::Signed:
        return "a negative number";
    case JsonKind::Fraction:
        return "a number with a fraction, an exponent or too many digits";
    case JsonKind::Text:
        return "a string";
    case JsonKind::List:
        return "a list";
    case JsonKind::Object:
        return "an object";
    case JsonKind::TooDeep:
        return "a value nested too deeply";
    }
    return "a value";
}

} // namespace

Result<JsonNode> parse_json_strict(std::string_view text, const StreamedMap* streamed)
{
    // The JSON library skips a leading byte-order mark by itself; our files never carry one.
    if (text.starts_with("\xEF\xBB\xBF"))
        return {std::nullopt, "the text starts with a byte-order mark"};
    TreeBuilder builder;
    builder.m_streamed = streamed;
    try {
        const bool parsed = nlohmann_json::sax_parse(text.begin(), text.end(), &builder);
        if (!parsed)
            return {std::nullopt, builder.m_error.empty() ? std::string("not valid JSON") : builder.m_error};
    } catch (const std::exception& error) {
        return {std::nullopt, error.what()};
    }
    return {std::move(builder.m_root), {}};
}

std::string RecordReader::kind_fault(const JsonNode& node, std::string_view expected)
{
    if (node.kind == JsonKind::TooDeep)
        return "nested more than " + std::to_string(json_max_depth) + " levels deep";
    return "expected " + std::string(expected) + ", found " + kind_name(node.kind);
}

std::string read_text_value(const JsonNode& node, std::string& out)
{
    if (node.kind != JsonKind::Text)
        return RecordReader::kind_fault(node, "a string");
    out = node.text;
    return {};
}

std::string read_optional_text_value(const JsonNode& node, std::optional<std::string>& out)
{
    if (node.kind == JsonKind::Null) {
        out.reset();
        return {};
    }
    if (node.kind != JsonKind::Text)
        return RecordReader::kind_fault(node, "a string or null");
    out = node.text;
    return {};
}

std::string read_flag_value(const JsonNode& node, bool& out)
{
    if (node.kind != JsonKind::Flag)
        return RecordReader::kind_fault(node, "true or false");
    out = node.flag;
    return {};
}

std::string read_u32_value(const JsonNode& node, std::uint32_t& out)
{
    if (node.kind != JsonKind::Unsigned)
        return RecordReader::kind_fault(node, "a number from 0 to 4294967295");
    if (node.number > 0xFFFFFFFFu)
        return "the number " + std::to_string(node.number) + " is larger than 4294967295";
    out = static_cast<std::uint32_t>(node.number);
    return {};
}

std::string read_u64_value(const JsonNode& node, std::uint64_t& out)
{
    if (node.kind != JsonKind::Unsigned)
        return RecordReader::kind_fault(node, "a number from 0 to 18446744073709551615");
    out = node.number;
    return {};
}

std::string read_text_list_value(const JsonNode& node, std::vector<std::string>& out)
{
    if (node.kind != JsonKind::List)
        return RecordReader::kind_fault(node, "a list of strings");
    std::vector<std::string> values;
    values.reserve(node.items.size());
    for (const auto& item : node.items) {
        if (item.kind != JsonKind::Text)
            return RecordReader::kind_fault(item, "a string in the list");
        values.push_back(item.text);
    }
    out = std::move(values);
    return {};
}

const JsonNode*
record_object(const JsonNode& node, std::span<const std::string_view> fields, std::size_t required, JsonNode& scratch)
{
    if (node.kind != JsonKind::List)
        return &node;
    if (node.items.size() > fields.size() || node.items.size() < required)
        return nullptr;
    scratch = JsonNode{};
    scratch.kind = JsonKind::Object;
    auto name = fields.begin();
    for (const JsonNode& item : node.items) {
        scratch.keys.emplace_back(*name++);
        scratch.items.push_back(item);
    }
    return &scratch;
}

const JsonNode* record_object(const JsonNode& node,
    std::initializer_list<std::string_view> fields,
    std::size_t required,
    JsonNode& scratch)
{
    return record_object(node, std::span<const std::string_view>(fields.begin(), fields.size()), required, scratch);
}

RecordReader::RecordReader(const JsonNode& object)
    : m_object(object)
{
    if (object.kind != JsonKind::Object)
        m_error = kind_fault(object, "an object");
}

const JsonNode* RecordReader::field(std::string_view key, Need need)
{
    if (!ok())
        return nullptr;
    const JsonNode* found = nullptr;
    for (std::size_t i = 0; i < m_object.keys.size(); ++i) {
        if (m_object.keys[i] != key)
            continue;
        if (found) {
            fail("the key \"" + std::string(key) + "\" is given twice");
            return nullptr;
        }
        found = &m_object.items[i];
    }
    if (!found && need == Need::Required)
        fail("the key \"" + std::string(key) + "\" is missing");
    m_key = key;
    return found;
}

void RecordReader::take(std::string fault)
{
    if (!fault.empty())
        fail("\"" + m_key + "\": " + fault);
}

void RecordReader::fail(std::string description)
{
    if (m_error.empty())
        m_error = std::move(description);
}

void RecordReader::text(std::string_view key, std::string& out, Need need)
{
    if (const JsonNode* node = field(key, need))
        take(read_text_value(*node, out));
}

void RecordReader::optional_text(std::string_view key, std::optional<std::string>& out, Need need)
{
    if (const JsonNode* node = field(key, need))
        take(read_optional_text_value(*node, out));
}

void RecordReader::flag(std::string_view key, bool& out, Need need)
{
    if (const JsonNode* node = field(key, need))
        take(read_flag_value(*node, out));
}

void RecordReader::number_u32(std::string_view key, std::uint32_t& out, Need need)
{
    if (const JsonNode* node = field(key, need))
        take(read_u32_value(*node, out));
}

void RecordReader::number_u64(std::string_view key, std::uint64_t& out, Need need)
{
    if (const JsonNode* node = field(key, need))
        take(read_u64_value(*node, out));
}

void RecordReader::text_list(std::string_view key, std::vector<std::string>& out, Need need)
{
    if (const JsonNode* node = field(key, need))
        take(read_text_list_value(*node, out));
}

void RecordReader::choice(std::string_view key,
    std::optional<std::string>& out,
    std::initializer_list<std::string_view> names,
    Need need)
{
    const JsonNode* node = field(key, need);
    if (!node)
        return;
    std::optional<std::string> value;
    if (auto fault = read_optional_text_value(*node, value); !fault.empty()) {
        take(std::move(fault));
        return;
    }
    if (value && std::find(names.begin(), names.end(), *value) == names.end()) {
        take("\"" + *value + "\" is not one of the accepted names");
        return;
    }
    out = std::move(value);
}

void append_json_string(std::string& out, std::string_view value)
{
    static constexpr char hex_digits[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t run = 0; // start of the bytes not yet copied; they need no escape
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        out.append(value.data() + run, i - run);
        run = i + 1;
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        default: {
            const char escape[] = {'\\', 'u', '0', '0', hex_digits[byte >> 4], hex_digits[byte & 0x0F]};
            out.append(escape, sizeof escape);
        }
        }
    }
    out.append(value.data() + run, value.size() - run);
    out.push_back('"');
}

PrettyWriter::PrettyWriter(std::function<void(std::string_view)> sink, std::size_t piece_bytes)
    : m_sink(std::move(sink))
    , m_piece_bytes(piece_bytes)
{
    m_out.reserve(piece_bytes + 4096);
}

void PrettyWriter::flush()
{
    if (m_sink && !m_out.empty()) {
        m_sink(m_out);
        m_out.clear();
    }
}

void PrettyWriter::maybe_flush()
{
    if (m_sink && m_out.size() >= m_piece_bytes)
        flush();
}

void PrettyWriter::new_line(std::size_t depth)
{
    static const std::string breaks = "\n" + std::string(2 * (json_max_depth + 1), ' ');
    const std::size_t length = 1 + 2 * depth;
    if (length <= breaks.size()) {
        m_out.append(breaks.data(), length);
    } else {
        m_out.push_back('\n');
        m_out.append(2 * depth, ' ');
    }
}

void PrettyWriter::before_value()
{
    if (m_after_key) {
        m_after_key = false;
        return;
    }
    if (m_levels.empty())
        return;
    auto& level = m_levels.back();
    if (!level.empty)
        m_out.push_back(',');
    level.empty = false;
    new_line(m_levels.size());
}

void PrettyWriter::key(std::string_view name)
{
    maybe_flush();
    auto& level = m_levels.back();
    if (!level.empty)
        m_out.push_back(',');
    level.empty = false;
    new_line(m_levels.size());
    append_json_string(m_out, name);
    m_out += ": ";
    m_after_key = true;
}

void PrettyWriter::begin_object()
{
    before_value();
    m_out.push_back('{');
    m_levels.push_back({true, true});
}

void PrettyWriter::end_object()
{
    const bool empty = m_levels.back().empty;
    m_levels.pop_back();
    if (!empty)
        new_line(m_levels.size());
    m_out.push_back('}');
}

void PrettyWriter::begin_list()
{
    before_value();
    m_out.push_back('[');
    m_levels.push_back({false, true});
}

void PrettyWriter::end_list()
{
    end_object();
    m_out.back() = ']';
}

void PrettyWriter::write_text(std::string_view value)
{
    before_value();
    append_json_string(m_out, value);
}

void PrettyWriter::write_null()
{
    before_value();
    m_out += "null";
}

void PrettyWriter::write_flag(bool value)
{
    before_value();
    m_out += value ? "true" : "false";
}

void PrettyWriter::write_number(std::uint64_t value)
{
    before_value();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_out.append(digits, static_cast<std::size_t>(end - digits));
}

void PrettyWriter::text_field(std::string_view name, std::string_view value)
{
    key(name);
    write_text(value);
}

void PrettyWriter::optional_text_field(std::string_view name, const std::optional<std::string>& value)
{
    key(name);
    if (value)
        write_text(*value);
    else
        write_null();
}

void PrettyWriter::flag_field(std::string_view name, bool value)
{
    key(name);
    write_flag(value);
}

void PrettyWriter::number_field(std::string_view name, std::uint64_t value)
{
    key(name);
    write_number(value);
}

void PrettyWriter::text_list_field(std::string_view name, const std::vector<std::string>& values)
{
    key(name);
    begin_list();
    for (const auto& value : values)
        write_text(value);
    end_list();
}

} // namespace core
