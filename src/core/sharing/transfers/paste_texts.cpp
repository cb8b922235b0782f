#include "core/sharing/transfers/paste_texts.h"

#include "core/system/clipboard_files.h"

namespace core
{

const char* item_word(std::size_t count)
{
    return count == 1 ? "item" : "items";
}

std::string paste_result_text(std::size_t count, bool moved)
{
    if (count == 0)
        return "Nothing was pasted.";
    return std::string(moved ? "Moved " : "Pasted ") + std::to_string(count) + " " + item_word(count) + ".";
}

std::string move_result_text(std::size_t count, const MoveLeftovers& leftovers)
{
    return paste_result_text(count, true) + kept_items_text(leftovers);
}

std::string kept_items_text(const MoveLeftovers& leftovers)
{
    std::string text;
    const auto count_words = [](const std::vector<std::string>& names) {
        return std::to_string(names.size()) + " " + item_word(names.size());
    };
    const auto& kept = leftovers.added_or_changed;
    if (!kept.empty())
        text += " " + count_words(kept) + " added or changed during the move " + (kept.size() == 1 ? "was" : "were")
            + " kept: " + summarize_names(kept) + ".";
    const auto& renamed = leftovers.renamed_there;
    if (!renamed.empty()) {
        const bool one = renamed.size() == 1;
        text += " " + count_words(renamed) + (one ? " kept its place" : " kept their place")
            + " because the other computer cannot keep " + (one ? "its name: " : "their names: ")
            + summarize_names(renamed) + ".";
    }
    const auto& unchecked = leftovers.unconfirmed;
    if (!unchecked.empty()) {
        const bool one = unchecked.size() == 1;
        text += " " + count_words(unchecked)
            + (one ? " kept its place because its copy" : " kept their place because their copies")
            + " could not be checked: " + summarize_names(unchecked) + ".";
    }
    return text;
}

std::string refused_items_text(const std::vector<RefusedItem>& refused, bool moved)
{
    constexpr std::size_t told_in_full = 3;
    std::string text;
    std::vector<std::string> more;
    for (std::size_t i = 0; i < refused.size(); ++i) {
        if (i < told_in_full)
            text += (text.empty() ? "" : " ") + refused[i].sentence;
        else
            more.push_back(refused[i].name);
    }
    if (!more.empty()) {
        text += " " + std::to_string(more.size()) + " more " + item_word(more.size()) + " could not be "
            + (moved ? "moved: " : "pasted: ") + summarize_names(more) + ".";
    }
    return text;
}

TransferOutcome paste_outcome(const CopiedItems& items, bool moved, const MoveLeftovers& leftovers)
{
    if (items.refused.empty())
        return {true, moved ? move_result_text(items.count, leftovers) : paste_result_text(items.count, false)};
    const std::string refused = refused_items_text(items.refused, moved);
    if (items.count == 0)
        return {false, refused + (moved ? " Nothing was moved." : " Nothing was pasted."), Failure::refused};
    return {true,
        (moved ? move_result_text(items.count, leftovers) : paste_result_text(items.count, false)) + " " + refused};
}

std::string left_out_text(std::size_t count)
{
    if (count == 0)
        return {};
    return " " + std::to_string(count) + " more on the clipboard " + (count == 1 ? "was" : "were")
        + " not pasted: a paste takes at most " + std::to_string(clipboard_files_limit) + " from another program.";
}

std::string summarize_names(const std::vector<std::string>& names)
{
    switch (names.size()) {
    case 0:
        return "nothing";
    case 1:
        return names[0];
    case 2:
        return names[0] + " and " + names[1];
    default:
        return names[0] + ", " + names[1] + " and " + std::to_string(names.size() - 2) + " more";
    }
}

std::string place_short_name(const BrowsePlace& place)
{
    if (!place.folders.empty())
        return place.folders.back();
    if (!place.share.empty())
        return place.share;
    return "this computer";
}

} // namespace core
