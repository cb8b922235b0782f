#include "core/sharing/browsing/shares_view_file.h"

#include "core/store/data_folder.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

namespace core
{

namespace
{

std::string_view trimmed_view(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

/// A signed 32-bit decimal: an optional sign, then digits only.
bool read_int32(std::string_view text, std::int32_t& value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return false;
    std::int64_t wide = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, wide);
    if (error != std::errc() || ptr != end || wide < std::numeric_limits<std::int32_t>::min()
        || wide > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(wide);
    return true;
}

} // namespace

SharesViewChoice parse_shares_view(std::string_view text)
{
    SharesViewChoice choice;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.size() < 5 || line.find('=') != 4)
            continue;
        const std::string_view key = line.substr(0, 4);
        const std::string_view value = trimmed_view(line.substr(5));
        if (key == "view") {
            std::int32_t number = 0;
            choice.view_mode = read_int32(value, number) && number >= 0 && number <= 4 ? number : 1;
        } else if (key == "tree") {
            choice.sidebar_shown = value != "false";
        }
    }
    return choice;
}

std::string shares_view_text(const SharesViewChoice& choice)
{
    return "view=" + std::to_string(choice.view_mode) + "\ntree=" + (choice.sidebar_shown ? "true" : "false") + "\n";
}

SharesViewChoice read_shares_view(const std::filesystem::path& data_folder)
{
    std::ifstream file(data_folder / shares_view_file_name, std::ios::binary);
    if (!file)
        return {};
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return parse_shares_view(text);
}

void write_shares_view(const std::filesystem::path& data_folder, const SharesViewChoice& choice)
{
    // A first start may open the shares window before anything else has made the data folder.
    if (make_private_data_folder(data_folder))
        return;
    std::ofstream file(data_folder / shares_view_file_name, std::ios::binary | std::ios::trunc);
    if (file)
        file << shares_view_text(choice);
}

} // namespace core
