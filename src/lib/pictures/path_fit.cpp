#include "lib/pictures/path_fit.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace lib
{

namespace
{

// The value kinds of one command's arguments, in order.
enum class Arg { X, Y, Length, Angle, Flag };

struct CommandShape {
    std::array<Arg, 7> args{};
    int count = 0;
};

std::optional<CommandShape> shape_of(char command)
{
    switch (command) {
    case 'M':
    case 'm':
    case 'L':
    case 'l':
    case 'T':
    case 't':
        return CommandShape{{Arg::X, Arg::Y}, 2};
    case 'H':
    case 'h':
        return CommandShape{{Arg::X}, 1};
    case 'V':
    case 'v':
        return CommandShape{{Arg::Y}, 1};
    case 'C':
    case 'c':
        return CommandShape{{Arg::X, Arg::Y, Arg::X, Arg::Y, Arg::X, Arg::Y}, 6};
    case 'S':
    case 's':
    case 'Q':
    case 'q':
        return CommandShape{{Arg::X, Arg::Y, Arg::X, Arg::Y}, 4};
    case 'A':
    case 'a':
        return CommandShape{{Arg::Length, Arg::Length, Arg::Angle, Arg::Flag, Arg::Flag, Arg::X, Arg::Y}, 7};
    case 'Z':
    case 'z':
        return CommandShape{{}, 0};
    default:
        return std::nullopt;
    }
}

class Reader
{
public:
    explicit Reader(std::string_view text)
        : m_text(text)
    {
    }

    void skip_separators()
    {
        while (m_pos < m_text.size()
            && (m_text[m_pos] == ' ' || m_text[m_pos] == ',' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n'
                || m_text[m_pos] == '\r' || m_text[m_pos] == '\f'))
            ++m_pos;
    }

    [[nodiscard]] bool at_end()
    {
        skip_separators();
        return m_pos >= m_text.size();
    }

    [[nodiscard]] bool at_number()
    {
        skip_separators();
        if (m_pos >= m_text.size())
            return false;
        const char c = m_text[m_pos];
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    }

    [[nodiscard]] std::optional<char> command()
    {
        skip_separators();
        if (m_pos >= m_text.size() || !shape_of(m_text[m_pos]))
            return std::nullopt;
        return m_text[m_pos++];
    }

    // SVG number grammar: sign, digits with an optional fraction (or a fraction alone), optional exponent.
    [[nodiscard]] std::optional<double> number()
    {
        skip_separators();
        const std::size_t start = m_pos;
        std::size_t p = m_pos;
        if (p < m_text.size() && (m_text[p] == '+' || m_text[p] == '-'))
            ++p;
        const std::size_t digits_start = p;
        while (p < m_text.size() && is_digit(m_text[p]))
            ++p;
        bool any_digit = p > digits_start;
        if (p < m_text.size() && m_text[p] == '.') {
            const std::size_t fraction_start = ++p;
            while (p < m_text.size() && is_digit(m_text[p]))
                ++p;
            any_digit = any_digit || p > fraction_start;
        }
        if (!any_digit)
            return std::nullopt;
        if (p < m_text.size() && (m_text[p] == 'e' || m_text[p] == 'E')) {
            std::size_t q = p + 1;
            if (q < m_text.size() && (m_text[q] == '+' || m_text[q] == '-'))
                ++q;
            const std::size_t exponent_start = q;
            while (q < m_text.size() && is_digit(m_text[q]))
                ++q;
            if (q > exponent_start)
                p = q;
        }
        // from_chars takes no leading '+'.
        std::size_t parse_from = start;
        if (m_text[parse_from] == '+')
            ++parse_from;
        double value = 0;
        const auto [end, error] = std::from_chars(m_text.data() + parse_from, m_text.data() + p, value);
        if (error != std::errc() || end != m_text.data() + p || !std::isfinite(value))
            return std::nullopt;
        m_pos = p;
        return value;
    }

    // Arc flags are one character each and may be written without a separator ("a1 1 0 00 5 5").
    [[nodiscard]] std::optional<double> flag()
    {
        skip_separators();
        if (m_pos < m_text.size() && (m_text[m_pos] == '0' || m_text[m_pos] == '1'))
            return m_text[m_pos++] == '1' ? 1.0 : 0.0;
        return std::nullopt;
    }

private:
    static bool is_digit(char c)
    {
        return c >= '0' && c <= '9';
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

template <class Number>
void append_shortest(std::string& out, Number value)
{
    if (value == 0)
        value = 0; // no "-0"
    std::array<char, 400> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error == std::errc())
        out.append(buffer.data(), end);
}

void append_number(std::string& out, double value)
{
    // Rounding noise far below a pixel would only lengthen the text.
    append_shortest(out, std::fabs(value) < 1e-9 ? 0.0 : value);
}

void append_ellipse_number(std::string& out, double value)
{
    if (std::fabs(value) < 16777216.0)
        append_shortest(out, static_cast<float>(value));
    else
        append_shortest(out, value);
}

} // namespace

std::string
fit_path(std::string_view commands, const ViewBox& view_box, double width, double height, double stroke_width)
{
    if (!(view_box.width > 0) || !(view_box.height > 0) || !std::isfinite(view_box.width)
        || !std::isfinite(view_box.height))
        return std::string(commands);
    const double stroke = std::isfinite(stroke_width) && stroke_width > 0 ? stroke_width : 0.0;
    const double scale = std::min((width - stroke) / view_box.width, (height - stroke) / view_box.height);
    if (!(scale > 0) || !std::isfinite(scale))
        return {};
    const double centre_x = view_box.x + view_box.width / 2;
    const double centre_y = view_box.y + view_box.height / 2;

    std::string out;
    out.reserve(commands.size() + commands.size() / 2);
    Reader reader(commands);
    while (!reader.at_end()) {
        const std::optional<char> command = reader.command();
        if (!command)
            break;
        const CommandShape shape = *shape_of(*command);
        const bool relative = *command >= 'a' && *command <= 'z';
        const std::size_t command_start = out.size();
        if (!out.empty())
            out += ' ';
        out += *command;
        if (shape.count == 0)
            continue;
        bool complete = true;
        bool first = true;
        while (first || reader.at_number()) {
            std::array<double, 7> values{};
            for (int i = 0; i < shape.count && complete; ++i) {
                const auto value =
                    shape.args[static_cast<std::size_t>(i)] == Arg::Flag ? reader.flag() : reader.number();
                if (!value)
                    complete = false;
                else
                    values[static_cast<std::size_t>(i)] = *value;
            }
            if (!complete)
                break;
            // A path's first move is absolute even when written relative.
            const bool as_relative = relative && !(first && command_start == 0 && *command == 'm');
            for (int i = 0; i < shape.count; ++i) {
                double v = values[static_cast<std::size_t>(i)];
                switch (shape.args[static_cast<std::size_t>(i)]) {
                case Arg::X:
                    v = as_relative ? v * scale : (v - centre_x) * scale + width / 2;
                    break;
                case Arg::Y:
                    v = as_relative ? v * scale : (v - centre_y) * scale + height / 2;
                    break;
                case Arg::Length:
                    v *= scale;
                    break;
                case Arg::Angle:
                case Arg::Flag:
                    break;
                }
                out += ' ';
                append_number(out, v);
            }
            first = false;
        }
        if (!complete) {
            // Drop the command that could not be read whole, and everything after it.
            if (first)
                out.erase(command_start);
            break;
        }
    }
    return out;
}

std::string ellipse_commands(double width, double height)
{
    const double half_w = width * 0.5;
    const double half_h = height * 0.5;
    std::string out = "M 0 ";
    append_ellipse_number(out, half_h);
    for (int arc = 0; arc < 2; ++arc) {
        out += " A ";
        append_ellipse_number(out, half_w);
        out += ' ';
        append_ellipse_number(out, half_h);
        if (arc == 0) {
            out += " 0 1 0 ";
            append_ellipse_number(out, width);
            out += ' ';
        } else {
            out += " 0 1 0 0 ";
        }
        append_ellipse_number(out, half_h);
    }
    out += " Z";
    return out;
}

} // namespace lib
