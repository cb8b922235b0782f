#include "core/sharing/transfers/paste_texts.h"

#include "core/sharing/name_checks.h"
#include "core/system/clipboard_files.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace core
{

namespace
{

/// What several items refused for `reason` "could not be ..." or "are ...", after their count.
const char* several_refused_for(RefusalReason reason)
{
    switch (reason) {
    case RefusalReason::denied_there:
        return "could not be read (that computer does not let you open them)";
    case RefusalReason::gone:
        return "are no longer there";
    case RefusalReason::unusable_name:
        return "could not be copied (their names cannot be used here)";
    case RefusalReason::unsafe_name:
        return "could not be copied (their names hold characters that cannot go to or from another computer from "
               "here)";
    case RefusalReason::unreadable_here:
        return "could not be read";
    case RefusalReason::changed:
        return "changed while they were being copied";
    }
    return "could not be copied";
}

/// `summarize_names` of `names`, each in quote marks as the sentence of one item names it, so a space at a name's
/// end, or a name that reads as words, stays the name's own.
std::string quoted_names(const std::vector<std::string>& names)
{
    std::vector<std::string> quoted;
    quoted.reserve(names.size());
    for (const std::string& name : names)
        quoted.push_back("\"" + name + "\"");
    return summarize_names(quoted);
}

} // namespace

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
            + " kept: " + quoted_names(kept) + ".";
    const auto& renamed = leftovers.renamed_there;
    if (!renamed.empty()) {
        const bool one = renamed.size() == 1;
        text += " " + count_words(renamed) + (one ? " kept its place" : " kept their place")
            + " because the other computer cannot keep " + (one ? "its name: " : "their names: ")
            + quoted_names(renamed) + ".";
    }
    const auto& unchecked = leftovers.unconfirmed;
    if (!unchecked.empty()) {
        const bool one = unchecked.size() == 1;
        text += " " + count_words(unchecked)
            + (one ? " kept its place because its copy" : " kept their place because their copies")
            + " could not be checked: " + quoted_names(unchecked) + ".";
    }
    const auto& short_names = leftovers.short_names;
    if (!short_names.empty()) {
        const bool one = short_names.size() == 1;
        text += " " + count_words(short_names)
            + (one ? " kept its place because the other computer shows only a short form of its name, which its copy "
                     "carries: "
                   : " kept their place because the other computer shows only a short form of their names, which their "
                     "copies carry: ")
            + quoted_names(short_names) + ".";
    }
    return text;
}

std::string refused_items_text(const std::vector<RefusedItem>& refused)
{
    // One sentence for each reason, in the order the reasons first came, naming the first items it kept out.
    struct Group {
        RefusalReason reason;
        std::vector<std::string> shown;
    };
    std::vector<Group> groups;
    for (const RefusedItem& item : refused) {
        const RefusalReason reason = item.refusal.reason;
        const auto group = std::find_if(groups.begin(), groups.end(), [reason](const Group& each) {
            return each.reason == reason;
        });
        if (group == groups.end())
            groups.push_back({reason, {item.refusal.shown}});
        else
            group->shown.push_back(item.refusal.shown);
    }
    std::string text;
    for (const Group& group : groups) {
        text += text.empty() ? "" : " ";
        if (group.shown.size() == 1) {
            text += refusal_sentence({group.reason, group.shown.front()});
            continue;
        }
        text += std::to_string(group.shown.size()) + " items " + several_refused_for(group.reason) + ": "
            + quoted_names(group.shown) + ".";
    }
    return text;
}

TransferOutcome paste_outcome(const CopiedItems& items, bool moved, const MoveLeftovers& leftovers)
{
    if (items.refused.empty())
        return {true, moved ? move_result_text(items.count, leftovers) : paste_result_text(items.count, false)};
    const std::string refused = refused_items_text(items.refused);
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
