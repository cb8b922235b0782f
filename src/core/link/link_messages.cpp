#include "core/link/link_messages.h"

#include "core/store/json_record.h"

#include <nlohmann/json.hpp>
#include <set>
#include <variant>
#include <vector>

namespace core
{

namespace
{

enum class FieldType { Text, Flag, Port };

struct FieldSpec {
    std::string_view key;
    FieldType type;
    bool required;
};

using FieldValue = std::variant<std::monostate, std::string, bool, std::uint16_t>;

// Reads a flat record: only the top level is kept, values of keys we do not know are skipped whatever they are.
class FieldReader : public nlohmann::json_sax<nlohmann::json>
{
public:
    FieldReader(std::span<const FieldSpec> fields, bool allow_array)
        : m_fields(fields)
        , m_values(fields.size())
        , m_allow_array(allow_array)
    {
    }

    [[nodiscard]] std::optional<std::vector<FieldValue>> take()
    {
        if (m_failed || !m_done)
            return std::nullopt;
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].required && std::holds_alternative<std::monostate>(m_values[i]))
                return std::nullopt;
        }
        return std::move(m_values);
    }

    bool null() override
    {
        return scalar(std::monostate{}, false);
    }
    bool boolean(bool value) override
    {
        return scalar(value, true);
    }
    bool number_integer(number_integer_t) override
    {
        return scalar(std::monostate{}, false);
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        if (value > 65535)
            return scalar(std::monostate{}, false);
        return scalar(static_cast<std::uint16_t>(value), true);
    }
    bool number_float(number_float_t, const string_t&) override
    {
        return scalar(std::monostate{}, false);
    }
    bool string(string_t& value) override
    {
        return scalar(std::move(value), true);
    }
    bool binary(binary_t&) override
    {
        return fail();
    }
    bool start_object(std::size_t) override
    {
        return open(false);
    }
    bool key(string_t& key) override
    {
        if (m_depth != 1)
            return true;
        if (!m_seen.insert(key).second)
            return fail();
        m_slot = -1;
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].key == key)
                m_slot = static_cast<int>(i);
        }
        return true;
    }
    bool end_object() override
    {
        return close();
    }
    bool start_array(std::size_t) override
    {
        return open(true);
    }
    bool end_array() override
    {
        return close();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return fail();
    }

private:
    bool fail()
    {
        m_failed = true;
        return false;
    }

    // Picks the field a top-level value belongs to; -1 for a value to skip.
    int slot_for_value()
    {
        if (!m_in_array)
            return m_slot;
        const std::size_t index = m_next_index++;
        if (index >= m_fields.size())
            return -2;
        return static_cast<int>(index);
    }

    bool scalar(FieldValue value, bool kind_known)
    {
        if (m_depth == 0)
            return fail(); // the record itself must be an object or an array
        if (m_depth > 1)
            return true;
        const int slot = slot_for_value();
        if (slot == -2)
            return fail();
        if (slot < 0)
            return true;
        const FieldSpec& spec = m_fields[static_cast<std::size_t>(slot)];
        const bool fits = kind_known
            && ((spec.type == FieldType::Text && std::holds_alternative<std::string>(value))
                || (spec.type == FieldType::Flag && std::holds_alternative<bool>(value))
                || (spec.type == FieldType::Port && std::holds_alternative<std::uint16_t>(value)));
        if (!fits)
            return fail();
        m_values[static_cast<std::size_t>(slot)] = std::move(value);
        return true;
    }

    bool open(bool is_array)
    {
        if (m_depth == 0) {
            if (is_array && !m_allow_array)
                return fail();
            m_in_array = is_array;
        } else if (m_depth == 1) {
            const int slot = slot_for_value();
            if (slot != -1)
                return fail(); // a known field never holds an object or an array
        }
        ++m_depth;
        return true;
    }

    bool close()
    {
        --m_depth;
        if (m_depth == 0)
            m_done = true;
        return true;
    }

    std::span<const FieldSpec> m_fields;
    std::vector<FieldValue> m_values;
    bool m_allow_array;
    std::set<std::string> m_seen;
    int m_slot = -1;
    int m_depth = 0;
    bool m_in_array = false;
    std::size_t m_next_index = 0;
    bool m_failed = false;
    bool m_done = false;
};

std::optional<std::vector<FieldValue>>
read_record(std::string_view json, std::span<const FieldSpec> fields, bool allow_array)
{
    FieldReader reader(fields, allow_array);
    const bool parsed = nlohmann::json::sax_parse(json, &reader, nlohmann::json::input_format_t::json, true);
    if (!parsed)
        return std::nullopt;
    return reader.take();
}

std::string text_of(FieldValue& value)
{
    if (auto* text = std::get_if<std::string>(&value))
        return std::move(*text);
    return {};
}

bool flag_of(const FieldValue& value)
{
    const auto* flag = std::get_if<bool>(&value);
    return flag && *flag;
}

constexpr FieldSpec hello_fields[] = {
    {"mode", FieldType::Text, true},
    {"name", FieldType::Text, true},
    {"port", FieldType::Port, false},
    {"roster", FieldType::Flag, false},
    {"kind", FieldType::Text, false},
};

constexpr FieldSpec welcome_fields[] = {
    {"ok", FieldType::Flag, true},
    {"name", FieldType::Text, false},
    {"confirm", FieldType::Flag, false},
    {"reason", FieldType::Text, false},
    {"linked", FieldType::Flag, false},
    {"group", FieldType::Text, false},
    {"joinable", FieldType::Flag, false},
    {"roster", FieldType::Flag, false},
    {"status", FieldType::Text, false},
    {"kind", FieldType::Text, false},
};

void write_key(std::string& out, std::string_view key, bool first)
{
    if (!first)
        out += ',';
    append_json_string(out, key);
    out += ':';
}

void write_text_field(std::string& out, std::string_view key, std::string_view value, bool first = false)
{
    write_key(out, key, first);
    append_json_string(out, value);
}

void write_flag_field(std::string& out, std::string_view key, bool value, bool first = false)
{
    write_key(out, key, first);
    out += value ? "true" : "false";
}

std::optional<std::string> read_single_text(std::string_view json, std::string_view key)
{
    const FieldSpec fields[] = {{key, FieldType::Text, true}};
    auto values = read_record(json, fields, false);
    if (!values)
        return std::nullopt;
    return text_of((*values)[0]);
}

} // namespace

std::string write_hello(const Hello& hello)
{
    std::string out;
    out.reserve(128);
    out += '{';
    write_text_field(out, "mode", hello.mode, true);
    write_text_field(out, "name", hello.name);
    write_key(out, "port", false);
    out += std::to_string(hello.port);
    write_flag_field(out, "roster", hello.roster);
    write_text_field(out, "kind", hello.kind);
    out += '}';
    return out;
}

std::string write_welcome(const Welcome& welcome)
{
    std::string out;
    out.reserve(128);
    out += '{';
    write_flag_field(out, "ok", welcome.ok, true);
    write_text_field(out, "name", welcome.name);
    write_flag_field(out, "confirm", welcome.confirm);
    write_text_field(out, "reason", welcome.reason);
    write_flag_field(out, "linked", welcome.linked);
    write_text_field(out, "group", welcome.group);
    write_flag_field(out, "joinable", welcome.joinable);
    write_flag_field(out, "roster", welcome.roster);
    write_text_field(out, "status", welcome.status);
    write_text_field(out, "kind", welcome.kind);
    out += '}';
    return out;
}

std::string write_pake_msg(std::string_view m_hex)
{
    std::string out = "{";
    write_text_field(out, "m", m_hex, true);
    return out + "}";
}

std::string write_proof(std::string_view tag_hex)
{
    std::string out = "{";
    write_text_field(out, "tag", tag_hex, true);
    return out + "}";
}

std::optional<Hello> read_hello_json(std::string_view json)
{
    auto values = read_record(json, hello_fields, true);
    if (!values)
        return std::nullopt;
    Hello hello;
    hello.mode = text_of((*values)[0]);
    hello.name = text_of((*values)[1]);
    if (const auto* port = std::get_if<std::uint16_t>(&(*values)[2]))
        hello.port = *port;
    hello.roster = flag_of((*values)[3]);
    hello.kind = text_of((*values)[4]);
    return hello;
}

std::optional<Welcome> read_welcome_json(std::string_view json)
{
    auto values = read_record(json, welcome_fields, true);
    if (!values)
        return std::nullopt;
    auto& v = *values;
    Welcome welcome;
    welcome.ok = flag_of(v[0]);
    welcome.name = text_of(v[1]);
    welcome.confirm = flag_of(v[2]);
    welcome.reason = text_of(v[3]);
    welcome.linked = flag_of(v[4]);
    welcome.group = text_of(v[5]);
    welcome.joinable = flag_of(v[6]);
    welcome.roster = flag_of(v[7]);
    welcome.status = text_of(v[8]);
    welcome.kind = text_of(v[9]);
    return welcome;
}

std::optional<std::string> read_pake_msg_json(std::string_view json)
{
    return read_single_text(json, "m");
}

std::optional<std::string> read_proof_json(std::string_view json)
{
    return read_single_text(json, "tag");
}

LinkResult<std::string> receive_control_message(LinkSession& session)
{
    auto message = receive_link_message(session);
    if (!message.ok())
        return message.error();
    if (message.value().kind != static_cast<std::uint8_t>(MessageKind::Control)
        || message.value().payload.size() > max_control_message)
        return link_protocol_error("unexpected message");
    const auto& payload = message.value().payload;
    return std::string(payload.begin(), payload.end());
}

namespace
{

LinkStatus send_control(LinkSession& session, const std::string& json)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(json.data());
    return send_link_message(session, static_cast<std::uint8_t>(MessageKind::Control), {bytes, json.size()});
}

} // namespace

LinkStatus send_hello(LinkSession& session, const Hello& hello)
{
    return send_control(session, write_hello(hello));
}

LinkStatus send_welcome(LinkSession& session, const Welcome& welcome)
{
    return send_control(session, write_welcome(welcome));
}

LinkResult<Hello> read_hello(LinkSession& session)
{
    auto json = receive_control_message(session);
    if (!json.ok())
        return json.error();
    auto hello = read_hello_json(json.value());
    if (!hello)
        return link_protocol_error("unreadable message");
    return std::move(*hello);
}

LinkResult<Welcome> read_welcome(LinkSession& session)
{
    auto json = receive_control_message(session);
    if (!json.ok())
        return json.error();
    auto welcome = read_welcome_json(json.value());
    if (!welcome)
        return link_protocol_error("unreadable message");
    return std::move(*welcome);
}

} // namespace core
