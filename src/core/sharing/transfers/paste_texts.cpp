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

/// A reason a picked item is refused for: the words after the item's name in the sentence that names one item
/// (from its closing quote on), and what several items refused for it "could not be ..." or "are ...".
struct RefusalReason {
    std::string ending;
    std::string several;
};

/// The reasons the copy steps give, each ending made by the step that says it.
const std::vector<RefusalReason>& refusal_reasons()
{
    static const std::vector<RefusalReason> reasons = [] {
        const auto ending = [](const CopyStep& step) {
            // The sentence of an empty name: its opening quote, then the ending.
            return step.error.substr(1);
        };
        return std::vector<RefusalReason>{
            {ending(source_failed("", failed<Done>("", Failure::denied))),
                "could not be read (that computer does not let you open them)"},
            {ending(source_failed("", failed<Done>("", Failure::vanished))), "are no longer there"},
            // A name no folder may hold, and one that only smbclient's commands cannot carry.
            {ending(name_refused("", "..")), "could not be copied (their names cannot be used here)"},
            {ending(name_refused("", "a;b")),
                "could not be copied (their names hold characters that cannot go to or from another computer from "
                "here)"},
            {ending(local_source_refused("", LocalRead::Refused)), "could not be read"},
        };
    }();
    return reasons;
}

/// The reason of a refused item's sentence and the name it shows ("Docs/b.txt"); no reason for words of another
/// kind.
std::pair<std::optional<std::size_t>, std::string> refusal_reason_of(const std::string& sentence)
{
    const std::vector<RefusalReason>& reasons = refusal_reasons();
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        const std::string& ending = reasons[i].ending;
        if (sentence.size() > ending.size() && sentence.front() == '"' && sentence.ends_with(ending))
            return {i, sentence.substr(1, sentence.size() - 1 - ending.size())};
    }
    return {std::nullopt, {}};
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
    const auto& short_names = leftovers.short_names;
    if (!short_names.empty()) {
        const bool one = short_names.size() == 1;
        text += " " + count_words(short_names)
            + (one ? " kept its place because the other computer shows only a short form of its name, which its copy "
                     "carries: "
                   : " kept their place because the other computer shows only a short form of their names, which their "
                     "copies carry: ")
            + summarize_names(short_names) + ".";
    }
    return text;
}

std::string refused_items_text(const std::vector<RefusedItem>& refused, bool moved)
{
    if (refused.size() == 1)
        return refused.front().sentence;
    // One sentence for each reason, in the order the reasons first came, naming the first items it kept out.
    struct Group {
        std::optional<std::size_t> reason;
        std::vector<std::string> shown;
        std::string first_sentence;
    };
    std::vector<Group> groups;
    std::vector<std::string> others;
    for (const RefusedItem& item : refused) {
        const auto [reason, shown] = refusal_reason_of(item.sentence);
        if (!reason) {
            // Words of no known reason: the first said in full, any more counted after the others.
            const bool first_other = std::none_of(groups.begin(), groups.end(), [](const Group& group) {
                return !group.reason;
            });
            if (first_other)
                groups.push_back({std::nullopt, {item.name}, item.sentence});
            else
                others.push_back(item.name);
            continue;
        }
        const auto group = std::find_if(groups.begin(), groups.end(), [&reason](const Group& each) {
            return each.reason == reason;
        });
        if (group == groups.end())
            groups.push_back({reason, {shown}, item.sentence});
        else
            group->shown.push_back(shown);
    }
    std::string text;
    for (const Group& group : groups) {
        text += text.empty() ? "" : " ";
        if (group.shown.size() == 1) {
            text += group.first_sentence;
            continue;
        }
        text += std::to_string(group.shown.size()) + " items " + refusal_reasons()[*group.reason].several + ": "
            + summarize_names(group.shown) + ".";
    }
    if (!others.empty()) {
        text += " " + std::to_string(others.size()) + " more " + item_word(others.size()) + " could not be "
            + (moved ? "moved: " : "pasted: ") + summarize_names(others) + ".";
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
