#include "core/sharing/transfers/share_copy.h"

#include "core/sharing/name_checks.h"
#include "core/sharing/share_work_folders.h"
#include "core/sharing/transfers/copy_batches.h"
#include "core/sharing/transfers/copy_paths.h"
#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/file_copy.h"
#include "core/sharing/transfers/paste_plan.h"
#include "core/sharing/transfers/share_upload.h"
#include "core/sharing/transfers/transfer_process.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace core
{

namespace fs = std::filesystem;

namespace
{

std::string lower_ascii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return std::tolower(c);
    });
    return text;
}

std::string into_itself(CopyVerb verb)
{
    return verb == CopyVerb::Move ? "A folder cannot be moved into itself." : "A folder cannot be copied into itself.";
}

/// Share and folder names of another computer ignore letter case, so a folder is below another when its names
/// match in any case.
bool remote_inside(const RemoteFolder& inner, const RemoteFolder& outer)
{
    if (lower_ascii(inner.address) != lower_ascii(outer.address) || lower_ascii(inner.share) != lower_ascii(outer.share)
        || inner.folders.size() < outer.folders.size())
        return false;
    for (std::size_t i = 0; i < outer.folders.size(); ++i) {
        if (lower_ascii(inner.folders[i]) != lower_ascii(outer.folders[i]))
            return false;
    }
    return true;
}

/// Brings files of one remote folder down together, counting each into the transfer's progress as it comes
/// (`sizes` as the listing gave them); the first failure in the files' order is the answer.
std::optional<std::string> fetch_files_counted(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<FileToFetch>& files,
    const std::vector<std::uint64_t>& sizes)
{
    if (transfer.cancelled())
        return cancelled_text;
    BatchPieces pieces(transfer, sizes);
    const auto fetched = remote.fetch_files(folder, files, pieces.report());
    for (const Result<Done>& result : fetched) {
        if (!result.ok())
            return cancelled_or(transfer, result.error);
    }
    pieces.batch_answered();
    return std::nullopt;
}

/// An item of a remote folder to bring down, where it goes, and its size when the folder's listing gave it; a file
/// with a `part_folder` comes down there and then takes its place.
struct Download {
    CopyItem item;
    fs::path target;
    std::optional<std::uint64_t> size;
    fs::path part_folder = {};
};

std::optional<std::string>
place_item(const TransferContext& transfer, const fs::path& downloaded, const fs::path& target, DestinationMode mode);

std::optional<std::string> fetch_tree(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const CopyItem& item,
    const fs::path& target);

/// Brings the items of one remote folder down in order: small files in batches, anything else alone. The first
/// failure is the answer.
std::optional<std::string> fetch_downloads(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<Download>& downloads)
{
    std::vector<BatchCandidate> candidates;
    for (const Download& download : downloads)
        candidates.push_back({!download.item.is_folder && download.size, download.size.value_or(0)});
    for (const TransferStep& step : split_into_batches(candidates)) {
        if (!step.batch) {
            const Download& alone = downloads[step.first];
            const fs::path arrival = alone.part_folder.empty() ? alone.target : alone.part_folder / alone.item.name;
            if (auto failure = fetch_tree(transfer, remote, folder, alone.item, arrival))
                return failure;
            if (arrival != alone.target) {
                if (auto failure = place_item(transfer, arrival, alone.target, DestinationMode::Replace))
                    return failure;
            }
            continue;
        }
        std::vector<FileToFetch> files;
        std::vector<std::uint64_t> sizes;
        for (std::size_t i = step.first; i < step.first + step.count; ++i) {
            files.push_back({downloads[i].item.name, downloads[i].target, downloads[i].part_folder});
            sizes.push_back(*downloads[i].size);
        }
        if (auto failure = fetch_files_counted(transfer, remote, folder, files, sizes))
            return failure;
    }
    return std::nullopt;
}

/// Brings a remote file or folder down to `target`.
std::optional<std::string> fetch_tree(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const CopyItem& item,
    const fs::path& target)
{
    if (transfer.cancelled())
        return cancelled_text;
    if (!item.is_folder) {
        auto fetched = remote.fetch(folder, item.name, target, piece_progress(transfer));
        if (!fetched.ok())
            return cancelled_or(transfer, std::move(fetched.error));
        transfer.commit_piece();
        return std::nullopt;
    }
    std::error_code error;
    fs::create_directories(target, error);
    if (error)
        return "A folder could not be created here. You may not be allowed to add to it.";
    const RemoteFolder inside = child_of(folder, item.name);
    auto listed = remote.list(inside);
    if (!listed.ok())
        return cancelled_or(transfer, std::move(listed.error));
    // What comes before a name that cannot be used still comes down, as it would one by one.
    std::vector<Download> downloads;
    std::optional<std::string> refused;
    for (const FolderItem& entry : *listed.value) {
        if (!is_usable_name(entry.name)) {
            refused = std::string(smbclient_unsafe_name_text);
            break;
        }
        downloads.push_back({{entry.name, entry.is_folder}, target / entry.name, entry.size});
    }
    if (auto failure = fetch_downloads(transfer, remote, inside, downloads))
        return failure;
    return refused;
}

CopiedCount copy_local_to_local(const TransferContext& transfer,
    const fs::path& source,
    const PastePlan& plan,
    const fs::path& destination,
    CopyVerb verb)
{
    std::size_t copied = 0;
    for (const auto& [item, choice] : plan.items) {
        if (transfer.cancelled())
            return cancelled_result<std::size_t>();
        const fs::path from = source / item.name;
        const fs::path to = destination / choice.name;
        if (item.is_folder && path_is_inside(to, from))
            return copy_failed(transfer, into_itself(verb));
        if (choice.mode != DestinationMode::Free && path_is_inside(from, to))
            return copy_failed(transfer, "A folder cannot replace the folder it is inside.");
        // A replaced file is renamed over only once its successor is whole (copy_path_recursive), so the old one
        // is never removed first.
        if (auto failure = copy_path_recursive(transfer, from, to))
            return copy_failed(transfer, std::move(*failure));
        ++copied;
    }
    return {copied, {}};
}

/// Whether a picked item comes down straight to its place: a file does, whether its name is free or it replaces a
/// file, since a download takes its name only once whole.
bool arrives_in_place(const CopyItem& item, const DestinationChoice& choice)
{
    return !item.is_folder && choice.mode != DestinationMode::Merge;
}

/// Moves a brought-down item to its final place, by a rename where the file system allows it.
std::optional<std::string>
place_item(const TransferContext& transfer, const fs::path& downloaded, const fs::path& target, DestinationMode mode)
{
    std::error_code error;
    if (mode != DestinationMode::Merge) {
        const bool is_folder = fs::is_directory(fs::symlink_status(downloaded, error));
        // A file renamed over a file replaces it in one step; a folder is never renamed over anything.
        if (mode == DestinationMode::Free || !is_folder) {
            fs::rename(downloaded, target, error);
            if (!error)
                return std::nullopt;
        }
    }
    // The bytes were counted when they arrived.
    return copy_path_recursive(transfer.without_counting(), downloaded, target);
}

CopiedCount copy_remote_to_local(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& source,
    const PastePlan& plan,
    const fs::path& destination,
    const std::map<std::string, std::uint64_t>& sizes)
{
    for (const PlannedItem& planned : plan.items) {
        if (!is_smbclient_safe_name(planned.item.name))
            return copy_failed(transfer, std::string(smbclient_unsafe_name_text));
    }
    // On the destination's disk, so each item takes its place by a rename and is written only once.
    auto work = ShareWorkFolder::make_for(destination);
    if (!work.ok())
        return copy_failed(transfer, "A folder for the files could not be made.");
    SharePasteRequest request{source, plan, work.value->path(), destination, sizes};
    std::size_t placed = 0;
    if (auto failure = share_paste_run(transfer, remote, request, placed))
        return copy_failed(transfer, std::move(*failure));
    return {placed, {}};
}

/// The sizes of the files of `folder` as its listing gives them, when any of `items` is a file; none when none is or
/// the folder could not be listed.
std::optional<std::map<std::string, std::uint64_t>>
listed_file_sizes(RemoteFileOps& remote, const RemoteFolder& folder, const std::vector<CopyItem>& items)
{
    if (std::all_of(items.begin(), items.end(), [](const CopyItem& item) {
            return item.is_folder;
        }))
        return std::nullopt;
    const auto listed = remote.list(folder);
    if (!listed.ok())
        return std::nullopt;
    std::map<std::string, std::uint64_t> sizes;
    for (const FolderItem& entry : *listed.value) {
        if (!entry.is_folder)
            sizes.emplace(entry.name, entry.size);
    }
    return sizes;
}

/// `remote_sizes` are the source's sizes when it is another computer's folder (`listed_file_sizes`).
void add_expected_size(const TransferContext& transfer,
    const CopyPlace& source,
    const std::vector<CopyItem>& items,
    const CopyPlace& destination,
    const std::optional<std::map<std::string, std::uint64_t>>& remote_sizes)
{
    if (!transfer.counts())
        return;
    const auto* from = std::get_if<fs::path>(&source);
    if (from && std::holds_alternative<fs::path>(destination)) {
        std::uint64_t total = 0;
        for (const CopyItem& item : items)
            total += tree_size(*from / item.name);
        transfer.add_total_bytes(total, true);
        return;
    }
    if (from
        || std::any_of(items.begin(),
            items.end(),
            [](const CopyItem& item) {
                return item.is_folder;
            })
        || std::holds_alternative<RemoteFolder>(destination) || !remote_sizes) {
        transfer.add_total_bytes(0, false);
        return;
    }
    std::uint64_t total = 0;
    for (const CopyItem& item : items) {
        const auto found = remote_sizes->find(item.name);
        if (found != remote_sizes->end())
            total += found->second;
    }
    transfer.add_total_bytes(total, true);
}

} // namespace

std::optional<std::string> share_paste_run(const TransferContext& transfer,
    RemoteFileOps& remote,
    const SharePasteRequest& request,
    std::size_t& items_done)
{
    // The picked items come down as a folder's items do: small files in batches. A file comes down in the
    // temporary folder and takes its place as soon as it is whole (a file it replaces stays whole until then); a
    // folder is placed once all of it came.
    std::vector<Download> downloads;
    for (const auto& [item, choice] : request.plan.items) {
        const auto listed = request.sizes.find(item.name);
        const std::optional<std::uint64_t> size =
            listed == request.sizes.end() ? std::nullopt : std::optional<std::uint64_t>(listed->second);
        if (arrives_in_place(item, choice))
            downloads.push_back({item, request.destination_folder / choice.name, size, request.temporary_folder});
        else
            downloads.push_back({item, request.temporary_folder / item.name, size});
    }
    if (auto failure = fetch_downloads(transfer, remote, request.source, downloads))
        return failure;
    for (const auto& [item, choice] : request.plan.items) {
        if (!arrives_in_place(item, choice)) {
            const fs::path downloaded = request.temporary_folder / item.name;
            std::error_code error;
            if (!fs::exists(fs::symlink_status(downloaded, error)))
                return "Something did not come across.";
            if (auto failure = place_item(transfer, downloaded, request.destination_folder / choice.name, choice.mode))
                return failure;
        }
        ++items_done;
    }
    return std::nullopt;
}

Result<std::size_t> copy_from_temp_folder(const TransferContext& transfer,
    RemoteFileOps& remote,
    const fs::path& temporary_folder,
    const PastePlan& plan,
    const CopyPlace& destination)
{
    // The bytes were counted on the way down; sending them on does not count them again.
    return copy_planned(transfer.without_counting(), remote, temporary_folder, plan, destination);
}

Result<std::size_t> copy_items(const TransferContext& transfer,
    RemoteFileOps& remote,
    const CopyPlace& source,
    const std::vector<CopyItem>& items,
    const CopyPlace& destination,
    const ClashAnswers& answers,
    CopyVerb verb)
{
    if (items.empty())
        return {0, {}};
    for (const CopyItem& item : items) {
        if (!is_usable_name(item.name))
            return copy_failed(transfer, "That name cannot be used here.");
    }
    // Into the folder the items come from (perhaps written another way), nothing is replaced: the item a
    // replace would remove is the source itself. Every clash keeps both.
    const bool same = same_place(source, destination);
    const PastePlan plan = plan_paste_into(remote, destination, items, same ? ClashAnswers{} : answers, same);
    return copy_planned(transfer, remote, source, plan, destination, verb);
}

Result<std::size_t> copy_planned(const TransferContext& transfer,
    RemoteFileOps& remote,
    const CopyPlace& source,
    const PastePlan& plan,
    const CopyPlace& destination,
    CopyVerb verb,
    const std::optional<std::map<std::string, std::uint64_t>>& source_sizes)
{
    if (plan.items.empty())
        return {0, {}};
    const std::vector<CopyItem> items = planned_items(plan);
    for (const CopyItem& item : items) {
        if (!is_usable_name(item.name))
            return copy_failed(transfer, "That name cannot be used here.");
    }
    const auto* from_remote = std::get_if<RemoteFolder>(&source);
    const auto* to_remote = std::get_if<RemoteFolder>(&destination);
    if (from_remote && to_remote) {
        for (const CopyItem& item : items) {
            if (item.is_folder && remote_inside(*to_remote, child_of(*from_remote, item.name)))
                return copy_failed(transfer, into_itself(verb));
        }
    }
    std::optional<std::map<std::string, std::uint64_t>> remote_sizes;
    if (from_remote)
        remote_sizes = source_sizes ? source_sizes : listed_file_sizes(remote, *from_remote, items);
    add_expected_size(transfer, source, items, destination, remote_sizes);
    const std::map<std::string, std::uint64_t> sizes = remote_sizes.value_or(std::map<std::string, std::uint64_t>{});
    if (!from_remote && !to_remote)
        return copy_local_to_local(transfer, std::get<fs::path>(source), plan, std::get<fs::path>(destination), verb);
    if (!from_remote)
        return copy_local_to_remote(transfer, remote, std::get<fs::path>(source), plan, *to_remote);
    if (!to_remote)
        return copy_remote_to_local(transfer, remote, *from_remote, plan, std::get<fs::path>(destination), sizes);

    for (const CopyItem& item : items) {
        if (!is_smbclient_safe_name(item.name))
            return copy_failed(transfer, std::string(smbclient_unsafe_name_text));
    }
    // In the user's cache rather than the system's temporary folder, which may be a small memory disk.
    auto work = ShareWorkFolder::make();
    if (!work.ok())
        return copy_failed(transfer, "A folder for the files could not be made.");
    const fs::path& between = work.value->path();
    std::size_t fetched = 0;
    // Into an empty folder of its own, so every item keeps its name on the way down.
    SharePasteRequest down{*from_remote, plan_paste({}, items, {}, false), between, between, sizes};
    if (auto failure = share_paste_run(transfer, remote, down, fetched))
        return copy_failed(transfer, std::move(*failure));
    return copy_from_temp_folder(transfer, remote, between, plan, destination);
}

} // namespace core
