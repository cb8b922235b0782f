#include "core/sharing/transfers/clipboard_paste.h"

#include "core/sharing/name_checks.h"
#include "core/sharing/own_temporary_names.h"
#include "core/sharing/share_work_folders.h"
#include "core/sharing/transfers/local_entries.h"
#include "core/sharing/transfers/move_items.h"
#include "core/sharing/transfers/paste_texts.h"
#include "core/sharing/transfers/share_copy.h"
#include "core/system/folder_entries.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_set>

namespace core
{

namespace fs = std::filesystem;

namespace
{

struct ClipboardGroup {
    fs::path folder;
    std::vector<CopyItem> items;
    /// What the one look at each item told, which its copy goes by.
    LocalEntries entries = {};
};

std::vector<ClipboardGroup> group_by_folder(const std::vector<fs::path>& paths)
{
    std::vector<ClipboardGroup> groups;
    for (const fs::path& path : paths) {
        const fs::path folder = path.parent_path();
        const auto name = path_file_name_text(path);
        if (folder.empty() || !name)
            continue;
        const LocalEntry entry = look_at_local_entry(path);
        if (entry.error || entry.type == fs::file_type::not_found)
            continue;
        CopyItem item{*name, entry.type == fs::file_type::directory};
        // Thousands of files picked in one folder come one after another: the last group is looked at first.
        auto group = std::find_if(groups.rbegin(), groups.rend(), [&folder](const ClipboardGroup& g) {
            return g.folder.compare(folder) == 0;
        });
        if (group == groups.rend()) {
            groups.push_back({folder, {}});
            group = groups.rbegin();
        }
        group->entries.emplace(item.name, entry);
        group->items.push_back(std::move(item));
    }
    return groups;
}

/// The items pasted; none at all, none refused and no clash skipped, means the clipboard's files went meanwhile.
CopiedCount pasted_count(CopiedItems total, const ClashAnswers& answers)
{
    const bool some_skipped = std::any_of(answers.begin(), answers.end(), [](const auto& answer) {
        return answer.second == ClashAnswer::Skip;
    });
    if (total.count == 0 && total.refused.empty() && !some_skipped)
        return failed<CopiedItems>("The files on the clipboard are no longer there.");
    return {std::move(total), {}};
}

/// Adds what one copy did to `total`.
void add_copied(CopiedItems& total, const CopiedItems& copied)
{
    total.count += copied.count;
    total.refused.insert(total.refused.end(), copied.refused.begin(), copied.refused.end());
}

CopiedCount paste_groups(const TransferContext& transfer,
    RemoteFileOps& remote,
    const std::vector<ClipboardGroup>& groups,
    const CopyPlace& destination,
    const ClashAnswers& answers,
    CopyVerb verb)
{
    CopiedItems total;
    for (const ClipboardGroup& group : groups) {
        auto copied =
            copy_items(transfer, remote, group.folder, group.items, destination, answers, verb, group.entries);
        if (!copied.ok())
            return copied;
        add_copied(total, *copied.value);
    }
    return pasted_count(std::move(total), answers);
}

} // namespace

CopiedCount paste_clipboard_files(const TransferContext& transfer,
    RemoteFileOps& remote,
    const std::vector<fs::path>& paths,
    const CopyPlace& destination,
    const ClashAnswers& answers)
{
    return paste_groups(transfer, remote, group_by_folder(paths), destination, answers, CopyVerb::Copy);
}

CopiedCount move_clipboard_files(const TransferContext& transfer,
    RemoteFileOps& remote,
    const std::vector<fs::path>& paths,
    const CopyPlace& destination,
    const ClashAnswers& answers,
    MoveLeftovers* leftovers)
{
    const std::vector<ClipboardGroup> groups = group_by_folder(paths);
    std::vector<PreparedMove> moves;
    // The looks at each move's items, in the moves' order.
    std::vector<const LocalEntries*> looked_at;
    std::vector<ClipboardGroup> beside_themselves;
    // Each folder's items are planned beside what the folders before them will have put there.
    TakenNames planned_before;
    for (const ClipboardGroup& group : groups) {
        // Items already in the destination folder are copied beside themselves and stay.
        if (same_place(group.folder, destination)) {
            beside_themselves.push_back(group);
            continue;
        }
        auto move = prepare_move(transfer, remote, group.folder, group.items, destination, answers, planned_before);
        if (!move.ok())
            return failed_like<CopiedItems>(move);
        for (const PlannedItem& planned : move.value->plan.items)
            planned_before.push_back({planned.choice.name, planned.item.is_folder});
        moves.push_back(std::move(*move.value));
        looked_at.push_back(&group.entries);
    }
    CopiedItems total;
    // What each move's copy refused, which its finish leaves where it is.
    std::vector<std::vector<RefusedItem>> refused_by_move;
    for (std::size_t m = 0; m < moves.size(); ++m) {
        const PreparedMove& move = moves[m];
        auto copied = copy_planned(transfer,
            remote,
            move.source,
            move.plan,
            destination,
            CopyVerb::Move,
            recorded_files(move),
            *looked_at[m]);
        if (!copied.ok())
            return copied;
        add_copied(total, *copied.value);
        add_copied(total, {0, move.refused});
        refused_by_move.push_back(std::move(copied.value->refused));
    }
    for (const ClipboardGroup& group : beside_themselves) {
        auto copied = copy_items(transfer,
            remote,
            group.folder,
            group.items,
            destination,
            answers,
            CopyVerb::Move,
            group.entries);
        if (!copied.ok())
            return copied;
        add_copied(total, *copied.value);
    }
    auto pasted = pasted_count(std::move(total), answers);
    if (!pasted.ok())
        return pasted;
    for (std::size_t m = 0; m < moves.size(); ++m) {
        auto finished = finish_prepared_move(remote, moves[m], refused_by_move[m]);
        if (!finished.ok())
            return failed_like<CopiedItems>(finished);
        if (leftovers) {
            for (auto [into, from] : {std::pair{&leftovers->added_or_changed, &finished.value->added_or_changed},
                     std::pair{&leftovers->renamed_there, &finished.value->renamed_there},
                     std::pair{&leftovers->unconfirmed, &finished.value->unconfirmed},
                     std::pair{&leftovers->short_names, &finished.value->short_names}})
                into->insert(into->end(), from->begin(), from->end());
        }
    }
    return pasted;
}

std::optional<fs::path> clipboard_copies_folder()
{
    const auto cache = user_cache_folder();
    if (!cache)
        return std::nullopt;
    return *cache / "clipboard";
}

Result<std::vector<fs::path>> local_paths_for_clipboard(const TransferContext& transfer,
    RemoteFileOps& remote,
    const CopyPlace& place,
    const std::vector<CopyItem>& items,
    std::vector<RefusedItem>* refused)
{
    for (const CopyItem& item : items) {
        if (!is_usable_name(item.name))
            return failed<std::vector<fs::path>>(unusable_name_text);
    }
    std::vector<fs::path> paths;
    if (const auto* folder = std::get_if<fs::path>(&place)) {
        for (const CopyItem& item : items)
            paths.push_back(*folder / item.name);
        return {std::move(paths), {}};
    }
    const auto clipboard = clipboard_copies_folder();
    if (!clipboard)
        return failed<std::vector<fs::path>>("Your home folder could not be found.");
    // The copies of the Copy before go while these come: thousands of them take seconds to remove, and they are out
    // of the way at once under a work folder of their own (removed with it; one a stopped run left goes at the next
    // start).
    std::optional<ShareWorkFolder> last_copies;
    std::error_code error;
    if (fs::exists(fs::symlink_status(*clipboard, error))) {
        Result<ShareWorkFolder> aside = ShareWorkFolder::make();
        if (aside.ok()) {
            fs::rename(*clipboard, aside.value->path() / "copies", error);
            if (!error)
                last_copies = std::move(*aside.value);
        }
        if (!last_copies)
            fs::remove_all(*clipboard, error);
    }
    const std::jthread removal([held = std::move(last_copies)]() mutable {
        held.reset();
    });
    // The folder is the user's own: other users of this computer have no business reading fetched files.
    if (!ensure_private_folder(*clipboard))
        return failed<std::vector<fs::path>>("A folder to hold the files could not be made.");
    auto copied = copy_items(transfer, remote, place, items, *clipboard, {});
    if (!copied.ok())
        return failed_like<std::vector<fs::path>>(copied);
    const std::vector<RefusedItem>& kept_out = copied.value->refused;
    // Unless the caller takes what came, the clipboard stands for every picked item or none; with nothing come,
    // there is nothing to stand for.
    if (!kept_out.empty() && (!refused || copied.value->count == 0))
        return failed<std::vector<fs::path>>(refused_items_text(kept_out), Failure::refused);
    std::unordered_set<std::string_view> left_out;
    for (const RefusedItem& item : kept_out)
        left_out.insert(item.name);
    for (const CopyItem& item : items) {
        if (!left_out.contains(item.name))
            paths.push_back(*clipboard / item.name);
    }
    if (refused)
        *refused = kept_out;
    return {std::move(paths), {}};
}

std::optional<fs::path> set_aside_clipboard_copies(const std::vector<fs::path>& copies)
{
    const auto clipboard = clipboard_copies_folder();
    if (!clipboard || copies.empty())
        return std::nullopt;
    std::optional<fs::path> aside;
    for (const fs::path& copy : copies) {
        // Only the clipboard folder's own copies: anything else is the user's.
        if (copy.parent_path().compare(*clipboard) != 0 || !copy.has_filename())
            continue;
        std::error_code error;
        if (!fs::exists(fs::symlink_status(copy, error)))
            continue;
        if (!aside) {
            aside = make_own_run_part_folder(*clipboard);
            if (!aside)
                return std::nullopt;
        }
        fs::rename(copy, *aside / copy.filename(), error);
    }
    return aside;
}

void remove_set_aside_copies(const fs::path& folder)
{
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace core
