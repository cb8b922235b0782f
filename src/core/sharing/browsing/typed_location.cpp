#include "core/sharing/browsing/typed_location.h"

#include "core/sharing/browsing/browse_place.h"
#include "core/sharing/share_texts.h"
#include "core/text/unicode_text.h"

#include <algorithm>

namespace core
{

namespace
{

/// The pieces of a network location, each without white space at its ends; empty pieces dropped.
std::vector<std::string> location_pieces(std::string_view text)
{
    std::vector<std::string> pieces;
    for (const std::string& part : address_parts(text)) {
        std::string piece = trim_unicode(part);
        if (!piece.empty())
            pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::optional<std::string> this_computer_path(std::string_view text, const std::vector<ComputerEntry>& computers)
{
    while (text.size() > 1 && text.back() == '/')
        text.remove_suffix(1);
    const ShareEntry* best = nullptr;
    std::size_t best_length = 0;
    std::string_view rest;
    for (const ComputerEntry& computer : computers) {
        if (!computer.is_this_computer)
            continue;
        for (const ShareEntry& share : computer.shares) {
            std::string_view root = share.path;
            while (!root.empty() && root.back() == '/')
                root.remove_suffix(1);
            if (root.empty())
                continue;
            const bool inside =
                text == root || (text.starts_with(root) && text.size() > root.size() && text[root.size()] == '/');
            if (inside && (!best || root.size() > best_length)) {
                best = &share;
                best_length = root.size();
                rest = text.substr(std::min(text.size(), root.size() + 1));
            }
        }
    }
    if (!best)
        return std::nullopt;
    std::string key = "this";
    key += place_separator;
    key += best->name;
    std::size_t start = 0;
    while (start <= rest.size()) {
        const auto end = rest.find('/', start);
        const std::string_view name =
            rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!name.empty()) {
            key += place_separator;
            key += name;
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return key;
}

const ComputerEntry* named_computer(std::string_view piece, const std::vector<ComputerEntry>& computers)
{
    const std::string lowered = ascii_lower(piece);
    for (const ComputerEntry& computer : computers) {
        if (computer.key == piece || (!computer.address.empty() && computer.address == piece)
            || equals_ignore_ascii_case(computer.name, piece) || ascii_lower(computer.name).starts_with(lowered))
            return &computer;
    }
    return nullptr;
}

} // namespace

std::optional<std::string> open_typed_location(std::string_view text, const std::vector<ComputerEntry>& computers)
{
    text = trim_ascii(text);
    if (text.starts_with('/'))
        return this_computer_path(text, computers);
    std::vector<std::string> pieces = location_pieces(strip_smb_scheme(text));
    if (!pieces.empty() && equals_ignore_ascii_case(pieces.front(), "shares on your network"))
        pieces.erase(pieces.begin());
    if (pieces.empty())
        return std::string();
    const ComputerEntry* computer = named_computer(pieces[0], computers);
    if (!computer)
        return std::nullopt;
    if (pieces.size() == 1)
        return computer->key;
    const auto share = std::find_if(computer->shares.begin(), computer->shares.end(), [&](const ShareEntry& entry) {
        return equals_ignore_ascii_case(entry.name, pieces[1]);
    });
    if (share == computer->shares.end())
        return std::nullopt;
    std::string key = computer->key;
    key += place_separator;
    key += share->name;
    for (std::size_t i = 2; i < pieces.size(); ++i) {
        key += place_separator;
        key += pieces[i];
    }
    return key;
}

} // namespace core
