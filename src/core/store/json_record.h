#pragma once

#include "core/common/result.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// Objects and lists nested deeper than this make a text unreadable (skipped values excepted).
inline constexpr int json_max_depth = 127;

enum class JsonKind : std::uint8_t {
    Null,
    Flag,
    Unsigned, ///< an integer without sign, fraction or exponent that fits 64 bits
    Signed, ///< an integer written with a minus sign
    Fraction, ///< a number with a fraction or exponent, or too large for 64 bits
    Text,
    List,
    Object,
    TooDeep, ///< a container past the depth limit; its content was checked for syntax only
};

/// One parsed JSON value. Objects keep every member in text order, duplicates included, so the record reader can
/// tell a field given twice from a map entry given twice.
struct JsonNode {
    JsonKind kind = JsonKind::Null;
    bool flag = false;
    std::uint64_t number = 0;
    std::string text;
    std::vector<JsonNode> items; ///< list elements, or object member values
    std::vector<std::string> keys; ///< object member keys, parallel to `items`
};

/// A large map under one key of the top-level object, handed over member by member while the text is parsed, so
/// its members never sit in the tree all at once (a network file at its caps would take hundreds of megabytes).
struct StreamedMap {
    std::string top_key;
    /// Takes one member whose value is an object or list; gives an empty text, or a fault that makes the whole
    /// text unreadable. Members are handed over in text order; a key may come twice.
    std::function<std::string(const std::string& key, JsonNode&& value)> take;
};

/// Parses one JSON text by the strict rules (no byte-order mark, nothing but white space after the value, valid
/// UTF-8 strings without lone surrogates); gives the tree or a short description of the first fault. With
/// `streamed`, the object or list members of that map are handed to it and left out of the tree. Thread-safe.
[[nodiscard]] Result<JsonNode> parse_json_strict(std::string_view text, const StreamedMap* streamed = nullptr);

/// A record may also travel as a list of its values in field order, optional trailing ones left off. Gives the
/// object form of `node`: the node itself when it is not a list, else `scratch` filled from the list; none when the
/// list holds more values than `fields` or fewer than `required`. Pure.
[[nodiscard]] const JsonNode*
record_object(const JsonNode& node, std::span<const std::string_view> fields, std::size_t required, JsonNode& scratch);
[[nodiscard]] const JsonNode* record_object(const JsonNode& node,
    std::initializer_list<std::string_view> fields,
    std::size_t required,
    JsonNode& scratch);

/// Whether a field must be present.
enum class Need {
    Defaulted,
    Required,
};

// Value readers: each fills `out` from one node and gives an empty text, or the description of the fault.
/// Reads a JSON string.
[[nodiscard]] std::string read_text_value(const JsonNode& node, std::string& out);
/// Reads a JSON string, or null as none.
[[nodiscard]] std::string read_optional_text_value(const JsonNode& node, std::optional<std::string>& out);
/// Reads true or false.
[[nodiscard]] std::string read_flag_value(const JsonNode& node, bool& out);
/// Reads an integer from 0 to 4294967295.
[[nodiscard]] std::string read_u32_value(const JsonNode& node, std::uint32_t& out);
/// Reads an integer from 0 to 18446744073709551615.
[[nodiscard]] std::string read_u64_value(const JsonNode& node, std::uint64_t& out);
/// Reads a list of JSON strings.
[[nodiscard]] std::string read_text_list_value(const JsonNode& node, std::vector<std::string>& out);

/// Reads the fields of one record from an object node. Each call names a field; the first fault (not an object,
/// a field key given twice, a wrong value kind, a required key missing) is kept and every later call does nothing.
/// Keys that no call names are ignored. Not thread-safe; cheap to make.
class RecordReader
{
public:
    /// A reader over one object node; any other kind of node is a fault at once.
    explicit RecordReader(const JsonNode& object);

    /// Reads a text field ("" when missing).
    void text(std::string_view key, std::string& out, Need need = Need::Defaulted);
    /// Reads a text-or-null field (none when missing).
    void optional_text(std::string_view key, std::optional<std::string>& out, Need need = Need::Defaulted);
    /// Reads a flag field (false when missing).
    void flag(std::string_view key, bool& out, Need need = Need::Defaulted);
    /// Reads an unsigned 32-bit field (0 when missing).
    void number_u32(std::string_view key, std::uint32_t& out, Need need = Need::Defaulted);
    /// Reads an unsigned 64-bit field (0 when missing).
    void number_u64(std::string_view key, std::uint64_t& out, Need need = Need::Defaulted);
    /// Reads a list-of-texts field (empty when missing).
    void text_list(std::string_view key, std::vector<std::string>& out, Need need = Need::Defaulted);
    /// Reads a named-choice field: one of `names`, or null as none (none when missing).
    void choice(std::string_view key,
        std::optional<std::string>& out,
        std::initializer_list<std::string_view> names,
        Need need = Need::Defaulted);

    /// Reads a nested record field with `read_fields(RecordReader&, Record&)` (defaults when missing).
    template <class Record, class ReadFields>
    void record(std::string_view key, Record& out, ReadFields read_fields, Need need = Need::Defaulted)
    {
        if (const JsonNode* node = field(key, need))
            take(read_record_value(*node, out, read_fields));
    }

    /// Reads a map field; `read_value(const JsonNode&, Value&)` is a value reader. A key given twice inside the map
    /// keeps the later value. Empty when missing.
    template <class Value, class ReadValue>
    void map(std::string_view key, std::map<std::string, Value>& out, ReadValue read_value, Need need = Need::Defaulted)
    {
        if (const JsonNode* node = field(key, need))
            take(read_map_value(*node, out, read_value));
    }

    /// The node of a field for kinds the helpers above do not cover; null when missing or after a fault.
    [[nodiscard]] const JsonNode* field(std::string_view key, Need need = Need::Defaulted);

    /// Records a fault of the caller's own (the first one wins).
    void fail(std::string description);

    /// No fault so far.
    [[nodiscard]] bool ok() const
    {
        return m_error.empty();
    }
    /// The description of the first fault, empty when none.
    [[nodiscard]] const std::string& error() const
    {
        return m_error;
    }

    /// Reads a whole record from a node with `read_fields`; an empty text or the fault.
    template <class Record, class ReadFields>
    [[nodiscard]] static std::string read_record_value(const JsonNode& node, Record& out, ReadFields read_fields)
    {
        RecordReader reader(node);
        if (reader.ok())
            read_fields(reader, out);
        return reader.error();
    }

    /// Reads an object as a map of values with `read_value`; an empty text or the fault.
    template <class Value, class ReadValue>
    [[nodiscard]] static std::string
    read_map_value(const JsonNode& node, std::map<std::string, Value>& out, ReadValue read_value)
    {
        if (node.kind != JsonKind::Object)
            return kind_fault(node, "an object");
        out.clear();
        for (std::size_t i = 0; i < node.items.size(); ++i) {
            Value value{};
            if (auto fault = read_value(node.items[i], value); !fault.empty())
                return "\"" + node.keys[i] + "\": " + fault;
            out.insert_or_assign(node.keys[i], std::move(value));
        }
        return {};
    }

    /// The description of a node that is not of the expected kind.
    [[nodiscard]] static std::string kind_fault(const JsonNode& node, std::string_view expected);

private:
    void take(std::string fault);

    const JsonNode& m_object;
    std::string m_key;
    std::string m_error;
};

/// Reads a whole record from text: the tree of parse_json_strict, then `read_fields(RecordReader&, Record&)`
/// on a default record. Gives the full record or the first fault, never a partly filled one. Thread-safe.
template <class Record, class ReadFields>
[[nodiscard]] Result<Record> read_record(std::string_view text, ReadFields read_fields)
{
    auto tree = parse_json_strict(text);
    if (!tree.value)
        return {std::nullopt, std::move(tree.error)};
    Record record{};
    if (auto fault = RecordReader::read_record_value(*tree.value, record, read_fields); !fault.empty())
        return {std::nullopt, std::move(fault)};
    return {std::move(record), {}};
}

/// Builds the program's pretty JSON text: two-space indent, members in call order, "{}"/"[]" when empty, strings
/// escaped minimally, no line break after the last brace. Callers write each record's fields in declared order.
class PrettyWriter
{
public:
    PrettyWriter() = default;
    /// A writer that hands its text to `sink` in pieces of about `piece_bytes` instead of keeping it whole; call
    /// flush() after the last value.
    explicit PrettyWriter(std::function<void(std::string_view)> sink, std::size_t piece_bytes = 1 << 18);

    /// Starts a member of the current object; its value follows.
    void key(std::string_view name);
    /// Opens an object value.
    void begin_object();
    /// Closes the current object.
    void end_object();
    /// Opens a list value.
    void begin_list();
    /// Closes the current list.
    void end_list();
    /// Writes a string value.
    void write_text(std::string_view value);
    /// Writes null.
    void write_null();
    /// Writes true or false.
    void write_flag(bool value);
    /// Writes an unsigned integer.
    void write_number(std::uint64_t value);

    /// Writes a text member.
    void text_field(std::string_view name, std::string_view value);
    /// Writes a text member, null when absent.
    void optional_text_field(std::string_view name, const std::optional<std::string>& value);
    /// Writes a flag member.
    void flag_field(std::string_view name, bool value);
    /// Writes a number member.
    void number_field(std::string_view name, std::uint64_t value);
    /// Writes a list-of-texts member.
    void text_list_field(std::string_view name, const std::vector<std::string>& values);

    /// Hands what is held to the sink (nothing without one).
    void flush();

    /// The text written so far (not yet flushed).
    [[nodiscard]] const std::string& result() const
    {
        return m_out;
    }
    /// Moves the text out.
    [[nodiscard]] std::string take()
    {
        return std::move(m_out);
    }

private:
    void before_value();
    void new_line(std::size_t depth);
    void maybe_flush();

    struct Level {
        bool is_object;
        bool empty;
    };
    std::vector<Level> m_levels;
    std::string m_out;
    bool m_after_key = false;
    std::function<void(std::string_view)> m_sink;
    std::size_t m_piece_bytes = 0;
};

/// Appends `value` as a JSON string by the program's escaping rules.
void append_json_string(std::string& out, std::string_view value);

/// The pretty text of one record: `write_fields(PrettyWriter&, const Record&)` inside one top-level object.
template <class Record, class WriteFields>
[[nodiscard]] std::string write_record(const Record& record, WriteFields write_fields)
{
    PrettyWriter writer;
    writer.begin_object();
    write_fields(writer, record);
    writer.end_object();
    return writer.take();
}

/// write_record's text handed to `sink` in pieces, for files too large to build whole.
template <class Record, class WriteFields>
void write_record_to(const Record& record, WriteFields write_fields, const std::function<void(std::string_view)>& sink)
{
    PrettyWriter writer(sink);
    writer.begin_object();
    write_fields(writer, record);
    writer.end_object();
    writer.flush();
}

} // namespace core
