#include "core/sharing/transfers/share_copy.h"

#include "core/sharing/name_checks.h"
#include "core/sharing/share_work_folders.h"
#include "core/sharing/smbclient/smbclient_file_ops.h"
#include "core/sharing/smbclient/smbclient_run.h"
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

#ifndef _WIN32
#include <sys/stat.h>
#endif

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
    return verb == CopyVerb::Copy ? "A folder cannot be copied into itself." : "A folder cannot be moved into itself.";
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

/// An item of a remote folder to bring down, where it comes down (in a folder of this program's own that nobody else
/// looks into), and the file as the folder's listing showed it, when it did. `shown` is how the words name it.
struct Download {
    CopyItem item;
    fs::path target;
    std::optional<ListedFile> listed;
    std::string shown;
};

/// The step of `download`, a listed file, whose fetching failed as `fetched`. A file cut short on the other
/// computer while it came ends its fetching in the words of a broken connection or of a file that did not come
/// whole, so a failure of that kind (neither the file's own, nor this computer's full disk, nor a server that
/// stopped answering) is looked at in one listing of `folder` made now (`changed_on_their_way`): a file that changed
/// there since the listing before is refused by name, as one that changed and still came whole; otherwise, or when
/// that listing fails, the failure stands. Nothing of it is left here either way.
CopyStep failed_fetch_step(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const Download& download,
    const CopyStep& fetched)
{
    if (fetched.ok() || download.item.is_folder || !download.listed || transfer.cancelled()
        || fetched.failure != Failure::other || fetched.error == this_computer_full_text)
        return fetched;
    const Result<std::vector<bool>> changed =
        changed_on_their_way(remote, folder, {{download.item.name, *download.listed}});
    if (changed.ok() && changed.value->front())
        return changed_while_copied(download.shown);
    return fetched;
}

/// Brings files of one remote folder down together, counting each into the transfer's progress as it comes (at the
/// sizes the listing gave). Each comes straight under its name, in a folder nobody else looks into. Each file's own
/// outcome, in order.
std::vector<CopyStep> fetch_files_counted(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<Download>& downloads,
    const TransferStep& step)
{
    std::vector<FileToFetch> files;
    std::vector<std::uint64_t> sizes;
    for (std::size_t i = step.first; i < step.first + step.count; ++i) {
        const std::uint64_t size = downloads[i].listed->stamp.size;
        // A large file starts its way to the disk as it came, where the transfer wants it there soon.
        files.push_back({downloads[i].item.name,
            downloads[i].target,
            {},
            true,
            size,
            transfer.writes_early() && size >= smallest_large_file});
        sizes.push_back(size);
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

CopyStep fetch_tree(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const CopyItem& item,
    const fs::path& target,
    const std::string& shown,
    ListingClock& known);

/// Holds the fetch of the files of `step` until each one's listed second is surely over on its computer
/// (`ListedFile::settled`), so the listing after it vouches for what came: a second at most after their listing, and
/// only for a file as new as the newest time that listing showed. True when the transfer was cancelled meanwhile.
bool cancelled_before_settled(const TransferContext& transfer,
    const std::vector<Download>& downloads,
    const TransferStep& step)
{
    SteadyTime settled = {};
    for (std::size_t i = step.first; i < step.first + step.count; ++i) {
        if (downloads[i].listed)
            settled = std::max(settled, downloads[i].listed->settled);
    }
    const SteadyTime now = std::chrono::steady_clock::now();
    if (settled <= now)
        return false;
    // Rounded up: the fetch begins once the second is over, never a moment before.
    return transfer.control().sleep_for(std::chrono::ceil<std::chrono::milliseconds>(settled - now));
}

/// The files among `downloads` that came (`came`, by their places there) and were listed, checked against one
/// listing of `folder` made now (`changed_on_their_way`): each one's step, a file that changed refused by name with
/// nothing of it left here. The listing's failure stops them all; inside a folder (`folder_shown` not empty) it is
/// that folder's own.
std::vector<CopyStep> check_came(RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<Download>& downloads,
    const std::vector<std::size_t>& came,
    const std::string& folder_shown)
{
    std::vector<std::pair<std::string, ListedFile>> listed;
    for (const std::size_t i : came)
        listed.emplace_back(downloads[i].item.name, *downloads[i].listed);
    const Result<std::vector<bool>> changed = changed_on_their_way(remote, folder, listed);
    std::vector<CopyStep> steps(came.size(), step_done());
    std::error_code error;
    for (std::size_t k = 0; k < came.size(); ++k) {
        const Download& download = downloads[came[k]];
        if (!changed.ok())
            steps[k] = folder_shown.empty() ? CopyStep(failed_like<Done>(changed))
                                            : source_failed(folder_shown, failed_like<Done>(changed));
        else if ((*changed.value)[k])
            steps[k] = changed_while_copied(download.shown);
        if (!steps[k].ok())
            fs::remove(download.target, error);
    }
    return steps;
}

/// Brings the items of one remote folder down in order: files in batches (small and large ones apart), anything else
/// alone, each file then checked against one listing of the folder made once all came (`check_came`). With `picked`
/// (the picked items themselves) each item's outcome goes there and only a failure that concerns more than its item
/// stops the rest
/// (`PickedSteps`); inside a folder (shown as `folder_shown`) the first failure is the answer. A stop leaves the
/// files that came unchecked: nothing of them takes a place. `known` is what the listings so far told of the other
/// computer's clock, which each listing of a folder inside tells more of.
CopyStep fetch_downloads(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const std::vector<Download>& downloads,
    PickedSteps* picked,
    ListingClock& known,
    const std::string& folder_shown = {})
{
    std::vector<BatchCandidate> candidates;
    for (const Download& download : downloads)
        candidates.push_back(
            {!download.item.is_folder && download.listed, download.listed ? download.listed->stamp.size : 0});
    // The files that came and are to be checked, in order.
    std::vector<std::size_t> came;
    const auto arrived = [&](std::size_t i, const CopyStep& fetched) {
        if (fetched.ok() && !downloads[i].item.is_folder && downloads[i].listed) {
            came.push_back(i);
            return true;
        }
        return take_step(picked, downloads[i].shown, fetched);
    };
    for (const TransferStep& step : split_into_batches(candidates, LargeFiles::together)) {
        if (cancelled_before_settled(transfer, downloads, step))
            return cancelled_result<Done>();
        if (!step.batch) {
            const Download& alone = downloads[step.first];
            const CopyStep fetched = failed_fetch_step(transfer,
                remote,
                folder,
                alone,
                fetch_tree(transfer, remote, folder, alone.item, alone.target, alone.shown, known));
            if (!arrived(step.first, fetched))
                return step_that_stopped(picked, fetched);
            continue;
        }
        if (transfer.cancelled())
            return cancelled_result<Done>();
        const std::vector<CopyStep> fetched = fetch_files_counted(transfer, remote, folder, downloads, step);
        for (std::size_t i = 0; i < fetched.size(); ++i) {
            const CopyStep looked = failed_fetch_step(transfer, remote, folder, downloads[step.first + i], fetched[i]);
            if (!arrived(step.first + i, looked))
                return step_that_stopped(picked, looked);
        }
    }
    if (came.empty())
        return step_done();
    if (transfer.cancelled())
        return cancelled_result<Done>();
    const std::vector<CopyStep> checked = check_came(remote, folder, downloads, came, folder_shown);
    for (std::size_t k = 0; k < came.size(); ++k) {
        if (!take_step(picked, downloads[came[k]].shown, checked[k]))
            return step_that_stopped(picked, checked[k]);
    }
    return step_done();
}

/// Brings a remote file or folder down to `target`, in a folder nobody else looks into; the words name it `shown`.
/// `known` as `fetch_downloads`.
CopyStep fetch_tree(const TransferContext& transfer,
    RemoteFileOps& remote,
    const RemoteFolder& folder,
    const CopyItem& item,
    const fs::path& target,
    const std::string& shown,
    ListingClock& known)
{
    if (transfer.cancelled())
        return cancelled_result<Done>();
    if (!item.is_folder) {
        auto fetched = remote.fetch(folder, item.name, target, piece_progress(transfer));
        if (!fetched.ok())
            return source_failed(shown, fetched);
        transfer.commit_piece();
        // The disk writes it while the next file comes.
        if (transfer.writes_early())
            start_writing_soon(target);
        return step_done();
    }
    std::error_code error;
    fs::create_directories(target, error);
    if (error)
        return failed<Done>("A folder could not be created here. You may not be allowed to add to it.");
    const RemoteFolder inside = child_of(folder, item.name);
    auto listing = remote.list_with_folder_times(inside);
    if (!listing.ok())
        return source_failed(shown, failed_like<Done>(listing));
    const ListingClock own = listing_clock_now(listing.value->items, listing.value->folder_times);
    const std::vector<FolderItem>* listed = &listing.value->items;
    known = later_clock(known, own);
    // What comes before a name that cannot be used still comes down, as it would one by one.
    std::vector<Download> downloads;
    std::optional<CopyStep> refused;
    for (const FolderItem& entry : *listed) {
        if (!is_smbclient_safe_name(entry.name)) {
            refused = name_refused(shown_inside(shown, entry.name), entry.name);
            break;
        }
        downloads.push_back({{entry.name, entry.is_folder},
            target / entry.name,
            entry.is_folder
                ? std::nullopt
                : std::optional(ListedFile{entry.stamp(), settled_from(known, own.answered, entry.modified)}),
            shown_inside(shown, entry.name)});
    }
    if (CopyStep failure = fetch_downloads(transfer, remote, inside, downloads, nullptr, known, shown); !failure.ok())
        return failure;
    return refused ? *refused : step_done();
}

/// Whether the folders `a` and `b` lie on one file system, so an entry of one can take a name in the other by a
/// rename. False when either cannot be looked at.
bool on_one_file_system(const fs::path& a, const fs::path& b)
{
#ifndef _WIN32
    struct stat a_info {
    };
    struct stat b_info {
    };
    return ::stat(a.c_str(), &a_info) == 0 && ::stat(b.c_str(), &b_info) == 0 && a_info.st_dev == b_info.st_dev;
#else
    (void)a;
    (void)b;
    return false;
#endif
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
    const bool by_renames = verb == CopyVerb::MoveFetched && on_one_file_system(source, destination);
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
        if (!picked.take(item.name,
                by_renames ? move_fetched_entry(transfer, from, type, to, item.name)
                           : copy_local_entry(transfer, from, type, to, item.name)))
            break;
    }
    return picked.result();
}

/// Moves a brought-down item to its final place, by a rename where the file system allows it; the words name it
/// `shown`.
CopyStep place_item(const TransferContext& transfer,
    const fs::path& downloaded,
    const CopyItem& item,
    const fs::path& target,
    DestinationMode mode,
    const std::string& shown)
{
    std::error_code error;
    if (mode != DestinationMode::Merge) {
        // A file renamed over a file replaces it in one step, once on the disk; a folder is never renamed over
        // anything.
        if (mode == DestinationMode::Free || !item.is_folder) {
            if (item.is_folder)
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
    const ListedFiles& listed)
{
    // On the destination's disk, so each item takes its place by a rename and is written only once.
    auto work = ShareWorkFolder::make_for(destination);
    if (!work.ok())
        return stopped_before_steps(transfer, work_folder_failed_text);
    CopiedCount copied = share_paste_run(transfer, remote, {source, plan, work.value->path(), destination, listed});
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
    const ListedFiles& listed,
    const fs::path& between)
{
    // Into an empty folder of its own, so every item keeps its name on the way down.
    const std::vector<CopyItem> items = planned_items(plan);
    CopiedCount fetched =
        share_paste_run(transfer, remote, {source, plan_paste({}, items, {}, false), between, between, listed});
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
    const ListedFiles& listed)
{
    // In the user's cache rather than the system's temporary folder, which may be a small memory disk.
    auto work = ShareWorkFolder::make();
    if (!work.ok())
        return stopped_before_steps(transfer, work_folder_failed_text);
    CopiedCount copied = copy_remote_through(transfer, remote, source, plan, destination, listed, work.value->path());
    remove_work_folder_after(transfer, std::move(*work.value));
    return copied;
}

/// The files of `folder` as its listing shows them, when any of `items` is a file; none when none is or the folder
/// could not be listed.
std::optional<ListedFiles>
listed_source_files(RemoteFileOps& remote, const RemoteFolder& folder, const std::vector<CopyItem>& items)
{
    if (std::all_of(items.begin(), items.end(), [](const CopyItem& item) {
            return item.is_folder;
        }))
        return std::nullopt;
    const auto listed = remote.list_with_folder_times(folder);
    if (!listed.ok())
        return std::nullopt;
    return listed_files_of(listed.value->items, listing_clock_now(listed.value->items, listed.value->folder_times));
}

/// `remote_files` are the source's files when it is another computer's folder (`listed_source_files`). A copy from
/// this computer counts its files' bytes as they are read here, whichever computer they go to; one from another
/// computer counts what its listing told, which gives no sizes inside folders.
void add_expected_size(const TransferContext& transfer,
    const CopyPlace& source,
    const std::vector<CopyItem>& items,
    const std::optional<ListedFiles>& remote_files,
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
        || !remote_files) {
        transfer.add_total_bytes(0, false);
        return;
    }
    std::uint64_t total = 0;
    for (const CopyItem& item : items) {
        const auto found = remote_files->find(item.name);
        if (found != remote_files->end())
            total += found->second.stamp.size;
    }
    transfer.add_total_bytes(total, true);
}

} // namespace

CopiedCount share_paste_run(const TransferContext& transfer, RemoteFileOps& remote, const SharePasteRequest& request)
{
    // The picked items come down as a folder's items do: small files in batches, into the temporary folder. Each
    // takes its place once all came and a listing shows it unchanged (a file it replaces stays whole until then);
    // a folder once all of it came so.
    std::vector<Download> downloads;
    for (const auto& [item, choice] : request.plan.items) {
        const auto listed = request.listed.find(item.name);
        std::optional<ListedFile> file;
        if (!item.is_folder && listed != request.listed.end())
            file = listed->second;
        downloads.push_back({item, request.temporary_folder / item.name, std::move(file), item.name});
    }
    PickedSteps picked(transfer);
    ListingClock known;
    if (CopyStep stopped = fetch_downloads(transfer, remote, request.source, downloads, &picked, known);
        !stopped.ok()) {
        picked.stop(stopped);
        return picked.result();
    }
    // An item refused on its own came down in part or changed, and never takes its place.
    for (const auto& [item, choice] : request.plan.items) {
        if (picked.refused(item.name))
            continue;
        const fs::path downloaded = request.temporary_folder / item.name;
        const fs::path target = request.destination_folder / choice.name;
        if (downloaded == target)
            continue;
        std::error_code error;
        if (item.is_folder && !fs::exists(fs::symlink_status(downloaded, error))) {
            picked.stop(failed<Done>("Something did not come across."));
            break;
        }
        if (CopyStep placed = place_item(transfer, downloaded, item, target, choice.mode, item.name); !placed.ok()) {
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
    const std::optional<ListedFiles>& source_files,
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
    std::optional<ListedFiles> remote_files;
    if (from_remote && !items.empty())
        remote_files = source_files ? source_files : listed_source_files(remote, *from_remote, items);
    // Each local item is looked at once, for the total and for its copy.
    LocalEntries local_entries;
    if (const auto* from = std::get_if<fs::path>(&source)) {
        for (const CopyItem& item : items)
            local_entries.emplace(item.name, local_entry_of(source_entries, *from, item.name));
    }
    add_expected_size(transfer, source, items, remote_files, local_entries);
    const ListedFiles listed = remote_files.value_or(ListedFiles{});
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
        copied = copy_remote_to_local(verb == CopyVerb::Copy ? transfer : transfer.writing_early(),
            remote,
            *from_remote,
            going,
            std::get<fs::path>(destination),
            listed);
    else
        copied = copy_remote_to_remote(transfer, remote, *from_remote, going, *to_remote, listed);
    if (!copied.ok())
        return copied;
    std::vector<RefusedItem>& all = copied.value->refused;
    all.insert(all.begin(), refused.begin(), refused.end());
    in_picked_order(all, planned_items(plan));
    return copied;
}

} // namespace core
