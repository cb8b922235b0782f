#include "core/sharing/smbclient/smbclient_answers.h"

#include "core/sharing/item_sizes.h"
#include "core/sharing/smbclient/smbclient_run.h"
#include "core/text/list_orders.h"
#include "core/text/text_lines.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <utility>

namespace core
{

namespace
{

struct ErrorRow {
    /// Parts of a reported status.
    std::vector<std::string_view> statuses;
    /// smbclient's own words for what it could not do, anywhere in its output.
    std::vector<std::string_view> phrases;
    const char* sentence;
    Failure kind = Failure::other;
};

/// The statuses of a request the server did not answer in time: it stopped answering, or is gone.
constexpr std::array<std::string_view, 1> unanswered_statuses{"NT_STATUS_IO_TIMEOUT"};

/// The statuses of a connection to the server that broke or was ended under smbclient.
constexpr std::array<std::string_view, 8> broken_connection_statuses{"NT_STATUS_CONNECTION_DISCONNECTED",
    "NT_STATUS_CONNECTION_RESET",
    "NT_STATUS_CONNECTION_ABORTED",
    "NT_STATUS_INVALID_NETWORK_RESPONSE",
    "NT_STATUS_PIPE_BROKEN",
    "NT_STATUS_NETWORK_NAME_DELETED",
    "NT_STATUS_NETWORK_SESSION_EXPIRED",
    "NT_STATUS_USER_SESSION_DELETED"};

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
    std::size_t begin = 0;
    std::size_t end = 0;
};

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

/// The last `Count` blank-separated words of `line`, in order; none when it has fewer. Taken from the end, so a
/// line's name (which may hold blanks) is not split for nothing.
template <std::size_t Count>
std::optional<std::array<Word, Count>> last_words(std::string_view line)
{
    std::array<Word, Count> words;
    std::size_t at = line.size();
    for (std::size_t found = 0; found < Count; ++found) {
        while (at > 0 && is_blank(line[at - 1]))
            --at;
        if (at == 0)
            return std::nullopt;
        const std::size_t end = at;
        while (at > 0 && !is_blank(line[at - 1]))
            --at;
        words[Count - 1 - found] = {at, end};
    }
    return words;
}

} // namespace

std::vector<std::string> smbclient_statuses(std::string_view output)
{
    // What smbclient writes just before a status of its own: "cli_push returned NT_STATUS_DISK_FULL", "cd \\a\\:
    // NT_STATUS_...", "Failed to open file \\a. NT_STATUS_...", "failed (Error NT_STATUS_...)", "SMBecho failed
    // (NT_STATUS_...). The connection...", "Error NT_STATUS_... closing remote file", "failed with error
    // NT_STATUS_...".
    static constexpr std::array<std::string_view, 5> leads{"RETURNED ", ": ", ". ", "(", "ERROR "};
    constexpr std::string_view prefix = "NT_STATUS_";
    std::vector<std::string> statuses;
    for (std::string_view line : text_lines(output)) {
        // Listing rows begin with a blank and the folder headings of a listing of everything below with "\\": both
        // hold names only.
        if (line.empty() || is_blank(line.front()) || line.front() == '\\')
            continue;
        const std::string upper = ascii_upper(line);
        // The line of a file that went across whole repeats its names, whatever they hold, and ends with the speed
        // ("putting file a as \\b (1.2 kb/s) (average 1.2 kb/s)"). One cut short by a failure goes on with
        // smbclient's words ("getting file \\a of size 9 as b SMBecho failed (NT_STATUS_...). ...").
        const bool went_across = (upper.starts_with("PUTTING FILE ") || upper.starts_with("GETTING FILE "))
            && (upper.ends_with(" KB/S)") || upper.ends_with(" KILOBYTES/SEC)"));
        if (went_across)
            continue;
        const std::string_view text(upper);
        for (auto at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, at + 1)) {
            const std::string_view before = text.substr(0, at);
            const bool placed = at == 0 || std::any_of(leads.begin(), leads.end(), [before](std::string_view lead) {
                return before.ends_with(lead);
            });
            std::size_t end = at;
            while (end < text.size() && is_status_char(text[end]))
                ++end;
            // A whole word: "NT_STATUS_REPORT.TXT" is a name; a full stop may only close the sentence.
            const bool whole = end == text.size() || is_blank(text[end]) || text[end] == ')' || text[end] == ','
                || text[end] == ':' || (text[end] == '.' && (end + 1 == text.size() || is_blank(text[end + 1])));
            if (placed && whole && end - at > prefix.size())
                statuses.emplace_back(text.substr(at, end - at));
        }
    }
    return statuses;
}

bool reports_lost_connection(std::string_view output)
{
    const std::vector<std::string> statuses = smbclient_statuses(output);
    return std::any_of(statuses.begin(), statuses.end(), [](const std::string& status) {
        return std::find(unanswered_statuses.begin(), unanswered_statuses.end(), status) != unanswered_statuses.end()
            || std::find(broken_connection_statuses.begin(), broken_connection_statuses.end(), status)
            != broken_connection_statuses.end();
    });
}

bool reports_smbclient_status(std::string_view output)
{
    return !smbclient_statuses(output).empty();
}

namespace
{

/// The row of `smbclient_error_text` that a failed command's output matches, or none.
const ErrorRow* matching_error_row(std::string_view output)
{
    static const std::array<ErrorRow, 10> rows{{
        {{"ACCESS_DENIED", "MEDIA_WRITE_PROTECTED"},
            {},
            "That computer does not let you change this folder (it may be read-only, or your sign-in does not have "
            "the right).",
            Failure::denied},
        {{"LOGON_FAILURE"}, {}, "That folder needs a user name and password. Use \"Sign in\" on the Shares page."},
        {{"COLLISION"}, {}, "Something with that name is already there."},
        {{"DISK_FULL", "QUOTA"}, {}, "The other computer has no room left."},
        {{"NOT_FOUND", "NO_SUCH"}, {}, "That file or folder is no longer there.", Failure::vanished},
        {{"NOT_EMPTY"}, {}, "That folder is not empty."},
        {{"NOT_SUPPORTED", "UNRECOGNIZED"},
            {"UNRECOGNIZED", "INVALID COMMAND"},
            "The other computer or the installed smbclient could not do that."},
        // A computer that refused the connection, or that nothing leads to, says no more than that it could not.
        {{"NT_STATUS_CONNECTION_REFUSED", "NT_STATUS_HOST_UNREACHABLE", "NT_STATUS_NETWORK_UNREACHABLE"},
            {},
            "The other computer could not finish that.",
            Failure::unreachable},
        // Last, so that what the server said went wrong before its connection broke (the commands after it fail
        // for want of one) stays the reason. A request that got no answer comes before the broken connection that
        // follows it.
        {{unanswered_statuses.begin(), unanswered_statuses.end()}, {}, stopped_answering_text, Failure::silent},
        {{broken_connection_statuses.begin(), broken_connection_statuses.end()}, {}, lost_connection_text},
    }};
    // Only the statuses smbclient reports count: a name that holds "NOT_FOUND" says nothing of what happened.
    const std::vector<std::string> statuses = smbclient_statuses(output);
    const std::string upper = ascii_upper(output);
    for (const ErrorRow& row : rows) {
        const bool reported = std::any_of(statuses.begin(), statuses.end(), [&row](const std::string& status) {
            return has_any(status, row.statuses);
        });
        if (reported || has_any(upper, row.phrases))
            return &row;
    }
    return nullptr;
}

} // namespace

std::string smbclient_error_text(std::string_view output)
{
    const ErrorRow* row = matching_error_row(output);
    return row ? row->sentence : "The other computer could not finish that.";
}

Failure smbclient_failure_kind(std::string_view output)
{
    const ErrorRow* row = matching_error_row(output);
    return row ? row->kind : Failure::other;
}

namespace
{

/// The statuses of a share list that the computer refused to the user (or guest) it was asked as.
bool share_list_refused_user(const std::string& upper)
{
    return has_any(upper, {"LOGON_FAILURE", "ACCESS_DENIED", "ACCOUNT_DISABLED"});
}

} // namespace

std::string share_list_error_text(std::string_view output)
{
    const std::string upper = ascii_upper(output);
    if (share_list_refused_user(upper))
        return "Needs a password to list its shares";
    if (has_any(upper, {"CONNECTION_REFUSED", "UNREACHABLE", "TIMED OUT"}))
        return "Did not answer";
    if (has_any(upper, {"PROTOCOL_NEGOTIATION_FAILED", "NT_STATUS_INVALID_NETWORK_RESPONSE"}))
        return "Uses an older or newer sharing version than this program can ask";
    if (const std::string words = status_word(upper); !words.empty())
        return "Would not list its shares (" + words + ")";
    return "No shared folders found";
}

Failure share_list_failure_kind(std::string_view output)
{
    return share_list_refused_user(ascii_upper(output)) ? Failure::denied : Failure::other;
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

std::vector<FolderItem> read_smbclient_listing(std::string_view text, std::vector<std::string>* folder_times)
{
    std::vector<FolderItem> items;
    items.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    // Line by line in place: a folder of thousands of items makes no list of its lines.
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // smbclient writes each entry as two spaces, the name padded to a column, the attributes, the size and the
        // time. Only that layout is taken off: a name may itself begin with spaces.
        if (!line.starts_with(' '))
            continue;
        const std::size_t lead = line.starts_with("  ") ? 2 : 1;
        // The name, the attributes, the size and the five words of the time of the last change
        // ("Wed Dec 16 01:12:51 2026").
        const auto words = last_words<7>(line);
        if (!words)
            continue;
        const auto text_of = [line](Word word) {
            return line.substr(word.begin, word.end - word.begin);
        };
        const Word attribute_word = (*words)[0];
        const auto size = read_unsigned_number(text_of((*words)[1]));
        const std::string_view attributes = text_of(attribute_word);
        std::string_view name = line.substr(0, attribute_word.begin);
        name.remove_prefix(std::min(lead, name.size()));
        while (!name.empty() && is_blank(name.back()))
            name.remove_suffix(1);
        const bool letters_only = std::all_of(attributes.begin(), attributes.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c));
        });
        const std::size_t time_begin = (*words)[2].begin;
        if (folder_times && size && letters_only && (name == "." || name == ".."))
            folder_times->emplace_back(line.substr(time_begin, (*words)[6].end - time_begin));
        if (!size || name.empty() || name == "." || name == ".." || !letters_only)
            continue;
        items.push_back({std::string(name),
            *size,
            attributes.find('D') != std::string_view::npos,
            std::string(line.substr(time_begin, (*words)[6].end - time_begin))});
    }
    sort_folder_items(items);
    return items;
}

void sort_folder_items(std::vector<FolderItem>& items)
{
    // Each name is lower-cased once (not at each of the ~140,000 comparisons a folder of 10,000 items takes), into one
    // buffer; the order is found over item numbers and the items then move once, in place. A big folder's order so
    // takes little new memory, which is what costs most here.
    std::string lower_names;
    std::size_t name_bytes = 0;
    for (const FolderItem& item : items)
        name_bytes += item.name.size();
    lower_names.reserve(name_bytes);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
    spans.reserve(items.size());
    for (const FolderItem& item : items) {
        const std::string lower = unicode_lower(item.name);
        spans.emplace_back(static_cast<std::uint32_t>(lower_names.size()), static_cast<std::uint32_t>(lower.size()));
        lower_names += lower;
    }
    const auto lower_name = [&](std::uint32_t index) {
        return std::string_view(lower_names).substr(spans[index].first, spans[index].second);
    };
    std::vector<std::uint32_t> order(items.size());
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = static_cast<std::uint32_t>(index);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (items[a].is_folder != items[b].is_folder)
            return items[a].is_folder;
        return byte_order(lower_name(a), lower_name(b)) < 0;
    });
    // Each cycle of the order: every place takes the item it names, and the first place's item goes last.
    for (std::uint32_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        FolderItem held = std::move(items[start]);
        std::uint32_t at = start;
        while (order[at] != start) {
            const std::uint32_t from = order[at];
            items[at] = std::move(items[from]);
            order[at] = at;
            at = from;
        }
        items[at] = std::move(held);
        order[at] = at;
    }
}

} // namespace core
