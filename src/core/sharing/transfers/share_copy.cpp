#include "core/sharing/transfers/share_copy.h"

#include "core/sharing/name_checks.h"
#include "core/sharing/share_work_folders.h"
#include "core/sharing/transfers/copy_batches.h"
#include "core/sharing/transfers/copy_paths.h"
#include "core/sharing/transfers/copy_results.h"
#include "core/sharing/transfers/file_copy.h"
#include "core/sharing/transfers/local_entries.h"
#include "core/sharing/transfers/paste_plan.h"
#include "core/sharing/transfers/share_upload.h"
#include "core/sharing/transfers/transfer_process.h"
#include "core/system/disk_sync.h"

#include <algorithm>
#include <cctype>
#include <memory>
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

constexpr const char* work_folder_failed_text = "A folder for the files could not be made.";

/// A copy that `sentence` stops before the step of any item, as its steps would take it (`PickedSteps::stop`).
CopiedCount stopped_before_steps(const TransferContext& transfer, const std::string& sentence)
{
    PickedSteps steps(transfer);
    steps.stop(failed<Done>(sentence));
    return steps.result();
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

/// An item of a remote folder to bring down, where it goes, and its size when the folder's listing gave it; a file
/// with a `part_folder` comes down there and then takes its place. `shown` is how the words name it.
struct Download {
    CopyItem item;
    fs::path target;
    std::optional<std::uint64_t> size;
    std::string shown;
    fs::path part_folder = {};
};

/// Brings files of one remote folder down together, counting each into the transfer's progress as it comes
/// (`sizes` as the listing gave them). Each file's own outcome, in order.
std::vector<CopyStep> fetch_files_counted(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<Download>& downloads,
    const TransferStep& step)
{
    std::vector<FileToFetch> files;
    std::vector<std::uint64_t> sizes;
    for (std::size_t i = step.first; i < step.first + step.count; ++i) {
        files.push_back({downloads[i].item.name, downloads[i].target, downloads[i].part_folder});
        sizes.push_back(*downloads[i].size);
    }
    BatchPieces pieces(transfer, sizes);
    const auto fetched = remote.fetch_files(folder, files, pieces.report());
    std::vector<CopyStep> steps;
    for (std::size_t i = 0; i < fetched.size(); ++i)
        steps.push_back(fetched[i].ok() ? step_done() : source_failed(downloads[step.first + i].shown, fetched[i]));
    // Only the files that came count as done, after a stop or a failure too.
    pieces.batch_answered(fetched);
    return steps;
}

CopyStep place_item(const TransferContext& transfer,
    const fs::path& downloaded,
    const fs::path& target,
    DestinationMode mode,
    const std::string& shown);

CopyStep fetch_tree(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const CopyItem& item,
    const fs::path& target,
    const std::string& shown);

/// Brings the items of one remote folder down in order: small files in batches, anything else alone. With `picked`
/// (the picked items themselves) each item's outcome goes there and only a failure that concerns more than its
/// item stops the rest (`PickedSteps`); inside a folder the first failure is the answer.
CopyStep fetch_downloads(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<Download>& downloads,
    PickedSteps* picked)
{
    std::vector<BatchCandidate> candidates;
    for (const Download& download : downloads)
        candidates.push_back({!download.item.is_folder && download.size, download.size.value_or(0)});
    for (const TransferStep& step : split_into_batches(candidates)) {
        if (!step.batch) {
            const Download& alone = downloads[step.first];
            const fs::path arrival = alone.part_folder.empty() ? alone.target : alone.part_folder / alone.item.name;
            CopyStep fetched = fetch_tree(transfer, remote, folder, alone.item, arrival, alone.shown);
            if (fetched.ok() && arrival != alone.target)
                fetched = place_item(transfer, arrival, alone.target, DestinationMode::Replace, alone.shown);
            if (!take_step(picked, alone.shown, fetched))
                return step_that_stopped(picked, fetched);
            continue;
        }
        if (transfer.cancelled())
            return cancelled_result<Done>();
        const std::vector<CopyStep> fetched = fetch_files_counted(transfer, remote, folder, downloads, step);
        for (std::size_t i = 0; i < fetched.size(); ++i) {
            if (!take_step(picked, downloads[step.first + i].shown, fetched[i]))
                return step_that_stopped(picked, fetched[i]);
        }
    }
    return step_done();
}

/// Brings a remote file or folder down to `target`; the words name it `shown`.
CopyStep fetch_tree(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const CopyItem& item,
    const fs::path& target,
    const std::string& shown)
{
    if (transfer.cancelled())
        return cancelled_result<Done>();
    if (!item.is_folder) {
        auto fetched = remote.fetch(folder, item.name, target, piece_progress(transfer));
        if (!fetched.ok())
            return source_failed(shown, fetched);
        transfer.commit_piece();
        return step_done();
    }
    std::error_code error;
    fs::create_directories(target, error);
    if (error)
        return failed<Done>("A folder could not be created here. You may not be allowed to add to it.");
    const RemoteFolder inside = child_of(folder, item.name);
    auto listed = remote.list(inside);
    if (!listed.ok())
        return source_failed(shown, failed_like<Done>(listed));
    // What comes before a name that cannot be used still comes down, as it would one by one.
    std::vector<Download> downloads;
    std::optional<CopyStep> refused;
    for (const FolderItem& entry : *listed.value) {
        if (!is_smbclient_safe_name(entry.name)) {
            refused = name_refused(shown_inside(shown, entry.name), entry.name);
            break;
        }
        downloads.push_back(
            {{entry.name, entry.is_folder}, target / entry.name, entry.size, shown_inside(shown, entry.name)});
    }
    if (CopyStep failure = fetch_downloads(transfer, remote, inside, downloads, nullptr); !failure.ok())
        return failure;
    return refused ? *refused : step_done();
}

/// `entries` tells each picked item's kind as a look made before found it (`LocalEntries`).
CopiedCount copy_local_to_local(const TransferContext& transfer,
    const fs::path& source,
    const PastePlan& plan,
    const fs::path& destination,
    CopyVerb verb,
    const LocalEntries& entries)
{
    PickedSteps picked(transfer);
    for (const auto& [item, choice] : plan.items) {
        if (transfer.cancelled())
            return cancelled_result<CopiedItems>();
        const fs::path from = source / item.name;
        const fs::path to = destination / choice.name;
        const LocalEntry entry = local_entry_of(entries, source, item.name);
        if (entry.type == fs::file_type::not_found) {
            picked.refuse(item.name, local_source_refused(item.name, LocalRead::Gone));
            continue;
        }
        if (item.is_folder && path_is_inside(to, from)) {
            picked.stop(failed<Done>(into_itself(verb)));
            break;
        }
        if (choice.mode != DestinationMode::Free && path_is_inside(from, to)) {
            picked.stop(failed<Done>("A folder cannot replace the folder it is inside."));
            break;
        }
        // A replaced file is renamed over only once its successor is whole (copy_path_recursive), so the old one
        // is never removed first.
        // A file is opened at once, and the open file is what is checked; one that could not be looked at is
        // looked at again, so its copy says why.
        const fs::file_type type = entry.error ? fs::file_type::none : entry.type;
        if (!picked.take(item.name, copy_local_entry(transfer, from, type, to, item.name)))
            break;
    }
    return picked.result();
}

/// Whether a picked item comes down straight to its place: a file does, whether its name is free or it replaces a
/// file, since a download takes its name only once whole.
bool arrives_in_place(const CopyItem& item, const DestinationChoice& choice)
{
    return !item.is_folder && choice.mode != DestinationMode::Merge;
}

/// Moves a brought-down item to its final place, by a rename where the file system allows it; the words name it
/// `shown`.
CopyStep place_item(const TransferContext& transfer,
    const fs::path& downloaded,
    const fs::path& target,
    DestinationMode mode,
    const std::string& shown)
{
    std::error_code error;
    if (mode != DestinationMode::Merge) {
        const bool is_folder = fs::is_directory(fs::symlink_status(downloaded, error));
        // A file renamed over a file replaces it in one step, once on the disk; a folder is never renamed over
        // anything.
        if (mode == DestinationMode::Free || !is_folder) {
            if (is_folder)
                fs::rename(downloaded, target, error);
            else
                error = rename_whole_file(downloaded, target);
            if (!error)
                return step_done();
        }
    }
    // The bytes were counted when they arrived.
    return copy_path_recursive(transfer.without_counting(), downloaded, target, shown);
}

/// Removes `work` with everything in it once the job has ended: a folder of thousands of fetched files takes
/// seconds, which a Cancel does not wait for.
void remove_work_folder_after(const TransferContext& transfer, ShareWorkFolder work)
{
    auto held = std::make_shared<ShareWorkFolder>(std::move(work));
    transfer.clean_up_after([held]() mutable {
        held.reset();
    });
}

CopiedCount copy_remote_to_local(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& source,
    const PastePlan& plan,
    const fs::path& destination,
    const std::map<std::string, std::uint64_t>& sizes)
{
    // On the destination's disk, so each item takes its place by a rename and is written only once.
    auto work = ShareWorkFolder::make_for(destination);
    if (!work.ok())
        return stopped_before_steps(transfer, work_folder_failed_text);
    CopiedCount copied = share_paste_run(transfer, remote, {source, plan, work.value->path(), destination, sizes});
    remove_work_folder_after(transfer, std::move(*work.value));
    return copied;
}

/// The plan without the items `refused`.
PastePlan without_refused(const PastePlan& plan, const std::vector<RefusedItem>& refused)
{
    std::vector<std::string> names;
    for (const RefusedItem& item : refused)
        names.push_back(item.name);
    return plan_without(plan, names);
}

/// Copies through `between`, an empty folder of this computer: the items come down there and go on from there.
CopiedCount copy_remote_through(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& source,
    const PastePlan& plan,
    const RemoteFolder& destination,
    const std::map<std::string, std::uint64_t>& sizes,
    const fs::path& between)
{
    // Into an empty folder of its own, so every item keeps its name on the way down.
    const std::vector<CopyItem> items = planned_items(plan);
    CopiedCount fetched =
        share_paste_run(transfer, remote, {source, plan_paste({}, items, {}, false), between, between, sizes});
    if (!fetched.ok())
        return fetched;
    // Only what came down whole goes on.
    CopiedCount sent =
        copy_from_temp_folder(transfer, remote, between, without_refused(plan, fetched.value->refused), destination);
    if (!sent.ok())
        return sent;
    std::vector<RefusedItem>& refused = sent.value->refused;
    refused.insert(refused.begin(), fetched.value->refused.begin(), fetched.value->refused.end());
    return sent;
}

CopiedCount copy_remote_to_remote(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& source,
    const PastePlan& plan,
    const RemoteFolder& destination,
    const std::map<std::string, std::uint64_t>& sizes)
{
    // In the user's cache rather than the system's temporary folder, which may be a small memory disk.
    auto work = ShareWorkFolder::make();
    if (!work.ok())
        return stopped_before_steps(transfer, work_folder_failed_text);
    CopiedCount copied = copy_remote_through(transfer, remote, source, plan, destination, sizes, work.value->path());
    remove_work_folder_after(transfer, std::move(*work.value));
    return copied;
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

/// `remote_sizes` are the source's sizes when it is another computer's folder (`listed_file_sizes`). A copy from
/// this computer counts its files' bytes as they are read here, whichever computer they go to; one from another
/// computer counts what its listing told, which gives no sizes inside folders.
void add_expected_size(const TransferContext& transfer,
    const CopyPlace& source,
    const std::vector<CopyItem>& items,
    const std::optional<std::map<std::string, std::uint64_t>>& remote_sizes,
    const LocalEntries& local_entries)
{
    if (!transfer.counts())
        return;
    if (const auto* from = std::get_if<fs::path>(&source)) {
        std::uint64_t total = 0;
        for (const CopyItem& item : items) {
            const LocalEntry& entry = local_entries.at(item.name);
            if (entry.type == fs::file_type::regular)
                total += entry.size;
            else if (entry.type == fs::file_type::directory)
                total += folder_bytes(*from / item.name);
        }
        transfer.add_total_bytes(total, true);
        return;
    }
    if (std::any_of(items.begin(),
            items.end(),
            [](const CopyItem& item) {
                return item.is_folder;
            })
        || !remote_sizes) {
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

CopiedCount share_paste_run(const TransferContext& transfer, RemoteFileOps& remote, const SharePasteRequest& request)
{
    // The picked items come down as a folder's items do: small files in batches. A file comes down in the
    // temporary folder and takes its place as soon as it is whole (a file it replaces stays whole until then); a
    // folder is placed once all of it came.
    std::vector<Download> downloads;
    for (const auto& [item, choice] : request.plan.items) {
        const auto listed = request.sizes.find(item.name);
        const std::optional<std::uint64_t> size =
            listed == request.sizes.end() ? std::nullopt : std::optional<std::uint64_t>(listed->second);
        if (arrives_in_place(item, choice)) {
            downloads.push_back(
                {item, request.destination_folder / choice.name, size, item.name, request.temporary_folder});
        } else {
            downloads.push_back({item, request.temporary_folder / item.name, size, item.name});
        }
    }
    PickedSteps picked(transfer);
    if (CopyStep stopped = fetch_downloads(transfer, remote, request.source, downloads, &picked); !stopped.ok()) {
        picked.stop(stopped);
        return picked.result();
    }
    // A folder refused on its own came down in part, and never takes its place.
    for (const auto& [item, choice] : request.plan.items) {
        if (arrives_in_place(item, choice) || picked.refused(item.name))
            continue;
        const fs::path downloaded = request.temporary_folder / item.name;
        std::error_code error;
        if (!fs::exists(fs::symlink_status(downloaded, error))) {
            picked.stop(failed<Done>("Something did not come across."));
            break;
        }
        if (CopyStep placed =
                place_item(transfer, downloaded, request.destination_folder / choice.name, choice.mode, item.name);
            !placed.ok()) {
            picked.stop(placed);
            break;
        }
    }
    return picked.result();
}

CopiedCount copy_from_temp_folder(const TransferContext& transfer,
    RemoteFileOps& remote,
    const fs::path& temporary_folder,
    const PastePlan& plan,
    const CopyPlace& destination)
{
    // The bytes were counted on the way down; sending them on does not count them again.
    return copy_planned(transfer.without_counting(), remote, temporary_folder, plan, destination);
}

CopiedCount copy_items(const TransferContext& transfer,
    RemoteFileOps& remote,
    const CopyPlace& source,
    const std::vector<CopyItem>& items,
    const CopyPlace& destination,
    const ClashAnswers& answers,
    CopyVerb verb,
    const LocalEntries& source_entries)
{
    if (items.empty())
        return {CopiedItems{}, {}};
    // Into the folder the items come from (perhaps written another way), nothing is replaced: the item a
    // replace would remove is the source itself. Every clash keeps both.
    const bool same = same_place(source, destination);
    const PastePlan plan = plan_paste_into(remote, destination, items, same ? ClashAnswers{} : answers, same);
    return copy_planned(transfer, remote, source, plan, destination, verb, std::nullopt, source_entries);
}

CopiedCount copy_planned(const TransferContext& transfer,
    RemoteFileOps& remote,
    const CopyPlace& source,
    const PastePlan& plan,
    const CopyPlace& destination,
    CopyVerb verb,
    const std::optional<std::map<std::string, std::uint64_t>>& source_sizes,
    const LocalEntries& source_entries)
{
    if (plan.items.empty())
        return {CopiedItems{}, {}};
    const auto* from_remote = std::get_if<RemoteFolder>(&source);
    const auto* to_remote = std::get_if<RemoteFolder>(&destination);
    // An item whose name cannot be used, or cannot reach another computer, stays behind on its own.
    std::vector<RefusedItem> refused;
    PastePlan going{plan.there, {}};
    for (const PlannedItem& planned : plan.items) {
        const std::string& name = planned.item.name;
        if (!is_usable_name(name) || ((from_remote || to_remote) && !is_smbclient_safe_name(name)))
            refused.push_back(refused_item(name, name_refused(name, name)));
        else
            going.items.push_back(planned);
    }
    const std::vector<CopyItem> items = planned_items(going);
    if (from_remote && to_remote) {
        for (const CopyItem& item : items) {
            if (item.is_folder && remote_inside(*to_remote, child_of(*from_remote, item.name)))
                return stopped_before_steps(transfer, into_itself(verb));
        }
    }
    std::optional<std::map<std::string, std::uint64_t>> remote_sizes;
    if (from_remote && !items.empty())
        remote_sizes = source_sizes ? source_sizes : listed_file_sizes(remote, *from_remote, items);
    // Each local item is looked at once, for the total and for its copy.
    LocalEntries local_entries;
    if (const auto* from = std::get_if<fs::path>(&source)) {
        for (const CopyItem& item : items)
            local_entries.emplace(item.name, local_entry_of(source_entries, *from, item.name));
    }
    add_expected_size(transfer, source, items, remote_sizes, local_entries);
    const std::map<std::string, std::uint64_t> sizes = remote_sizes.value_or(std::map<std::string, std::uint64_t>{});
    CopiedCount copied{CopiedItems{}, {}};
    if (items.empty())
        copied = {CopiedItems{}, {}};
    else if (!from_remote && !to_remote)
        copied = copy_local_to_local(transfer,
            std::get<fs::path>(source),
            going,
            std::get<fs::path>(destination),
            verb,
            local_entries);
    else if (!from_remote)
        copied = copy_local_to_remote(transfer, remote, std::get<fs::path>(source), going, *to_remote, local_entries);
    else if (!to_remote)
        copied = copy_remote_to_local(transfer, remote, *from_remote, going, std::get<fs::path>(destination), sizes);
    else
        copied = copy_remote_to_remote(transfer, remote, *from_remote, going, *to_remote, sizes);
    if (!copied.ok())
        return copied;
    std::vector<RefusedItem>& all = copied.value->refused;
    all.insert(all.begin(), refused.begin(), refused.end());
    in_picked_order(all, planned_items(plan));
    return copied;
}

} // namespace core
