#include "core/sharing/item_sizes.h"

#include "core/sharing/share_texts.h"
#include "core/text/text_lines.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <charconv>

namespace core
{

namespace
{

std::string rest_after(std::string_view line, std::string_view prefix)
{
    return std::string(trim_ascii(line.substr(prefix.size())));
}

bool has_label(const std::vector<PropertyRow>& rows, std::string_view label)
{
    return std::any_of(rows.begin(), rows.end(), [&](const PropertyRow& row) {
        return row.label == label;
    });
}

} // namespace

std::string grouped_number(std::uint64_t number)
{
    // Built forwards rather than by inserting commas, which a batched build's optimizer misreads as an overlap.
    const std::string digits = std::to_string(number);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string byte_count_text(std::uint64_t bytes)
{
    if (bytes < 1024)
        return grouped_number(bytes) + " bytes";
    return size_text(bytes) + " (" + grouped_number(bytes) + " bytes)";
}

std::string item_type_text(std::string_view name, bool is_folder)
{
    if (is_folder)
        return "Folder";
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return "File";
    const std::string_view extension = name.substr(dot + 1);
    if (extension.empty() || decode_utf8(extension).size() > 7)
        return "File";
    return ascii_upper(extension) + " file";
}

std::string item_count_text(std::uint64_t count)
{
    return std::to_string(count) + (count == 1 ? " item" : " items");
}

std::optional<std::uint64_t> read_unsigned_number(std::string_view text)
{
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void add_allinfo_rows(std::string_view output, bool is_folder, std::vector<PropertyRow>& rows)
{
    for (std::string_view raw : text_lines(output)) {
        const std::string_view line = trim_ascii(raw);
        if (line.starts_with("write_time:")) {
            rows.push_back({"Modified", rest_after(line, "write_time:")});
        } else if (line.starts_with("create_time:")) {
            rows.push_back({"Created", rest_after(line, "create_time:")});
        } else if (line.starts_with("attributes:")) {
            rows.push_back({"Attributes", rest_after(line, "attributes:")});
        } else if (!is_folder && line.starts_with("stream:")) {
            const auto first = line.find(',');
            if (first == std::string_view::npos)
                continue;
            std::string_view field = line.substr(first + 1);
            field = trim_ascii(field.substr(0, field.find(',')));
            field = field.substr(0, field.find(' '));
            const auto size = read_unsigned_number(field);
            if (!size || has_label(rows, "Size"))
                continue;
            const auto at = rows.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, rows.size()));
            rows.insert(at, {"Size", byte_count_text(*size)});
        }
    }
}

std::optional<std::uint64_t> read_du_total(std::string_view output)
{
    static constexpr std::string_view label = "Total number of bytes:";
    for (std::string_view raw : text_lines(output)) {
        const std::string_view line = trim_ascii(raw);
        if (!line.starts_with(label))
            continue;
        if (const auto total = read_unsigned_number(trim_ascii(line.substr(label.size()))))
            return total;
    }
    return std::nullopt;
}

} // namespace core
