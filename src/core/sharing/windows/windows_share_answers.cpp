#include "core/sharing/windows/windows_share_answers.h"

#include "core/text/unicode_text.h"

#include <algorithm>
#include <charconv>

namespace core
{

namespace
{

std::optional<std::uint32_t> leading_digits(std::string_view text)
{
    std::size_t length = 0;
    while (length < text.size() && text[length] >= '0' && text[length] <= '9')
        ++length;
    if (length == 0)
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + length, value);
    if (error != std::errc() || end != text.data() + length)
        return std::nullopt;
    return value;
}

bool blank_line(std::u32string_view line)
{
    return std::all_of(line.begin(), line.end(), is_white_space);
}

std::u32string trimmed_line(std::u32string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_white_space(text[begin]))
        ++begin;
    while (end > begin && is_white_space(text[end - 1]))
        --end;
    return std::u32string(text.substr(begin, end - begin));
}

// Where a non-space follows two or more spaces, and 0 when the header starts with a non-space.
std::vector<std::size_t> column_starts(std::u32string_view header)
{
    std::vector<std::size_t> starts;
    if (!header.empty() && header[0] != U' ')
        starts.push_back(0);
    std::size_t spaces = 0;
    for (std::size_t at = 0; at < header.size(); ++at) {
        if (header[at] == U' ') {
            ++spaces;
            continue;
        }
        if (spaces >= 2)
            starts.push_back(at);
        spaces = 0;
    }
    return starts;
}

std::vector<std::string> cut_by_columns(std::u32string_view line, const std::vector<std::size_t>& starts)
{
    std::vector<std::string> cells;
    for (std::size_t index = 0; index < starts.size(); ++index) {
        if (starts[index] >= line.size())
            break;
        const std::size_t end = index + 1 < starts.size() ? std::min(starts[index + 1], line.size()) : line.size();
        const std::string cell = encode_utf8(trimmed_line(line.substr(starts[index], end - starts[index])));
        if (index == 0 || !cell.empty())
            cells.push_back(cell);
    }
    return cells;
}

std::vector<std::string> cut_by_spaces(std::u32string_view line)
{
    std::size_t end = line.size();
    while (end > 0 && is_white_space(line[end - 1]))
        --end;
    line = line.substr(0, end);
    std::vector<std::string> cells;
    std::u32string cell;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == U' ' && at + 1 < line.size() && line[at + 1] == U' ') {
            while (at < line.size() && line[at] == U' ')
                ++at;
            if (!cell.empty())
                cells.push_back(encode_utf8(cell));
            cell.clear();
            continue;
        }
        cell += line[at++];
    }
    if (!cell.empty())
        cells.push_back(encode_utf8(cell));
    return cells;
}

} // namespace

std::string sign_in_error_text(std::optional<std::uint32_t> code)
{
    if (!code)
        return "Windows could not sign in.";
    switch (*code) {
    case 5:
        return "That computer did not let this user in.";
    case 86:
    case 1326:
    case 1327:
    case 1328:
    case 1329:
    case 1330:
    case 1331:
    case 1792:
    case 1909:
        return "The user name or password was not accepted. (For a Windows computer that signs in with a Microsoft "
               "account, use the account's email address and its password, not the PIN.)";
    case 53:
    case 64:
    case 67:
    case 1203:
    case 1225:
    case 1231:
        return "That computer did not answer. It may be asleep or have file sharing switched off. (Windows error "
            + std::to_string(*code) + ")";
    case 1219:
    case 1220:
        return "Windows is already signed in to that computer as someone else. Sign out of it first (or restart "
               "this program), then try again.";
    default:
        return "Windows could not sign in (error " + std::to_string(*code) + ").";
    }
}

std::optional<std::uint32_t> read_result_code(std::string_view text)
{
    const auto at = text.find("QZX_RESULT=");
    if (at == std::string_view::npos)
        return std::nullopt;
    return leading_digits(text.substr(at + 11));
}

std::optional<std::string> computer_account_name(const std::string& address, const std::string& user)
{
    if (user.find_first_of("\\@") != std::string::npos)
        return std::nullopt;
    return address + "\\" + user;
}

std::vector<std::vector<std::string>> parse_net_table(std::string_view text)
{
    std::vector<std::vector<std::string>> rows;
    std::optional<std::u32string> header;
    bool in_table = false;
    while (!text.empty() || in_table) {
        if (text.empty())
            break;
        const auto end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (raw.ends_with('\r'))
            raw.remove_suffix(1);
        const std::u32string line = decode_utf8(raw);
        if (!in_table) {
            if (raw.starts_with("---"))
                in_table = true;
            else if (!blank_line(line))
                header = line;
            continue;
        }
        if (blank_line(line)) {
            if (rows.empty())
                continue;
            break;
        }
        const std::vector<std::size_t> starts = header ? column_starts(*header) : std::vector<std::size_t>{};
        const bool by_columns =
            starts.size() >= 2 && starts[0] < starts[1] && line.size() > starts[1] && line[starts[1] - 1] == U' ';
        std::vector<std::string> cells = by_columns ? cut_by_columns(line, starts) : cut_by_spaces(line);
        if (cells.size() >= 2)
            rows.push_back(std::move(cells));
    }
    return rows;
}

} // namespace core
