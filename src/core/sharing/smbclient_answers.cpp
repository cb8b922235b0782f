#include "core/sharing/smbclient_answers.h"

#include "core/sharing/item_sizes.h"
#include "core/text/list_orders.h"
#include "core/text/text_lines.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace core
{

namespace
{

struct ErrorRow {
    std::vector<std::string_view> words;
    const char* sentence;
};

bool has_any(std::string_view upper, const std::vector<std::string_view>& words)
{
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) {
        return upper.find(word) != std::string_view::npos;
    });
}

bool is_status_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The first run of status characters longer than 9 that begins "NT_STATUS_".
std::string status_word(std::string_view upper)
{
    std::size_t at = 0;
    while (at < upper.size()) {
        if (!is_status_char(upper[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < upper.size() && is_status_char(upper[end]))
            ++end;
        const std::string_view run = upper.substr(at, end - at);
        if (run.size() > 9 && run.starts_with("NT_STATUS_")) {
            std::string words = ascii_lower(run.substr(10));
            std::replace(words.begin(), words.end(), '_', ' ');
            return words;
        }
        at = end;
    }
    return {};
}

struct Word {
    std::size_t begin;
    std::size_t end;
};

std::vector<Word> words_of(std::string_view line)
{
    std::vector<Word> words;
    std::size_t at = 0;
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\v' || c == '\f';
    };
    while (at < line.size()) {
        while (at < line.size() && blank(line[at]))
            ++at;
        if (at == line.size())
            break;
        const std::size_t begin = at;
        while (at < line.size() && !blank(line[at]))
            ++at;
        words.push_back({begin, at});
    }
    return words;
}

} // namespace

std::string smbclient_error_text(std::string_view output)
{
    static const std::array<ErrorRow, 7> rows{{
        {{"ACCESS_DENIED", "MEDIA_WRITE_PROTECTED"},
            "That computer does not let you change this folder (it may be read-only, or your sign-in does not have "
            "the right)."},
        {{"LOGON_FAILURE"}, "That folder needs a user name and password. Use \"Sign in\" on the Shares page."},
        {{"COLLISION"}, "Something with that name is already there."},
        {{"DISK_FULL", "QUOTA"}, "The other computer has no room left."},
        {{"NOT_FOUND", "NO_SUCH"}, "That file or folder is no longer there."},
        {{"NOT_EMPTY"}, "That folder is not empty."},
        {{"NOT_SUPPORTED", "UNRECOGNIZED", "INVALID COMMAND"},
            "The other computer or the installed smbclient could not do that."},
    }};
    const std::string upper = ascii_upper(output);
    for (const ErrorRow& row : rows) {
        if (has_any(upper, row.words))
            return row.sentence;
    }
    return "The other computer could not finish that.";
}

std::string share_list_error_text(std::string_view output)
{
    const std::string upper = ascii_upper(output);
    if (has_any(upper, {"LOGON_FAILURE", "ACCESS_DENIED", "ACCOUNT_DISABLED"}))
        return "Needs a password to list its shares";
    if (has_any(upper, {"CONNECTION_REFUSED", "UNREACHABLE", "TIMED OUT"}))
        return "Did not answer";
    if (has_any(upper, {"PROTOCOL_NEGOTIATION_FAILED", "NT_STATUS_INVALID_NETWORK_RESPONSE"}))
        return "Uses an older or newer sharing version than this program can ask";
    if (const std::string words = status_word(upper); !words.empty())
        return "Would not list its shares (" + words + ")";
    return "No shared folders found";
}

std::vector<ShareEntry> read_share_list_lines(std::string_view text)
{
    std::vector<ShareEntry> shares;
    for (std::string_view line : text_lines(text)) {
        if (!line.starts_with("Disk|"))
            continue;
        const std::string_view rest = line.substr(5);
        const auto bar = rest.find('|');
        const std::string_view name = rest.substr(0, bar);
        if (name.empty() || name.ends_with('$'))
            continue;
        ShareEntry share;
        share.name = std::string(name);
        if (bar != std::string_view::npos)
            share.comment = std::string(rest.substr(bar + 1));
        shares.push_back(std::move(share));
    }
    return shares;
}

std::vector<FolderItem> read_smbclient_listing(std::string_view text)
{
    std::vector<FolderItem> items;
    for (std::string_view line : text_lines(text)) {
        if (!line.starts_with(' '))
            continue;
        const std::vector<Word> words = words_of(line);
        if (words.size() < 7)
            continue;
        const Word size_word = words[words.size() - 6];
        const Word attribute_word = words[words.size() - 5 - 2];
        const auto size = read_unsigned_number(line.substr(size_word.begin, size_word.end - size_word.begin));
        const std::string_view attributes =
            line.substr(attribute_word.begin, attribute_word.end - attribute_word.begin);
        const std::string name(trim_ascii(line.substr(0, attribute_word.begin)));
        const bool letters_only = std::all_of(attributes.begin(), attributes.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c));
        });
        if (!size || name.empty() || name == "." || name == ".." || !letters_only)
            continue;
        // The last five words are the time of the last change ("Wed Dec 16 01:12:51 2026").
        const std::size_t time_begin = words[words.size() - 5].begin;
        const std::string modified(line.substr(time_begin, words.back().end - time_begin));
        items.push_back({name, *size, attributes.find('D') != std::string_view::npos, modified});
    }
    sort_folder_items(items);
    return items;
}

void sort_folder_items(std::vector<FolderItem>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const FolderItem& a, const FolderItem& b) {
        if (a.is_folder != b.is_folder)
            return a.is_folder;
        return text_less_ignoring_case(a.name, b.name);
    });
}

} // namespace core
